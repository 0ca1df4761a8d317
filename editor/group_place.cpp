/*
 * Tries a group move or a paste on a private copy of the project and reports the first refusal,
 * leaving the caller's state untouched. A move shifts the whole group before testing any of it,
 * whereas a paste tests and adds its elements one by one. Both return a default check when nothing
 * stands in the way.
 */
#include "editor/group_place.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "model/project_tables.h"

namespace {

Cell cellOf(const CircuitElement& e) { return Cell{e.x, e.y}; }

}  // namespace

GroupCheck checkGroupMove(const ProjectState& state, std::span<const std::int16_t> group, int dx, int dy) {
    if (group.empty() || (dx == 0 && dy == 0)) return {};
    // The binary search relies on the group being in ascending order.
    auto isMoved = [&](int i) { return std::binary_search(group.begin(), group.end(), static_cast<std::int16_t>(i)); };
    // Elements that could be clicked before the move; one a loaded file already hides is not
    // this move's fault.
    std::vector<int> reachable;
    for (int j = 0; j < state.elementCount; ++j) {
        const CircuitElement& e = state.elements[static_cast<std::size_t>(j)];
        const LibraryElement* entry = libraryEntryOf(state, e);
        if (!isMoved(j) && entry && bodyReachable(state, cellOf(e), *entry, j)) reachable.push_back(j);
    }
    auto moved = std::make_unique<ProjectState>(state);
    // All are shifted before the first check, so an element may take a cell that another of the
    // group is leaving.
    for (const std::int16_t i : group) {
        CircuitElement& e = moved->elements[static_cast<std::size_t>(i)];
        e.x = static_cast<std::int16_t>(e.x + dx);
        e.y = static_cast<std::int16_t>(e.y + dy);
    }
    for (const std::int16_t i : group) {
        const CircuitElement& e = moved->elements[static_cast<std::size_t>(i)];
        const LibraryElement* entry = libraryEntryOf(*moved, e);
        if (!entry) return {{PlaceRefusal::OutsideColumns}, i};
        const PlaceCheck place = checkPlace(*moved, e.x, e.y, entry->height, i);
        if (!place.free()) return {place, i};
        if (!bodyReachable(*moved, cellOf(e), *entry, i)) return {{PlaceRefusal::Unreachable}, i};
    }
    for (const int j : reachable) {
        const CircuitElement& e = moved->elements[static_cast<std::size_t>(j)];
        // The entry is known to exist: reachable holds only elements that had one, and the move
        // changed nothing but positions. The refusal names j as the element in the way and the
        // group's first as the one refused.
        if (!bodyReachable(*moved, cellOf(e), *libraryEntryOf(*moved, e), j))
            return {{PlaceRefusal::Unreachable, static_cast<std::int16_t>(j)}, group.front()};
    }
    return {};
}

GroupCheck checkGroupPaste(const ProjectState& state, std::span<const CircuitElement> pasted) {
    // A piece that fills the capacity exactly still passes.
    if (state.elementCount + std::ssize(pasted) > kElementCapacity) return {{PlaceRefusal::OutsideColumns}, 0};
    auto placed = std::make_unique<ProjectState>(state);
    for (std::size_t k = 0; k < pasted.size(); ++k) {
        const CircuitElement& e = pasted[k];
        const LibraryElement* entry = libraryEntryOf(*placed, e);
        const auto index = static_cast<std::int16_t>(k);
        if (!entry) return {{PlaceRefusal::OutsideColumns}, index};
        const PlaceCheck place = placeCheckAt(*placed, cellOf(e), *entry);
        if (!place.free()) return {place, index};
        // Added at once, so the next element is checked against this one too, and two pasted
        // elements cannot claim the same place.
        placed->elements[static_cast<std::size_t>(placed->elementCount++)] = e;
    }
    return {};
}
