#pragma once
// One generation of backup: before a file is rewritten, its present content is kept
// atomically beside it ("elements.lib" → "elements.lib.bak"), so a rewrite that went wrong
// can be undone by hand.
#include <cstddef>
#include <filesystem>
#include <string>

#include "model/result.h"

std::filesystem::path backupPathOf(const std::filesystem::path& file);

// Copies the file over its backup; nothing when the file does not exist yet. A failure says
// why for the user (the file itself is untouched either way).
// A file longer than `limit` bytes is not copied but refused.
Status keepBackupOf(const std::filesystem::path& file, std::size_t limit);
