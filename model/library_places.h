#pragma once
// Where elements.lib is looked for, the same for the window and the tools: the working folder
// (a lab's folder, the build tree), then beside the project being opened (a double-clicked
// file), then the user's own library in the program's data folder.
#include <filesystem>
#include <optional>

// The data folder's own name, under the system's folder of application data.
inline constexpr const char* kUserDataFolderName = "Ровелан";

// The places looked at; all absolute, any may be empty (no project given).
struct LibraryFolders {
    std::filesystem::path workingFolder;
    std::filesystem::path projectFolder;
    std::filesystem::path userDataFolder;
};

enum class LibrarySource {
    WorkingFolder,  // elements.lib of the working folder, or none anywhere
    BesideProject,  // elements.lib beside the project
    UserData,       // the user's library in the data folder
    Starter,        // the installed starter library itself: the user's copy could not be made
};

struct FoundLibrary {
    LibrarySource source = LibrarySource::WorkingFolder;
    std::filesystem::path file;
};

// The first of the three places that holds an elements.lib file; nothing when none does.
std::optional<FoundLibrary> findLibraryFile(const LibraryFolders& folders);
