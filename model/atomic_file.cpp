#include "model/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

#if defined(_WIN32)
#include <cwchar>
#else
#include <fcntl.h>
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

std::string writeFailureText(const fs::path& file) { return "Не удалось записать файл " + quoted(file) + ": "; }

fs::path writeTemporaryBeside(const fs::path& file, std::span<const std::uint8_t> bytes, std::string& error) {
    const std::string failure = writeFailureText(file);
    std::error_code ec;
    if (fs::is_directory(file, ec)) {
        error = failure + "на этом месте находится каталог.";
        return {};
    }

    fs::path temp;
    std::FILE* f = nullptr;
    for (unsigned attempt = 0; attempt < 8 && !f; ++attempt) {
        temp = temporaryBeside(file, attempt);
        f = openFile(temp, "wbx");  // never reuses an existing file
        if (!f && errno != EEXIST) break;
    }
    if (!f) {
        error = failure + errnoText(errno) + ".";
        return {};
    }

    errno = 0;
    bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    written = std::fflush(f) == 0 && written;
    written = written && syncToDisk(f);
    int err = errno;
    written = std::fclose(f) == 0 && written;
    if (!written) {
        if (err == 0) err = errno;
        fs::remove(temp, ec);
        error = failure + (err != 0 ? errnoText(err) : std::string("ошибка записи")) + ".";
        return {};
    }

    // Keep the permissions of the file being replaced.
    const fs::file_status old = fs::status(file, ec);
    if (!ec && fs::exists(old)) fs::permissions(temp, old.permissions(), ec);
    error.clear();
    return temp;
}

std::string writeFileAtomically(const fs::path& file, std::span<const std::uint8_t> bytes) {
    std::string error;
    const fs::path temp = writeTemporaryBeside(file, bytes, error);
    if (!error.empty()) return error;
    const std::string failure = writeFailureText(file);
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) {
        const std::string reason = ec.message();
        fs::remove(temp, ec);
        return failure + reason + ".";
    }
    return {};
}

namespace {

// Swaps two directory entries in one step, so a replaced file can be put back.
bool swapFiles(const fs::path& a, const fs::path& b) {
#if defined(__linux__)
    return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
#else
    (void)a;
    (void)b;
    errno = ENOSYS;
    return false;
#endif
}

bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    const fs::path ca = fs::weakly_canonical(fs::absolute(a, ec), ec);
    const fs::path cb = fs::weakly_canonical(fs::absolute(b, ec), ec);
    return ca == cb;
}

}  // namespace

StagedFiles::~StagedFiles() { removeTemporaries(); }

std::string StagedFiles::stage(const fs::path& file, std::span<const std::uint8_t> bytes) {
    for (const Entry& e : entries_)
        if (sameFile(e.target, file)) return writeFailureText(file) + "он указан для записи дважды.";
    std::string error;
    fs::path temp = writeTemporaryBeside(file, bytes, error);
    if (!error.empty()) return error;
    entries_.push_back({file, std::move(temp)});
    return {};
}

std::string StagedFiles::commit() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        std::error_code ec;
        std::string reason;
        const fs::file_status there = fs::symlink_status(e.target, ec);
        if (fs::is_directory(fs::status(e.target, ec))) {
            reason = "на этом месте находится каталог";
        } else if (fs::exists(there)) {
            if (swapFiles(e.temp, e.target)) {
                e.placed = Entry::Placed::Swapped;
            } else if (errno == ENOSYS || errno == EINVAL || errno == ENOTSUP) {
                // The file system cannot swap: an ordinary replacement, which cannot be undone.
                fs::rename(e.temp, e.target, ec);
                if (ec) reason = ec.message();
                else e.placed = Entry::Placed::Replaced;
            } else {
                reason = errnoText(errno);
            }
        } else {
            fs::rename(e.temp, e.target, ec);
            if (ec) reason = ec.message();
            else e.placed = Entry::Placed::Created;
        }
        if (!reason.empty()) {
            const std::string message = writeFailureText(e.target) + reason + ".";
            for (std::size_t j = i; j-- > 0;) undo(entries_[j]);
            removeTemporaries();
            return message;
        }
    }
    // The swapped temporaries now hold the old contents.
    std::error_code ec;
    for (const Entry& e : entries_)
        if (e.placed == Entry::Placed::Swapped) fs::remove(e.temp, ec);
    entries_.clear();
    return {};
}

void StagedFiles::undo(Entry& e) {
    std::error_code ec;
    if (e.placed == Entry::Placed::Swapped && swapFiles(e.temp, e.target)) e.placed = Entry::Placed::No;
    if (e.placed == Entry::Placed::Created) {
        fs::rename(e.target, e.temp, ec);
        if (!ec) e.placed = Entry::Placed::No;
    }
}

// Only temporaries that hold new bytes go; one that a failed undo left with the old contents stays.
void StagedFiles::removeTemporaries() {
    std::error_code ec;
    for (const Entry& e : entries_)
        if (e.placed == Entry::Placed::No) fs::remove(e.temp, ec);
    entries_.clear();
}
