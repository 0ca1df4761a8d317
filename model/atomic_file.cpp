#include "model/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>
#include <utility>

#include "model/system_error_text.h"

#if defined(_WIN32)
#include <io.h>
#include <windows.h>

#include <cwchar>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

constexpr MessageTemplate kFolderInPlace = RV_TEXT("AtomicFile", "на этом месте находится папка");

// temporaryBeside writes this infix and isTemporaryFileOf looks for it; after a change here,
// leftovers with the former infix would no longer be recognised.
constexpr const char* kTemporaryInfix = ".tmp-";

std::FILE* openFile(const fs::path& p, const char* mode) {
#if defined(_WIN32)
    // Widening char by char is correct only for ASCII, which mode strings such as "wbx" are.
    std::wstring wmode(mode, mode + std::strlen(mode));
    return _wfopen(p.c_str(), wmode.c_str());
#else
    return std::fopen(p.c_str(), mode);
#endif
}

// Pushes the bytes to the disk before the rename, so a crash cannot leave an empty target.
bool syncToDisk(std::FILE* f) {
#if defined(_WIN32)
    return ::_commit(::_fileno(f)) == 0;
#else
    return ::fsync(::fileno(f)) == 0;
#endif
}

// A name beside the target that no other writer picks: the rename stays within one
// directory, so it replaces the target in one step.
fs::path temporaryBeside(const fs::path& target, unsigned attempt) {
    std::random_device rd;
    // Two 32-bit draws fill the two halves of the tag. With 1 in the upper half, 5 in the lower
    // and attempt 0 it is 4294967301, so elements.lib gets elements.lib.tmp-4294967301.
    const unsigned long long tag = (static_cast<unsigned long long>(rd()) << 32) ^ rd() ^ attempt;
    fs::path name = target.filename();
    name += kTemporaryInfix + std::to_string(tag);
    return target.parent_path() / name;
}

fs::path folderOf(const fs::path& target) {
    return target.parent_path().empty() ? fs::path(".") : target.parent_path();
}

// The file's own permission, which a rename over it would ignore. No write bit at all is
// read-only for everybody, root included, as chmod a-w means it. A file on a file system
// mounted read-only is said to be there: chmod would not help. Empty when it is writable.
Message readOnlyReason(const fs::path& file, const fs::file_status& st) {
#if !defined(_WIN32)
    if (::access(file.c_str(), W_OK) != 0 && errno == EROFS) return systemErrorText(EROFS);
#endif
    const fs::perms writeBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if ((st.permissions() & writeBits) == fs::perms::none) return kReadOnlyFileText;
#if defined(_WIN32)
    const DWORD attributes = ::GetFileAttributesW(file.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) return kReadOnlyFileText;
#else
    if (::access(file.c_str(), W_OK) != 0 && (errno == EACCES || errno == EPERM)) return kReadOnlyFileText;
#endif
    return {};
}

// Why the temporary file could not be made: mostly the folder, which the message names.
Message folderProblem(const fs::path& target, int err) {
    const std::string folder = quotedPath(folderOf(target));
    if (err == EACCES || err == EPERM) return message(RV_TEXT("AtomicFile", "нет прав на запись в папку %1"), folder);
    if (err == EROFS)
        return message(RV_TEXT("AtomicFile", "папка %1 находится на файловой системе, доступной только для чтения"),
                       folder);
    if (err == ENOENT) return message(RV_TEXT("AtomicFile", "папки %1 нет"), folder);
#if defined(_WIN32)
    if (err == EINVAL) return kInvalidFileNameText;
#endif
    return systemErrorText(err);
}

