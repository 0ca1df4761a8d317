#pragma once
// Whole-file reads and atomic writes: a write goes to a temporary file beside the target
// and is renamed over it, so a failed save never destroys the previous file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct FileReadResult {
    bool ok = false;
    bool missing = false;
    std::vector<std::uint8_t> bytes;
    std::string message;  // UTF-8, when !ok
};

// The path as UTF-8, for messages.
std::string utf8Path(const std::filesystem::path& file);

FileReadResult readWholeFile(const std::filesystem::path& file);
// Returns an empty string on success, else a UTF-8 message for the user.
std::string writeFileAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
