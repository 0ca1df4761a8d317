#pragma once
// "Файл → Последние файлы": the last five projects opened or saved, newest first, kept in the
// user's settings. The list fills the submenu; choosing an item asks for that file.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QMenu;
class QSettings;

class RecentFiles : public QObject {
    Q_OBJECT
public:
    static constexpr int kKept = 5;

    // `setMenuEnabled` enables the menu, which has no items while the list is empty.
    RecentFiles(QSettings& settings, QMenu& menu, std::function<void(bool)> setMenuEnabled, QObject* parent = nullptr);

    // Puts the file first (an entry of the same file moves up instead of repeating).
    void add(const QString& file);
    // A file that could not be opened any more leaves the list.
    void remove(const QString& file);
    const QStringList& files() const { return files_; }

signals:
    void openRequested(const QString& file);

private:
    void store();
    void rebuildMenu();

    QSettings& settings_;
    QMenu& menu_;
    std::function<void(bool)> setMenuEnabled_;
    QStringList files_;
};
