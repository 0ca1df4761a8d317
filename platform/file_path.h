#pragma once
// A file name from the window's dialogs or the command line as a std::filesystem::path,
// in the file system's own encoding, for the Qt-free core to open.
#include <QString>
#include <filesystem>

std::filesystem::path toFilesystemPath(const QString& file);
