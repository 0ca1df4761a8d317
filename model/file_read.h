#pragma once
// Reading a file the user named, whatever it turns out to be. A FIFO, a device or a socket
// is refused without blocking (a FIFO without a writer would wait for ever, /dev/zero never
// ends), and no more than a caller's limit is ever read, so a huge file costs no memory.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "model/result.h"

struct FileContents {
    std::vector<std::uint8_t> bytes;
    // The file's size: what the file system reports, or more when reading found more.
    std::uint64_t size = 0;
};

// A failure's cause for a file that is not there: std::errc::no_such_file_or_directory; for
// one longer than readFileBounded takes: std::errc::file_too_large.

// A regular file's first `limit` bytes at most, and its size; ok also when the file is longer.
Result<FileContents> readFilePrefix(const std::filesystem::path& file, std::size_t limit);
// The whole regular file, refused when it holds more than `limit` bytes.
Result<FileContents> readFileBounded(const std::filesystem::path& file, std::size_t limit);
