/*
 * Puts selection commands into the edit menu and carries them out through the mouse object, which
 * holds the selection; no copy of it is kept here. Copy and cut share one helper that fills the
 * clipboard and reports a refusal in the status line. Paste goes the other way: clipboard bytes
 * are decoded into a fragment, which is handed to the mouse object to be placed by a click.
 */
#include "app/selection_commands.h"

#include <QAction>
#include <QMenu>

#include "app/shortcuts.h"
#include "app/window_parts.h"
#include "editor/fragment_clipboard.h"
#include "editor/schematic_mouse.h"
#include "model/schematic_fragment.h"
#include "translations/language.h"

SelectionCommands::SelectionCommands(EditingWindow& window, SchematicMouse& mouse, QMenu& editMenu)
    : window_(window), mouse_(mouse) {
    // After "Отменить" and "Повторить", before the tools' items.
    QAction* before = editMenu.actions().value(2);
    // The object name is the key that joins an item to its row in the shortcut table. With fewer
    // than three actions in the menu `before` is null, and Qt then appends the items at the end.
    auto add = [&](const QString& text, const char* name, auto slot) {
        auto* a = new QAction(text, &editMenu);
        items_.push_back(a);
        a->setObjectName(QString::fromLatin1(name));
        editMenu.insertAction(before, a);
        connect(a, &QAction::triggered, this, slot);
    };
    // Inserted first: each later item also goes directly before `before`, so the items line up
    // after this separator in the order of the calls.
    items_.push_back(editMenu.insertSeparator(before));
    add(tr("Вырезать"), "CutItem", &SelectionCommands::cut);
    add(tr("Копировать"), "CopyItem", &SelectionCommands::copy);
    add(tr("Вставить"), "PasteItem", &SelectionCommands::paste);
    add(tr("Удалить выделенное"), "DeleteSelectionItem", &SelectionCommands::deleteSelected);
    add(tr("Выделить всё"), "SelectAllItem", [this] { mouse_.selectAll(); });
    add(tr("Снять выделение"), "ClearSelectionItem", [this] { mouse_.cancelOrClearSelection(); });
    // Has to follow the add calls, because keys are given only to actions that already exist under
    // their names.
    bindShortcuts(window.widget());
}

SelectionCommands::~SelectionCommands() {
    // The items go with the editing they drive.
    qDeleteAll(items_);
}

bool SelectionCommands::copySelected() {
    const auto chosen = mouse_.selectedElements();
    if (chosen.empty() || !copyFragmentToClipboard(window_.state(), chosen)) {
        window_.showStatusHint(tr("Ничего не выделено: выделите элементы инструментом «Свойства»"), kStatusHintMs);
        return false;
    }
    return true;
}

void SelectionCommands::copy() {
    if (copySelected())
        window_.showStatusHint(tr("Скопировано элементов: %1").arg(mouse_.selectedElements().size()), kStatusHintMs);
}

void SelectionCommands::cut() {
    if (window_.controls().runMode()) {
        window_.showStatusHint(tr("В режиме работы схема не редактируется"), kStatusHintMs);
        return;
    }
    // Counted before the deletion empties the selection. The copy comes before the deletion, so a
    // refused copy leaves the elements in place.
    const auto count = mouse_.selectedElements().size();
    if (!copySelected()) return;
    mouse_.deleteSelection(tr("вырезание элементов: %1").arg(count));
}

void SelectionCommands::paste() {
    if (window_.controls().runMode()) {
        window_.showStatusHint(tr("В режиме работы схема не редактируется"), kStatusHintMs);
        return;
    }
    const std::optional<QByteArray> bytes = fragmentOnClipboard();
    if (!bytes) {
        window_.showStatusHint(tr("В буфере обмена нет элементов схемы: сначала скопируйте их"), kStatusHintMs);
        return;
    }
    // The span only borrows the memory of `bytes`, which therefore has to outlive this call.
    Result<Fragment> fragment = decodeFragment(
        window_.state(),
        std::span(reinterpret_cast<const std::uint8_t*>(bytes->constData()), static_cast<std::size_t>(bytes->size())));
    // Returning here leaves the current tool as it was, since the tool changes only once a
    // fragment has been decoded.
    if (!fragment) {
        window_.showStatusHint(translated(fragment.message()), 8000);
        return;
    }
    mouse_.eraseGhost();
    // The tool whose mouse places: a paste is put down with a click, whatever the tool was.
    window_.controls().pressPropertiesTool();
    mouse_.startPaste(std::move(*fragment));
    window_.showStatusHint(tr("Щёлкните там, куда вставить элементы; Esc или правая кнопка — отмена"), 8000);
}

void SelectionCommands::deleteSelected() {
    const auto count = mouse_.selectedElements().size();
    if (count == 0) {
        window_.showStatusHint(tr("Ничего не выделено: выделите элементы инструментом «Свойства»"), kStatusHintMs);
        return;
    }
    mouse_.deleteSelection(tr("удаление элементов: %1").arg(count));
}
