/*
 * Holds the selected elements as keys computed from the elements themselves, not as indices. Each
 * question about the selection computes the keys of the placed elements again and compares, so
 * indices are valid just for the state they were asked with. A key that no element matches yields
 * no index, but stays stored until it is removed. The remaining functions work out selection
 * frames in bitmap pixels, find the elements a band touches and paint both.
 */
#include "editor/selection.h"

#include <QPainter>
#include <algorithm>

#include "model/project_tables.h"

std::vector<std::int16_t> Selection::indices(const ProjectState& state) const {
    std::vector<std::int16_t> found;
    if (keys_.empty()) return found;
    const auto placed = elements(state);
    // Walking the elements, not the keys, gives the indices in ascending order, whatever order
    // they were selected in.
    for (std::size_t i = 0; i < placed.size(); ++i)
        if (std::find(keys_.begin(), keys_.end(), keyOf(placed[i])) != keys_.end())
            found.push_back(static_cast<std::int16_t>(i));
    return found;
}

bool Selection::contains(const ProjectState& state, std::int16_t element) const {
    if (element < 0 || element >= state.elementCount) return false;
    const Key key = keyOf(state.elements[static_cast<std::size_t>(element)]);
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

void Selection::set(const ProjectState& state, const std::vector<std::int16_t>& elements) {
    keys_.clear();
    add(state, elements);
}

void Selection::add(const ProjectState& state, const std::vector<std::int16_t>& elements) {
    // Elements already selected are skipped, because toggle removes a single key: a second copy
    // would keep the element selected.
    for (const std::int16_t e : elements)
        if (e >= 0 && e < state.elementCount && !contains(state, e))
            keys_.push_back(keyOf(state.elements[static_cast<std::size_t>(e)]));
}

void Selection::toggle(const ProjectState& state, std::int16_t element) {
    if (element < 0 || element >= state.elementCount) return;
    const Key key = keyOf(state.elements[static_cast<std::size_t>(element)]);
    const auto it = std::find(keys_.begin(), keys_.end(), key);
    if (it != keys_.end())
        keys_.erase(it);
    else
        keys_.push_back(key);
}

void Selection::selectAll(const ProjectState& state) {
    keys_.clear();
    for (const CircuitElement& e : elements(state)) keys_.push_back(keyOf(e));
}

QRect selectionFrame(const ProjectState& state, std::int16_t element) {
    // The index is not checked here. Callers pass one that is in the element table.
    const CircuitElement& e = state.elements[static_cast<std::size_t>(element)];
    const LibraryElement* entry = libraryEntryOf(state, e);
    if (!entry) return {};
    // The body with its "D" label above and its pins on both sides.
    const int half = entry->width / 2 + 9;
    // With x = 100 and an entry 60 wide, half is 39 and the frame runs from 59 to 141; a QRect
    // made from two points includes both.
    return QRect(QPoint(e.x - half - 2, e.y - 13), QPoint(e.x + half + 2, e.y + entry->height + 2));
}

std::vector<std::int16_t> elementsTouching(const ProjectState& state, const QRect& band) {
    std::vector<std::int16_t> touched;
    // A band drawn upwards or to the left has a negative size, which normalized() turns round.
    // Partial overlap is enough to select.
    const QRect b = band.normalized();
    for (int i = 0; i < state.elementCount; ++i) {
        const QRect frame = selectionFrame(state, static_cast<std::int16_t>(i));
        if (!frame.isNull() && frame.intersects(b)) touched.push_back(static_cast<std::int16_t>(i));
    }
    return touched;
}

void paintSelection(QPainter& painter, const ProjectState& state, const Selection& selection, const QRect& band,
                    double zoom) {
    painter.save();
    // Frames and band are in bitmap pixels, so the painter is scaled instead of the rectangles.
    // Cosmetic pens ignore that scale and keep the lines equally thin at any zoom.
    painter.scale(zoom, zoom);
    QPen frame(QColor(0, 120, 215), 2);
    frame.setCosmetic(true);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    for (const std::int16_t e : selection.indices(state)) painter.drawRect(selectionFrame(state, e));
    // A null band means that none is being drawn.
    if (!band.isNull()) {
        QPen dashed(QColor(0, 120, 215), 1, Qt::DashLine);
        dashed.setCosmetic(true);
        painter.setPen(dashed);
        painter.setBrush(QColor(0, 120, 215, 40));
        painter.drawRect(band.normalized());
    }
    painter.restore();
}
