/*
 * Keeps the key bindings in one static table and answers from it in both directions: it sets the
 * keys on the actions of a window, and it looks keys up by command name for display. The joint
 * between table and actions is the QAction's object name, so renaming an action without its row
 * leaves it without keys.
 */
#include "app/shortcuts.h"

#include <QAction>
#include <QStringList>
#include <QWidget>
#include <cstring>

const std::vector<ShortcutRow>& shortcutTable() {
    // Built on the first call and shared afterwards, so the returned reference stays valid. The
    // zoom rows start from the platform's own bindings.
    static const std::vector<ShortcutRow> table{
        {"N2", {QKeySequence(QStringLiteral("Ctrl+N"))}},
        {"N3", {QKeySequence(QStringLiteral("Ctrl+O"))}},
        {"SaveItem", {QKeySequence(QStringLiteral("Ctrl+S"))}},
        {"N4", {QKeySequence(QStringLiteral("Ctrl+Shift+S"))}},
        {"N5", {QKeySequence(QStringLiteral("Ctrl+Q"))}},
        {"UndoItem", {QKeySequence(QStringLiteral("Ctrl+Z"))}},
        {"RedoItem", {QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}},
        {"CutItem", {QKeySequence(QStringLiteral("Ctrl+X"))}},
        {"CopyItem", {QKeySequence(QStringLiteral("Ctrl+C"))}},
        {"PasteItem", {QKeySequence(QStringLiteral("Ctrl+V"))}},
        {"DeleteSelectionItem", {QKeySequence(QStringLiteral("Del"))}},
        {"SelectAllItem", {QKeySequence(QStringLiteral("Ctrl+A"))}},
        {"ClearSelectionItem", {QKeySequence(QStringLiteral("Esc"))}},
        {"ModeItem", {QKeySequence(QStringLiteral("F9"))}},
        {"N16", {QKeySequence(QStringLiteral("F7"))}},
        {"N17", {QKeySequence(QStringLiteral("F8"))}},
        {"StepBack", {QKeySequence(QStringLiteral("Ctrl+Backspace")), QKeySequence(QStringLiteral("Shift+F8"))}},
        {"ZoomIn", QKeySequence::keyBindings(QKeySequence::ZoomIn) << QKeySequence(QStringLiteral("Ctrl+="))},
        {"ZoomOut", QKeySequence::keyBindings(QKeySequence::ZoomOut)},
        {"ZoomReset", {QKeySequence(QStringLiteral("Ctrl+0"))}},
        {"KeysItem", {QKeySequence(QStringLiteral("F1"))}},
    };
    return table;
}

void bindShortcuts(QWidget& window) {
    // A name not found is passed over. setShortcuts replaces the whole list, so binding again adds
    // no duplicates.
    for (const ShortcutRow& row : shortcutTable())
        if (auto* action = window.findChild<QAction*>(QString::fromLatin1(row.command))) action->setShortcuts(row.keys);
}

QList<QKeySequence> shortcutsOf(const char* command) {
    // Compares the characters, since equal names may lie at different addresses.
    for (const ShortcutRow& row : shortcutTable())
        if (std::strcmp(row.command, command) == 0) return row.keys;
    return {};
}

QString keysText(const QList<QKeySequence>& keys) {
    QStringList texts;
    // Native text follows the platform: RedoItem reads "Ctrl+Y, Ctrl+Shift+Z" on Windows and shows
    // key symbols on macOS.
    for (const QKeySequence& k : keys) texts << k.toString(QKeySequence::NativeText);
    return texts.join(QStringLiteral(", "));
}
