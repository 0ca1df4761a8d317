#include "app/schematic_editing.h"

#include <QMenu>

#include "editor/schematic_tooltips.h"

SchematicEditing::SchematicEditing(TForm1& window)
    : window_(window),
      form2_(window.state(), window.transfer(), &window),
      form3_(window.state(), window.transfer(), &window),
      mouse_(window.state(), window.transfer(), window, window.image1(), form2_) {
    window.setDialogRunner(TForm1::Dialog::AddElement, [this] { form2_.exec(); });
    window.setDialogRunner(TForm1::Dialog::AddLink, [this] { form3_.exec(); });
    window.setEraseGhostHook([this] { mouse_.eraseGhost(); });
    window.image1().setToolTipProvider([&window](int x, int y) {
        return schematicToolTip(window.state(), window.runMode(), x, y);
    });
    QObject::connect(&mouse_, &SchematicMouse::statusHint, &window, [&window](const QString& text) {
        window.showStatusHint(text);
    });
    if (auto* editMenu = window.findChild<QMenu*>(QStringLiteral("N6")))
        selectionCommands_ = std::make_unique<SelectionCommands>(window, mouse_, *editMenu);
}

SchematicEditing::~SchematicEditing() {
    selectionCommands_.reset();
    // The window outlives these pieces by a moment; it must not reach them any more.
    window_.setDialogRunner(TForm1::Dialog::AddElement, {});
    window_.setDialogRunner(TForm1::Dialog::AddLink, {});
    window_.setEraseGhostHook({});
    window_.image1().setToolTipProvider({});
}
