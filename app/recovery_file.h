#pragma once
// The recovery file: the unsaved project written beside the user's data, so that a crash
// loses at most a minute of work. Each running program writes its own pair of files,
// recovery-<pid>.kfq (the project in the project-file encoding) and recovery-<pid>.txt (the
// project's own file, UTF-8, empty for a new project), and holds recovery-<pid>.lock while
// it runs. A pair whose lock nobody holds any more is what a crashed program left.
#include <QByteArray>
#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <memory>
#include <optional>

#include "model/result.h"

class RecoveryFile {
public:
    // What a crashed program left behind.
    struct Orphan {
        QString projectPath;  // the .kfq in the recovery folder
        QString documentFile; // the file the project belonged to, empty when none
        QDateTime written;
    };

    // `folder` is created when missing; `processId` names this program's files.
    RecoveryFile(QString folder, qint64 processId);
    ~RecoveryFile();
    RecoveryFile(const RecoveryFile&) = delete;
    RecoveryFile& operator=(const RecoveryFile&) = delete;

    // Atomically, the name file first and then the project.
    Status write(const QByteArray& project, const QString& documentFile);
    // Removes this program's files (a clean exit, or nothing unsaved any more).
    void remove();
    bool written() const;
    QString projectPath() const;

    // The newest pair no running program holds; its lock is held from then on, until
    // discard() removes the pair.
    std::optional<Orphan> findOrphan();
    QByteArray read(const Orphan& orphan) const;
    void discard(const Orphan& orphan);

private:
    QString path(qint64 processId, const char* suffix) const;

    QString folder_;
    qint64 processId_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLockFile> orphanLock_;
};
