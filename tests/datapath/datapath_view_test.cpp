#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <memory>

#include "datapath/datapath_view.h"
#include "model/cp1251.h"
#include "model/project_model.h"
#include "tests/support/fake_window.h"

namespace {

constexpr QRgb kWhite = canvas_colors::kWhite;
constexpr QRgb kBlue = canvas_colors::kBlue;
constexpr QRgb kLightBlue = canvas_colors::kLightBlue;

// Default geometry: V 185, M 50, c 26, boxes 67…117 wide, bit column 107…117.
struct DatapathViewTest : ::testing::Test {
    std::unique_ptr<ProjectState> state = std::make_unique<ProjectState>();
    DialogTransfer transfer;
    FakeWindow window;
    ImageWidget image{nullptr, 186, 430};
    QWidget pane;
    DatapathView view{*state, transfer, window, image, pane};

    DatapathViewTest() {
        initProjectState(*state);
        pane.resize(190, 440);
    }
    QRgb px(int x, int y) const { return image.image().pixel(x, y) | 0xFF000000u; }
    std::int16_t link(const char* name) { return *createLink(*state, name); }
    void bind(int microOperation) { state->microOperations[microOperation].link = link("a"); }
    // Any pixel that is neither white nor the given background inside the rectangle.
    bool inked(int l, int t, int r, int b) const {
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x)
                if (px(x, y) != kWhite) return true;
        return false;
    }
};

TEST_F(DatapathViewTest, NothingBoundDrawsArrowsFrameAndOutlineButNoRegister) {
    view.draw();
    EXPECT_EQ(view.drawingHeight(), 425);
    EXPECT_EQ(view.columnC(), 26);
    for (int r = 0; r < kRegisterCapacity; ++r) EXPECT_EQ(state->registers[r].shown, 0) << r;
    // Outline: left, top and right edges down to H; no bottom edge.
    EXPECT_EQ(px(0, 424), canvas_colors::kBlack);
    EXPECT_EQ(px(92, 0), canvas_colors::kBlack);
    EXPECT_EQ(px(184, 424), canvas_colors::kBlack);
    EXPECT_EQ(px(92, 424), kWhite);
    // Silver frame 57…128 × 5…420.
    EXPECT_EQ(px(57, 300), canvas_colors::kSilver);
    EXPECT_EQ(px(127, 300), canvas_colors::kSilver);
    EXPECT_EQ(px(92, 5), canvas_colors::kSilver);
    EXPECT_EQ(px(92, 419), canvas_colors::kSilver);
    EXPECT_EQ(px(128, 300), kWhite);
    // Arrows of y1 and y24: shaft c…2c, head to 2c + 4; no link line left of c.
    for (int k : {0, 23}) {
        const int y = 15 * k + 25;
        EXPECT_EQ(px(26, y), kBlue) << k;
        EXPECT_EQ(px(51, y), kBlue) << k;
        EXPECT_EQ(px(52, y - 4), kBlue) << k;
        EXPECT_EQ(px(56, y), kBlue) << k;
        EXPECT_EQ(px(10, y), kWhite) << k;
        EXPECT_TRUE(inked(20, 15 * k + 12, 49, 15 * k + 24)) << "label y" << k + 1;
    }
    // No register box, no condition.
    EXPECT_FALSE(inked(60, 10, 125, 410));
    EXPECT_FALSE(inked(130, 10, 183, 400));
}

TEST_F(DatapathViewTest, Y15AloneDrawsRgaRgcAndTpStacked) {
    bind(14);  // y15 RGC:=RGA+1
    view.draw();
    const std::uint8_t expected[] = {1, 0, 1, 0, 1};
    for (int r = 0; r < kRegisterCapacity; ++r) EXPECT_EQ(state->registers[r].shown, expected[r]) << r;
    EXPECT_EQ(state->registers[RegRGA].boxTop, 20);
    EXPECT_EQ(state->registers[RegRGC].boxTop, 110);
    EXPECT_EQ(state->registers[RegTP].boxTop, 200);
    EXPECT_EQ(state->registers[RegRGC].boxCenterX, 92);
    for (int top : {20, 110, 200}) {
        EXPECT_EQ(px(67, top), kBlue) << top;  // frame corner
        EXPECT_EQ(px(117, top + 1), kBlue) << top;
        EXPECT_EQ(px(77, top + 20), kBlue) << top;   // name column separator
        EXPECT_EQ(px(107, top + 20), kBlue) << top;  // bit column separator
    }
    EXPECT_EQ(px(92, 234), kBlue);  // TP's bottom edge: box height 35
    EXPECT_FALSE(inked(60, 236, 125, 410));
    // The link name and its line on the left of y15.
    EXPECT_EQ(px(2, 235), kBlue);
    EXPECT_EQ(px(25, 235), kBlue);
    EXPECT_TRUE(inked(3, 222, 20, 235));
}

