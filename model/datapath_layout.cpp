#include "model/datapath_layout.h"

#include <algorithm>
#include <cstdint>

namespace {

int usedRegisterCount(const ProjectState& state) { return std::min<int>(state.registerCount, kRegisterCapacity); }

void markInvolvedRegisters(ProjectState& state) {
    const int registerCount = usedRegisterCount(state);
    for (int r = 0; r < registerCount; ++r) state.registers[r].shown = 0;
    const int microOperationCount = std::min<int>(state.microOperationCount, kMicroOperationCapacity);
    for (int k = 0; k < microOperationCount; ++k) {
        const MicroOperation& op = state.microOperations[k];
        if (op.link == -1) continue;
        for (int r = 0; r < registerCount; ++r) state.registers[r].shown |= op.involves[r];
    }
}

void stackShownBoxes(ProjectState& state) {
    int top = kFirstRegisterBoxTop;
    for (int r = 0; r < usedRegisterCount(state); ++r) {
        DatapathRegister& reg = state.registers[r];
        if (!reg.shown) continue;
        reg.boxCenterX = static_cast<std::int16_t>(kDatapathViewWidth / 2);
        reg.boxTop = static_cast<std::int16_t>(top);
        top += reg.boxHeight + kRegisterBoxGap;
    }
}

int widestRegisterBox(const ProjectState& state) {
    int widest = 0;
    for (int r = 0; r < usedRegisterCount(state); ++r) widest = std::max<int>(widest, state.registers[r].boxWidth);
    return widest;
}

}  // namespace

int datapathDrawingHeight(const ProjectState& state) {
    int height = kFirstRegisterBoxTop;
    for (int r = 0; r < usedRegisterCount(state); ++r) height += state.registers[r].boxHeight + kRegisterBoxGap;
    return std::max(height, kMinimumDatapathHeight);
}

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
