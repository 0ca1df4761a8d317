// Which registers the datapath pane shows and where their boxes stand, decided without a window.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "model/datapath_layout.h"
#include "model/project_model.h"

namespace {

// No micro-operation is bound in this state, so a layout made from it hides all the registers.
std::unique_ptr<ProjectState> freshState() {
    auto state = std::make_unique<ProjectState>();
    initProjectState(*state);
    return state;
}

// The layout needs just an index other than -1, so no link is created for it.
void bind(ProjectState& state, int microOperation) { state.microOperations[microOperation].link = 0; }

TEST(DatapathLayout, BoundMicroOperationsShowTheirRegistersStackedFromTheTop) {
    // Boxes at start-up: 80 high (TP 35), gap 10, first top 20; -1 marks a hidden register.
    struct Case {
        const char* what;
        std::vector<int> bound;                   // 0-based micro-operations with a link
        std::array<int, kRegisterCapacity> tops;  // RGA, RGB, RGC, CT2, TP
    };
    // Visible boxes are packed in register order with no hole for a hidden one. For y15, RGA
    // stands at 20, RGC at 20 + 80 + 10 = 110 and TP at 110 + 90 = 200.
    const Case cases[] = {
        {"nothing bound", {}, {-1, -1, -1, -1, -1}},
        {"y15 RGC:=RGA+1", {14}, {20, -1, 110, -1, 200}},
        {"y5 RGB:=0 alone moves RGB to the top", {4}, {-1, 20, -1, -1, -1}},
        {"y21 CT2:=0 and y2 RGA:=L1(RGA)", {20, 1}, {20, -1, -1, 110, -1}},
        {"y17 RGC:=RGA+RGB+1 with y24: all five", {16, 23}, {20, 110, 200, 290, 380}},
        {"two operations on the same registers", {0, 6}, {20, -1, 110, -1, -1}},
    };
    for (const Case& c : cases) {
        auto state = freshState();
        for (int k : c.bound) bind(*state, k);
        layoutDatapath(*state);
        for (int r = 0; r < kRegisterCapacity; ++r) {
            const DatapathRegister& reg = state->registers[r];
            EXPECT_EQ(reg.shown != 0, c.tops[r] >= 0) << c.what << ", register " << r;
            // A hidden register's position is not part of the result, so it is not compared.
            if (c.tops[r] < 0) continue;
            EXPECT_EQ(reg.boxTop, c.tops[r]) << c.what << ", register " << r;
            EXPECT_EQ(reg.boxCenterX, kDatapathViewWidth / 2) << c.what << ", register " << r;
        }
    }
}

// The first layout puts RGC at 110 and TP at 200. The second shows RGB alone at 20 and must not
// touch the coordinates of registers it hides, so a stale position is no sign that a box is
// visible.
TEST(DatapathLayout, UnbindingHidesARegisterButLeavesItsLastPlace) {
    auto state = freshState();
    bind(*state, 14);  // RGA, RGC, TP
    layoutDatapath(*state);
    state->microOperations[14].link = -1;
    bind(*state, 4);  // RGB
    layoutDatapath(*state);
    EXPECT_EQ(state->registers[RegRGA].shown, 0);
    EXPECT_EQ(state->registers[RegRGC].boxTop, 110);
    EXPECT_EQ(state->registers[RegTP].boxTop, 200);
    EXPECT_EQ(state->registers[RegRGB].boxTop, 20);
}

// Nothing is bound in these cases, yet all five boxes count, so the drawing keeps its size when
// registers appear or disappear.
TEST(DatapathLayout, GeometryCountsEveryRegisterShownOrNot) {
    struct Case {
        const char* what;
        void (*change)(ProjectState&);
        int height, widestBox, columnC;
    };
    // A width of 90 gives ((185 − 90) div 2 − 15) div 2 = (47 − 15) div 2 = 16. A width of 51
    // gives (67 − 15) div 2 = 26, the same as 50.
    const Case cases[] = {
        // 20 + 4 × 90 + 45 = 425; c = ((185 − 50) div 2 − 15) div 2 = 26.
        {"start-up boxes", [](ProjectState&) {}, 425, 50, 26},
        {"a hidden register's width counts", [](ProjectState& s) { s.registers[RegCT2].boxWidth = 90; }, 425, 90, 16},
        {"an odd width rounds down twice", [](ProjectState& s) { s.registers[RegRGA].boxWidth = 51; }, 425, 51, 26},
        {"flat boxes keep the height of 24 signal rows",
         [](ProjectState& s) {
             // With zero heights the boxes need just 20 + 5 × 10 = 70, so the minimum of 395 takes
             // over.
             for (DatapathRegister& reg : s.registers) reg.boxHeight = 0;
         },
         395, 50, 26},
        {"a tall box makes the drawing taller", [](ProjectState& s) { s.registers[RegRGB].boxHeight = 200; }, 545, 50,
         26},
    };
    for (const Case& c : cases) {
        auto state = freshState();
        c.change(*state);
        const DatapathLayout layout = layoutDatapath(*state);
        EXPECT_EQ(layout.height, c.height) << c.what;
        // Two functions report the height, and they have to agree.
        EXPECT_EQ(layout.height, datapathDrawingHeight(*state)) << c.what;
        EXPECT_EQ(layout.widestBox, c.widestBox) << c.what;
        EXPECT_EQ(layout.columnC, c.columnC) << c.what;
    }
}

}  // namespace
