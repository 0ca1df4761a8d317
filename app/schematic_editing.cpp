#include "app/schematic_editing.h"

SchematicEditing::SchematicEditing(TForm1& window)
    : window_(window),
      form2_(window.state(), window.transfer(), &window),
      form3_(window.state(), window.transfer(), &window),
      mouse_(window.state(), window.transfer(), window, window.image1(), form2_) {
    window.setDialogRunner(TForm1::Dialog::AddElement, [this] { form2_.exec(); });
    window.setDialogRunner(TForm1::Dialog::AddLink, [this] { form3_.exec(); });
    window.setEraseGhostHook([this] { mouse_.eraseGhost(); });
}

SchematicEditing::~SchematicEditing() {
    // The window outlives these pieces by a moment; it must not reach them any more.
    window_.setDialogRunner(TForm1::Dialog::AddElement, {});
    window_.setDialogRunner(TForm1::Dialog::AddLink, {});
    window_.setEraseGhostHook({});
}
