/*
 * Moves placed generators about the drawing and checks that moveElement obeys the grid, border and
 * spacing rules. A free target changes only the element's x and y, while links, traces and levels
 * stay. A refused one changes nothing and reports a reason, with the blocking element's index
 * where there is one. The lookup of a link's driving output, also used after a move, is tested
 * last.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/element_library.h"
#include "model/element_move.h"
#include "model/link_driver.h"
#include "model/project_model.h"

namespace {

// Columns are 110 apart: 55, 165 and so on up to 55 + 9 * 110 = 1045.
constexpr std::int16_t kColumn0 = 55;
constexpr std::int16_t kColumn1 = 165;
constexpr std::int16_t kLastColumn = 1045;  // reaches past the right edge of 1024

// Two pulse generators (50 × 35, one output): D1 at column 1, y = 100, which claims the
// rows 100..149 and keeps a new generator's top out of 51..149; D2, the one moved, at column 0.
struct MoveFixture : ::testing::Test {
    void SetUp() override {
        initProjectState(s);
        s.library[kPulseGeneratorIndex] = builtInPulseGenerator();
        s.libraryCount = 1;
        // The order fixes the indices the tests use: D1 becomes element 0 and D2 element 1, which
        // is also what blocker reports.
        ASSERT_TRUE(placeElement(s, kPulseGeneratorIndex, kColumn1, 100, 0, true, true));
        ASSERT_TRUE(placeElement(s, kPulseGeneratorIndex, kColumn0, 200, 0, true, true));
    }
    // Declared before s, which binds to *owned while the fixture is constructed.
    std::unique_ptr<ProjectState> owned = std::make_unique<ProjectState>();
    ProjectState& s = *owned;
};

}  // namespace

TEST_F(MoveFixture, TargetsFollowThePlacingRules) {
    struct Case {
        const char* what;
        int x, y;
        PlaceRefusal refusal;
        int blocker;
    };
    // A generator claims 50 rows from its top, so at y = 140 the moved one would take 140..189 and
    // meet D1's 100..149, while at 50 it ends at 99. Accepted tops run from 20 to 760 in steps of
    // 10. Off-grid points and those below the picture are refused as OutsideColumns too.
    const Case cases[] = {
        {"just below the other's claim", kColumn1, 150, PlaceRefusal::None, -1},
        {"inside the other's claim", kColumn1, 140, PlaceRefusal::Occupied, 0},
        {"on the other's top", kColumn1, 100, PlaceRefusal::Occupied, 0},
        {"own claim reaching the other", kColumn1, 60, PlaceRefusal::Occupied, 0},
        {"just above, own claim clear", kColumn1, 50, PlaceRefusal::None, -1},
        {"topmost row", kColumn0, 20, PlaceRefusal::None, -1},
        {"top row limit", kColumn0, 10, PlaceRefusal::AboveTopRow, -1},
        {"above the picture", kColumn0, -20, PlaceRefusal::AboveTopRow, -1},
        {"last column, past the right edge", kLastColumn, 200, PlaceRefusal::None, -1},
        {"beyond the last column", kLastColumn + 110, 200, PlaceRefusal::OutsideColumns, -1},
        {"left of the first column", kColumn0 - 110, 200, PlaceRefusal::OutsideColumns, -1},
        {"not a column centre", kColumn0 + 5, 200, PlaceRefusal::OutsideColumns, -1},
        {"not a row of 10", kColumn0, 205, PlaceRefusal::OutsideColumns, -1},
        {"below the picture", kColumn0, 770, PlaceRefusal::OutsideColumns, -1},
        {"lowest row", kColumn0, 760, PlaceRefusal::None, -1},
    };
    for (const Case& c : cases) {
        // Starts each case afresh, because an accepted move leaves D2 elsewhere and would shift
        // the start of the next one.
        SetUp();
        s.elementCount = 2;
        s.elements[1].x = kColumn0;
        s.elements[1].y = 200;
        const PlaceCheck check = moveElement(s, 1, static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y));
        EXPECT_EQ(check.refusal, c.refusal) << c.what;
        EXPECT_EQ(check.blocker, c.blocker) << c.what;
        const bool moved = c.refusal == PlaceRefusal::None;
        EXPECT_EQ(s.elements[1].x, moved ? c.x : kColumn0) << c.what;
        EXPECT_EQ(s.elements[1].y, moved ? c.y : 200) << c.what;
        EXPECT_EQ(s.elements[0].x, kColumn1) << c.what;
        EXPECT_EQ(s.elements[0].y, 100) << c.what;
    }
}

TEST_F(MoveFixture, TheMovedElementIsNoObstacleToItself) {
    // 10 rows down overlaps its own old claim, which does not count.
    EXPECT_TRUE(moveElement(s, 1, kColumn0, 210).free());
    EXPECT_EQ(s.elements[1].y, 210);
    // But D1 still blocks D2, and placing checks count every element.
    EXPECT_EQ(moveElement(s, 1, kColumn1, 120).blocker, 0);
    EXPECT_EQ(checkPlace(s, kColumn0, 220, 35).blocker, 1);
    // D2's claim is now 210..259, so a top of 220 meets it; the last argument names the element to
    // leave out of the check.
    EXPECT_TRUE(checkPlace(s, kColumn0, 220, 35, 1).free());
}

TEST_F(MoveFixture, LinksTracesAndLevelsStay) {
    const std::int16_t a = *createLink(s, "A");
    const std::int16_t b = *createLink(s, "B");
    ASSERT_TRUE(connectPin(s, 0, PinKind::Output, 0, a));
    ASSERT_TRUE(connectPin(s, 1, PinKind::Output, 0, b));
    ASSERT_TRUE(addTrace(s, TraceElementOutput, 1, 0));
    ASSERT_TRUE(addTrace(s, TraceLink, 0, b));
    // Non-zero levels, so that a move which reset them would show in the comparisons.
    s.elements[1].state = 1;
    s.links[b].value = 1;
    const CircuitElement before = s.elements[1];
    const auto links = s.links;
    const auto traces = s.traces;

    ASSERT_TRUE(moveElement(s, 1, kLastColumn, 400).free());
    CircuitElement expected = before;
    expected.x = kLastColumn;
    expected.y = 400;
    EXPECT_EQ(s.elements[1], expected);
    EXPECT_EQ(s.elementCount, 2);
    EXPECT_EQ(s.linkCount, 2);
    EXPECT_EQ(s.links, links);
    EXPECT_EQ(s.traceCount, 2);
    EXPECT_EQ(s.traces, traces);
    EXPECT_EQ(drivingOutput(s, b), (OutputPin{1, 0}));
}

TEST_F(MoveFixture, NoSuchElementMovesNothing) {
    const auto elements = s.elements;
    for (std::int16_t e : {std::int16_t{-1}, std::int16_t{2}, std::int16_t{300}})
        EXPECT_FALSE(moveElement(s, e, kColumn0, 400).free()) << e;
    s.elements[1].libraryIndex = 7;  // an entry the library does not hold: it has no height
    EXPECT_FALSE(moveElement(s, 1, kColumn0, 400).free());
    // Put back so that the comparison with the snapshot shows only what the moves changed.
    s.elements[1].libraryIndex = kPulseGeneratorIndex;
    EXPECT_EQ(s.elements, elements);
}

TEST_F(MoveFixture, DrivingOutputNamesTheFirstHolder) {
    const std::int16_t a = *createLink(s, "A");
    EXPECT_EQ(drivingOutput(s, a), std::nullopt);
    ASSERT_TRUE(connectPin(s, 1, PinKind::Output, 0, a));
    EXPECT_EQ(drivingOutput(s, a), (OutputPin{1, 0}));
    // A second output is refused, so the first stays the only one.
    EXPECT_FALSE(connectPin(s, 0, PinKind::Output, 0, a));
    // -1 marks an unconnected pin, so the lookup must not take such a pin as driving link -1.
    EXPECT_EQ(drivingOutput(s, -1), std::nullopt);
    // An input holding the link drives nothing.
    s.elements[0].inputLinks[0] = a;
    // Releases the output, so that only the input still holds the link.
    s.elements[1].outputLinks[0] = -1;
    EXPECT_EQ(drivingOutput(s, a), std::nullopt);
}
