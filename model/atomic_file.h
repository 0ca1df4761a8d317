#pragma once
// Atomic writes: a write goes to a temporary file beside the target and is renamed over it,
// so a failed save never destroys the previous file. The rename would replace even a file
// the user made read-only; such a target is refused, as is one that is not a regular file.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "model/message_text.h"

// A save killed between creating its temporary file and the rename leaves that file behind.
// The next successful save of the same target removes such files of its own name pattern
// once they are this old, so that a save running at the same moment keeps its own.
inline constexpr std::chrono::seconds kStaleTemporaryAge{60};

// Returns an empty string on success, else a UTF-8 message for the user. A replaced file
// keeps its permissions.
std::string writeFileAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
