#pragma once
// The schematic editor's two dialogs and the mouse editing on Image1: SpeedButton2 / N7 show
// TForm2, SpeedButton4 / N8 show TForm3, Image1's mouse goes to the mouse editing, and the
// window's ghostEraseRequested reaches the ghost (the dialogs and the ghost wired in main.cpp). Created right after the main window and destroyed before it.
#include <memory>

#include "app/selection_commands.h"
#include "app/window_parts.h"
#include "editor/schematic_mouse.h"
#include "editor/tform2.h"
#include "editor/tform3.h"

class SchematicEditing {
public:
    explicit SchematicEditing(EditingWindow& window);
    ~SchematicEditing();
    SchematicEditing(const SchematicEditing&) = delete;
    SchematicEditing& operator=(const SchematicEditing&) = delete;

    TForm2& form2() { return form2_; }
    TForm3& form3() { return form3_; }
    SchematicMouse& mouse() { return mouse_; }

private:
    EditingWindow& window_;
    TForm2 form2_;
    TForm3 form3_;
    SchematicMouse mouse_;
    std::unique_ptr<SelectionCommands> selectionCommands_;
};
