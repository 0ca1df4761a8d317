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

// A save killed between creating its temporary file and the rename leaves that file behind.
// The next successful save of the same target removes such files of its own name pattern
// once they are this old, so that a save running at the same moment keeps its own.
inline constexpr std::chrono::seconds kStaleTemporaryAge{60};

// Returns an empty message on success, else what went wrong, for the user. A replaced file
// keeps its permissions.
Message writeFileAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

// The first half of an atomic write: the bytes in a new temporary file beside `file`, on the
// disk and with the permissions of the file it is to replace. Returns the temporary's path, or
// an empty path with `error` set (nothing is left behind then).
std::filesystem::path writeTemporaryBeside(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                                           Message& error);
// "Не удалось записать файл «…»: причина.", every message about a failed write.
Message writeFailureText(const std::filesystem::path& file, Message reason);

// Several files written as one: each goes to its temporary file first, and only when every one
// was written are they renamed over their targets. When a rename fails, the targets already
// replaced get their old contents back (on Linux, where a rename can swap two files), so
// either every target holds its new bytes or every target is as it was. Temporaries that were
// not committed are removed when the object goes.
class StagedFiles {
public:
    StagedFiles() = default;
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;
    ~StagedFiles();

    // Writes the temporary file of one target; an empty message, or the message of the failure.
    Message stage(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
    // Renames every staged file over its target; an empty message, or the message naming the
    // target that could not be replaced.
    Message commit();

private:
    struct Entry {
        std::filesystem::path target;
        std::filesystem::path temp;
        enum class Placed { No, Created, Swapped, Replaced } placed = Placed::No;
    };
    void undo(Entry& e);
    void removeTemporaries();

    std::vector<Entry> entries_;
};
