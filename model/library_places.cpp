/*
 * Tries the candidate folders in a fixed order and returns the first regular library file together
 * with the kind of place it came from.
 */
#include "model/library_places.h"

#include <system_error>

#include "model/element_library.h"

namespace fs = std::filesystem;

std::optional<FoundLibrary> findLibraryFile(const LibraryFolders& folders) {
    const std::pair<LibrarySource, const fs::path*> order[] = {
        {LibrarySource::WorkingFolder, &folders.workingFolder},
        {LibrarySource::BesideProject, &folders.projectFolder},
        {LibrarySource::UserData, &folders.userDataFolder},
    };
    for (const auto& [source, folder] : order) {
        // Joined to an empty folder, the bare file name would be looked up in the current
        // directory and reported under the wrong source.
        if (folder->empty()) continue;
        const fs::path file = *folder / kLibraryFileName;
        std::error_code ec;
        // With the error_code overload, a folder that cannot be examined counts as having no file
        // instead of throwing.
        if (fs::is_regular_file(file, ec)) return FoundLibrary{source, file};
    }
    return std::nullopt;
}
