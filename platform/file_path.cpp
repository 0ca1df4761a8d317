#include "platform/file_path.h"

#include <QFile>

std::filesystem::path toFilesystemPath(const QString& file) {
#ifdef _WIN32
    return std::filesystem::path(file.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(file).toStdString());
#endif
}
