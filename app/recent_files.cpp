#include "app/recent_files.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace {

const QString kSettingsKey = QStringLiteral("recentProjects");

// Two spellings of one file (relative, through a link) are one entry.
QString canonical(const QString& file) {
    const QFileInfo info(file);
    const QString resolved = info.canonicalFilePath();
    return resolved.isEmpty() ? info.absoluteFilePath() : resolved;
}

}  // namespace

RecentFiles::RecentFiles(QSettings& settings, QMenu& menu, std::function<void(bool)> setMenuEnabled, QObject* parent)
    : QObject(parent), settings_(settings), menu_(menu), setMenuEnabled_(std::move(setMenuEnabled)) {
    for (const QString& file : settings_.value(kSettingsKey).toStringList())
        if (!file.isEmpty() && !files_.contains(file) && files_.size() < kKept) files_ << file;
    rebuildMenu();
}

void RecentFiles::add(const QString& file) {
    const QString entry = canonical(file);
    files_.removeAll(entry);
    files_.prepend(entry);
    while (files_.size() > kKept) files_.removeLast();
    store();
}

void RecentFiles::remove(const QString& file) {
    if (files_.removeAll(canonical(file)) + files_.removeAll(file) == 0) return;
    store();
}

void RecentFiles::store() {
    settings_.setValue(kSettingsKey, files_);
    settings_.sync();
    rebuildMenu();
}

void RecentFiles::rebuildMenu() {
    menu_.clear();
    for (int i = 0; i < files_.size(); ++i) {
        const QString file = files_[i];
        const QFileInfo info(file);
        // The name first: it is what a student looks for; the folder tells two of a name apart.
        // A "&" of the name is shown, not taken for the item's shortcut.
        const auto shown = [](QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); };
        QAction* item = menu_.addAction(QStringLiteral("&%1 %2  (%3)")
                                            .arg(i + 1)
                                            .arg(shown(info.fileName()), shown(QDir::toNativeSeparators(info.path()))));
        item->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
        connect(item, &QAction::triggered, this, [this, file] { emit openRequested(file); });
    }
    setMenuEnabled_(!files_.isEmpty());
}
