#pragma once
// Every key the main window binds, in one table: the commands take their keys from it, and
// "Помощь → Клавиши" lists it, so the help cannot name a key that does nothing. A command
// with a key is one row (its object name and its keys).
#include <QKeySequence>
#include <QList>
#include <QString>
#include <vector>

class QWidget;

struct ShortcutRow {
    const char* command;  // the QAction's object name
    QList<QKeySequence> keys;
};

const std::vector<ShortcutRow>& shortcutTable();
// The keys the table gives `command` (an object name), none when it has no row.
QList<QKeySequence> shortcutsOf(const char* command);
// Keys as the help and the tool tips name them: "Ctrl+Backspace, Shift+F8".
QString keysText(const QList<QKeySequence>& keys);
// Gives every command of the table found under `window` its keys; commands made later are
// bound by calling it again.
void bindShortcuts(QWidget& window);
