#pragma once
// The element library table and its file elements.lib: a headerless sequence of
// 494-byte records, the entries from index 2 on.
#include <filesystem>
#include <string>
#include <string_view>

#include "model/project_state.h"

inline constexpr const char* kLibraryFileName = "elements.lib";

struct LibraryLoadStatus {
    enum class Kind {
        Loaded,         // the file was read (possibly empty)
        Missing,        // no file: only the built-ins
        Unreadable,     // the file exists but could not be read: only the built-ins
    };
    Kind kind = Kind::Loaded;
    int recordsInFile = 0;     // whole records the file held
    bool overCapacity = false; // more than 254 records: the first 254 were taken
    bool incompleteTail = false;
    std::string message;       // for the user, UTF-8; empty when there is nothing to say
};

struct FileWriteResult {
    bool ok = true;
    std::string message;  // UTF-8, for the user, when !ok
};

// The two built-in generators, in the library's Windows-1251.
LibraryElement builtInPulseGenerator();
LibraryElement builtInSetSignalGenerator();

// Resets the table to the two built-ins and appends the file's records.
LibraryLoadStatus loadLibrary(ProjectState& state, const std::filesystem::path& file = kLibraryFileName);
// Rewrites the file from entries 2..libraryCount−1, atomically, after keeping the previous
// file as elements.lib.bak; refused when the table came from a file holding more records than
// it takes, or when the backup cannot be written.
FileWriteResult writeLibraryFile(const ProjectState& state, const std::filesystem::path& file = kLibraryFileName);
// Lowest index whose name equals the text byte for byte; −1 when none.
int findLibraryEntry(const ProjectState& state, std::string_view nameCp1251);
