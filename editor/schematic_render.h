#pragma once
// Drawing of the schematic bitmap. Coordinates are bitmap pixels: the picture is
// imageWidth × imageHeight, split into vertical columns of columnWidth pixels; a placed
// element's x is the centre of its column and y the top of its body; pin k sits on row
// y + 15k + 10. Links are not drawn as wires: each connected pin gets a stub to its
// column's border labelled with the link's name. Lines are drawn in not-xor mode so that
// the placing ghost can be drawn and removed without redrawing.
#include <vector>

#include "model/library_element.h"
#include "model/project_state.h"
#include "platform/canvas.h"

// The body, labels, pins, marks and generator waveforms of one entry, in the canvas's
// current pen colour and mode; sets the pen width to 1.
void drawElement(const LibraryElement& entry, int x, int y, Canvas& canvas, int number, bool outlineOnly);
// One placed element with its level boxes (run mode only) and link stubs.
void drawPlacedElement(const ProjectState& state, int element, Canvas& canvas, bool runMode);
// Paints the element's cell white, leaving the column grid.
void eraseElementCell(const ProjectState& state, int element, Canvas& canvas);
void redrawElement(const ProjectState& state, int element, Canvas& canvas, bool runMode);
void drawAllElements(const ProjectState& state, Canvas& canvas, bool runMode);
// Clears the picture, draws the column grid and every element.
void redrawSchematic(const ProjectState& state, Canvas& canvas, bool runMode);

// Pixel rectangles, l..r−1 × t..b−1 as the canvas covers them.
struct PixelBox {
    int l = 0, t = 0, r = 0, b = 0;
    bool meets(const PixelBox& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
};
// The level box of input or output pin k of a placed element (drawn in run mode when the
// level is 1 and the element shows that side's levels).
PixelBox inputLevelBox(const LibraryElement& entry, const CircuitElement& element, int k);
PixelBox outputLevelBox(const LibraryElement& entry, const CircuitElement& element, int k);
// Every pixel drawPlacedElement may touch lies within this box.
PixelBox elementReach(const ProjectState& state, int element, const Canvas& canvas);
// What redrawSchematic leaves within `box`, drawing only there: the elements whose reach
// (`reaches`, by element) meets the box are drawn again in their order.
void redrawSchematicWithin(const ProjectState& state, Canvas& canvas, bool runMode, const PixelBox& box,
                           const std::vector<PixelBox>& reaches);
