#pragma once
// Whether several elements may stand at new places together: a selection moved by one offset,
// or a pasted piece. Each element must pass the test a single one passes (placeCheckAt), with
// the others of the group already at their new places; the first that fails refuses the whole
// group, and its reason is the group's.
#include <cstdint>
#include <span>

#include "editor/schematic_hit_test.h"
#include "model/project_state.h"

struct GroupCheck {
    PlaceCheck check;
    std::int16_t element = -1;  // the group's element refused: a placed index, or the piece's own
    bool free() const { return check.free(); }
};

// The group (placed indices, ascending) moved by (dx, dy). Besides the group's own places, an
// element outside it that could be clicked before must still be reachable afterwards.
GroupCheck checkGroupMove(const ProjectState& state, std::span<const std::int16_t> group, int dx, int dy);
// New elements appended in this order, at the positions they carry.
GroupCheck checkGroupPaste(const ProjectState& state, std::span<const CircuitElement> pasted);
