/*
 * Draws an element's outline in not-xor mode, where a second identical drawing restores the
 * pixels, so erase() simply repeats draw() with the saved values.
 */
#include "editor/element_ghost.h"

#include "editor/schematic_render.h"

void ElementGhost::draw() {
    canvas_.setPenColor(canvas_colors::kBlue);
    canvas_.setPenMode(PenMode::NotXor);
    drawElement(entry_, x_, y_, canvas_, 0, true);
}

void ElementGhost::erase() {
    if (!shown_) return;
    draw();
    shown_ = false;
}

void ElementGhost::show(const LibraryElement& entry, std::int16_t x, std::int16_t y) {
    erase();
    entry_ = entry;
    x_ = x;
    y_ = y;
    draw();
    shown_ = true;
}
