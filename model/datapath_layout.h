#pragma once
// Where the datapath pane puts its registers, decided without drawing: which registers the
// bound micro-operations involve and where their boxes stand. The view only draws the result.
//
// Coordinates are bitmap pixels of the pane, origin top left; the drawing is V pixels wide.
#include "model/project_state.h"

constexpr int kDatapathViewWidth = 185;  // V
constexpr int kFirstRegisterBoxTop = 20;
constexpr int kRegisterBoxGap = 10;
// Low enough for all 24 signal rows at a pitch of 15.
constexpr int kMinimumDatapathHeight = 15 * kMicroOperationCapacity + 35;

struct DatapathLayout {
    int height = kMinimumDatapathHeight;  // H: 20 + (boxHeight + 10) per register, at least 395
    int widestBox = 0;                    // M: the widest register box, shown or not
    int columnC = 0;                      // c = ((V − M) div 2 − 15) div 2
};

// Marks every register that a bound micro-operation involves as shown (the others as not),
// stacks the shown boxes from y = 20, centred, writes their centre and top into the records
// (a hidden register keeps the place it had) and returns the pane's geometry.
DatapathLayout layoutDatapath(ProjectState& state);

// H alone, for the registers as they stand.
int datapathDrawingHeight(const ProjectState& state);
// c for a widest box of `widestBox` pixels.
int datapathColumnC(int widestBox);