TEST_F(DatapathViewTest, BitsShowConstantsInSetupAndValuesInRunModeTpOneBit) {
    bind(14);
    state->registers[RegRGA].constant = 0x4;
    state->registers[RegRGA].value = 0x1;
    state->registers[RegTP].value = 0x1;
    // Column x = 108 lies in the lit cell but left of the digit's text box.
    auto lit = [&](int top, int bit) { return px(108, top + 15 * bit + 15) == kLightBlue; };
    view.draw();
    EXPECT_TRUE(lit(20, 2));
    EXPECT_FALSE(lit(20, 0));
    EXPECT_FALSE(lit(200, 0));
    window.run = true;
    view.draw();
    EXPECT_FALSE(lit(20, 2));
    EXPECT_TRUE(lit(20, 0));
    EXPECT_TRUE(lit(200, 0));
    // TP has one bit: no digit and no cell below row 0.
    EXPECT_FALSE(inked(108, 225, 117, 234));
    // A lit digit stays readable: its strokes are darkened, not hidden.
    bool darkStroke = false;
    for (int y = 30; y < 43; ++y)
        for (int x = 109; x < 116; ++x) darkStroke |= px(x, y) == 0xFF3F3F00;
    EXPECT_TRUE(darkStroke);
}

// After a pulse the changed bit cells are patched; the picture equals a full drawing. Without a
// drawing of the run, or with the boxes moved, the view asks for a full drawing.
TEST_F(DatapathViewTest, ChangedBitsPatchedAsAFullDrawingShowsThem) {
    bind(14);
    bind(18);  // RGA, RGB, RGC and TP shown
    state->logicConditions[0] = {1, 0, link("xyz"), RegRGC, 1, 1, 0};
    EXPECT_FALSE(view.redrawChangedBits());  // nothing drawn yet
    window.run = true;
    view.draw();
    const std::uint8_t values[][kRegisterCapacity] = {
        {1, 2, 3, 4, 1}, {1, 2, 3, 4, 1}, {0xF, 0, 0xA, 5, 0}, {0, 0xF, 0, 0, 1}};
    for (const auto& v : values) {
        for (int r = 0; r < kRegisterCapacity; ++r) state->registers[r].value = v[r];
        ASSERT_TRUE(view.redrawChangedBits());
        const QImage patched = image.image();
        view.draw();
        ASSERT_EQ(patched, image.image()) << int{v[0]};
    }
    state->microOperations[18].link = -1;  // RGB no longer shown: the boxes move
    EXPECT_FALSE(view.redrawChangedBits());
    view.draw();
    window.run = false;
    EXPECT_FALSE(view.redrawChangedBits());  // setup mode shows the constants
}

TEST_F(DatapathViewTest, ConditionSideShowsEnabledLabelsAndEveryBoundLink) {
    state->logicConditions[0].enabled = 1;
    state->logicConditions[1].link = link("q");  // bound but disabled
    view.draw();
    EXPECT_EQ(px(154, 25), kBlue);  // x1 line from d = 154 towards 128
    EXPECT_EQ(px(129, 25), kBlue);
    EXPECT_EQ(px(128, 25), kWhite);
    EXPECT_TRUE(inked(131, 12, 150, 24));   // "x1"
    EXPECT_EQ(px(154, 40), kWhite);         // x2 disabled: no x line
    EXPECT_FALSE(inked(131, 27, 150, 39));  // nor label
    EXPECT_EQ(px(182, 40), kBlue);          // but its link line and name
    EXPECT_EQ(px(155, 40), kBlue);
    EXPECT_TRUE(inked(165, 27, 182, 40));
}

TEST_F(DatapathViewTest, ImageGrowsToTheDrawingButClearsOnlyThePane) {
    ImageWidget small(nullptr, 100, 100);
    small.image().fill(Qt::black);
    QWidget smallPane;
    smallPane.resize(50, 60);
    DatapathView v(*state, transfer, window, small, smallPane);
    v.draw();
    EXPECT_EQ(small.imageWidth(), 185);
    EXPECT_EQ(small.imageHeight(), 425);
    EXPECT_EQ(small.image().pixel(48, 58) | 0xFF000000u, kWhite);  // cleared up to 49 × 59 exclusive
    EXPECT_EQ(small.image().pixel(49, 30) | 0xFF000000u, canvas_colors::kBlack);
    EXPECT_EQ(small.image().pixel(30, 59) | 0xFF000000u, canvas_colors::kBlack);
    EXPECT_EQ(small.image().pixel(150, 200) | 0xFF000000u, kWhite);  // grown area starts white
}

struct Band {
    int y;
    bool hot;
    int row;
};

