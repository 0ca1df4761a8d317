#pragma once
// The project file (.kfq): a nine-byte header of counts, the records of every table, and
// the automaton type. Elements are re-bound to library entries by name when read.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "model/project_state.h"

inline constexpr const char* kProjectExtension = "kfq";

struct ProjectLoadResult {
    bool ok = true;
    std::string message;  // UTF-8: what is wrong with the file, when !ok
};

// Fills every element's typeName from its library entry (kept in memory, as saving does),
// then returns the file image.
std::vector<std::uint8_t> encodeProject(ProjectState& state);
// Validates the whole image first; a refused image leaves the state exactly as it was.
ProjectLoadResult decodeProject(ProjectState& state, std::span<const std::uint8_t> bytes);

// Saves atomically; an empty string on success, else a UTF-8 message.
std::string saveProjectFile(ProjectState& state, const std::filesystem::path& file);
ProjectLoadResult openProjectFile(ProjectState& state, const std::filesystem::path& file);
