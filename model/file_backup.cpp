#include "model/file_backup.h"

#include "model/atomic_file.h"
#include "model/file_read.h"
#include "model/message_text.h"

std::filesystem::path backupPathOf(const std::filesystem::path& file) {
    std::filesystem::path backup = file;
    backup += ".bak";
    return backup;
}

std::string keepBackupOf(const std::filesystem::path& file, std::size_t limit) {
    const FileReadResult present = readFileBounded(file, limit);
    if (present.missing) return {};
    const std::string failure = "Резервная копия " + quotedPath(backupPathOf(file)) + " не сохранена: ";
    if (!present.ok) return failure + present.message;
    const std::string written = writeFileAtomically(backupPathOf(file), present.bytes);
    return written.empty() ? std::string() : failure + written;
}
