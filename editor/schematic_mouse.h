#pragma once
// Mouse editing on the schematic (Image1) for the five editing tools. A click carries no
// position: the mouse move records what lies under the mouse (the hover state) and the
// click acts on that record, so a second click without moving repeats the edit. With the
// Properties tool an element can also be dragged to another free place (ElementDrag): the
// press takes the element under it, since moves during a drag leave the hover state alone.
// A click that does nothing says why through statusHint.
#include <QObject>
#include <cstdint>
#include <functional>

#include "editor/element_drag.h"
#include "editor/element_ghost.h"
#include "model/project_state.h"
#include "model/transfer_values.h"
#include "platform/window_controls.h"

class ImageWidget;
class TForm2;

class SchematicMouse : public QObject {
    Q_OBJECT
public:
    // Shows the properties dialog modally; tests replace it so that nothing blocks.
    using DialogRunner = std::function<void(TForm2&)>;

    // Listens to image1's mouse moves, clicks and context-menu requests.
    SchematicMouse(ProjectState& state, DialogTransfer& transfer, WindowControls& window, ImageWidget& image1,
                   TForm2& propertiesDialog, QObject* parent = nullptr);

    void setDialogRunner(DialogRunner runner) { runDialog_ = std::move(runner); }

    bool ghostShown() const { return ghost_.shown(); }
    std::int16_t ghostX() const { return ghost_.x(); }
    std::int16_t ghostY() const { return ghost_.y(); }
    bool elementHovered() const { return elementHovered_; }
    bool pinHovered() const { return pinHovered_; }
    std::int16_t hoveredElement() const { return hoveredElement_; }
    bool hoveredPinIsOutput() const { return hoveredPinIsOutput_; }
    int hoveredPin() const { return hoveredPin_; }
    const ElementDrag& drag() const { return drag_; }

signals:
    // Why the last click did nothing, for the status bar.
    void statusHint(const QString& text);

public slots:
    void mouseMove(int x, int y);
    void press(int x, int y);
    void release(int x, int y);
    void click();
    // Right click: leaves the current tool for Properties without running its click action.
    void contextMenu();
    // Every command that redraws the schematic or changes the tool calls this first.
    void eraseGhost();

private:
    void moveAddElement(int x, int y);
    void clickProperties();
    void clickPlace();
    void clickDelete();
    void clickConnect();
    void clickDisconnect();
    void explainNoPlace();
    // Moves the dragged element to the drop place, or says why it may not go there.
    void finishDrop(const ElementDrag::Drop& drop);
    const LibraryElement* chosenEntry() const;

    ProjectState& state_;
    DialogTransfer& transfer_;
    WindowControls& window_;
    ImageWidget& image_;
    TForm2& propertiesDialog_;
    DialogRunner runDialog_;

    ElementGhost ghost_;
    ElementDrag drag_;
    bool dropped_ = false;  // the release ended a drag: the click that follows is none
    bool mouseSeen_ = false;
    int lastX_ = 0;
    int lastY_ = 0;
    bool elementHovered_ = false;
    bool pinHovered_ = false;
    std::int16_t hoveredElement_ = 0;
    bool hoveredPinIsOutput_ = false;
    std::int8_t hoveredPin_ = 0;
};
