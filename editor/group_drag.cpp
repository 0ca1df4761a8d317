/*
 * Draws and tracks the outlines of several elements while they are dragged or wait to be pasted.
 * Both users turn the mouse position into one offset for the whole group, have it checked, and
 * redraw the outlines when the offset or the verdict changes. Drawing is its own inverse, so the
 * list of what was drawn must match the canvas exactly. The project state is only read; the caller
 * applies the drop or the paste.
 */
#include "editor/group_drag.h"

#include <algorithm>
#include <cstdlib>

#include "editor/schematic_hit_test.h"
#include "editor/schematic_render.h"
#include "model/project_tables.h"

void GroupOutline::draw() {
    canvas_.setPenColor(canvas_colors::kBlue);
    canvas_.setPenMode(PenMode::NotXor);
    for (const Drawn& d : drawn_) drawElement(d.entry, d.x, d.y, canvas_, 0, true);
}

void GroupOutline::erase() {
    // The list may be cleared only after this second drawing, which needs the same entries and
    // positions. With an empty list nothing is drawn, so erasing twice does no harm.
    draw();  // not-xor: drawn twice, gone
    drawn_.clear();
}

void GroupOutline::show(const ProjectState& state, const std::vector<CircuitElement>& elements, int dx, int dy) {
    erase();
    // Elements without a library entry are left out. Each entry is copied, so erasing does not
    // depend on later changes to the state.
    for (const CircuitElement& e : elements)
        if (const LibraryElement* entry = libraryEntryOf(state, e)) drawn_.push_back({*entry, e.x + dx, e.y + dy});
    draw();
}

// --- GroupDrag ----------------------------------------------------------------------------

void GroupDrag::press(std::vector<std::int16_t> group, std::int16_t lead, int x, int y, double slop) {
    cancel();
    if (lead < 0 || lead >= state_.elementCount) return;
    group_ = std::move(group);
    lead_ = lead;
    grip_ = y - state_.elements[static_cast<std::size_t>(lead)].y;
    pressX_ = x;
    pressY_ = y;
    slop_ = slop;
}

GroupTarget GroupDrag::targetAt(int x, int y) const {
    GroupTarget t;
    if (!armed()) return t;
    if (!onPicture(state_, x, y)) {
        t.offPicture = true;
        t.check = {{PlaceRefusal::OutsideColumns}, lead_};
        return t;
    }
    const CircuitElement& e = state_.elements[static_cast<std::size_t>(lead_)];
    const Cell cell = dragCell(state_, x, y, grip_);
    // The lead's cell sets the offset for all: a lead at x = 150 asked to stand at 250 gives dx =
    // 100 for every element of the group.
    t.dx = cell.x - e.x;
    t.dy = cell.y - e.y;
    t.check = checkGroupMove(state_, group_, t.dx, t.dy);
    return t;
}

bool GroupDrag::move(int x, int y) {
    if (!armed()) return false;
    const GroupTarget t = targetAt(x, y);
    const bool ownPlace = !t.offPicture && t.dx == 0 && t.dy == 0;
    if (!ownPlace && std::abs(x - pressX_) + std::abs(y - pressY_) >= slop_) dragging_ = true;
    if (!dragging_) return false;
    if (ownPlace || t.offPicture || !t.free()) {
        outline_.erase();
        // Reset together with the outline; otherwise returning to the offset last shown would draw
        // nothing.
        shownAt_.reset();
    } else if (!shownAt_ || shownAt_->dx != t.dx || shownAt_->dy != t.dy) {
        std::vector<CircuitElement> moved;
        for (const std::int16_t i : group_) moved.push_back(state_.elements[static_cast<std::size_t>(i)]);
        outline_.show(state_, moved, t.dx, t.dy);
        shownAt_ = t;
    }
    return true;
}

GroupDrag::Drop GroupDrag::release(int x, int y) {
    Drop drop;
    if (!armed()) return drop;
    move(x, y);
    drop.dragged = dragging_;
    drop.group = group_;
    // The target is worked out from group_ and lead_, so it and the group are taken before
    // cancel() clears them.
    drop.target = targetAt(x, y);
    cancel();
    return drop;
}

void GroupDrag::cancel() {
    outline_.erase();
    shownAt_.reset();
    group_.clear();
    lead_ = -1;
    dragging_ = false;
}

// --- PastePlacement -------------------------------------------------------------------------

void PastePlacement::start(Fragment fragment) {
    cancel();
    if (fragment.elements.empty()) return;
    // Starts from the first element, then takes each minimum separately: elements at (150, 60) and
    // (250, 30) give left 150 and top 30, a corner where no element need stand.
    left_ = fragment.elements.front().x;
    top_ = fragment.elements.front().y;
    for (const CircuitElement& e : fragment.elements) {
        left_ = std::min<int>(left_, e.x);
        top_ = std::min<int>(top_, e.y);
    }
    fragment_ = std::move(fragment);
}

GroupTarget PastePlacement::targetAt(int x, int y) const {
    GroupTarget t;
    if (!onPicture(state_, x, y)) {
        t.offPicture = true;
        t.check = {{PlaceRefusal::OutsideColumns}, 0};
        return t;
    }
    const Cell cell = snapToCell(state_, x, y);
    // The piece carries its original positions, so the offset is measured from its corner: left
    // 150 and a cell at 350 give dx = 200.
    t.dx = cell.x - left_;
    t.dy = cell.y - top_;
    // Needs an active paste, which move() makes sure of. The shift is applied to a copy, so each
    // offset starts from the original positions.
    std::vector<CircuitElement> moved = fragment_->elements;
    for (CircuitElement& e : moved) {
        e.x = static_cast<std::int16_t>(e.x + t.dx);
        e.y = static_cast<std::int16_t>(e.y + t.dy);
    }
    t.check = checkGroupPaste(state_, moved);
    return t;
}

void PastePlacement::move(int x, int y) {
    if (!active()) return;
    const GroupTarget t = targetAt(x, y);
    // Comparing the outline with the verdict as well makes the next move redraw after hide(), even
    // at an unchanged offset.
    const bool same = target_ && target_->dx == t.dx && target_->dy == t.dy && outline_.shown() == t.free();
    target_ = t;
    if (same) return;
    if (t.free())
        outline_.show(state_, fragment_->elements, t.dx, t.dy);
    else
        outline_.erase();
}

void PastePlacement::cancel() {
    outline_.erase();
    fragment_.reset();
    target_.reset();
}
