#pragma once
// Moving and pasting several elements at once. GroupOutline draws their outlines in not-xor
// mode, as the placing ghost is drawn. GroupDrag moves a selection with the Properties tool:
// the element pressed leads, as a single element's drag does (ElementDrag), and the others
// keep their places relative to it. PastePlacement is a paste waiting for its place: the piece's
// top left follows the cell under the mouse until a click puts it there.
#include <cstdint>
#include <optional>
#include <vector>

#include "editor/group_place.h"
#include "model/project_state.h"
#include "model/schematic_fragment.h"
#include "platform/canvas.h"

class GroupOutline {
public:
    explicit GroupOutline(Canvas& canvas) : canvas_(canvas) {}
    // Removes the outlines shown, then draws each element's entry at its position moved by (dx, dy).
    void show(const ProjectState& state, const std::vector<CircuitElement>& elements, int dx, int dy);
    void erase();
    bool shown() const { return !drawn_.empty(); }

private:
    void draw();
    struct Drawn {
        LibraryElement entry;
        int x, y;
    };
    Canvas& canvas_;
    std::vector<Drawn> drawn_;
};

// Where a group would go: the offset, and whether it may.
struct GroupTarget {
    int dx = 0;
    int dy = 0;
    GroupCheck check;
    bool offPicture = false;
    bool free() const { return !offPicture && check.free(); }
};

class GroupDrag {
public:
    GroupDrag(const ProjectState& state, Canvas& canvas) : state_(state), outline_(canvas) {}

    // `group`: ascending placed indices holding `lead`, the element pressed.
    void press(std::vector<std::int16_t> group, std::int16_t lead, int x, int y, double slop);
    bool move(int x, int y);  // true while a drag is under way
    struct Drop {
        bool dragged = false;
        std::vector<std::int16_t> group;
        GroupTarget target;
    };
    Drop release(int x, int y);
    void cancel();
    bool armed() const { return lead_ >= 0; }
    GroupTarget targetAt(int x, int y) const;

private:
    const ProjectState& state_;
    GroupOutline outline_;
    std::vector<std::int16_t> group_;
    std::int16_t lead_ = -1;
    int grip_ = 0;
    int pressX_ = 0, pressY_ = 0;
    double slop_ = 0;
    bool dragging_ = false;
    std::optional<GroupTarget> shownAt_;
};

class PastePlacement {
public:
    PastePlacement(const ProjectState& state, Canvas& canvas) : state_(state), outline_(canvas) {}

    void start(Fragment fragment);
    bool active() const { return fragment_.has_value(); }
    const Fragment& fragment() const { return *fragment_; }
    // Follows the mouse; the outline shows where the piece may go, and nothing where it may not.
    void move(int x, int y);
    // Where the last move asked for (none before the first move).
    std::optional<GroupTarget> target() const { return target_; }
    // Removes the outline and forgets the paste.
    void cancel();
    // Removes the outline, keeping the paste.
    void hide() { outline_.erase(); }

private:
    GroupTarget targetAt(int x, int y) const;

    const ProjectState& state_;
    GroupOutline outline_;
    std::optional<Fragment> fragment_;
    std::optional<GroupTarget> target_;
    int left_ = 0, top_ = 0;  // the piece's leftmost column centre and topmost row
};
