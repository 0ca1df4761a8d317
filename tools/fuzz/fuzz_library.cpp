// Fuzzes loadLibrary with arbitrary file contents. Whatever loads must survive the editor's
// rewrite: writing the table back and loading that again gives the same entries.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "model/element_library.h"
#include "model/project_model.h"

namespace {

std::filesystem::path scratch(const char* name) {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("rovelan-fuzz-library-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir / name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto first = std::make_unique<ProjectState>();
    static auto second = std::make_unique<ProjectState>();
    const auto input = scratch("elements.lib");
    const auto rewritten = scratch("rewritten.lib");
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    initProjectState(*first);
    const LibraryLoadStatus status = loadLibrary(*first, input);
    if (status.kind != LibraryLoadStatus::Kind::Loaded) __builtin_trap();
    if (static_cast<std::size_t>(first->libraryCount) != 2 + std::min<std::size_t>(size / kLibraryElementSize, kFileEntryCapacity))
        __builtin_trap();

    const FileWriteResult written = writeLibraryFile(*first, rewritten);
    if (status.overCapacity) {
        if (written.ok) __builtin_trap();  // the surplus records would be lost
        return 0;
    }
    if (!written.ok) __builtin_trap();
    initProjectState(*second);
    if (loadLibrary(*second, rewritten).kind != LibraryLoadStatus::Kind::Loaded) __builtin_trap();
    if (second->libraryCount != first->libraryCount) __builtin_trap();
    for (int i = 0; i < first->libraryCount; ++i)
        if (!(first->library[static_cast<std::size_t>(i)] == second->library[static_cast<std::size_t>(i)])) __builtin_trap();
    return 0;
}
