#pragma once
// The outline of the element about to be placed. It is the only thing on the schematic
// that ProjectState does not hold: it is drawn in not-xor mode so that drawing it a second
// time at the same place removes it without a redraw.
#include <cstdint>

#include "model/library_element.h"
#include "platform/canvas.h"

class ElementGhost {
public:
    explicit ElementGhost(Canvas& canvas) : canvas_(canvas) {}

    // Removes the outline if it is on the picture.
    void erase();
    // Removes the outline, if any, and draws `entry` at (x, y).
    void show(const LibraryElement& entry, std::int16_t x, std::int16_t y);

    bool shown() const { return shown_; }
    std::int16_t x() const { return x_; }
    std::int16_t y() const { return y_; }

private:
    void draw();

    Canvas& canvas_;
    // The entry is remembered with the outline, so that erasing removes exactly what was
    // drawn even when the chosen entry has changed in between.
    LibraryElement entry_{};
    // Kept after erasing: a placement leaves the new element's position here, so that the
    // same cell shows no ghost. No cell has the start position, so the first move draws.
    std::int16_t x_ = 50;
    std::int16_t y_ = 50;
    bool shown_ = false;
};
