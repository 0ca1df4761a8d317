#include "editor/schematic_hit_test.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <utility>
#include <vector>

#include "model/element_move.h"
#include "model/project_tables.h"

namespace {

std::int16_t diff(int a, int b) { return static_cast<std::int16_t>(a - b); }

// Pixels, bounds included; empty when l > r or t > b.
struct Span {
    int l = 0, t = 0, r = -1, b = -1;
    bool empty() const { return l > r || t > b; }
    Span clippedTo(const Span& o) const {
        return {std::max(l, o.l), std::max(t, o.t), std::min(r, o.r), std::min(b, o.b)};
    }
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

Span bitmapSpan(const ProjectState& state) { return {0, 0, state.imageWidth - 1, state.imageHeight - 1}; }

// Whether `target` keeps a pixel outside the bodies of the elements before index `ahead`,
// element `moved` (when given) standing at `movedTo` rather than where it is.
bool keepsAPixel(const ProjectState& state, const Span& target, int ahead, int moved = -1, Cell movedTo = {}) {
    std::vector<Span> covers;
    for (int i = 0; i < std::min<int>(ahead, state.elementCount); ++i) {
        const CircuitElement& e = state.elements[static_cast<std::size_t>(i)];
        const LibraryElement* other = libraryEntryOf(state, e);
        if (!other) continue;
        const Span cover =
            (i == moved ? bodySpan(movedTo.x, movedTo.y, *other) : bodySpan(e.x, e.y, *other)).clippedTo(target);
        if (!cover.empty()) covers.push_back(cover);
    }
    return leavesAPixel(target, covers);
}

// The first element after `moved` that the moved one, standing at `cell`, would leave without
// a pixel hitBody finds; −1 when none. Only those its new body meets can lose one.
int firstHiddenBehind(const ProjectState& state, int moved, Cell cell, const LibraryElement& entry) {
    const Span body = bodySpan(cell.x, cell.y, entry);
    for (int j = moved + 1; j < state.elementCount; ++j) {
        const CircuitElement& e = state.elements[static_cast<std::size_t>(j)];
        const LibraryElement* other = libraryEntryOf(state, e);
        if (!other) continue;
        const Span target = bodySpan(e.x, e.y, *other).clippedTo(bitmapSpan(state));
        if (target.clippedTo(body).empty()) continue;
        if (!keepsAPixel(state, target, j, moved, cell)) return j;
    }
    return -1;
}

}  // namespace

bool onPicture(const ProjectState& state, int x, int y) {
    return x >= 0 && y >= 0 && x < state.imageWidth && y < state.imageHeight;
}

Cell snapToCell(const ProjectState& state, int x, int y) {
    const int cw = state.columnWidth;
    return Cell{static_cast<std::int16_t>(cw * (x / cw) + cw / 2), static_cast<std::int16_t>((y / 10) * 10)};
}

Cell dragCell(const ProjectState& state, int x, int y, int grip) {
    const int top = y - grip + 5;  // may be negative near the top edge: floored, not truncated
    const int row = top / 10 - (top % 10 < 0 ? 1 : 0);
    return Cell{snapToCell(state, x, y).x, static_cast<std::int16_t>(row * 10)};
}

namespace {

// The first element, in placing order, whose rows hold y (0 < dy < height) and for which `hit`
// finds something: hitBody and hitPin differ only in what they look for across the rows.
template <class Hit>
auto firstHit(const ProjectState& state, int y, Hit hit) {
    using Found = decltype(hit(std::int16_t{}, std::declval<const CircuitElement&>(),
                               std::declval<const LibraryElement&>(), std::int16_t{}));
    const std::span<const CircuitElement> placed = elements(state);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const CircuitElement& e = placed[i];
        const LibraryElement* entry = libraryEntryOf(state, e);
        if (!entry) continue;
        const std::int16_t dy = diff(y, e.y);
        if (dy <= 0 || dy >= entry->height) continue;
        if (Found found = hit(static_cast<std::int16_t>(i), e, *entry, dy)) return found;
    }
    return Found{};
}

}  // namespace

std::optional<std::int16_t> hitBody(const ProjectState& state, int x, int y) {
    return firstHit(state, y,
                    [x](std::int16_t i, const CircuitElement& e, const LibraryElement& entry,
                        std::int16_t) -> std::optional<std::int16_t> {
                        if (std::abs(diff(x, e.x)) < entry.width / 2) return i;
                        return std::nullopt;
                    });
}

bool bodyReachable(const ProjectState& state, Cell cell, const LibraryElement& entry, int before) {
    const Span target = bodySpan(cell.x, cell.y, entry).clippedTo(bitmapSpan(state));
    if (target.empty()) return false;
    return keepsAPixel(state, target, before < 0 ? state.elementCount : before);
}

PlaceCheck placeCheckAt(const ProjectState& state, Cell cell, const LibraryElement& entry, int moved) {
    const PlaceCheck check = checkPlace(state, cell.x, cell.y, entry.height, static_cast<std::int16_t>(moved));
    if (!check.free()) return check;
    if (!bodyReachable(state, cell, entry, moved)) return {PlaceRefusal::Unreachable};
    // A new element comes last and hides nobody; a moved one at its own place hides no one anew.
    if (moved < 0 || moved >= state.elementCount) return check;
    const CircuitElement& own = state.elements[static_cast<std::size_t>(moved)];
    if (own.x == cell.x && own.y == cell.y) return check;
    if (const int hidden = firstHiddenBehind(state, moved, cell, entry); hidden >= 0)
        return {PlaceRefusal::Unreachable, static_cast<std::int16_t>(hidden)};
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
    return firstHit(state, y,
                    [x, halfColumn](std::int16_t i, const CircuitElement& e, const LibraryElement& entry,
                                    std::int16_t dy) -> std::optional<PinHit> {
                        const std::int16_t dx = diff(x, e.x);
                        const int adx = std::abs(dx);
                        if (!(entry.width / 2 - 10 < adx && adx < halfColumn)) return std::nullopt;
                        const bool output = dx > 0;
                        const std::optional<int> pin = pinRowAt(dy);
                        if (!pin) return std::nullopt;
                        const int count = output ? entry.usedOutputCount() : entry.usedInputCount();
                        if (*pin < count) return PinHit{i, output, static_cast<std::int8_t>(*pin)};
                        return std::nullopt;
                    });
}
