/*
 * Gives the window's commands their keys and lists those keys in a modal dialog. The
 * KeyboardCommands constructor first puts its own two items into the menus and only then calls
 * bindShortcuts, so that the new items are already there to be given keys. The dialog keeps no key
 * data of its own: triggering the keys item runs fill(), which finds the commands of
 * shortcutTable() in the window by object name and reads their present shortcuts, and then exec().
 */
#include "app/keyboard_commands.h"

#include <QAbstractButton>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/shortcuts.h"

namespace {

// A menu text as a list shows it: without the "&" of the underlined letter and without what
// the item adds after a colon (the step "Отменить" would undo).
QString plainText(QString text) {
    // The lookahead spares the first "&" of a pair and drops the second, so "&Файл" becomes "Файл"
    // and "A && B" becomes "A & B".
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    // A text that begins with ": " is left whole, so cutting never yields an empty name.
    if (const qsizetype colon = text.indexOf(QStringLiteral(": ")); colon > 0) text.truncate(colon);
    return text;
}

// "Файл → Сохранить...": the menus the item is found in, outermost first.
QString menuPath(const QAction& action) {
    QStringList path{plainText(action.text())};
    const QAction* item = &action;
    // Each turn climbs from an item to the menu holding it, then to that menu's own action, which
    // is the item of the next menu out. Four turns at most keep the path to five parts, the item
    // included.
    for (int depth = 0; depth < 4; ++depth) {
        const QMenu* menu = nullptr;
        for (QObject* o : item->associatedObjects())
            if ((menu = qobject_cast<QMenu*>(o))) break;
        if (!menu || menu->title().isEmpty()) break;  // the menu bar's, or a pop-up's of its own
        path.prepend(plainText(menu->title()));
        item = menu->menuAction();
    }
    return path.join(QStringLiteral(" → "));
}

}  // namespace

KeysDialog::KeysDialog(QWidget& window) : QDialog(&window), window_(window), table_(new QTableWidget(this)) {
    setObjectName(QStringLiteral("KeysDialog"));
    setWindowTitle(tr("Клавиши"));
    table_->setObjectName(QStringLiteral("KeysTable"));
    table_->setColumnCount(2);
    table_->setHorizontalHeaderLabels({tr("Команда"), tr("Клавиши")});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    auto* mouse = new QLabel(tr("Мышь с инструментом «Свойства»: перетаскивание по пустому листу выделяет рамкой; "
                                "Shift или Ctrl со щелчком добавляет элемент к выделению или убирает его; "
                                "перетаскивание выделенного элемента двигает всё выделенное. "
                                "Ctrl с колёсиком мыши меняет масштаб."),
                             this);
    mouse->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(mouse);
    resize(520, 520);
}

void KeysDialog::fill() {
    table_->setRowCount(0);
    for (const ShortcutRow& row : shortcutTable()) {
        // The table names commands by object name, so renaming an action drops it from the list
        // without an error.
        const auto* action = window_.findChild<QAction*>(QString::fromLatin1(row.command));
        if (!action || action->shortcuts().isEmpty()) continue;
        // Rows are appended at the current count because commands may be skipped: if the second of
        // three has no key, the third goes to row 1 and leaves no gap.
        const int r = table_->rowCount();
        table_->insertRow(r);
        table_->setItem(r, 0, new QTableWidgetItem(menuPath(*action)));
        table_->setItem(r, 1, new QTableWidgetItem(keysText(action->shortcuts())));
    }
    table_->resizeColumnToContents(0);
}

KeyboardCommands::KeyboardCommands(QWidget& window, QMenu& automatonMenu, QAbstractButton& modeButton, QMenu& helpMenu)
    : QObject(&window), window_(window), dialog_(new KeysDialog(window)) {
    auto* mode = new QAction(tr("Режим: Установка/Работа"), &automatonMenu);
    // MainWindowParts finds the item by this name to lock it together with the button.
    mode->setObjectName(QStringLiteral("ModeItem"));
    // In an empty menu value(0) is null, and insertAction then appends the item.
    automatonMenu.insertAction(automatonMenu.actions().value(0), mode);
    // The button's own click: a locked (disabled) button ignores it, as it ignores the mouse.
    connect(mode, &QAction::triggered, &modeButton, &QAbstractButton::click);

    auto* keys = new QAction(tr("Клавиши"), &helpMenu);
    keys->setObjectName(QStringLiteral("KeysItem"));
    helpMenu.insertAction(helpMenu.actions().value(0), keys);
    connect(keys, &QAction::triggered, this, [this] {
        dialog_->fill();
        dialog_->exec();
    });
    bindShortcuts(window_);
}
