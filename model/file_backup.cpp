#include "model/file_backup.h"

#include "model/atomic_file.h"

std::filesystem::path backupPathOf(const std::filesystem::path& file) {
    std::filesystem::path backup = file;
    backup += ".bak";
    return backup;
}

std::string keepBackupOf(const std::filesystem::path& file) {
    const FileReadResult present = readWholeFile(file);
    if (present.missing) return {};
    const std::string failure = "Резервная копия «" + utf8Path(backupPathOf(file)) + "» не сохранена: ";
    if (!present.ok) return failure + present.message;
    const std::string written = writeFileAtomically(backupPathOf(file), present.bytes);
    return written.empty() ? std::string() : failure + written;
}
