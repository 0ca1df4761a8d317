#pragma once
// Moving a placed element with the Properties tool. A press on its body arms the drag; once
// the mouse has gone the drag distance from the press (a hand's wobble during a click stays
// a click) and asks for a place other than the element's own, the drag is under way and the
// element's outline follows the mouse wherever it may go (drawn in not-xor mode like the
// placing ghost, so the schematic needs no redraw). The element keeps the grip: the point
// pressed stays at the same height on its body. A press and release that never left the
// element's own place is a click.
#include <cstdint>

#include "editor/element_ghost.h"
#include "model/element_move.h"
#include "model/project_state.h"
#include "platform/canvas.h"

class ElementDrag {
public:
    ElementDrag(const ProjectState& state, Canvas& canvas) : state_(state), outline_(canvas) {}

    struct Target {
        std::int16_t x = 0;
        std::int16_t y = 0;
        PlaceCheck check;
        bool offPicture = false;  // the mouse left the bitmap: no place at all
    };

    // `slop`: how far, in bitmap pixels along x plus along y, the mouse may wander from the
    // press before the drag begins.
    void press(std::int16_t element, int x, int y, double slop);
    // Follows the mouse; true while a drag is under way.
    bool move(int x, int y);
    struct Drop {
        bool dragged = false;  // false: it was a click
        std::int16_t element = -1;
        Target target;
    };
    // Ends the drag and removes the outline.
    Drop release(int x, int y);
    // Removes the outline and forgets the drag.
    void cancel();

    bool armed() const { return element_ >= 0; }
    bool dragging() const { return dragging_; }
    bool outlineShown() const { return outline_.shown(); }
    // The place the mouse at (x, y) asks for the armed element.
    Target targetAt(int x, int y) const;

private:
    const ProjectState& state_;
    ElementGhost outline_;
    std::int16_t element_ = -1;
    int grip_ = 0;  // rows between the body's top and the point pressed
    int pressX_ = 0;
    int pressY_ = 0;
    double slop_ = 0;
    bool dragging_ = false;
};
