/*
 * Builds the dialogs and the mouse editing on one window's state and transfer, then connects them
 * to its tooltips and status hints.
 */
#include "app/schematic_editing.h"

#include <QMenu>

#include "editor/schematic_tooltips.h"
#include "platform/image_widget.h"

// mouse_ takes form2_, so form2_ must stay declared before it.
SchematicEditing::SchematicEditing(EditingWindow& window)
    : window_(window),
      form2_(window.state(), window.transfer(), &window.widget()),
      form3_(window.state(), window.transfer(), &window.widget()),
      mouse_(window.state(), window.transfer(), window.controls(), window.image1(), form2_) {
    window.image1().setToolTipProvider(
        [&window](int x, int y) { return schematicToolTip(window.state(), window.controls().runMode(), x, y); });
    QObject::connect(&mouse_, &SchematicMouse::statusHint, &window.widget(),
                     [&window](const QString& text) { window.showStatusHint(text, kStatusHintMs); });
    // Without a menu of this object name selectionCommands_ stays null.
    if (auto* editMenu = window.widget().findChild<QMenu*>(QStringLiteral("N6")))
        selectionCommands_ = std::make_unique<SelectionCommands>(window, mouse_, *editMenu);
}

SchematicEditing::~SchematicEditing() {
    // Released while mouse_, which it was given, still exists.
    selectionCommands_.reset();
    // The window outlives these pieces by a moment; it must not reach them any more.
    window_.image1().setToolTipProvider({});
}
