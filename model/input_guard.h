#pragma once
// A program that reads some files and writes others must not write over one it reads: the
// output is checked against the inputs before anything is written. The same file under
// another name (a symbolic or hard link, "./x", "../d/x") counts as the same.
#include <filesystem>
#include <vector>

#include "model/message.h"

// Why `output` may not be written (it is one of the inputs, or, a folder, holds one), naming
// that input: "это входной файл «…»". Empty when it may be.
Message inputOverwriteReason(const std::filesystem::path& output, const std::vector<std::filesystem::path>& inputs);
