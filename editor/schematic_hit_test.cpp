#include "editor/schematic_hit_test.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <vector>

#include "model/element_move.h"
#include "model/project_tables.h"

namespace {

std::int16_t diff(int a, int b) { return static_cast<std::int16_t>(a - b); }

// The library entry of a placed element; nullptr for an index the library does not hold
// (a project loaded against another library), which then takes no part in the tests.
const LibraryElement* entryOf(const ProjectState& state, const CircuitElement& e) {
    if (e.libraryIndex < 0 || e.libraryIndex >= state.libraryCount) return nullptr;
    return &state.library[static_cast<std::size_t>(e.libraryIndex)];
}

// Pixels, bounds included; empty when l > r or t > b.
struct Span {
    int l = 0, t = 0, r = -1, b = -1;
    bool empty() const { return l > r || t > b; }
    Span clippedTo(const Span& o) const { return {std::max(l, o.l), std::max(t, o.t), std::min(r, o.r), std::min(b, o.b)}; }
};

// The pixels hitBody counts as the body of an element at (x, y): |dx| < w/2, 0 < dy < h.
// The bitmap's coordinates and the elements' 16-bit positions never make the 16-bit
// differences of the hit test wrap, so plain arithmetic gives the same pixels.
Span bodySpan(int x, int y, const LibraryElement& entry) {
    const int half = entry.width / 2;
    return {x - half + 1, y + 1, x + half - 1, y + entry.height - 1};
}

// Whether the spans leave a pixel of `target` uncovered: row band by row band, where the
// set of covering spans stays the same, sweep their column ranges.
bool leavesAPixel(const Span& target, const std::vector<Span>& covers) {
    std::vector<int> rows{target.t, target.b + 1};
    for (const Span& c : covers) rows.insert(rows.end(), {c.t, c.b + 1});
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<std::pair<int, int>> columns;
    for (std::size_t i = 0; i + 1 < rows.size() && rows[i] <= target.b; ++i) {
        columns.clear();
        for (const Span& c : covers)
            if (c.t <= rows[i] && rows[i] <= c.b) columns.emplace_back(c.l, c.r);
        std::sort(columns.begin(), columns.end());
        int x = target.l;
        for (const auto& [l, r] : columns) {
            if (l > x) break;
            x = std::max(x, r + 1);
        }
        if (x <= target.r) return true;
    }
    return false;
}

}  // namespace

Cell snapToCell(const ProjectState& state, int x, int y) {
    const int cw = state.columnWidth;
    return Cell{static_cast<std::int16_t>(cw * (x / cw) + cw / 2), static_cast<std::int16_t>((y / 10) * 10)};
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

bool bodyReachable(const ProjectState& state, Cell cell, const LibraryElement& entry, int before) {
    const Span bitmap{0, 0, state.imageWidth - 1, state.imageHeight - 1};
    const Span target = bodySpan(cell.x, cell.y, entry).clippedTo(bitmap);
    if (target.empty()) return false;
    std::vector<Span> covers;
    const int ahead = before < 0 ? state.elementCount : std::min<int>(before, state.elementCount);
    for (int i = 0; i < ahead; ++i) {
        const CircuitElement& e = state.elements[static_cast<std::size_t>(i)];
        const LibraryElement* other = entryOf(state, e);
        if (!other) continue;
        const Span cover = bodySpan(e.x, e.y, *other).clippedTo(target);
        if (!cover.empty()) covers.push_back(cover);
    }
    return leavesAPixel(target, covers);
}

PlaceCheck placeCheckAt(const ProjectState& state, Cell cell, const LibraryElement& entry, int moved) {
    const PlaceCheck check = checkPlace(state, cell.x, cell.y, entry.height, static_cast<std::int16_t>(moved));
    if (!check.free()) return check;
    if (!bodyReachable(state, cell, entry, moved)) return {PlaceRefusal::Unreachable};
    return check;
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
