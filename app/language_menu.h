#pragma once
// "Вид → Язык" with "Русский" and "English": the choice is kept in the settings and takes
// effect at the next start, which a note says in the chosen language. Switching a running
// window would have to reach every text set from code in every form; a fresh start is sure.
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <functional>

#include "translations/language.h"

class QAction;
class QMenu;
class QSettings;
class QWidget;

class LanguageMenu {
    Q_DECLARE_TR_FUNCTIONS(LanguageMenu)

public:
    // Adds the submenu "Язык" to the window's menu "Вид"; the window is made in the `running`
    // language. `folders` are where the translations are, for the note.
    LanguageMenu(QMenu& view, QSettings& settings, Language running, const QStringList& folders, QWidget* noteParent);

    QAction* russian() const { return russian_; }
    QAction* english() const { return english_; }
    // Keeps the choice; when it differs from the running language, shows the note (tests
    // replace the note so that nothing blocks).
    void choose(Language language);
    // The note about the next start, in the given language.
    QString nextStartNote(Language language) const;

    using Note = std::function<void(const QString& text)>;
    void setNote(Note note) { note_ = std::move(note); }

private:
    QSettings& settings_;
    QStringList folders_;
    Language running_;
    QAction* russian_ = nullptr;
    QAction* english_ = nullptr;
    Note note_;
};
