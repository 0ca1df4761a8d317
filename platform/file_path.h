#pragma once
// A file name from the window's dialogs or the command line as a std::filesystem::path,
// in the file system's own encoding, for the Qt-free core to open.
#include <QByteArray>
#include <QString>
#include <filesystem>

#include "model/result.h"

std::filesystem::path toFilesystemPath(const QString& file);

// The core's atomic write for the window's own files (pictures, recovery), so that they are
// refused and explained exactly as projects are: a read-only or non-regular target, the
// common system errors in the interface language, the old file kept.
Status writeFileAtomically(const QString& file, const QByteArray& bytes);
