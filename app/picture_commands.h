#pragma once
// The items "Экспорт изображения...", "Печать..." and "Экспорт в PDF..." of the menu
// "Файл": the dialogs before, the messages after; the pictures come from picture_export and
// the pages from picture_print.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "app/picture_export.h"

class QAction;
class QMenu;
class PictureSource;
class QPrinter;

class PictureCommands : public QObject {
    Q_OBJECT
public:
    // Inserts the three items into `fileMenu` before `before`.
    PictureCommands(PictureSource& window, QMenu& fileMenu, QAction* before);

    // Replaceable so tests need no modal dialog; an empty file or nullopt means cancelled.
    std::function<std::optional<PictureChoice>(QWidget* parent, Picture preselected)> choosePicture = askPictureChoice;
    std::function<QString(QWidget* parent, const QString& title, const QString& filter, const QString& suffix)>
        chooseFile;
    std::function<bool(QPrinter& printer, QWidget* parent)> choosePrinter;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

public slots:
    // Each returns true when something was written or printed.
    bool exportPicture();
    bool exportPdf();
    bool print();

private:
    std::vector<QImage> pages() const;
    QString header() const;

    PictureSource& window_;
};
