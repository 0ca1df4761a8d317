#pragma once
// What lies under the mouse on the schematic: the cell a new element snaps to, whether an
// element may stand there, the element body and the pin hit. Positions are bitmap pixels; differences
// are taken in 16-bit signed arithmetic and divisions truncate toward zero, as everywhere
// in the schematic's geometry.
#include <cstdint>
#include <optional>

#include "model/element_move.h"
#include "model/project_state.h"

struct Cell {
    std::int16_t x = 0;  // centre of the column
    std::int16_t y = 0;  // top of the body, a multiple of 10
    bool operator==(const Cell&) const = default;
};

struct PinHit {
    std::int16_t element = 0;
    bool output = false;
    std::int8_t pin = 0;
    bool operator==(const PinHit&) const = default;
};

// Whether the point lies on the schematic's bitmap.
bool onPicture(const ProjectState& state, int x, int y);
// The column centre under x and the row of 10 pixels under y.
Cell snapToCell(const ProjectState& state, int x, int y);
// Where a body held `grip` pixels below its top lands when dragged to (x, y): the column
// under x, its top on the nearest row of 10, so a drag does not jump a row at the press.
Cell dragCell(const ProjectState& state, int x, int y, int grip);
// First element, in index order, whose body strictly contains the point.
std::optional<std::int16_t> hitBody(const ProjectState& state, int x, int y);
// Whether an element of `entry` placed at `cell`, after every element there is, keeps a
// pixel of the bitmap where hitBody finds it: inside its body and outside the bodies of the
// elements before it. Elsewhere (the last, partial column; under a wide neighbour; a body
// too thin to contain a point) the Properties and Delete tools could never reach it, so
// nothing is placed there. Later elements cannot take that pixel: they come after it.
// `before`, when given, is the element's own index (a moved element keeps it): only the
// elements ahead of it can hide it (placeCheckAt sees to the ones behind).
bool bodyReachable(const ProjectState& state, Cell cell, const LibraryElement& entry, int before = -1);
// Whether an element of `entry` may stand at `cell`, the one test the ghost, the drag's
// outline, the drop and the status bar's reason share: the placing rules (checkPlace), then
// a reachable body (else Unreachable). `moved`, when given, is the index of the element
// being moved there: it is no obstacle to itself, and as it keeps its index, hitBody would
// find it first over any later element it comes to cover; a place where it leaves such an
// element no pixel is Unreachable too, with that element as the blocker.
PlaceCheck placeCheckAt(const ProjectState& state, Cell cell, const LibraryElement& entry, int moved = -1);
// First pin, in index order, within 3 rows of its own row y + 15k + 10, in the strip from
// 10 pixels inside the body's edge out to the column border; only rows inside the body count.
std::optional<PinHit> hitPin(const ProjectState& state, int x, int y);

// The pin row of dy (pixels below the body's top) under the ±3-row rule, or nullopt
// between two pins. Shared by the schematic and the add-element dialog's preview.
std::optional<int> pinRowAt(int dy);
