#include "model/file_read.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "model/message_text.h"
#include "model/system_error_text.h"

#if defined(_WIN32)
#include <cstdio>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

Message cannotRead(const fs::path& file, Message why) {
    return message(RV_TEXT("FileRead", "Не удалось прочитать файл %1: %2."), quotedPath(file), std::move(why));
}

Failure failed(const fs::path& file, Message why) { return Failure{cannotRead(file, std::move(why))}; }

Failure missingFile(const fs::path& file) {
    return Failure{message(RV_TEXT("FileRead", "Файл %1 не найден."), quotedPath(file)),
                   std::make_error_code(std::errc::no_such_file_or_directory)};
}

// Keeps reading after the limit only to learn whether anything follows it.
constexpr std::size_t kProbe = 1;

#if defined(_WIN32)

Result<FileContents> readPrefix(const fs::path& file, std::size_t limit) {
    std::error_code ec;
    const fs::file_status st = fs::status(file, ec);
    if (!fs::exists(st)) return missingFile(file);
    if (fs::is_directory(st)) return failed(file, kIsFolderText);
    if (!fs::is_regular_file(st)) return failed(file, kNotRegularFileText);
    std::FILE* f = _wfopen(file.c_str(), L"rb");
    if (!f) return failed(file, systemErrorText(errno));
    FileContents r;
    r.bytes.resize(limit + kProbe);
    const std::size_t n = std::fread(r.bytes.data(), 1, r.bytes.size(), f);
    const bool error = std::ferror(f) != 0;
    const int err = errno;
    std::fclose(f);
    if (error) return failed(file, systemErrorText(err));
    const std::uintmax_t reported = fs::file_size(file, ec);
    r.size = std::max<std::uint64_t>(n, ec ? 0 : reported);
    r.bytes.resize(std::min(n, limit));
    return r;
}

#else

Result<FileContents> readPrefix(const fs::path& file, std::size_t limit) {
    // Looked at before opening, so that opening a device has no effect on it; fstat after
    // opening then covers a file swapped in between.
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        const int err = errno;
        return err == ENOENT ? missingFile(file) : failed(file, systemErrorText(err));
    }
    if (S_ISDIR(st.st_mode)) return failed(file, kIsFolderText);
    if (!S_ISREG(st.st_mode)) return failed(file, kNotRegularFileText);

    // O_NONBLOCK: a FIFO put in place after the stat still opens at once, and is refused below.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        return err == ENOENT ? missingFile(file) : failed(file, systemErrorText(err));
    }
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return failed(file, systemErrorText(err));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return failed(file, S_ISDIR(st.st_mode) ? kIsFolderText : kNotRegularFileText);
    }
    // A file that says it is larger than the limit is read no further than the limit.
    const auto reported = static_cast<std::uint64_t>(std::max<off_t>(st.st_size, 0));
    FileContents r;
    r.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(reported, limit)) + kProbe);
    std::size_t n = 0;
    while (n < r.bytes.size()) {
        const ssize_t got = ::read(fd, r.bytes.data() + n, r.bytes.size() - n);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int err = errno;
            ::close(fd);
            return failed(file, systemErrorText(err));
        }
        if (got == 0) break;
        n += static_cast<std::size_t>(got);
        // The file grew since fstat: the buffer grows too, up to the limit and the probe.
        if (n == r.bytes.size() && r.bytes.size() < limit + kProbe)
            r.bytes.resize(std::min(limit + kProbe, r.bytes.size() * 2));
    }
    ::close(fd);
    r.size = n > limit ? std::max<std::uint64_t>(reported, n) : n;
    r.bytes.resize(std::min(n, limit));
    return r;
}

#endif

}  // namespace

Result<FileContents> readFilePrefix(const fs::path& file, std::size_t limit) { return readPrefix(file, limit); }

Result<FileContents> readFileBounded(const fs::path& file, std::size_t limit) {
    Result<FileContents> r = readPrefix(file, limit);
    if (!r || r->size <= limit) return r;
    return Failure{cannotRead(file, message(RV_TEXT("FileRead", "он слишком велик (%1 байт, допустимо не больше %2)"),
                                            r->size, limit)),
                   std::make_error_code(std::errc::file_too_large)};
}
