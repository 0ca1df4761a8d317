#include "app/recovery_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <memory>

#include "model/project_file.h"
#include "platform/file_path.h"

namespace {

const QString kPrefix = QStringLiteral("recovery-");

// The lock of a program that is gone, now held; null while its program still runs. A lock
// saying this process's id holds no run of this process (each holds its own run's name), so a
// program that had the id before left it, though the id is alive. Removing a stale lock fails
// on a lock still held, this process's own ones too. Host names are compared as Windows does:
// its locks hold the computer's name in capitals, its host name is in small letters.
std::unique_ptr<QLockFile> takeOverStale(const QString& lockPath) {
    auto lock = std::make_unique<QLockFile>(lockPath);
    if (lock->tryLock(0)) return lock;
    qint64 owner = 0;
    QString host;
    QString application;
    if (lock->error() != QLockFile::LockFailedError || !lock->getLockInfo(&owner, &host, &application) ||
        owner != QCoreApplication::applicationPid() ||
        host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) != 0)
        return nullptr;
    if (!lock->removeStaleLockFile() || !lock->tryLock(0)) return nullptr;
    return lock;
}

// The run a recovery file of `suffix` belongs to, empty for a file of another name.
QString runOf(const QFileInfo& info, const QString& suffix) {
    static const QRegularExpression name(QStringLiteral("^recovery-([0-9A-Za-z-]+)$"));
    const QString file = info.fileName();
    if (!file.endsWith(suffix)) return {};
    const QRegularExpressionMatch match = name.match(file.chopped(suffix.size()));
    return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace

RecoveryFile::RecoveryFile(QString folder, QString run) : folder_(std::move(folder)), run_(std::move(run)) {
    QDir().mkpath(folder_);
    lock_ = std::make_unique<QLockFile>(path(run_, ".lock"));
    lock_->tryLock(0);
}

RecoveryFile::~RecoveryFile() = default;

QString RecoveryFile::thisRun() {
    return QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid()).arg(QDateTime::currentMSecsSinceEpoch());
}

QString RecoveryFile::path(const QString& run, const char* suffix) const {
    return QDir(folder_).filePath(kPrefix + run + QString::fromLatin1(suffix));
}

QString RecoveryFile::projectPath() const { return path(run_, ".kfq"); }

bool RecoveryFile::written() const { return QFileInfo::exists(projectPath()); }

Status RecoveryFile::write(const QByteArray& project, const QString& documentFile) {
    // The name first: a pair interrupted between the two writes still names a file, at worst
    // the one of the previous write.
    if (Status named = writeFileAtomically(path(run_, ".txt"), documentFile.toUtf8()); !named) return named;
    return writeFileAtomically(projectPath(), project);
}

void RecoveryFile::remove() {
    QFile::remove(projectPath());
    QFile::remove(path(run_, ".txt"));
}

std::optional<RecoveryFile::Orphan> RecoveryFile::findOrphan() {
    // A program that ended without writing a project (killed with nothing unsaved) left only
    // its lock; nothing to offer, so it goes.
    for (const QFileInfo& info : QDir(folder_).entryInfoList({kPrefix + QStringLiteral("*.lock")}, QDir::Files)) {
        const QString owner = runOf(info, QStringLiteral(".lock"));
        if (owner.isEmpty() || owner == run_ || QFileInfo::exists(path(owner, ".kfq"))) continue;
        const std::unique_ptr<QLockFile> stale = takeOverStale(info.filePath());
        if (!stale) continue;
        stale->unlock();
        QFile::remove(path(owner, ".txt"));
    }

    const QFileInfoList candidates =
        QDir(folder_).entryInfoList({kPrefix + QStringLiteral("*.kfq")}, QDir::Files, QDir::Time);
    for (const QFileInfo& info : candidates) {
        const QString owner = runOf(info, QStringLiteral(".kfq"));
        if (owner.isEmpty() || owner == run_) continue;
        // A running owner holds its lock; a crashed one left a stale lock that is taken over.
        std::unique_ptr<QLockFile> lock = takeOverStale(path(owner, ".lock"));
        if (!lock) continue;
        QFile document(path(owner, ".txt"));
        QString documentFile;
        if (document.open(QIODevice::ReadOnly)) documentFile = QString::fromUtf8(document.readAll());
        orphanLock_ = std::move(lock);
        return Orphan{info.filePath(), documentFile, info.lastModified()};
    }
    return std::nullopt;
}

QString RecoveryFile::setAside(const Orphan& orphan) {
    const QFileInfo info(orphan.projectPath);
    QString kept = QDir(folder_).filePath(QStringLiteral("damaged-") + info.fileName().mid(kPrefix.size()));
    QFile::remove(kept);
    if (!QFile::rename(orphan.projectPath, kept)) return orphan.projectPath;
    discard(orphan);
    return kept;
}

void RecoveryFile::discard(const Orphan& orphan) {
    const QString base = orphan.projectPath.chopped(4);  // without ".kfq"
    QFile::remove(orphan.projectPath);
    QFile::remove(base + QStringLiteral(".txt"));
    if (orphanLock_) orphanLock_->unlock();  // removes the lock file
    orphanLock_.reset();
}

Status checkRecoveredProject(const ProjectState& state, const QString& projectPath) {
    const Result<FileContents> read = readProjectFile(toFilesystemPath(projectPath));
    if (!read) return read.failure();
    const auto copy = std::make_unique<ProjectState>(state);
    Status opened = decodeProject(*copy, read->bytes);
    if (opened || !missingElementTypes(state, read->bytes).empty()) return {};
    return opened;
}