// Whether the name is one of the temporary files writeFileAtomically makes for the target:
// the target's name, the infix, and the decimal tag.
bool isTemporaryFileOf(const fs::path& target, const fs::path& candidate) {
    const fs::path::string_type prefix = target.filename().native() + fs::path(kTemporaryInfix).native();
    const fs::path::string_type name = candidate.filename().native();
    // At least one digit must follow the infix, so a name that ends right after it is not taken
    // for a temporary file.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

// Puts `from` in the place of `to`, replacing a file there in one step, and keeps `to` as it
// was when that fails. std::filesystem::rename does not promise either on Windows.
void replaceEntry(const fs::path& from, const fs::path& to, std::error_code& ec) {
#if defined(_WIN32)
    ec.clear();
    if (!::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        ec = std::error_code(static_cast<int>(::GetLastError()), std::system_category());
#else
    fs::rename(from, to, ec);
#endif
}

// Best effort: errors are swallowed, because both callers run this when the target already holds
// its new bytes.
void removeStaleTemporaries(const fs::path& target) {
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    fs::directory_iterator it(folderOf(target), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path candidate = it->path();
        if (!isTemporaryFileOf(target, candidate)) continue;
        std::error_code statError;
        // symlink_status does not follow links, so a link with a matching name is not a regular
        // file and stays.
        if (!fs::is_regular_file(fs::symlink_status(candidate, statError))) continue;
        const auto written = fs::last_write_time(candidate, statError);
        // A file whose time cannot be read is kept. At 59 seconds of age it stays, at 60 it goes.
        if (statError || now - written < kStaleTemporaryAge) continue;
        fs::remove(candidate, statError);
    }
}

}  // namespace

Message writeFailureText(const fs::path& file, Message reason) {
    return message(RV_TEXT("AtomicFile", "Не удалось записать файл %1: %2."), quotedPath(file), std::move(reason));
}

namespace {

Message replacementReason(const fs::path& file) {
    std::error_code ec;
    const fs::file_status old = fs::status(file, ec);
    if (ec || !fs::exists(old)) return {};
    if (fs::is_directory(old)) return kFolderInPlace;
    if (!fs::is_regular_file(old)) return kNotRegularFileText;
    return readOnlyReason(file, old);
}

}  // namespace

Status replacementRefusal(const fs::path& file) {
    if (Message refusal = replacementReason(file); !refusal.empty())
        return Failure{writeFailureText(file, std::move(refusal))};
    return {};
}

namespace {

// The temporary file beside `file` with the bytes in it, or, with `temp` empty, why not. A
// temporary that could not be made at all is mostly the folder's fault: `namingFolder` then
// names it in the reason.
Message writeTemporary(const fs::path& file, std::span<const std::uint8_t> bytes, fs::path& temp, bool namingFolder) {
    temp.clear();
    if (Message refusal = replacementReason(file); !refusal.empty()) return refusal;
    std::error_code ec;
    const fs::file_status old = fs::status(file, ec);
    const bool replacing = !ec && fs::exists(old);

    fs::path made;
    std::FILE* f = nullptr;
    for (unsigned attempt = 0; attempt < 8 && !f; ++attempt) {
        made = temporaryBeside(file, attempt);
        f = openFile(made, "wbx");  // never reuses an existing file
        if (!f && errno != EEXIST) break;
    }
    if (!f) return namingFolder ? folderProblem(file, errno) : systemErrorText(errno);

    errno = 0;
    bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    written = std::fflush(f) == 0 && written;
    written = written && syncToDisk(f);
    int err = errno;
    written = std::fclose(f) == 0 && written;
    if (!written) {
        if (err == 0) err = errno;
        fs::remove(made, ec);
        return err != 0 ? systemErrorText(err) : Message(RV_TEXT("AtomicFile", "ошибка записи"));
    }

    if (replacing) fs::permissions(made, old.permissions(), ec);
    temp = std::move(made);
    return {};
}

}  // namespace

Result<fs::path> writeTemporaryBeside(const fs::path& file, std::span<const std::uint8_t> bytes) {
    fs::path temp;
    if (Message reason = writeTemporary(file, bytes, temp, true); !reason.empty())
        return Failure{writeFailureText(file, std::move(reason))};
    return temp;
}

namespace {

Message writeAtomically(const fs::path& file, std::span<const std::uint8_t> bytes, bool namingFolder) {
    fs::path temp;
    if (Message reason = writeTemporary(file, bytes, temp, namingFolder); !reason.empty()) return reason;
    std::error_code ec;
    replaceEntry(temp, file, ec);
    if (ec) {
        Message reason = systemErrorText(ec);
        fs::remove(temp, ec);
        return reason;
    }
    removeStaleTemporaries(file);
    return {};
}

}  // namespace

Message atomicWriteReason(const fs::path& file, std::span<const std::uint8_t> bytes) {
    return writeAtomically(file, bytes, false);
}

Status writeFileAtomically(const fs::path& file, std::span<const std::uint8_t> bytes) {
    if (Message reason = writeAtomically(file, bytes, true); !reason.empty())
        return Failure{writeFailureText(file, std::move(reason))};
    return {};
}

#if defined(_WIN32)
namespace {

// The errno values whose texts say what the common Windows failures of a replacement mean.
int errnoOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return ENOENT;
        case ERROR_ACCESS_DENIED: return EACCES;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_UNABLE_TO_REMOVE_REPLACED:
        case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
        case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2: return EBUSY;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return ENOSPC;
        case ERROR_WRITE_PROTECT: return EROFS;
        default: return EIO;
    }
}

}  // namespace
#endif

