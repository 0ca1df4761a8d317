/*
 * Turns Qt file names and byte arrays into the standard types that the core's file code takes.
 */
#include "platform/file_path.h"

#include <QFile>
#include <cstdint>
#include <span>

#include "model/atomic_file.h"

std::filesystem::path toFilesystemPath(const QString& file) {
#ifdef _WIN32
    return std::filesystem::path(file.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(file).toStdString());
#endif
}

Status writeFileAtomically(const QString& file, const QByteArray& bytes) {
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                             static_cast<std::size_t>(bytes.size()));
    // The path argument selects the core's overload; passing the QString on would call this
    // function again.
    return writeFileAtomically(toFilesystemPath(file), data);
}
