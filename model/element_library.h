#pragma once
// The element library table and its file elements.lib: a headerless sequence of
// 494-byte records, the entries from index 2 on.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/message.h"
#include "model/project_state.h"
#include "model/result.h"

inline constexpr const char* kLibraryFileName = "elements.lib";
// The most the loader reads: the records the table takes. A longer file is known by its size.
inline constexpr std::size_t kLibraryFileReadLimit = static_cast<std::size_t>(kFileEntryCapacity) * kLibraryElementSize;

struct LibraryLoadStatus {
    enum class Kind {
        Loaded,      // the file was read (possibly empty)
        Missing,     // no file: only the built-ins
        Unreadable,  // the file exists but could not be read: only the built-ins
    };
    Kind kind = Kind::Loaded;
    int recordsInFile = 0;      // whole records the file held
    bool overCapacity = false;  // more than 254 records: the first 254 were taken
    bool incompleteTail = false;
    int tailBytes = 0;  // bytes after the last whole record; dropped by the next rewrite
    // Entries whose inputCount or outputCount exceeds 16: only 16 pins of them take effect.
    std::vector<int> oversizedCountEntries;
    Message message;  // for the user; empty when there is nothing to say
    // What is wrong with the file, without what the window does then: for the tools. Missing,
    // Unreadable: why it was not read; Loaded: what of it was not taken (empty when all was).
    Message fileProblem;
};

// The two built-in generators, in the library's Windows-1251.
LibraryElement builtInPulseGenerator();
LibraryElement builtInSetSignalGenerator();

// Resets the table to the two built-ins and appends the file's records.
LibraryLoadStatus loadLibrary(ProjectState& state, const std::filesystem::path& file = kLibraryFileName);
// The file as a successful writeLibraryFile left it: exactly the table, so only what the
// entries themselves hold is left to say.
LibraryLoadStatus libraryStatusAfterWrite(const ProjectState& state);
// The same for the file's bytes already in memory; `file` only names it in the messages.
// `fileSize`, when the bytes are only the file's first part, is the whole file's size.
LibraryLoadStatus decodeLibrary(ProjectState& state, std::span<const std::uint8_t> bytes,
                                const std::filesystem::path& file = kLibraryFileName,
                                std::optional<std::uint64_t> fileSize = std::nullopt);
// The file image of entries 2..libraryCount−1.
std::vector<std::uint8_t> encodeLibrary(const ProjectState& state);
// Refused when the table came from a file holding more records than it takes: rewriting it
// would lose the surplus. Commands ask before changing the table; writeLibraryFile asks too.
Status libraryRewriteRefusal(const ProjectState& state, const std::filesystem::path& file = kLibraryFileName);
// Rewrites the file from entries 2..libraryCount−1, atomically, after keeping the previous
// file as elements.lib.bak; refused when the table came from a file holding more records than
// it takes, or when the backup cannot be written.
Status writeLibraryFile(const ProjectState& state, const std::filesystem::path& file = kLibraryFileName);
// Lowest index whose name equals the text byte for byte; −1 when none.
int findLibraryEntry(const ProjectState& state, std::string_view nameCp1251);
