#pragma once
// File permissions and times as each system keeps them. Windows has only the read-only
// attribute, so a file is writable for everybody or for nobody; and std::filesystem cannot
// set a folder's time there.
#include <cstdio>
#include <filesystem>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

// The permissions a file ends up with when `chosen` is set.
inline std::filesystem::perms keptPermissions(std::filesystem::perms chosen) {
#if defined(_WIN32)
    namespace fs = std::filesystem;
    const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    const fs::perms read = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    return (chosen & write) != fs::perms::none ? read | write : read;
#else
    return chosen;
#endif
}

// The modification time of a file or a folder.
inline void setLastWriteTime(const std::filesystem::path& p, std::filesystem::file_time_type time) {
    namespace fs = std::filesystem;
#if defined(_WIN32)
    if (fs::is_directory(p)) {
        // A file beside it takes the time, and the folder takes the file's.
        fs::path file = p;
        file += ".time";
        if (std::FILE* f = _wfopen(file.c_str(), L"wb")) std::fclose(f);
        fs::last_write_time(file, time);
        constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
        FILETIME written{};
        HANDLE source =
            ::CreateFileW(file.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
        ::GetFileTime(source, nullptr, nullptr, &written);
        ::CloseHandle(source);
        HANDLE folder = ::CreateFileW(p.c_str(), FILE_WRITE_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        ::SetFileTime(folder, nullptr, nullptr, &written);
        ::CloseHandle(folder);
        fs::remove(file);
        return;
    }
#endif
    fs::last_write_time(p, time);
}
