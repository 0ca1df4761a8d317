/*
 * Turns the image widget's mouse signals into edits of the project, according to the current tool.
 * Moves maintain the hover record, the ghost or the preview of a gesture; a press can arm a
 * selection band, a single drag or a group drag; the release finishes it, and a click acts on what
 * the last move recorded. A release that ended a real drag sets dropped_, and the click after it
 * consumes that flag, so one gesture is not handled twice. Edits call aboutToChange before they
 * touch the state and bring the picture up to date afterwards.
 */
#include "editor/schematic_mouse.h"

#include <QApplication>
#include <QPainter>
#include <QStringList>
#include <cstdlib>

#include "editor/placement_reasons.h"
#include "editor/schematic_hit_test.h"
#include "editor/schematic_names.h"
#include "editor/schematic_render.h"
#include "editor/tform2.h"
#include "model/element_group.h"
#include "model/element_move.h"
#include "model/link_driver.h"
#include "model/project_model.h"
#include "platform/failure_box.h"
#include "platform/image_widget.h"
#include "platform/text_codec.h"
#include "translations/language.h"

namespace {
// The macro only marks the text for extraction. clickPlace translates it, and must use the same
// "SchematicMouse" context to find it.
const char* const kElementTableFull =
    QT_TRANSLATE_NOOP("SchematicMouse", "Схема заполнена: больше %1 элементов разместить нельзя.");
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
      ghost_(image1.canvas()),
      drag_(state, image1.canvas()),
      groupDrag_(state, image1.canvas()),
      paste_(state, image1.canvas()) {
    // The overlay reads selection_ and band_ whenever it is painted, so a change to either needs a
    // refresh() to show but no redrawing of the canvas.
    image1.setOverlay([this](QPainter& painter) { paintSelection(painter, state_, selection_, band_, image_.zoom()); });
    connect(&image1, &ImageWidget::mouseMoved, this, &SchematicMouse::mouseMove);
    connect(&image1, &ImageWidget::pressed, this, &SchematicMouse::press);
    connect(&image1, &ImageWidget::released, this, &SchematicMouse::release);
    connect(&image1, &ImageWidget::clicked, this, &SchematicMouse::click);
    connect(&image1, &ImageWidget::contextMenuRequested, this, &SchematicMouse::contextMenu);
}

const LibraryElement* SchematicMouse::chosenEntry() const {
    const int index = transfer_.chosenLibraryIndex;
    // Callers have to handle null: the index can be -1 or lie outside the current library.
    if (index < 0 || index >= state_.libraryCount) return nullptr;
    return &state_.library[static_cast<std::size_t>(index)];
}

void SchematicMouse::eraseGhost() {
    // A drag's outline is a ghost too: commands that redraw must find the picture clean.
    if (drag_.armed()) {
        drag_.cancel();
        image_.refresh();
    }
    if (groupDrag_.armed() || paste_.active() || bandArmed_) {
        // Whichever of the three is active, all are reset together, so no half-finished gesture
        // survives a command.
        groupDrag_.cancel();
        paste_.cancel();
        bandArmed_ = false;
        band_ = QRect();
        image_.refresh();
    }
    if (!ghost_.shown()) return;
    ghost_.erase();
    image_.refresh();
}

void SchematicMouse::contextMenu() {
    // Goes before the change of tool, because mouseMove handles the ghost only under AddElement.
    eraseGhost();
    window_.pressPropertiesTool();
}

void SchematicMouse::mouseMove(int x, int y) {
    if (window_.runMode()) return;
    // Set after the run mode test, so lastX_ and lastY_ hold a point seen while editing;
    // startPaste and explainNoPlace rely on them.
    mouseSeen_ = true;
    lastX_ = x;
    lastY_ = y;
    // The order gives paste precedence over the band, the band over the drags. Each of them
    // returns early, so the hover record keeps its old value during a gesture.
    if (paste_.active()) {
        paste_.move(x, y);
        image_.refresh();
        image_.setCursor(Qt::ArrowCursor);
        return;
    }
    if (bandArmed_) {
        // The band appears once the mouse has gone the drag distance, horizontal and vertical
        // parts added: a distance of 10 at zoom 2 takes 5 bitmap pixels. After that it follows the
        // mouse even back to the start.
        if (!band_.isNull() || std::abs(x - bandStart_.x()) + std::abs(y - bandStart_.y()) >=
                                   QApplication::startDragDistance() / image_.zoom())
            band_ = QRect(bandStart_, QPoint(x, y)).normalized();
        image_.refresh();
        return;
    }
    if (groupDrag_.move(x, y)) {
        image_.refresh();
        image_.setCursor(Qt::SizeAllCursor);
        return;
    }
    if (drag_.move(x, y)) {
        image_.refresh();
        image_.setCursor(Qt::SizeAllCursor);
        return;
    }
    // hoveredElement_ and hoveredPin_ keep their old values on a miss, so they mean something only
    // while the matching flag is set.
    elementHovered_ = false;
    pinHovered_ = false;
    switch (window_.currentTool()) {
        case EditingTool::AddElement: moveAddElement(x, y); break;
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
    // With a column width of 100, the points (270, 37) and (230, 39) both snap to (250, 30), so
    // moving between them redraws nothing.
    if (cell.x == ghost_.x() && cell.y == ghost_.y() && ghost_.shown()) return;
    // Over a place the element may not take the outline goes: a click there places nothing,
    // so nothing may show where it would go.
    if (!placeCheckAt(state_, cell, *entry).free()) {
        if (ghost_.shown()) {
            ghost_.erase();
            image_.refresh();
        }
        return;
    }
    ghost_.show(*entry, cell.x, cell.y);
    image_.refresh();
}

bool SchematicMouse::selectionModifier() const {
    return (image_.lastModifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) != 0;
}

void SchematicMouse::press(int x, int y) {
    // A drag may have ended without a click to consume the flag; without this reset the next real
    // click would be swallowed.
    dropped_ = false;
    if (window_.runMode() || paste_.active() || window_.currentTool() != EditingTool::Properties) return;
    // The element under the press itself: after a drag the last move's record may be stale.
    // The drag distance is the window system's, in widget pixels: the zoom scales it down.
    const double slop = QApplication::startDragDistance() / image_.zoom();
    const auto hit = hitBody(state_, x, y);
    if (!hit) {
        // Armed, but with a null rectangle: until a move gives it a size, finishBand treats the
        // gesture as a plain click.
        bandArmed_ = true;
        bandStart_ = QPoint(x, y);
        band_ = QRect();
        return;
    }
    if (selectionModifier()) return;  // the click adds or removes it
    const std::vector<std::int16_t> group = selection_.indices(state_);
    // A press on a member of a selection of two or more moves them all. An element outside the
    // selection is dragged alone.
    if (group.size() > 1 && selection_.contains(state_, *hit))
        groupDrag_.press(group, *hit, x, y, slop);
    else
        drag_.press(*hit, x, y, slop);
}

void SchematicMouse::finishBand(int x, int y) {
    bandArmed_ = false;
    // Copied and cleared before the refresh, so the overlay no longer paints the band while the
    // code below can still tell a drag from a click.
    const QRect band = band_;
    band_ = QRect();
    image_.refresh();
    if (band.isNull()) return;  // no drag: the click that follows clears the selection
    dropped_ = true;
    // Built from the release point, which may differ from the last move. normalized() allows
    // dragging up or to the left.
    const QRect touched = QRect(bandStart_, QPoint(x, y)).normalized();
    if (selectionModifier())
        selection_.add(state_, elementsTouching(state_, touched));
    else
        selection_.set(state_, elementsTouching(state_, touched));
    changeSelection();
}

void SchematicMouse::changeSelection() {
    image_.refresh();
    emit selectionChanged();
}

void SchematicMouse::release(int x, int y) {
    if (bandArmed_) {
        finishBand(x, y);
        return;
    }
    if (groupDrag_.armed()) {
        const GroupDrag::Drop drop = groupDrag_.release(x, y);
        image_.refresh();
        // dropped_ stays false here, so the click that follows can still open the properties of
        // the pressed element.
        if (!drop.dragged) return;
        dropped_ = true;
        finishGroupDrop(drop);
        mouseMove(x, y);
        return;
    }
    if (!drag_.armed()) return;
    const ElementDrag::Drop drop = drag_.release(x, y);
    image_.refresh();
    if (!drop.dragged) return;  // a click: the properties dialog follows
    dropped_ = true;
    finishDrop(drop);
    // Moves during the drag left the hover state alone: take it up again where the mouse is.
    mouseMove(x, y);
}

void SchematicMouse::finishDrop(const ElementDrag::Drop& drop) {
    const CircuitElement& e = state_.elements[static_cast<std::size_t>(drop.element)];
    if (!drop.target.check.free()) {
        emit statusHint(placeRefusalText(drop.target.check));
        return;
    }
    // A drop back on its own place returns before aboutToChange and so announces no undo step.
    if (e.x == drop.target.x && e.y == drop.target.y) return;
    window_.aboutToChange(tr("перемещение D%1").arg(drop.element + 1));
    // Asked before the move changes the element's position; the selection is then set anew from
    // the moved state. press() hands selections of two or more to groupDrag_, so a selected
    // element here was the only one and set() drops no other.
    const bool selected = selection_.contains(state_, drop.element);
    moveElement(state_, drop.element, drop.target.x, drop.target.y);
    if (selected) {
        selection_.set(state_, {drop.element});
        changeSelection();
    }
    redrawSchematic(state_, image_.canvas(), window_.runMode());
    image_.refresh();
}

void SchematicMouse::finishGroupDrop(const GroupDrag::Drop& drop) {
    if (!drop.target.free()) {
        emit statusHint(placeRefusalText(drop.target.check.check));
        return;
    }
    // The offset is common to the whole group, so zero in both directions means that no element
    // moves.
    if (drop.target.dx == 0 && drop.target.dy == 0) return;
    window_.aboutToChange(tr("перемещение элементов: %1").arg(drop.group.size()));
    moveElements(state_, drop.group, drop.target.dx, drop.target.dy);
    // The selection follows its elements to their new places.
    selection_.set(state_, drop.group);
    redrawSchematic(state_, image_.canvas(), window_.runMode());
    changeSelection();
}

void SchematicMouse::click() {
    if (window_.runMode()) {
        emit statusHint(runModeText());
        return;
    }
    // Stands before the paste and tool handling, so that the click ending a drag neither opens the
    // dialog nor clears the selection just made.
    if (dropped_) {
        dropped_ = false;
        return;
    }
    // A paste takes the click whatever the current tool is.
    if (paste_.active()) {
        clickPaste();
        return;
    }
    // The hover state is refreshed by every move; this keeps a stale one (the project was
    // replaced from the menu since) from naming an element that no longer exists.
    if (hoveredElement_ >= state_.elementCount) elementHovered_ = pinHovered_ = false;
    const EditingTool tool = window_.currentTool();
    // With Shift or Ctrl held the click edits the selection and nothing else; on an empty spot it
    // does nothing, so a slight miss does not lose the selection.
    if (tool == EditingTool::Properties && selectionModifier()) {
        if (elementHovered_) {
            selection_.toggle(state_, hoveredElement_);
            changeSelection();
        }
        return;
    }
    // A click on an empty spot clears the selection, but only under the properties tool; other
    // tools leave it alone.
    if (tool == EditingTool::Properties && !elementHovered_ && !selection_.empty(state_)) {
        selection_.clear();
        changeSelection();
        return;
    }
    // Each branch tests the tool together with the hover flag or ghost, because the tool may have
    // changed since the move that set them.
    if (elementHovered_ && tool == EditingTool::Properties)
        clickProperties();
    else if (ghost_.shown() && tool == EditingTool::AddElement)
        clickPlace();
    else if (elementHovered_ && tool == EditingTool::DeleteElement)
        clickDelete();
    else if (pinHovered_ && tool == EditingTool::AddLink)
        clickConnect();
    else if (pinHovered_ && tool == EditingTool::DeleteLink)
        clickDisconnect();
    else if (tool == EditingTool::AddElement && !ghost_.shown())
        explainNoPlace();
}

void SchematicMouse::explainNoPlace() {
    const LibraryElement* entry = chosenEntry();
    if (!entry || !mouseSeen_) return;
    // A point off the picture keeps this reason. It must not reach snapToCell, whose division
    // truncates toward zero: x = -3 with a column width of 100 would be judged as the column
    // centred at 50.
    PlaceCheck check{PlaceRefusal::OutsideColumns};
    if (onPicture(state_, lastX_, lastY_)) check = placeCheckAt(state_, snapToCell(state_, lastX_, lastY_), *entry);
    emit statusHint(placeRefusalText(check));
}

void SchematicMouse::clickProperties() {
    const CircuitElement& e = state_.elements[static_cast<std::size_t>(hoveredElement_)];
    // The transfer fields carry the values both ways: filled from the element here, read back
    // after the dialog. chosenEntry and clickPlace read the same fields.
    transfer_.chosenLibraryIndex = e.libraryIndex;
    transfer_.chosenShowInputs = e.showInputs != 0;
    transfer_.chosenShowOutputs = e.showOutputs != 0;
    transfer_.chosenInitialState = e.initialState;
    transfer_.propertiesMode = true;
    runDialog_(propertiesDialog_);
    // Nothing is redrawn: these values show only in run mode.
    if (transfer_.chosenLibraryIndex == -1) return;
    window_.aboutToChange(tr("изменение свойств D%1").arg(hoveredElement_ + 1));
    setElementProperties(state_, hoveredElement_, transfer_.chosenInitialState, transfer_.chosenShowInputs,
                         transfer_.chosenShowOutputs);
}

void SchematicMouse::clickPlace() {
    const LibraryElement* entry = chosenEntry();
    if (!entry) return;
    // Tested before the ghost is erased, so a full table leaves both picture and state as they
    // were.
    if (state_.elementCount >= kElementCapacity) {
        showErrorBox(&image_, QCoreApplication::translate("SchematicMouse", kElementTableFull).arg(kElementCapacity));
        return;
    }
    // Taken from the ghost, not from the click, so the element lands exactly where its outline
    // passed placeCheckAt. Copied before erase() so as not to depend on what the ghost keeps
    // afterwards.
    const std::int16_t x = ghost_.x();
    const std::int16_t y = ghost_.y();
    ghost_.erase();
    Canvas& canvas = image_.canvas();
    canvas.setPenColor(canvas_colors::kBlue);
    canvas.setPenMode(PenMode::NotXor);
    // Only the new element is added to the picture. It is drawn before placeElement, hence the +
    // 1: with four elements present it is labelled D5.
    drawElement(*entry, x, y, canvas, state_.elementCount + 1, false);
    window_.aboutToChange(tr("размещение D%1").arg(state_.elementCount + 1));
    placeElement(state_, transfer_.chosenLibraryIndex, x, y, transfer_.chosenInitialState, transfer_.chosenShowInputs,
                 transfer_.chosenShowOutputs);
    image_.refresh();
}

void SchematicMouse::clickDelete() {
    // A selected element takes the rest of the selection with it.
    if (const std::size_t selected = selection_.indices(state_).size();
        selected > 1 && selection_.contains(state_, hoveredElement_)) {
        deleteSelection(tr("удаление элементов: %1").arg(selected));
        elementHovered_ = false;
        image_.setCursor(Qt::ArrowCursor);
        return;
    }
    window_.aboutToChange(tr("удаление D%1").arg(hoveredElement_ + 1));
    deleteElement(state_, hoveredElement_);
    // The index now names a deleted element, so the record is dropped until the next move looks
    // again.
    elementHovered_ = false;
    image_.setCursor(Qt::ArrowCursor);
    redrawSchematic(state_, image_.canvas(), window_.runMode());
    image_.refresh();
}

void SchematicMouse::clickConnect() {
    // The dialog leaves a valid index or −1; anything else would bind a pin to nothing.
    const std::int16_t link = transfer_.chosenLink;
    if (link < 0 || link >= state_.linkCount) {
        emit statusHint(linkNotChosenText());
        return;
    }
    // The one refusal a hovered pin can meet, asked before the undo step is announced.
    if (const auto driver = hoveredPinIsOutput_ ? drivingOutput(state_, link) : std::nullopt) {
        emit statusHint(drivenOutputText(state_, link, *driver, OutputPin{hoveredElement_, hoveredPin_}));
        return;
    }
    const PinKind kind = hoveredPinIsOutput_ ? PinKind::Output : PinKind::Input;
    window_.aboutToChange(tr("подключение связи %1 к D%2").arg(linkName(state_, link)).arg(hoveredElement_ + 1));
    if (!connectPin(state_, hoveredElement_, kind, hoveredPin_, link)) return;
    redrawElement(state_, hoveredElement_, image_.canvas(), window_.runMode());
    image_.refresh();
}

void SchematicMouse::clickDisconnect() {
    const PinKind kind = hoveredPinIsOutput_ ? PinKind::Output : PinKind::Input;
    const CircuitElement& e = state_.elements[static_cast<std::size_t>(hoveredElement_)];
    const auto& pinLinks = hoveredPinIsOutput_ ? e.outputLinks : e.inputLinks;
    // Read before disconnectPin, while the pin still refers to the link. An empty name selects the
    // step text that mentions the element alone.
    const QString link = linkName(state_, pinLinks[static_cast<std::size_t>(hoveredPin_)]);
    window_.aboutToChange(link.isEmpty() ? tr("отключение вывода D%1").arg(hoveredElement_ + 1)
                                         : tr("отключение связи %1 от D%2").arg(link).arg(hoveredElement_ + 1));
    disconnectPin(state_, hoveredElement_, kind, hoveredPin_);
    redrawElement(state_, hoveredElement_, image_.canvas(), window_.runMode());
    // Has to follow disconnectPin, which may have released the last pin using the link.
    purgeOrphanLinks(state_);
    image_.refresh();
}

// --- selection and paste --------------------------------------------------------------------

void SchematicMouse::selectAll() {
    if (window_.runMode()) {
        emit statusHint(runModeText());
        return;
    }
    selection_.selectAll(state_);
    changeSelection();
}

void SchematicMouse::cancelOrClearSelection() {
    // Works in two stages: the first call abandons a gesture in progress and keeps the selection,
    // and the next one clears it.
    if (paste_.active() || bandArmed_ || groupDrag_.armed() || drag_.armed()) {
        eraseGhost();
        return;
    }
    selection_.clear();
    changeSelection();
}

bool SchematicMouse::deleteSelection(const QString& stepText) {
    if (window_.runMode()) {
        emit statusHint(runModeText());
        return false;
    }
    const std::vector<std::int16_t> group = selection_.indices(state_);
    if (group.empty()) return false;
    // Ends any drag as well, since its element indexes would not survive the deletion.
    eraseGhost();
    window_.aboutToChange(stepText);
    deleteElements(state_, group);
    selection_.clear();
    // Both flags go, because the deletion can make hoveredElement_ name another element or none.
    elementHovered_ = pinHovered_ = false;
    redrawSchematic(state_, image_.canvas(), window_.runMode());
    changeSelection();
    return true;
}

void SchematicMouse::startPaste(Fragment fragment) {
    if (window_.runMode()) {
        emit statusHint(runModeText());
        return;
    }
    // Also cancels an earlier paste, so the new fragment starts from a clean picture.
    eraseGhost();
    selection_.clear();
    paste_.start(std::move(fragment));
    // Places the fragment under the last known mouse position at once, without waiting for a move.
    if (mouseSeen_) paste_.move(lastX_, lastY_);
    changeSelection();
}

void SchematicMouse::clickPaste() {
    const std::optional<GroupTarget> target = paste_.target();
    if (!target) return;
    // The paste stays active after a refusal, so the user can move on and click elsewhere.
    if (!target->free()) {
        emit statusHint(placeRefusalText(target->check.check));
        return;
    }
    // A copy, because cancel() ends the paste while pasteFragment and the count still need the
    // elements.
    const Fragment fragment = paste_.fragment();
    paste_.cancel();
    const int count = static_cast<int>(fragment.elements.size());
    window_.aboutToChange(tr("вставка элементов: %1").arg(count));
    const Result<PasteOutcome> pasted = pasteFragment(state_, fragment, target->dx, target->dy);
    if (!pasted) {
        emit statusHint(translated(pasted.message()));
        return;
    }
    std::vector<std::int16_t> added;
    // The pasted elements occupy the end of the table: with firstElement 7 and elementCount 10 the
    // new selection is 7, 8 and 9.
    for (int e = pasted->firstElement; e < state_.elementCount; ++e) added.push_back(static_cast<std::int16_t>(e));
    selection_.set(state_, added);
    redrawSchematic(state_, image_.canvas(), window_.runMode());
    changeSelection();
    QStringList notes{tr("Вставлено элементов: %1").arg(count)};
    // Link names are stored as CP1251 bytes and have to be converted before they go into a
    // QString.
    auto names = [](const std::vector<std::string>& list) {
        QStringList shown;
        for (const std::string& n : list) shown << fromCp1251(n);
        return shown.join(QStringLiteral(", "));
    };
    if (!pasted->joinedLinks.empty())
        notes << tr("выводы соединены с имеющимися связями %1").arg(names(pasted->joinedLinks));
    // Pasting can succeed with some outputs left unconnected; the hint names their links so that
    // the user can tell.
    if (!pasted->undrivenLinks.empty())
        notes << tr("выходы не подключены к связям %1: у связи может быть только один источник")
                     .arg(names(pasted->undrivenLinks));
    emit statusHint(notes.join(QStringLiteral("; ")));
}
