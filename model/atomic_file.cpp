#include "model/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

#if defined(_WIN32)
#include <cwchar>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

std::string quoted(const fs::path& p) { return "«" + utf8Path(p) + "»"; }

std::FILE* openFile(const fs::path& p, const char* mode) {
#if defined(_WIN32)
    std::wstring wmode(mode, mode + std::strlen(mode));
    return _wfopen(p.c_str(), wmode.c_str());
#else
    return std::fopen(p.c_str(), mode);
#endif
}

// Pushes the bytes to the disk before the rename, so a crash cannot leave an empty target.
bool syncToDisk(std::FILE* f) {
#if defined(_WIN32)
    (void)f;
    return true;
#else
    return ::fsync(::fileno(f)) == 0;
#endif
}

std::string errnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

// A name beside the target that no other writer picks: the rename stays within one
// directory, so it replaces the target in one step.
fs::path temporaryBeside(const fs::path& target, unsigned attempt) {
    std::random_device rd;
    const unsigned long long tag = (static_cast<unsigned long long>(rd()) << 32) ^ rd() ^ attempt;
    fs::path name = target.filename();
    name += ".tmp-" + std::to_string(tag);
    return target.parent_path() / name;
}

}  // namespace

std::string utf8Path(const fs::path& file) {
    const std::u8string s = file.u8string();
    return std::string(s.begin(), s.end());
}

FileReadResult readWholeFile(const fs::path& file) {
    FileReadResult result;
    std::error_code ec;
    const fs::file_status st = fs::status(file, ec);
    if (!fs::exists(st)) {
        result.missing = true;
        result.message = "Файл " + quoted(file) + " не найден.";
        return result;
    }
    if (fs::is_directory(st)) {
        result.message = "Не удалось прочитать файл " + quoted(file) + ": это каталог.";
        return result;
    }
    std::FILE* f = openFile(file, "rb");
    if (!f) {
        result.message = "Не удалось открыть файл " + quoted(file) + ": " + errnoText(errno) + ".";
        return result;
    }
    std::uint8_t buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) result.bytes.insert(result.bytes.end(), buffer, buffer + n);
    const bool failed = std::ferror(f) != 0;
    const int err = errno;
    std::fclose(f);
    if (failed) {
        result.bytes.clear();
        result.message = "Не удалось прочитать файл " + quoted(file) + ": " + errnoText(err) + ".";
        return result;
    }
    result.ok = true;
    return result;
}

std::string writeFileAtomically(const fs::path& file, std::span<const std::uint8_t> bytes) {
    const std::string failure = "Не удалось записать файл " + quoted(file) + ": ";
    std::error_code ec;
    if (fs::is_directory(file, ec)) return failure + "на этом месте находится каталог.";

    fs::path temp;
    std::FILE* f = nullptr;
    for (unsigned attempt = 0; attempt < 8 && !f; ++attempt) {
        temp = temporaryBeside(file, attempt);
        f = openFile(temp, "wbx");  // never reuses an existing file
        if (!f && errno != EEXIST) break;
    }
    if (!f) return failure + errnoText(errno) + ".";

    errno = 0;
    bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    written = std::fflush(f) == 0 && written;
    written = written && syncToDisk(f);
    int err = errno;
    written = std::fclose(f) == 0 && written;
    if (!written) {
        if (err == 0) err = errno;
        fs::remove(temp, ec);
        return failure + (err != 0 ? errnoText(err) : std::string("ошибка записи")) + ".";
    }

    // Keep the permissions of the file being replaced.
    const fs::file_status old = fs::status(file, ec);
    if (!ec && fs::exists(old)) fs::permissions(temp, old.permissions(), ec);

    fs::rename(temp, file, ec);
    if (ec) {
        const std::string reason = ec.message();
        fs::remove(temp, ec);
        return failure + reason + ".";
    }
    return {};
}
