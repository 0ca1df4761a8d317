/*
 * Turns mouse positions into a drag of one placed element. A press arms it, moves decide whether
 * it has become a drag and keep the outline in step, and a release reports the last target and
 * disarms. The project state is only read here; the caller carries out the drop.
 */
#include "editor/element_drag.h"

#include <cstdlib>

#include "editor/schematic_hit_test.h"
#include "model/project_tables.h"

void ElementDrag::press(std::int16_t element, int x, int y, double slop) {
    cancel();
    if (element < 0 || element >= state_.elementCount) return;
    element_ = element;
    grip_ = y - state_.elements[static_cast<std::size_t>(element)].y;
    pressX_ = x;
    pressY_ = y;
    slop_ = slop;
}

ElementDrag::Target ElementDrag::targetAt(int x, int y) const {
    Target t;
    if (!armed()) return t;
    const CircuitElement& e = state_.elements[static_cast<std::size_t>(element_)];
    t.x = e.x;
    t.y = e.y;
    // Off the picture the target keeps the element's own x and y, so move() must test offPicture
    // before taking them for its own place.
    if (!onPicture(state_, x, y)) {
        t.check = {PlaceRefusal::OutsideColumns};
        t.offPicture = true;
        return t;
    }
    const Cell cell = dragCell(state_, x, y, grip_);
    t.x = cell.x;
    t.y = cell.y;
    const LibraryElement* entry = libraryEntryOf(state_, e);
    t.check = entry ? placeCheckAt(state_, cell, *entry, element_) : PlaceCheck{PlaceRefusal::OutsideColumns};
    return t;
}

bool ElementDrag::move(int x, int y) {
    if (!armed()) return false;
    const CircuitElement& e = state_.elements[static_cast<std::size_t>(element_)];
    const Target t = targetAt(x, y);
    const bool ownPlace = !t.offPicture && t.x == e.x && t.y == e.y;
    // With a slop of 4, going from (100, 50) to (102, 52) gives 2 + 2 = 4, which is enough.
    const bool wandered = std::abs(x - pressX_) + std::abs(y - pressY_) >= slop_;
    // Stays set until cancel(), so coming back to the own place hides the outline but remains a
    // drag.
    if (!ownPlace && wandered) dragging_ = true;
    if (!dragging_) return false;
    if (ownPlace || !t.check.free()) {
        outline_.erase();
    } else if (!outline_.shown() || outline_.x() != t.x || outline_.y() != t.y) {
        outline_.show(*libraryEntryOf(state_, e), t.x, t.y);  // a free place: the entry is known
    }
    return true;
}

ElementDrag::Drop ElementDrag::release(int x, int y) {
    Drop drop;
    if (!armed()) return drop;
    move(x, y);
    drop.dragged = dragging_;
    drop.element = element_;
    // Must come before cancel(): once disarmed, targetAt() returns an empty target.
    drop.target = targetAt(x, y);
    cancel();
    return drop;
}

void ElementDrag::cancel() {
    outline_.erase();
    element_ = -1;
    dragging_ = false;
}
