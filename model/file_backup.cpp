/*
 * Copies a file's present bytes to a sibling path, reading them whole before the atomic write
 * starts.
 */
#include "model/file_backup.h"

#include "model/atomic_file.h"
#include "model/file_read.h"
#include "model/message_text.h"

std::filesystem::path backupPathOf(const std::filesystem::path& file) {
    std::filesystem::path backup = file;
    // Appends to the name instead of replacing the extension, so a.lib and a.txt get separate
    // backups.
    backup += ".bak";
    return backup;
}

Status keepBackupOf(const std::filesystem::path& file, std::size_t limit) {
    const Result<FileContents> present = readFileBounded(file, limit);
    // A first save has nothing to keep, so absence counts as success.
    if (!present && present.cause() == std::errc::no_such_file_or_directory) return {};
    const auto failure = [&file](const Message& why) {
        return Failure{
            message(RV_TEXT("FileBackup", "Резервная копия %1 не сохранена: %2"), quotedPath(backupPathOf(file)), why)};
    };
    if (!present) return failure(present.message());
    if (Status written = writeFileAtomically(backupPathOf(file), present->bytes); !written)
        return failure(written.message());
    return {};
}
