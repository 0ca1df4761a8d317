#include "editor/schematic_mouse.h"

#include <QCoreApplication>

#include "editor/schematic_hit_test.h"
#include "editor/schematic_render.h"
#include "editor/tform2.h"
#include "model/project_model.h"
#include "platform/image_widget.h"
#include "platform/int_conversion.h"

namespace {
const char* const kElementTableFull = QT_TRANSLATE_NOOP("SchematicMouse", "Схема заполнена: больше %1 элементов разместить нельзя.");
}

SchematicMouse::SchematicMouse(ProjectState& state, DialogTransfer& transfer, WindowControls& window,
                               ImageWidget& image1, TForm2& propertiesDialog, QObject* parent)
    : QObject(parent),
      state_(state),
      transfer_(transfer),
      window_(window),
      image_(image1),
      propertiesDialog_(propertiesDialog),
      runDialog_([](TForm2& dialog) { dialog.exec(); }),
      ghost_(image1.canvas()) {
    connect(&image1, &ImageWidget::mouseMoved, this, &SchematicMouse::mouseMove);
    connect(&image1, &ImageWidget::clicked, this, &SchematicMouse::click);
    connect(&image1, &ImageWidget::contextMenuRequested, this, &SchematicMouse::contextMenu);
}

const LibraryElement* SchematicMouse::chosenEntry() const {
    const int index = transfer_.chosenLibraryIndex;
    if (index < 0 || index >= state_.libraryCount) return nullptr;
    return &state_.library[static_cast<std::size_t>(index)];
}

void SchematicMouse::eraseGhost() {
    if (!ghost_.shown()) return;
    ghost_.erase();
    image_.refresh();
}

void SchematicMouse::contextMenu() {
    eraseGhost();
    window_.pressPropertiesTool();
}

void SchematicMouse::mouseMove(int x, int y) {
    if (window_.runMode()) return;
    elementHovered_ = false;
    pinHovered_ = false;
    switch (window_.currentTool()) {
    case EditingTool::AddElement:
        moveAddElement(x, y);
        break;
    case EditingTool::Properties:
    case EditingTool::DeleteElement:
        if (auto hit = hitBody(state_, x, y)) {
            hoveredElement_ = *hit;
            elementHovered_ = true;
        }
        break;
    case EditingTool::AddLink:
    case EditingTool::DeleteLink:
        if (auto hit = hitPin(state_, x, y)) {
            hoveredElement_ = hit->element;
            hoveredPinIsOutput_ = hit->output;
            hoveredPin_ = hit->pin;
            pinHovered_ = true;
        }
        break;
    }
    image_.setCursor(elementHovered_ ? Qt::PointingHandCursor : pinHovered_ ? Qt::CrossCursor : Qt::ArrowCursor);
}

void SchematicMouse::moveAddElement(int x, int y) {
    const LibraryElement* entry = chosenEntry();
    if (!entry) return;
    const Cell cell = snapToCell(state_, x, y);
    if (cell.x == ghost_.x() && cell.y == ghost_.y()) return;
    if (cell.y <= 10 || !cellIsFree(state_, cell, entry->height)) return;
    ghost_.show(*entry, cell.x, cell.y);
    image_.refresh();
}

void SchematicMouse::click() {
    if (window_.runMode()) return;
    // The hover state is refreshed by every move; this keeps a stale one (the project was
    // replaced from the menu since) from naming an element that no longer exists.
    if (hoveredElement_ >= state_.elementCount) elementHovered_ = pinHovered_ = false;
    const EditingTool tool = window_.currentTool();
    if (elementHovered_ && tool == EditingTool::Properties) clickProperties();
    else if (ghost_.shown() && tool == EditingTool::AddElement) clickPlace();
    else if (elementHovered_ && tool == EditingTool::DeleteElement) clickDelete();
    else if (pinHovered_ && tool == EditingTool::AddLink) clickConnect();
    else if (pinHovered_ && tool == EditingTool::DeleteLink) clickDisconnect();
}

void SchematicMouse::clickProperties() {
    const CircuitElement& e = state_.elements[static_cast<std::size_t>(hoveredElement_)];
    transfer_.chosenLibraryIndex = e.libraryIndex;
    transfer_.chosenShowInputs = e.showInputs != 0;
    transfer_.chosenShowOutputs = e.showOutputs != 0;
    transfer_.chosenInitialState = e.initialState;
    transfer_.propertiesMode = true;
    runDialog_(propertiesDialog_);
    // Nothing is redrawn: these values show only in run mode.
    if (transfer_.chosenLibraryIndex != -1)
        setElementProperties(state_, hoveredElement_, transfer_.chosenInitialState, transfer_.chosenShowInputs,
                             transfer_.chosenShowOutputs);
}

void SchematicMouse::clickPlace() {
    const LibraryElement* entry = chosenEntry();
    if (!entry) return;
    if (state_.elementCount >= kElementCapacity) {
        showErrorBox(&image_, QCoreApplication::translate("SchematicMouse", kElementTableFull).arg(kElementCapacity));
        return;
    }
    const std::int16_t x = ghost_.x();
    const std::int16_t y = ghost_.y();
    ghost_.erase();
    Canvas& canvas = image_.canvas();
    canvas.setPenColor(canvas_colors::kBlue);
    canvas.setPenMode(PenMode::NotXor);
    drawElement(*entry, x, y, canvas, state_.elementCount + 1, false);
    placeElement(state_, transfer_.chosenLibraryIndex, x, y, transfer_.chosenInitialState, transfer_.chosenShowInputs,
                 transfer_.chosenShowOutputs);
    image_.refresh();
}

void SchematicMouse::clickDelete() {
    deleteElement(state_, hoveredElement_);
    elementHovered_ = false;
    image_.setCursor(Qt::ArrowCursor);
    redrawSchematic(state_, image_.canvas(), window_.runMode());
    image_.refresh();
}

void SchematicMouse::clickConnect() {
    // The dialog leaves a valid index or −1; anything else would bind a pin to nothing.
    if (transfer_.chosenLink < 0 || transfer_.chosenLink >= state_.linkCount) return;
    const PinKind kind = hoveredPinIsOutput_ ? PinKind::Output : PinKind::Input;
    if (!connectPin(state_, hoveredElement_, kind, hoveredPin_, transfer_.chosenLink)) return;
    redrawElement(state_, hoveredElement_, image_.canvas(), window_.runMode());
    image_.refresh();
}

void SchematicMouse::clickDisconnect() {
    const PinKind kind = hoveredPinIsOutput_ ? PinKind::Output : PinKind::Input;
    disconnectPin(state_, hoveredElement_, kind, hoveredPin_);
    redrawElement(state_, hoveredElement_, image_.canvas(), window_.runMode());
    purgeOrphanLinks(state_);
    image_.refresh();
}