TEST_F(DatapathViewTest, RowBandsOnTheControlSide) {
    window.tool = EditingTool::AddLink;
    view.draw();
    const Band bands[] = {{37, true, 1},  {38, true, 1},   {40, true, 1},  {43, true, 1}, {36, false, 0},
                          {44, false, 0}, {32, false, 0},  {15, true, 0},  {11, true, 0}, {24, true, 0},
                          {10, false, 0}, {370, true, 23}, {385, false, 0}};
    for (const Band& b : bands) {
        view.mouseMove(20, b.y);
        EXPECT_EQ(view.rowHot(), b.hot) << "Y " << b.y;
        if (b.hot) {
            EXPECT_EQ(view.hoverRow(), b.row) << "Y " << b.y;
        }
        EXPECT_EQ(image.cursor().shape(), b.hot ? Qt::CrossCursor : Qt::ArrowCursor) << "Y " << b.y;
    }
    // Side limits: control side X < 57, condition side X > 127.
    view.mouseMove(56, 25);
    EXPECT_TRUE(view.rowHot());
    view.mouseMove(57, 25);
    EXPECT_FALSE(view.rowHot());
}

TEST_F(DatapathViewTest, NoHoverWhileTheDiagramsAreShownOrForOtherTools) {
    view.draw();
    window.tool = EditingTool::AddElement;
    view.mouseMove(20, 25);
    EXPECT_FALSE(view.rowHot());
    window.tool = EditingTool::AddLink;
    window.datapathShown = false;
    view.mouseMove(20, 25);
    EXPECT_FALSE(view.rowHot());
}

TEST_F(DatapathViewTest, AddLinkBindsAndDeleteLinkUnbindsAndPurges) {
    window.tool = EditingTool::AddLink;
    transfer.chosenLink = link("s1");
    view.draw();
    view.mouseMove(20, 40);  // y2 RGA:=L1(RGA)
    view.click();
    EXPECT_EQ(state->microOperations[1].link, 0);
    EXPECT_EQ(state->registers[RegRGA].shown, 1);
    EXPECT_EQ(px(2, 40), kBlue);

    window.tool = EditingTool::DeleteLink;
    view.mouseMove(20, 40);
    view.click();
    EXPECT_EQ(state->microOperations[1].link, -1);
    EXPECT_EQ(state->linkCount, 0);  // nothing else used it
    EXPECT_EQ(state->registers[RegRGA].shown, 0);
    EXPECT_EQ(px(2, 40), kWhite);
}

TEST_F(DatapathViewTest, ConditionRowBindsOnlyWhenEnabled) {
    window.tool = EditingTool::AddLink;
    transfer.chosenLink = link("c");
    view.draw();
    view.mouseMove(150, 25);
    EXPECT_FALSE(view.rowHot());
    view.click();
    EXPECT_EQ(state->logicConditions[0].link, -1);

    state->logicConditions[0].enabled = 1;
    view.mouseMove(150, 25);
    EXPECT_TRUE(view.rowHot());
    view.click();
    EXPECT_EQ(state->logicConditions[0].link, 0);
}

TEST_F(DatapathViewTest, PropertiesToolTogglesAConstantBitAndPatchesItsCell) {
    bind(3);  // y4 RGA:=const A shows RGA alone
    view.draw();
    const QImage before = image.image().copy();
    window.tool = EditingTool::Properties;
    view.mouseMove(112, 65);  // bit column of RGA, (65 − 20 − 10) div 15 = bit 2
    ASSERT_TRUE(view.bitHot());
    EXPECT_EQ(view.hoverRow(), 2);
    EXPECT_EQ(image.cursor().shape(), Qt::CrossCursor);
    view.click();
    EXPECT_EQ(state->registers[RegRGA].constant, 4);
    EXPECT_EQ(px(108, 65), kLightBlue);
    view.click();
    EXPECT_EQ(state->registers[RegRGA].constant, 0);
    EXPECT_EQ(image.image(), before);
}

TEST_F(DatapathViewTest, BitHitBandsFollowTheTruncatingDivision) {
    bind(3);
    view.draw();
    struct Case {
        int x, y;
        bool hot;
        int bit;
    };
    // Bit b answers for Y − top − 10 in 15b…15b + 14; bit 0 also for the nine rows above.
    const Case cases[] = {{112, 21, true, 0},  {112, 44, true, 0},  {112, 45, true, 1},  {112, 89, true, 3},
                          {112, 90, false, 0}, {112, 99, false, 0}, {112, 20, false, 0}, {107, 50, false, 0},
                          {108, 50, true, 1},  {116, 50, true, 1},  {117, 50, false, 0}};
    for (const Case& c : cases) {
        view.mouseMove(c.x, c.y);
        EXPECT_EQ(view.bitHot(), c.hot) << c.x << "," << c.y;
        if (c.hot) {
            EXPECT_EQ(view.hoverRow(), c.bit) << c.x << "," << c.y;
        }
    }
}

TEST_F(DatapathViewTest, ClicksChangeNothingInRunModeOrOnRowsWithProperties) {
    bind(3);
    view.draw();
    window.tool = EditingTool::Properties;
    view.mouseMove(20, 25);  // a y row: cross cursor, but no action
    EXPECT_EQ(image.cursor().shape(), Qt::CrossCursor);
    view.click();
    EXPECT_EQ(state->microOperations[0].link, -1);

    window.run = true;
    view.mouseMove(112, 65);
    EXPECT_TRUE(view.bitHot());
    view.click();
    EXPECT_EQ(state->registers[RegRGA].constant, 0);
}

}  // namespace
