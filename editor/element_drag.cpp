/*
 * Tracks one element from press to release without changing the project. press() arms the drag,
 * move() decides when a click becomes a drag and updates the outline, and release() returns the
 * final target for the caller to act on. targetAt() does the snapping and the place check for
 * both.
 */
#include "editor/element_drag.h"

#include <cstdlib>

#include "editor/schematic_hit_test.h"
#include "model/project_tables.h"

namespace {

// Rounds down where plain division rounds toward zero. A press 20 below the top moved to y = 3
// gives 3 - 20 + 5 = -12, hence -2 and row -20, the nearest to -17.
int floorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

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
    if (x < 0 || y < 0 || x >= state_.imageWidth || y >= state_.imageHeight) {
        t.check = {PlaceRefusal::OutsideColumns};
        t.offPicture = true;
        return t;
    }
    const int cw = state_.columnWidth;
    // The centre of the column under the mouse: width 60 and x = 130 give 60 * 2 + 30 = 150.
    t.x = static_cast<std::int16_t>(cw * (x / cw) + cw / 2);
    // The body's top to the nearest row of 10.
    t.y = static_cast<std::int16_t>(floorDiv(y - grip_ + 5, 10) * 10);
    const LibraryElement* entry = libraryEntryOf(state_, e);
    t.check = entry ? placeCheckAt(state_, Cell{t.x, t.y}, *entry, element_) : PlaceCheck{PlaceRefusal::OutsideColumns};
    return t;
}

bool ElementDrag::move(int x, int y) {
    if (!armed()) return false;
    const CircuitElement& e = state_.elements[static_cast<std::size_t>(element_)];
    const Target t = targetAt(x, y);
    // Off the picture the target repeats the element's own position, so offPicture must be tested
    // too.
    const bool ownPlace = !t.offPicture && t.x == e.x && t.y == e.y;
    const bool wandered = std::abs(x - pressX_) + std::abs(y - pressY_) >= slop_;
    // Stays set until cancel(), so returning to the start is still a drag.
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
    // Counts the release point as well, in case no move came before it.
    move(x, y);
    drop.dragged = dragging_;
    drop.element = element_;
    // Must precede cancel(), which disarms the drag and would leave an empty target.
    drop.target = targetAt(x, y);
    cancel();
    return drop;
}

void ElementDrag::cancel() {
    outline_.erase();
    element_ = -1;
    dragging_ = false;
}
