#pragma once
// Where an element may stand, and moving a placed element there. The rules are the ones
// placing follows: the element's x is the centre of one of the columns the grid draws, its y
// a multiple of 10 below the top row (20 and lower) and above the bottom of the picture, and
// no element of the same column overlaps it, every element claiming the rows from its top
// down to its height plus 15 pixels. Positions are bitmap pixels; differences are taken in
// 16-bit signed arithmetic, as everywhere in the schematic's geometry.
#include <cstdint>

#include "model/project_state.h"

// The highest row a body's top may take lies below this one.
constexpr int kTopRowLimit = 10;

enum class PlaceRefusal {
    None,            // the place is free
    OutsideColumns,  // not the centre of a grid column, or off the picture
    AboveTopRow,     // y at or above the top row limit
    Occupied,        // an element of the column overlaps it (PlaceCheck::blocker)
    Unreachable,     // free, but a body could not be clicked again: the element's own, or a later
                     // element's it would cover (PlaceCheck::blocker)
};

struct PlaceCheck {
    PlaceRefusal refusal = PlaceRefusal::None;
    std::int16_t blocker = -1;  // Occupied: the first overlapping element; Unreachable: the one hidden, if any
    bool free() const { return refusal == PlaceRefusal::None; }
    bool operator==(const PlaceCheck&) const = default;
};

// The first element, in index order, of column x whose claim overlaps a body of `height`
// at y; `ignored` takes no part (the element being moved). −1 when none does. Elements
// whose library entry is missing claim nothing.
std::int16_t firstOverlap(const ProjectState& state, std::int16_t x, std::int16_t y, int height,
                          std::int16_t ignored = -1);

// Whether a body of `height` may stand at (x, y), `ignored` not counting as an obstacle.
PlaceCheck checkPlace(const ProjectState& state, std::int16_t x, std::int16_t y, int height, std::int16_t ignored = -1);

// Moves the element to (x, y) under the placing rules. Its links, traces, levels and
// everything else stay; its index, and so its number, is kept. Returns the refusal, or a
// free check when it moved. A move to where it stands already is free and changes nothing.
PlaceCheck moveElement(ProjectState& state, std::int16_t element, std::int16_t x, std::int16_t y);
