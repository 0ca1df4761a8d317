#include "editor/schematic_hit_test.h"

#include <cstdlib>
#include <span>

#include "model/project_tables.h"

namespace {

std::int16_t diff(int a, int b) { return static_cast<std::int16_t>(a - b); }

}  // namespace

Cell snapToCell(const ProjectState& state, int x, int y) {
    const int cw = state.columnWidth;
    return Cell{static_cast<std::int16_t>(cw * (x / cw) + cw / 2), static_cast<std::int16_t>((y / 10) * 10)};
}

bool cellIsFree(const ProjectState& state, Cell cell, int newHeight) {
    // An element whose entry the library does not hold takes no part in the tests.
    for (const CircuitElement& e : elements(state)) {
        const LibraryElement* entry = libraryEntryOf(state, e);
        if (e.x != cell.x || !entry) continue;
        const std::int16_t below = diff(cell.y, e.y);
        const std::int16_t above = diff(e.y, cell.y);
        if ((below >= 0 && below < entry->height + 15) || (above >= 0 && above < newHeight + 15)) return false;
    }
    return true;
}

std::optional<std::int16_t> hitBody(const ProjectState& state, int x, int y) {
    const std::span<const CircuitElement> placed = elements(state);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const CircuitElement& e = placed[i];
        const LibraryElement* entry = libraryEntryOf(state, e);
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
    const std::span<const CircuitElement> placed = elements(state);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const CircuitElement& e = placed[i];
        const LibraryElement* entry = libraryEntryOf(state, e);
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
