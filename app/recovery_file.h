#pragma once
// The recovery file: the unsaved project written beside the user's data, so that a crash
// loses at most a minute of work. Each run writes its own pair of files, recovery-<run>.kfq
// (the project in the project-file encoding) and recovery-<run>.txt (the project's own file,
// UTF-8, empty for a new project), and holds recovery-<run>.lock while it runs. A pair whose
// lock nobody holds any more is what a crashed program left. <run> is the process id and the
// start time: a program restarted after a crash may well get the crashed one's process id
// (at once in a container), and must still tell its files from the crashed one's.
#include <QByteArray>
#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <memory>
#include <optional>

#include "model/project_state.h"
#include "model/result.h"

// Whether the recovered project would open into this state (a copy is tried): a file that is
// refused for anything but element types the library lacks (which opening asks about) is damaged.
Status checkRecoveredProject(const ProjectState& state, const QString& projectPath);

class RecoveryFile {
public:
    // What a crashed program left behind.
    struct Orphan {
        QString projectPath;   // the .kfq in the recovery folder
        QString documentFile;  // the file the project belonged to, empty when none
        QDateTime written;
    };

    // `folder` is created when missing; `run` names this program's files.
    RecoveryFile(QString folder, QString run = thisRun());
    // A name no other run has: this process's id and the time now.
    static QString thisRun();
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
    void discard(const Orphan& orphan);
    // Keeps a damaged orphan's project out of the way as damaged-<run>.kfq beside the others,
    // for the user to look at, so that it is not offered again; its other files go. Returns
    // the kept file's path.
    QString setAside(const Orphan& orphan);

private:
    QString path(const QString& run, const char* suffix) const;

    QString folder_;
    QString run_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLockFile> orphanLock_;
};
