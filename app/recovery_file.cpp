#include "app/recovery_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/file_path.h"

namespace {

const QString kPrefix = QStringLiteral("recovery-");

}  // namespace

RecoveryFile::RecoveryFile(QString folder, qint64 processId) : folder_(std::move(folder)), processId_(processId) {
    QDir().mkpath(folder_);
    lock_ = std::make_unique<QLockFile>(path(processId_, ".lock"));
    lock_->tryLock(0);
}

RecoveryFile::~RecoveryFile() = default;

QString RecoveryFile::path(qint64 processId, const char* suffix) const {
    return QDir(folder_).filePath(kPrefix + QString::number(processId) + QString::fromLatin1(suffix));
}

QString RecoveryFile::projectPath() const { return path(processId_, ".kfq"); }

bool RecoveryFile::written() const { return QFileInfo::exists(projectPath()); }

Status RecoveryFile::write(const QByteArray& project, const QString& documentFile) {
    // The name first: a pair interrupted between the two writes still names a file, at worst
    // the one of the previous write.
    if (Status named = writeFileAtomically(path(processId_, ".txt"), documentFile.toUtf8()); !named) return named;
    return writeFileAtomically(projectPath(), project);
}

void RecoveryFile::remove() {
    QFile::remove(projectPath());
    QFile::remove(path(processId_, ".txt"));
}

std::optional<RecoveryFile::Orphan> RecoveryFile::findOrphan() {
    // A program that ended without writing a project (killed with nothing unsaved) left only
    // its lock; nothing to offer, so it goes.
    static const QRegularExpression lockName(QStringLiteral("^recovery-(\\d+)\\.lock$"));
    for (const QFileInfo& info : QDir(folder_).entryInfoList({kPrefix + QStringLiteral("*.lock")}, QDir::Files)) {
        const QRegularExpressionMatch match = lockName.match(info.fileName());
        if (!match.hasMatch()) continue;
        const qint64 owner = match.captured(1).toLongLong();
        if (owner == processId_ || QFileInfo::exists(path(owner, ".kfq"))) continue;
        QLockFile stale(info.filePath());
        if (stale.tryLock(0)) stale.unlock();
        QFile::remove(path(owner, ".txt"));
    }

    static const QRegularExpression name(QStringLiteral("^recovery-(\\d+)\\.kfq$"));
    const QFileInfoList candidates =
        QDir(folder_).entryInfoList({kPrefix + QStringLiteral("*.kfq")}, QDir::Files, QDir::Time);
    for (const QFileInfo& info : candidates) {
        const QRegularExpressionMatch match = name.match(info.fileName());
        if (!match.hasMatch()) continue;
        const qint64 owner = match.captured(1).toLongLong();
        if (owner == processId_) continue;
        // A running owner holds its lock; a crashed one left a stale lock that tryLock takes over.
        auto lock = std::make_unique<QLockFile>(path(owner, ".lock"));
        if (!lock->tryLock(0)) continue;
        QFile document(path(owner, ".txt"));
        QString documentFile;
        if (document.open(QIODevice::ReadOnly)) documentFile = QString::fromUtf8(document.readAll());
        orphanLock_ = std::move(lock);
        return Orphan{info.filePath(), documentFile, info.lastModified()};
    }
    return std::nullopt;
}

QByteArray RecoveryFile::read(const Orphan& orphan) const {
    QFile file(orphan.projectPath);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

void RecoveryFile::discard(const Orphan& orphan) {
    const QString base = orphan.projectPath.chopped(4);  // without ".kfq"
    QFile::remove(orphan.projectPath);
    QFile::remove(base + QStringLiteral(".txt"));
    if (orphanLock_) orphanLock_->unlock();  // removes the lock file
    orphanLock_.reset();
}
