#pragma once
// Reading a file the user named, whatever it turns out to be. A FIFO, a device or a socket
// is refused without blocking (a FIFO without a writer would wait for ever, /dev/zero never
// ends), and no more than a caller's limit is ever read, so a huge file costs no memory.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/message.h"

struct FileReadResult {
    bool ok = false;
    bool missing = false;  // no such file
    bool tooLarge = false; // readFileBounded: more than the limit; nothing kept
    std::vector<std::uint8_t> bytes;
    // The file's size: what the file system reports, or more when reading found more.
    std::uint64_t size = 0;
    Message message;  // when !ok
};

// A regular file's first `limit` bytes at most, and its size; ok also when the file is longer.
FileReadResult readFilePrefix(const std::filesystem::path& file, std::size_t limit);
// The whole regular file, refused (tooLarge) when it holds more than `limit` bytes.
FileReadResult readFileBounded(const std::filesystem::path& file, std::size_t limit);
