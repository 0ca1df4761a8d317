#pragma once
// What the views behind the main window need to know of its state (current tool, mode,
// right-hand view) and may ask of it. The main window implements it; tests use a fake.
#include <QString>

enum class EditingTool { Properties, AddElement, DeleteElement, AddLink, DeleteLink };

class WindowControls {
public:
    virtual ~WindowControls() = default;
    virtual EditingTool currentTool() const = 0;
    virtual bool runMode() const = 0;            // SpeedButton7 down
    virtual bool datapathViewShown() const = 0;  // SpeedButton6 down
    // Presses SpeedButton1 without running its click action.
    virtual void pressPropertiesTool() = 0;
    // The project is about to change by one step the user can undo; the text names it in
    // the menu ("удаление D3"). Called right before the change, once its outcome is decided.
    virtual void aboutToChange(const QString& stepText) { (void)stepText; }
};
