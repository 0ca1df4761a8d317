#pragma once
// Atomic writes: a write goes to a temporary file beside the target and is renamed over it,
// so a failed save never destroys the previous file. The rename would replace even a file
// the user made read-only; such a target is refused, as is one that is not a regular file.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "model/message.h"
#include "model/message_text.h"
#include "model/result.h"

// A save killed between creating its temporary file and the rename leaves that file behind.
// The next successful save of the same target removes such files of its own name pattern
// once they are this old, so that a save running at the same moment keeps its own.
inline constexpr std::chrono::seconds kStaleTemporaryAge{60};

// A replaced file keeps its permissions.
Status writeFileAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
// The same write; only the reason when it fails, naming no path, for a caller that names the
// file its own way (a page of a report being built in a hidden folder). Empty on success.
Message atomicWriteReason(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

// The first half of an atomic write: the bytes in a new temporary file beside `file`, on the
// disk and with the permissions of the file it is to replace. Returns the temporary's path;
// nothing is left behind when it fails.
Result<std::filesystem::path> writeTemporaryBeside(const std::filesystem::path& file,
                                                   std::span<const std::uint8_t> bytes);
// Why the file's present entry cannot be replaced (a folder, not a regular file, read-only):
// the whole message. Ok when it can be, or when there is no such file yet.
Status replacementRefusal(const std::filesystem::path& file);
// "Не удалось записать файл «…»: причина.", every message about a failed write.
Message writeFailureText(const std::filesystem::path& file, Message reason);

// Swaps two directory entries (on Linux in one step, files or folders; on Windows two files,
// the second never missing), so a replaced file or folder can be put back; false with errno
// set where that cannot be done (ENOSYS: not on this system or for these entries).
bool swapEntries(const std::filesystem::path& a, const std::filesystem::path& b);

// Several files written as one: each goes to its temporary file first, and only when every one
// was written are they renamed over their targets. When a rename fails, the targets already
// replaced get their old contents back (on Linux and Windows, where two files can swap), so
// either every target holds its new bytes or every target is as it was. Temporaries that were
// not committed are removed when the object goes.
class StagedFiles {
public:
    StagedFiles() = default;
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;
    ~StagedFiles();

    // Writes the temporary file of one target.
    Status stage(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
    // Renames every staged file over its target; a failure names the target that could not be
    // replaced.
    Status commit();

private:
    struct Entry {
        std::filesystem::path target;
        std::filesystem::path temp;
        enum class Placed { No, Created, Swapped, Replaced } placed = Placed::No;
    };
    Message place(Entry& e);  // puts one file in place; why it could not, or empty
    void undo(Entry& e);
    void removeTemporaries();

    std::vector<Entry> entries_;
};
