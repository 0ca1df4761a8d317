#pragma once
// Mouse editing on the schematic (Image1) for the five editing tools. A click carries no
// position: the mouse move records what lies under the mouse (the hover state) and the
// click acts on that record, so a second click without moving repeats the edit. With the
// Properties tool an element can also be dragged to another free place (ElementDrag): the
// press takes the element under it, since moves during a drag leave the hover state alone.
// A click that does nothing says why through statusHint.
//
// The Properties tool also selects: a drag on empty sheet draws a band that selects what it
// touches, Shift or Ctrl with a click adds or removes one element, a plain click on empty
// sheet clears the selection. Dragging a selected element moves the whole selection
// (GroupDrag), and the Delete tool on a selected element deletes it all. A paste waits for its
// place (PastePlacement) whatever the tool, until a click puts it down or a right click, Esc
// or any command that redraws gives it up.
#include <QObject>
#include <cstdint>
#include <functional>

#include <QRect>
#include <vector>

#include "editor/element_drag.h"
#include "editor/element_ghost.h"
#include "editor/group_drag.h"
#include "editor/selection.h"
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
    const Selection& selection() const { return selection_; }
    std::vector<std::int16_t> selectedElements() const { return selection_.indices(state_); }
    bool pasteWaiting() const { return paste_.active(); }

    // The selection commands; in run mode they change nothing and say why.
    void selectAll();
    // Esc: gives up a waiting paste or a band; otherwise clears the selection.
    void cancelOrClearSelection();
    // Deletes the selected elements as one step; false when none is selected.
    bool deleteSelection(const QString& stepText);
    // The paste follows the mouse from here; the selection goes.
    void startPaste(Fragment fragment);

signals:
    // Why the last click did nothing, for the status bar; what a paste joined.
    void statusHint(const QString& text);
    void selectionChanged();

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
    void finishGroupDrop(const GroupDrag::Drop& drop);
    void finishBand(int x, int y);
    void clickPaste();
    void changeSelection();
    bool selectionModifier() const;
    const LibraryElement* chosenEntry() const;

    ProjectState& state_;
    DialogTransfer& transfer_;
    WindowControls& window_;
    ImageWidget& image_;
    TForm2& propertiesDialog_;
    DialogRunner runDialog_;

    ElementGhost ghost_;
    ElementDrag drag_;
    GroupDrag groupDrag_;
    PastePlacement paste_;
    Selection selection_;
    bool bandArmed_ = false;  // a press on empty sheet with the Properties tool
    QPoint bandStart_;
    QRect band_;            // drawn once the mouse left the press; null before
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