bool swapEntries(const fs::path& a, const fs::path& b) {
#if defined(__linux__)
    return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
#elif defined(_WIN32)
    // ReplaceFileW puts `a` in `b`'s place and keeps `b`'s old contents under a third name,
    // which then takes `a`'s name; `b` is never missing in between. Files only: folders get
    // the caller's step-aside replacement.
    std::error_code ec;
    if (fs::is_directory(a, ec) || fs::is_directory(b, ec)) {
        errno = ENOSYS;
        return false;
    }
    fs::path backup;
    for (unsigned attempt = 0; attempt < 8 && (backup.empty() || fs::exists(backup, ec)); ++attempt)
        backup = temporaryBeside(b, attempt);
    if (!::ReplaceFileW(b.c_str(), a.c_str(), backup.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        errno = errnoOf(::GetLastError());
        return false;
    }
    if (!::MoveFileExW(backup.c_str(), a.c_str(), MOVEFILE_WRITE_THROUGH)) {
        // No swap after all: `b` gets its old contents back, and the new ones are given up.
        errno = errnoOf(::GetLastError());
        ::MoveFileExW(backup.c_str(), b.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        return false;
    }
    return true;
#else
    (void)a;
    (void)b;
    errno = ENOSYS;
    return false;
#endif
}

namespace {

bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // weakly_canonical also accepts a file that does not exist yet, and makes sub/../elements.lib
    // equal to elements.lib when both lead to the same place.
    const fs::path ca = fs::weakly_canonical(fs::absolute(a, ec), ec);
    const fs::path cb = fs::weakly_canonical(fs::absolute(b, ec), ec);
    return ca == cb;
}

}  // namespace

StagedFiles::~StagedFiles() { removeTemporaries(); }

Status StagedFiles::stage(const fs::path& file, std::span<const std::uint8_t> bytes) {
    // If one target were staged twice, commit would silently put the later bytes over the earlier
    // ones.
    for (const Entry& e : entries_)
        if (sameFile(e.target, file))
            return Failure{writeFailureText(file, RV_TEXT("AtomicFile", "он указан для записи дважды"))};
    Result<fs::path> temp = writeTemporaryBeside(file, bytes);
    if (!temp) return temp.failure();
    entries_.push_back({file, std::move(temp).value()});
    return {};
}

// Puts one staged file in place; the reason it could not, or an empty message.
Message StagedFiles::place(Entry& e) {
    std::error_code ec;
    const fs::file_status there = fs::symlink_status(e.target, ec);
    if (fs::is_directory(fs::status(e.target, ec))) return kFolderInPlace;
    if (!fs::exists(there)) {
        fs::rename(e.temp, e.target, ec);
        if (ec) return systemErrorText(ec);
        e.placed = Entry::Placed::Created;
        return {};
    }
    if (swapEntries(e.temp, e.target)) {
        e.placed = Entry::Placed::Swapped;
        return {};
    }
    if (errno != ENOSYS && errno != EINVAL && errno != ENOTSUP) return systemErrorText(errno);
    // The file system cannot swap: an ordinary replacement, which cannot be undone.
    fs::rename(e.temp, e.target, ec);
    if (ec) return systemErrorText(ec);
    e.placed = Entry::Placed::Replaced;
    return {};
}

Status StagedFiles::commit() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (Message reason = place(e); !reason.empty()) {
            Message failure = writeFailureText(e.target, std::move(reason));
            for (std::size_t j = i; j-- > 0;) undo(entries_[j]);
            removeTemporaries();
            return Failure{std::move(failure)};
        }
    }
    // The swapped temporaries now hold the old contents; older ones are left by a killed writer.
    std::error_code ec;
    for (const Entry& e : entries_) {
        if (e.placed == Entry::Placed::Swapped) fs::remove(e.temp, ec);
        removeStaleTemporaries(e.target);
    }
    entries_.clear();
    return {};
}

void StagedFiles::undo(Entry& e) {
    std::error_code ec;
    if (e.placed == Entry::Placed::Swapped && swapEntries(e.temp, e.target)) e.placed = Entry::Placed::No;
    if (e.placed == Entry::Placed::Created) {
        // A target that did not exist before goes back to its temporary name, where
        // removeTemporaries deletes it.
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
