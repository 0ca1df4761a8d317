// Fuzzes the library loader with arbitrary file contents, straight from memory. Whatever loads
// must survive the editor's rewrite: the table's image is the input's whole records, and
// loading that image again gives the same entries. A file of more than 254 records must not
// be rewritten at all.
#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "model/element_library.h"
#include "model/project_model.h"

namespace {

std::filesystem::path scratchFile() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("rovelan-fuzz-library-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir / "elements.lib";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto first = std::make_unique<ProjectState>();
    static auto second = std::make_unique<ProjectState>();
    const std::span<const std::uint8_t> input(data, size);
    initProjectState(*first);
    const LibraryLoadStatus status = decodeLibrary(*first, input);
    if (status.kind != LibraryLoadStatus::Kind::Loaded) __builtin_trap();
    const std::size_t records = size / kLibraryElementSize;
    if (static_cast<std::size_t>(first->libraryCount) != 2 + std::min<std::size_t>(records, kFileEntryCapacity))
        __builtin_trap();
    // The status bar says something exactly when the file holds what the table cannot take whole.
    const bool somethingToSay = status.overCapacity || status.incompleteTail || !status.oversizedCountEntries.empty();
    if (status.overCapacity != (records > kFileEntryCapacity) || status.message.empty() == somethingToSay)
        __builtin_trap();
    if (status.incompleteTail != (size % kLibraryElementSize != 0)) __builtin_trap();

    if (status.overCapacity) {
        // The surplus records would be lost: the rewrite is refused, into a folder that takes it.
        if (writeLibraryFile(*first, scratchFile())) __builtin_trap();
        return 0;
    }
    const std::vector<std::uint8_t> image = encodeLibrary(*first);
    if (image.size() != records * kLibraryElementSize || !std::equal(image.begin(), image.end(), input.begin()))
        __builtin_trap();
    initProjectState(*second);
    if (decodeLibrary(*second, image).kind != LibraryLoadStatus::Kind::Loaded) __builtin_trap();
    if (second->libraryCount != first->libraryCount) __builtin_trap();
    for (int i = 0; i < first->libraryCount; ++i)
        if (!(first->library[static_cast<std::size_t>(i)] == second->library[static_cast<std::size_t>(i)]))
            __builtin_trap();
    return 0;
}
