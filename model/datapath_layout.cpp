/*
 * Decides which registers the datapath pane shows and computes the geometry for drawing them.
 * Marking must come before stacking, because stacking reads the shown flags just written into the
 * same records. Height and widest box count hidden registers too, so binding an operation can move
 * boxes but does not resize the pane.
 */
#include "model/datapath_layout.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "model/project_tables.h"

namespace {

void markInvolvedRegisters(ProjectState& state) {
    const std::span<DatapathRegister> shown = registers(state);
    for (DatapathRegister& reg : shown) reg.shown = 0;
    for (const MicroOperation& op : microOperations(state)) {
        if (op.link == -1) continue;
        // involves holds kRegisterCapacity flags, so the register count must not exceed that.
        for (std::size_t r = 0; r < shown.size(); ++r) shown[r].shown |= op.involves[r];
    }
}

void stackShownBoxes(ProjectState& state) {
    int top = kFirstRegisterBoxTop;
    for (DatapathRegister& reg : registers(state)) {
        if (!reg.shown) continue;
        reg.boxCenterX = static_cast<std::int16_t>(kDatapathViewWidth / 2);
        reg.boxTop = static_cast<std::int16_t>(top);
        // Boxes of height 80 start at 20, 110 and 200; a hidden register takes no room.
        top += reg.boxHeight + kRegisterBoxGap;
    }
}

int widestRegisterBox(const ProjectState& state) {
    int widest = 0;
    for (const DatapathRegister& reg : registers(state)) widest = std::max<int>(widest, reg.boxWidth);
    return widest;
}

}  // namespace

int datapathDrawingHeight(const ProjectState& state) {
    int height = kFirstRegisterBoxTop;
    for (const DatapathRegister& reg : registers(state)) height += reg.boxHeight + kRegisterBoxGap;
    return std::max(height, kMinimumDatapathHeight);
}

// Both divisions truncate: a widest box of 50 gives 67, then 52, then 26.
int datapathColumnC(int widestBox) { return ((kDatapathViewWidth - widestBox) / 2 - 15) / 2; }

DatapathLayout layoutDatapath(ProjectState& state) {
    markInvolvedRegisters(state);
    stackShownBoxes(state);
    DatapathLayout layout;
    layout.widestBox = widestRegisterBox(state);
    layout.height = datapathDrawingHeight(state);
    layout.columnC = datapathColumnC(layout.widestBox);
    return layout;
}
