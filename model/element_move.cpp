#include "model/element_move.h"

#include "model/project_tables.h"

namespace {

std::int16_t diff(int a, int b) { return static_cast<std::int16_t>(a - b); }

// A column centre the grid draws: columns start at 0, cw, 2cw, … while the start is at most
// imageWidth / cw columns in, the last one reaching past the picture's right edge.
bool columnCentre(const ProjectState& state, int x) {
    const int cw = state.columnWidth;
    if (cw <= 0) return false;
    const int left = x - cw / 2;
    if (left < 0 || left % cw != 0) return false;
    return left / cw <= state.imageWidth / cw;
}

}  // namespace

std::int16_t firstOverlap(const ProjectState& state, std::int16_t x, std::int16_t y, int height, std::int16_t ignored) {
    const auto placed = elements(state);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (static_cast<int>(i) == ignored) continue;
        const CircuitElement& e = placed[i];
        const LibraryElement* entry = libraryEntryOf(state, e);
        if (e.x != x || !entry) continue;
        const std::int16_t below = diff(y, e.y);
        const std::int16_t above = diff(e.y, y);
        if ((below >= 0 && below < entry->height + 15) || (above >= 0 && above < height + 15))
            return static_cast<std::int16_t>(i);
    }
    return -1;
}

PlaceCheck checkPlace(const ProjectState& state, std::int16_t x, std::int16_t y, int height, std::int16_t ignored) {
    if (!columnCentre(state, x) || y >= state.imageHeight || y % 10 != 0) return {PlaceRefusal::OutsideColumns};
    if (y <= kTopRowLimit) return {PlaceRefusal::AboveTopRow};
    const std::int16_t blocker = firstOverlap(state, x, y, height, ignored);
    if (blocker >= 0) return {PlaceRefusal::Occupied, blocker};
    return {};
}

PlaceCheck moveElement(ProjectState& state, std::int16_t element, std::int16_t x, std::int16_t y) {
    const auto placed = elements(state);
    if (element < 0 || element >= std::ssize(placed)) return {PlaceRefusal::OutsideColumns};
    CircuitElement& e = placed[static_cast<std::size_t>(element)];
    const LibraryElement* entry = libraryEntryOf(state, e);
    if (!entry) return {PlaceRefusal::OutsideColumns};
    const PlaceCheck check = checkPlace(state, x, y, entry->height, element);
    if (!check.free()) return check;
    // Position only: the engine's compiled form knows nothing of where an element is drawn.
    e.x = x;
    e.y = y;
    return check;
}
