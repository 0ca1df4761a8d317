#include "editor/schematic_hit_test.h"

#include <cstdlib>

#include "model/element_move.h"

namespace {

std::int16_t diff(int a, int b) { return static_cast<std::int16_t>(a - b); }

// The library entry of a placed element; nullptr for an index the library does not hold
// (a project loaded against another library), which then takes no part in the tests.
const LibraryElement* entryOf(const ProjectState& state, const CircuitElement& e) {
    if (e.libraryIndex < 0 || e.libraryIndex >= state.libraryCount) return nullptr;
    return &state.library[static_cast<std::size_t>(e.libraryIndex)];
}

}  // namespace

Cell snapToCell(const ProjectState& state, int x, int y) {
    const int cw = state.columnWidth;
    return Cell{static_cast<std::int16_t>(cw * (x / cw) + cw / 2), static_cast<std::int16_t>((y / 10) * 10)};
}

bool cellIsFree(const ProjectState& state, Cell cell, int newHeight) {
    return firstOverlap(state, cell.x, cell.y, newHeight) < 0;
}

std::optional<std::int16_t> hitBody(const ProjectState& state, int x, int y) {
    for (int i = 0; i < state.elementCount; ++i) {
        const CircuitElement& e = state.elements[static_cast<std::size_t>(i)];
        const LibraryElement* entry = entryOf(state, e);
        if (!entry) continue;
        const std::int16_t dy = diff(y, e.y);
        const std::int16_t dx = diff(x, e.x);
        if (dy > 0 && dy < entry->height && std::abs(dx) < entry->width / 2) return static_cast<std::int16_t>(i);
    }
    return std::nullopt;
}

std::optional<int> pinRowAt(int dy) {
    const int from = dy - 10;
    const int r = from % 15;  // takes the sign of `from`, like the truncating division
    if (r >= 4 && r <= 11) return std::nullopt;
    return from / 15 + (r > 11 ? 1 : 0);
}

std::optional<PinHit> hitPin(const ProjectState& state, int x, int y) {
    const int halfColumn = state.columnWidth / 2;
    for (int i = 0; i < state.elementCount; ++i) {
        const CircuitElement& e = state.elements[static_cast<std::size_t>(i)];
        const LibraryElement* entry = entryOf(state, e);
        if (!entry) continue;
        const std::int16_t dy = diff(y, e.y);
        if (!(dy > 0 && dy < entry->height)) continue;
        const std::int16_t dx = diff(x, e.x);
        const int adx = std::abs(dx);
        if (!(entry->width / 2 - 10 < adx && adx < halfColumn)) continue;
        const bool output = dx > 0;
        const std::optional<int> pin = pinRowAt(dy);
        if (!pin) continue;
        const int count = output ? entry->usedOutputCount() : entry->usedInputCount();
        if (*pin < count) return PinHit{static_cast<std::int16_t>(i), output, static_cast<std::int8_t>(*pin)};
    }
    return std::nullopt;
}
