// Mouse editing on the schematic, driven through the real Image1 widget's handlers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "editing_fixture.h"
#include "editor/schematic_hit_test.h"
#include "editor/schematic_mouse.h"
#include "editor/schematic_render.h"
#include "editor/tform2.h"
#include "platform/failure_box.h"
#include "platform/image_widget.h"
#include "tests/support/fake_window.h"
#include "tests/support/schematic_picture.h"

using namespace editing_test;

namespace {

// Drives SchematicMouse as a user would and checks both the project and the pixels. A hover sets
// the window's tool and sends a mouse move, which decides what is under the mouse: a ghost, a pin
// or a body. The click that follows takes no position and acts on what the last move found, so the
// order hover, then click matters throughout. Results are read from the shared project state, and
// the widget's picture is compared with a full drawing of that state or with an earlier copy.
// Table tests build a new project for each case, so no hover or element carries over.
constexpr int kColumn1 = 165;  // centre of column 1

// The project state and the transfer record come from the base. The mouse object is constructed
// from window, image1 and dialog, so these have to stay declared above it. The base knows nothing
// of image1: place, link and connectPin change the project only, and a test that compares pixels
// afterwards calls redraw first if the change should be visible.
struct Editing : Project {
    FakeWindow window;
    ImageWidget image1;
    TForm2 dialog{state, transfer};
    SchematicMouse mouse{state, transfer, window, image1, dialog};
    std::function<void(TForm2&)> answer;  // what the "user" does in the properties dialog
    int dialogShown = 0;

    Editing() {
        // Stands in for showing the dialog, so a test runs through without a user. The answer runs
        // after activate and may be left empty; calling an empty std::function would throw, hence
        // the check.
        mouse.setDialogRunner([this](TForm2& d) {
            ++dialogShown;
            d.activate();
            if (answer) answer(d);
        });
        redraw();
    }
    void redraw() { redrawSchematic(state, image1.canvas(), false); }
    // The picture a full redraw of the current project gives.
    QImage expected() { return drawnSchematic(state); }
    // The tool is set before the move because the same position means different things to
    // different tools: a ghost cell, a pin or a body.
    void hover(EditingTool tool, int x, int y) {
        window.tool = tool;
        mouse.mouseMove(x, y);
    }
};

// ---- Add element: the ghost -------------------------------------------------------------

TEST(SchematicGhost, FreeTestAgainstAPulseGeneratorInTheColumn) {
    // A generator (height 35) at y = 100 claims 100..149; a new one claims y..y+49.
    struct Case {
        int y;
        bool free;
    };
    // The nearest free rows on both sides are 150, claiming 150..199, and 50, claiming 50..99. Ten
    // rows closer, 140 claims 140..189 and 60 claims 60..109, and both run into 100..149.
    const Case cases[] = {{150, true}, {140, false}, {100, false}, {60, false}, {50, true}, {20, true}};
    for (const Case& c : cases) {
        Editing t;
        t.place(kPulseGeneratorIndex, kColumn1, 100);
        t.transfer.chosenLibraryIndex = kPulseGeneratorIndex;
        // The mouse is put off the cell's corner so that the expected position can only come from
        // snapping: x 185 gives the column centre 165, and y 157 gives row 150.
        t.hover(EditingTool::AddElement, kColumn1 + 20, c.y + 7);
        EXPECT_EQ(t.mouse.ghostShown(), c.free) << "y = " << c.y;
        if (c.free) {
            EXPECT_EQ(t.mouse.ghostX(), kColumn1);
            EXPECT_EQ(t.mouse.ghostY(), c.y);
        }
    }
}

TEST(SchematicGhost, OtherColumnsDoNotConflict) {
    Editing t;
    t.place(kPulseGeneratorIndex, kColumn1, 100);
    // x 223 lies in column 2, which spans 220 to 329 and has its centre at 220 + 55 = 275. The row
    // is the generator's own, so only the column keeps the two apart.
    t.hover(EditingTool::AddElement, 110 * 2 + 3, 100);
    ASSERT_TRUE(t.mouse.ghostShown());
    EXPECT_EQ(t.mouse.ghostX(), 275);
}

TEST(SchematicGhost, NoGhostAtTheTopRows) {
    struct Case {
        int y;
        bool shown;
    };
    // Rows snap down to tens, so 19 still belongs to row 10 and is refused, while 20 is the first
    // row that takes an element.
    for (const Case c : {Case{0, false}, Case{10, false}, Case{19, false}, Case{20, true}}) {
        Editing t;
        t.hover(EditingTool::AddElement, 60, c.y);
        EXPECT_EQ(t.mouse.ghostShown(), c.shown) << "y = " << c.y;
    }
}

TEST(SchematicGhost, OutlineIsDrawnAndErasedWithoutTrace) {
    Editing t;
    t.place(kPulseGeneratorIndex, kColumn1, 100);
    // A deep copy, independent of what is painted on the widget later. The generator is not in
    // this picture, as it was placed without a redraw.
    const QImage before = t.image1.image().copy();
    t.hover(EditingTool::AddElement, kColumn1, 40);
    ASSERT_TRUE(t.mouse.ghostShown());
    EXPECT_NE(t.image1.image(), before);
    t.hover(EditingTool::AddElement, kColumn1, 200);  // moves: the old outline goes
    // Both ways of removing an outline are covered, by moving on and by erasing: pixels left from
    // either would show in the comparison with the first picture.
    t.mouse.eraseGhost();
    EXPECT_FALSE(t.mouse.ghostShown());
    EXPECT_EQ(t.image1.image(), before);
}

// Over an occupied place the outline goes and a click places nothing, naming the element in
// the way, instead of putting the element at the last free place, away from the mouse.
TEST(SchematicGhost, OverAnOccupiedPlaceTheClickPlacesNothingAndSaysWhy) {
    Editing t;
    t.place(kPulseGeneratorIndex, kColumn1, 100);
    t.redraw();
    QString hint;
    QObject::connect(&t.mouse, &SchematicMouse::statusHint, [&](const QString& h) { hint = h; });
    // y 155 snaps to 150, the first free row below the generator. The outline must really be there
    // before the mouse goes over the generator, or its removal would prove nothing.
    t.hover(EditingTool::AddElement, kColumn1, 155);
    ASSERT_TRUE(t.mouse.ghostShown());
    t.hover(EditingTool::AddElement, kColumn1, 120);  // over the generator
    EXPECT_FALSE(t.mouse.ghostShown());
    EXPECT_EQ(t.image1.image(), t.expected()) << "the outline left a trace";
    t.mouse.click();
    EXPECT_EQ(t.state.elementCount, 1);
    EXPECT_EQ(hint, QStringLiteral("Место занято элементом D1"));
    t.hover(EditingTool::AddElement, kColumn1, 155);  // back to the free place: the outline returns
    EXPECT_TRUE(t.mouse.ghostShown());
    t.mouse.click();
    ASSERT_EQ(t.state.elementCount, 2);
    EXPECT_EQ(t.state.elements[1].y, 150);
}

// Where the body hit test could never find the new element, no ghost is shown and so
// nothing is placed: the last column (centre 1045) lies mostly beyond the 1024-pixel bitmap.
TEST(SchematicGhost, NoGhostWhereTheBodyCouldNotBeReachedAfterwards) {
    struct Case {
        const char* what;
        int width, height;
        int x, y;
        bool shown;
    };
    // A body is hit strictly inside its edges: x from centre - width/2 + 1, y from top + 1. Around
    // centre 1045 a width of 40 starts at 1026, beyond the last pixel 1023; 60 starts at 1016 and
    // 50 at 1021, leaving 1021 to 1023. With a height or width of 1 no pixel lies inside. Mouse
    // row 767 snaps to 760, whose rows 761 to 767 are still on the bitmap.
    const Case cases[] = {
        {"gate in a full column", 40, 35, 110 * 8 + 5, 100, true},
        {"gate in the last column", 40, 35, 1020, 100, false},
        {"wide body reaching into the bitmap", 60, 35, 1020, 100, true},
        {"50 wide: three columns of pixels left", 50, 35, 1000, 100, true},
        {"at the lowest cell", 40, 35, kColumn1, 767, true},
        {"body one pixel high", 40, 1, kColumn1, 100, false},
        {"body one pixel wide", 1, 35, kColumn1, 100, false},
    };
    for (const Case& c : cases) {
        Editing t;
        t.transfer.chosenLibraryIndex = t.addEntry(entry("G", "A", "Y", c.width, c.height));
        t.hover(EditingTool::AddElement, c.x, c.y);
        EXPECT_EQ(t.mouse.ghostShown(), c.shown) << c.what;
        // Clicked in the refused cases too: without a ghost the click must place nothing.
        t.mouse.click();
        EXPECT_EQ(t.state.elementCount, c.shown ? 1 : 0) << c.what;
        if (t.state.elementCount == 0) continue;
        // Placed: the Delete tool reaches it, at the edge of the bitmap if need be.
        const CircuitElement& e = t.state.elements[0];
        // In the last column the centre 1045 is off the bitmap, so the mouse goes to pixel 1023
        // instead. Row e.y is the edge and does not count as body, hence the + 1.
        t.hover(EditingTool::DeleteElement, std::min<int>(e.x, t.state.imageWidth - 1), e.y + 1);
        t.mouse.click();
        EXPECT_EQ(t.state.elementCount, 0) << c.what;
    }
}

TEST(SchematicHit, ADraggedBodyKeepsItsGripAndTakesTheNearestRow) {
    const ProjectState state;
    struct Case {
        int x, y, grip;
        Cell cell;
    } const cases[] = {
        {170, 124, 20, {kColumn1, 100}},  // top at 104: down to 100
        {160, 125, 20, {kColumn1, 110}},  // top at 105: up to 110
        {219, 30, 0, {kColumn1, 30}},     // the column's last pixel
        {20, 12, 20, {55, -10}},          // top at -8: the row above, not row 0
    };
    // The grip is the distance from the body's top to the pressed pixel. It is taken off the mouse
    // row and the result goes to the nearest ten, unlike the ghost, which snaps down. Negative
    // tops need care: for -8, (-8 + 5) / 10 truncates to 0 in C++, yet the expected row is -10.
    for (const Case& c : cases)
        EXPECT_EQ(dragCell(state, c.x, c.y, c.grip), c.cell) << c.x << "," << c.y << " grip " << c.grip;
}

TEST(SchematicHit, ABodyUnderEarlierOnesIsUnreachable) {
    // New: 40 × 35 at (165, 120), body pixels 146..184 × 121..154. The wide neighbours are
    // 250 wide in columns 0 and 2: column 0's covers up to 179, column 2's from 151.
    struct Neighbour {
        int x, y, height;
    };
    struct Case {
        const char* what;
        std::vector<Neighbour> before;
        bool reachable;
    };
    // With both neighbours 100 high, columns up to 179 and from 151 together cover all of 146..184
    // on each row of the new body. At height 30 the right one ends at row 129, which leaves
    // 180..184 free from row 130 on. With its top at 139 the left one begins at row 140, which
    // leaves 146..150 free above that.
    const Case cases[] = {
        {"alone", {}, true},
        {"beside one wide neighbour", {{55, 100, 100}}, true},
        {"between two wide neighbours", {{55, 100, 100}, {275, 100, 100}}, false},
        {"the right one ends at row 130", {{55, 100, 100}, {275, 100, 30}}, true},
        {"the left one starts at row 140", {{55, 139, 100}, {275, 100, 100}}, true},
    };
    for (const Case& c : cases) {
        Editing t;
        const int wide = t.addEntry(entry("W", "A", "Y", 250, 100));
        for (const Neighbour& n : c.before) {
            // Height belongs to the library entry, not to the placed element, so each neighbour
            // gets an entry of its own, made from the template with the height changed. The
            // template itself is not placed.
            t.state.library[static_cast<std::size_t>(wide)].height = static_cast<std::uint8_t>(n.height);
            const int index = t.addEntry(t.state.library[static_cast<std::size_t>(wide)]);
            t.place(index, n.x, n.y);
        }
        // The gate is neither added to the library nor placed: bodyReachable answers for an
        // element that would come after the existing ones.
        const LibraryElement gate = entry("G", "A", "Y", 40, 35);
        EXPECT_EQ(bodyReachable(t.state, Cell{kColumn1, 120}, gate), c.reachable) << c.what;
    }
}

// The elements hitBody finds nowhere on the bitmap, as "D<n> at x,y".
std::vector<std::string> unreachedElements(const ProjectState& state) {
    std::vector<bool> reached(static_cast<std::size_t>(state.elementCount), false);
    // Goes by pixels rather than by elements, because hitBody names one element per pixel and the
    // earlier one wins where bodies overlap. An element that others cover completely, or that lies
    // off the bitmap, is therefore left unmarked.
    for (int py = 0; py < state.imageHeight; ++py)
        for (int px = 0; px < state.imageWidth; ++px)
            if (const auto hit = hitBody(state, px, py)) reached[static_cast<std::size_t>(*hit)] = true;
    std::vector<std::string> unreached;
    for (int e = 0; e < state.elementCount; ++e)
        if (!reached[static_cast<std::size_t>(e)]) {
            const CircuitElement& el = state.elements[static_cast<std::size_t>(e)];
            unreached.push_back("D" + std::to_string(e + 1) + " at " + std::to_string(el.x) + "," +
                                std::to_string(el.y));
        }
    return unreached;
}

// A pixel of the element's body where hitBody finds it, to press it.
std::optional<QPoint> grip(const ProjectState& state, int element) {
    const CircuitElement& e = state.elements[static_cast<std::size_t>(element)];
    const LibraryElement& entry = state.library[static_cast<std::size_t>(e.libraryIndex)];
    // The search is clipped to the bitmap, as a body may reach past its edges. The left bound may
    // include an edge pixel that hitBody rejects; the comparison decides, and an empty result
    // equals no index. If no pixel answers, the caller gets nullopt.
    for (int py = std::max(0, e.y + 1); py < std::min<int>(state.imageHeight, e.y + entry.height); ++py)
        for (int px = std::max(0, e.x - entry.width / 2); px < std::min<int>(state.imageWidth, e.x + entry.width / 2);
             ++px)
            if (hitBody(state, px, py) == element) return QPoint(px, py);
    return std::nullopt;
}

// Elements placed with the mouse at random over the whole bitmap, of random sizes from thin
// to wider than three columns, then dragged at random: each one stays reachable by the body
// hit test, a moved one keeping its index and so coming before the later ones it may cover.
TEST(SchematicPlace, EveryPlacedElementStaysReachable) {
    Editing t;
    // The seed is fixed, but the standard leaves the results of uniform_int_distribution to the
    // library, so the sequence can differ between platforms. The checks below use lower bounds,
    // not exact counts.
    std::mt19937 random(20240611);
    std::vector<std::int16_t> entries;
    // Narrow ones that the last column hides, wide ones that cover their neighbours, any.
    const std::pair<int, int> widths[] = {{1, 50}, {150, 255}, {1, 255}};
    for (int i = 0; i < 24; ++i) {
        const auto [narrowest, widest] = widths[i % 3];
        const int width = std::uniform_int_distribution(narrowest, widest)(random);
        const int height = std::uniform_int_distribution(1, 120)(random);
        entries.push_back(t.addEntry(entry("E" + std::to_string(i), "A", "Y", width, height)));
    }
    std::uniform_int_distribution<int> x(0, t.state.imageWidth - 1), y(0, t.state.imageHeight - 1);
    std::uniform_int_distribution<std::size_t> pick(0, entries.size() - 1);
    // Many random places are refused as occupied or unreachable, so the attempts are capped as
    // well as the elements.
    for (int attempt = 0; attempt < 400 && t.state.elementCount < 80; ++attempt) {
        t.transfer.chosenLibraryIndex = entries[pick(random)];
        t.mouse.eraseGhost();
        t.hover(EditingTool::AddElement, x(random), y(random));
        t.mouse.click();
    }
    // Guards against an empty success: with hardly any elements placed, the reachability check
    // would pass without testing much.
    ASSERT_GT(t.state.elementCount, 20);
    EXPECT_EQ(unreachedElements(t.state), std::vector<std::string>{});

    t.mouse.eraseGhost();
    t.window.tool = EditingTool::Properties;
    std::uniform_int_distribution<int> element(0, t.state.elementCount - 1);
    int moves = 0;
    // The full scan looks at 1024 × 768 pixels, so it runs once per 150 drags. In between, grip
    // still fails the test as soon as a picked element cannot be reached.
    for (int round = 0; round < 8; ++round) {
        for (int attempt = 0; attempt < 150; ++attempt) {
            const int e = element(random);
            const auto from = grip(t.state, e);
            ASSERT_TRUE(from) << "D" << e + 1;
            // A copy, since after refers to the same slot once the drag is done and a reference
            // would compare the element with itself.
            const CircuitElement before = t.state.elements[static_cast<std::size_t>(e)];
            const int tx = x(random), ty = y(random);
            // One whole drag: the move lets the mouse object find the body, the press takes hold
            // of it, and the release drops it at the target. A target that is refused leaves the
            // position unchanged and is not counted as a move.
            t.mouse.mouseMove(from->x(), from->y());
            t.mouse.press(from->x(), from->y());
            t.mouse.mouseMove(tx, ty);
            t.mouse.release(tx, ty);
            const CircuitElement& after = t.state.elements[static_cast<std::size_t>(e)];
            if (after.x != before.x || after.y != before.y) ++moves;
        }
        EXPECT_EQ(unreachedElements(t.state), std::vector<std::string>{}) << "after round " << round;
    }
    EXPECT_GT(moves, 20);
}

// ---- Add element: placing ---------------------------------------------------------------

TEST(SchematicPlace, PlacesTheChosenEntryWithTheNextNumber) {
    Editing t;
    const auto gate = t.addEntry(entry("AND", "A,B", "C", 30, 35));
    t.place(kPulseGeneratorIndex, kColumn1, 100);
    t.redraw();
    t.transfer.chosenLibraryIndex = gate;
    // These three values have to be in the transfer record before the click, which copies them
    // into the new element. Each is checked separately below, with inputs and outputs set
    // differently so that a mix-up would show.
    t.transfer.chosenInitialState = 0x5;
    t.transfer.chosenShowInputs = false;
    t.transfer.chosenShowOutputs = true;
    // x 300 belongs to column 2 with centre 275, and y 63 snaps down to 60.
    t.hover(EditingTool::AddElement, 300, 63);
    t.mouse.click();

    ASSERT_EQ(t.state.elementCount, 2);
    const CircuitElement& e = t.state.elements[1];
    EXPECT_EQ(e.libraryIndex, gate);
    EXPECT_EQ(e.x, 275);
    EXPECT_EQ(e.y, 60);
    EXPECT_EQ(e.initialState, 0x5);
    EXPECT_EQ(e.showInputs, 0);
    EXPECT_EQ(e.showOutputs, 1);
    EXPECT_EQ(e.inputLinks[0], -1);
    EXPECT_FALSE(t.mouse.ghostShown());
    // No outline left behind, and the label is "D2", as a full redraw draws it.
    EXPECT_EQ(t.image1.image(), t.expected());
}

TEST(SchematicPlace, ASecondClickWithoutMovingPlacesNothing) {
    Editing t;
    t.hover(EditingTool::AddElement, kColumn1, 100);
    t.mouse.click();
    t.mouse.click();
    EXPECT_EQ(t.state.elementCount, 1);
    // (195, 105) snaps to the same column 1 and row 100, now taken by the element just placed, so
    // the move brings no ghost back.
    t.hover(EditingTool::AddElement, kColumn1 + 30, 105);  // same cell
    EXPECT_FALSE(t.mouse.ghostShown());
    t.mouse.click();
    EXPECT_EQ(t.state.elementCount, 1);
    EXPECT_EQ(t.image1.image(), t.expected());
}

TEST(SchematicPlace, AFullElementTableRefusesWithAMessage) {
    Editing t;
    // The grid has 9 × 14 = 126 places, so the 256 elements lie on top of each other from i = 126
    // on. Columns 0 to 8 are filled and column 9 stays empty, which lets the hover at x 1000 show
    // a ghost: the refusal then comes from the full table, not from an occupied place.
    for (int i = 0; i < kElementCapacity; ++i)
        t.place(kPulseGeneratorIndex, 55 + 110 * (i % 9), 20 + 50 * (i / 9 % 14));
    QStringList messages;
    setErrorBoxHandler([&](const QString& m) { messages << m; });
    t.hover(EditingTool::AddElement, 1000, 700);
    ASSERT_TRUE(t.mouse.ghostShown());
    t.mouse.click();
    setErrorBoxHandler({});
    EXPECT_EQ(t.state.elementCount, kElementCapacity);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("256")));
}

TEST(SchematicPlace, RightClickRemovesTheGhostAndReturnsToProperties) {
    Editing t;
    const QImage before = t.image1.image().copy();
    t.hover(EditingTool::AddElement, kColumn1, 100);
    ASSERT_TRUE(t.mouse.ghostShown());
    t.mouse.contextMenu();
    EXPECT_FALSE(t.mouse.ghostShown());
    EXPECT_EQ(t.image1.image(), before);
    EXPECT_EQ(t.window.tool, EditingTool::Properties);
    // The tool alone could have been set directly; the count shows that the window was told, and
    // just once.
    EXPECT_EQ(t.window.propertiesPressed, 1);
}

TEST(SchematicPlace, TheImageWidgetsOwnEventsDriveTheEditing) {
    Editing t;
    t.image1.show();
    t.window.tool = EditingTool::AddElement;
    QTest::mouseMove(&t.image1, QPoint(kColumn1, 104));
    ASSERT_TRUE(t.mouse.ghostShown());
    EXPECT_EQ(t.mouse.ghostY(), 100);
    QTest::mouseClick(&t.image1, Qt::LeftButton, {}, QPoint(kColumn1, 104));
    ASSERT_EQ(t.state.elementCount, 1);
    QTest::mouseMove(&t.image1, QPoint(kColumn1, 304));
    ASSERT_TRUE(t.mouse.ghostShown());
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(kColumn1, 304),
                           t.image1.mapToGlobal(QPoint(kColumn1, 304)));
    // sendEvent delivers the event before it returns, so the result can be checked at once. The
    // ghost it removes stands in row 300, clear of the element in row 100.
    QApplication::sendEvent(&t.image1, &menu);
    EXPECT_FALSE(t.mouse.ghostShown());
    EXPECT_EQ(t.window.tool, EditingTool::Properties);
    EXPECT_EQ(t.image1.image(), t.expected());
}

// ---- Hit tests --------------------------------------------------------------------------

TEST(SchematicHit, PinBandsAndPinsBelowTheBody) {
    // Width 30, height 35 at (165, 100): pins on rows 110, 125, 140; the third lies below
    // the body and cannot be hit. The strip runs from 5 to 54 pixels off the centre.
    struct Case {
        int dx, dy;
        bool hit;
        bool output;
        int pin;
    };
    // At dx -20 the first pin answers from row 101 to 113, from just inside the top edge to 3
    // below its own row 110. The second answers from 122 to 128, 3 either side of 125. Rows 134
    // and 135 miss although the third pin sits at 140. On a miss the last two values are not read.
    const Case cases[] = {
        {-20, 0, false, false, 0},  {-20, 1, true, false, 0},   {-20, 13, true, false, 0}, {-20, 14, false, false, 0},
        {-20, 21, false, false, 0}, {-20, 22, true, false, 1},  {-20, 28, true, false, 1}, {-20, 29, false, false, 0},
        {-20, 34, false, false, 0}, {-20, 35, false, false, 0}, {-5, 10, false, false, 0}, {-6, 10, true, false, 0},
        {-54, 10, true, false, 0},  {-55, 10, false, false, 0}, {20, 10, true, true, 0},   {20, 25, true, true, 1},
        {54, 25, true, true, 1},    {5, 25, false, false, 0},
    };
    for (const Case& c : cases) {
        Editing t;
        t.place(t.addEntry(entry("G", "A,B,C", "Q,R", 30, 35)), kColumn1, 100);
        t.hover(EditingTool::AddLink, kColumn1 + c.dx, 100 + c.dy);
        const std::string where = "dx " + std::to_string(c.dx) + " dy " + std::to_string(c.dy);
        ASSERT_EQ(t.mouse.pinHovered(), c.hit) << where;
        EXPECT_EQ(t.image1.cursor().shape(), c.hit ? Qt::CrossCursor : Qt::ArrowCursor) << where;
        if (!c.hit) continue;
        EXPECT_EQ(t.mouse.hoveredElement(), 0) << where;
        EXPECT_EQ(t.mouse.hoveredPinIsOutput(), c.output) << where;
        EXPECT_EQ(t.mouse.hoveredPin(), c.pin) << where;
    }
}

TEST(SchematicHit, BodyUnderTheMouseGetsThePointingHand) {
    struct Case {
        int dx, dy;
        bool hit;
    };
    // The generator is 50 wide and 35 high, so dx runs from -24 to 24 and dy from 1 to 34; the
    // edges themselves miss.
    for (const Case c : {Case{0, 1, true}, Case{24, 34, true}, Case{-24, 20, true}, Case{25, 20, false},
                         Case{0, 0, false}, Case{0, 35, false}}) {
        Editing t;
        t.place(kPulseGeneratorIndex, kColumn1, 100);
        t.hover(EditingTool::DeleteElement, kColumn1 + c.dx, 100 + c.dy);
        EXPECT_EQ(t.mouse.elementHovered(), c.hit) << c.dx << "," << c.dy;
        EXPECT_EQ(t.image1.cursor().shape(), c.hit ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

// ---- Links ------------------------------------------------------------------------------

TEST(SchematicLinks, AnOutputTakesOnlyALinkNoOtherOutputDrives) {
    Editing t;
    const auto gate = t.addEntry(entry("G", "A", "Q", 30, 35));
    t.place(kPulseGeneratorIndex, kColumn1, 100);
    t.place(gate, kColumn1 + 110, 100);
    // The project's first link, so its index is 0, the value expected in the slots below; -1 marks
    // a slot without a link.
    t.transfer.chosenLink = t.link("S");

    // Outputs lie right of the centre and inputs left of it, so +20 and -20 choose the kind of
    // pin. Row 110 is the first pin of an element at y = 100.
    t.hover(EditingTool::AddLink, kColumn1 + 20, 110);  // generator output
    t.mouse.click();
    EXPECT_EQ(t.state.elements[0].outputLinks[0], 0);
    t.mouse.click();  // again: already its own link, nothing changes
    EXPECT_EQ(t.state.elements[0].outputLinks[0], 0);

    t.hover(EditingTool::AddLink, kColumn1 + 110 + 20, 110);  // gate output: refused
    t.mouse.click();
    EXPECT_EQ(t.state.elements[1].outputLinks[0], -1);

    t.hover(EditingTool::AddLink, kColumn1 + 110 - 20, 110);  // gate input: taken
    t.mouse.click();
    EXPECT_EQ(t.state.elements[1].inputLinks[0], 0);
    EXPECT_EQ(t.image1.image(), t.expected());  // both stubs drawn, cells redrawn
}

TEST(SchematicLinks, DisconnectingRedrawsAndPurgesTheOrphan) {
    Editing t;
    const auto gate = t.addEntry(entry("G", "A", "Q", 30, 35));
    t.place(kPulseGeneratorIndex, kColumn1, 100);
    t.place(gate, kColumn1 + 110, 100);
    const auto a = t.link("A");
    const auto b = t.link("B");
    connectPin(t.state, 0, PinKind::Output, 0, a);
    connectPin(t.state, 1, PinKind::Input, 0, b);
    t.redraw();

    t.hover(EditingTool::DeleteLink, kColumn1 + 20, 112);
    t.mouse.click();
    EXPECT_EQ(t.state.elements[0].outputLinks[0], -1);
    ASSERT_EQ(t.state.linkCount, 1);
    EXPECT_EQ(t.state.links[0].name.str(), "B");
    // Removing A moves B from index 1 to 0, so the gate's input, which held 1, has to be
    // renumbered; left alone it would point past the end of the links.
    EXPECT_EQ(t.state.elements[1].inputLinks[0], 0);
    EXPECT_EQ(t.image1.image(), t.expected());
    t.mouse.click();  // the slot is empty already
    EXPECT_EQ(t.state.linkCount, 1);
}

// ---- Delete and properties --------------------------------------------------------------

TEST(SchematicDelete, RemovesTheElementAndRenumbersTheLabels) {
    Editing t;
    for (int y : {50, 150, 250}) t.place(kPulseGeneratorIndex, kColumn1, y);
    t.transfer.chosenLink = t.link("A");
    connectPin(t.state, 0, PinKind::Output, 0, 0);
    t.redraw();
    t.hover(EditingTool::DeleteElement, kColumn1, 60);
    ASSERT_TRUE(t.mouse.elementHovered());
    t.mouse.click();
    ASSERT_EQ(t.state.elementCount, 2);
    // Later elements move down one index: the one at y = 150 was number 1 and is now number 0.
    EXPECT_EQ(t.state.elements[0].y, 150);
    EXPECT_EQ(t.state.linkCount, 0);  // its only user is gone
    EXPECT_FALSE(t.mouse.elementHovered());
    EXPECT_EQ(t.image1.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(t.image1.image(), t.expected());  // D1, D2 where D2, D3 were
    // The second click must not reuse the old index 0, which now belongs to the next element. The
    // deletion has cleared the hover, so nothing happens until the mouse moves again.
    t.mouse.click();
    EXPECT_EQ(t.state.elementCount, 2);
}

TEST(SchematicProperties, StoresTheThreeValuesConfirmedWithOk) {
    Editing t;
    const auto ff = t.addEntry(entry("FF", "S,R", "Q,~Q", 40, 40, true));
    t.place(ff, kColumn1, 100);
    t.state.elements[0].initialState = 0x2;
    t.state.elements[0].showInputs = 1;
    t.state.elements[0].showOutputs = 0;
    // The checks run inside the dialog because the mouse object has to fill the transfer record
    // from the element before the dialog opens.
    t.answer = [&](TForm2& d) {
        EXPECT_TRUE(t.transfer.propertiesMode);
        EXPECT_EQ(t.transfer.chosenLibraryIndex, ff);
        EXPECT_EQ(t.transfer.chosenInitialState, 0x2);
        d.findChild<QCheckBox*>("CheckBox1")->setChecked(false);
        d.findChild<QCheckBox*>("CheckBox2")->setChecked(true);
        // Click Q's initial-state box: the pairing flips ~Q too.
        d.Image1MouseMove(90 + 15, (220 - 40) / 2 + 10);
        // Like the schematic's own click, this acts on the position of the move before it. Initial
        // state 0x2 has only the bit of ~Q set; setting Q clears that one, which gives the 0x1
        // expected below.
        d.Image1Click();
        d.BitBtn1Click();
    };
    const QImage before = t.image1.image().copy();
    t.hover(EditingTool::Properties, kColumn1, 120);
    t.mouse.click();
    ASSERT_EQ(t.dialogShown, 1);
    const CircuitElement& e = t.state.elements[0];
    EXPECT_EQ(e.initialState, 0x1);
    EXPECT_EQ(e.showInputs, 0);
    EXPECT_EQ(e.showOutputs, 1);
    // The element was placed without a redraw and is missing from the picture, so a full redraw
    // after the dialog would show up here.
    EXPECT_EQ(t.image1.image(), before);  // nothing to redraw in setup mode

    // This time the dialog is left through the other button: the change to the check box must not
    // reach the element, so showOutputs stays 1.
    t.answer = [](TForm2& d) {
        d.findChild<QCheckBox*>("CheckBox2")->setChecked(false);
        d.BitBtn2Click();
    };
    t.mouse.click();  // the hover survives a click: the dialog opens again
    EXPECT_EQ(t.dialogShown, 2);
    EXPECT_EQ(t.state.elements[0].showOutputs, 1);
}

// ---- Run mode ---------------------------------------------------------------------------

TEST(SchematicRunMode, TheMouseEditsNothing) {
    const EditingTool tools[] = {EditingTool::Properties, EditingTool::AddElement, EditingTool::DeleteElement,
                                 EditingTool::AddLink, EditingTool::DeleteLink};
    for (EditingTool tool : tools) {
        Editing t;
        t.place(kPulseGeneratorIndex, kColumn1, 100);
        t.transfer.chosenLink = t.link("A");
        connectPin(t.state, 0, PinKind::Output, 0, 0);
        const CircuitElement savedElement = t.state.elements[0];
        // Hover in setup mode (a ghost in a free cell, else the generator's output pin and
        // body), then switch: neither the click nor later moves act.
        t.hover(tool, kColumn1 + 20, tool == EditingTool::AddElement ? 300 : 110);
        // Something must be under the mouse before the switch, or the click below would have
        // nothing to act on and the test would pass for the wrong reason. The point 20 right of
        // the centre in row 110 lies both in the body and in the output's strip, so it serves four
        // of the tools.
        ASSERT_TRUE(t.mouse.ghostShown() || t.mouse.elementHovered() || t.mouse.pinHovered());
        t.window.run = true;
        // Cursor and picture are compared with their state at the switch, not with a neutral one:
        // a ghost or a hand cursor from setup mode stays as it is.
        const Qt::CursorShape cursor = t.image1.cursor().shape();
        const QImage picture = t.image1.image().copy();
        t.mouse.click();
        // First a move to an empty spot, then one onto the body. In setup mode these could change
        // the ghost or the cursor; here neither may react.
        t.mouse.mouseMove(kColumn1 + 200, 400);
        t.mouse.click();
        t.mouse.mouseMove(kColumn1, 120);
        EXPECT_EQ(t.image1.cursor().shape(), cursor);
        EXPECT_EQ(t.image1.image(), picture);
        EXPECT_EQ(t.dialogShown, 0);
        EXPECT_EQ(t.state.elementCount, 1);
        EXPECT_EQ(t.state.elements[0], savedElement);
        EXPECT_EQ(t.state.linkCount, 1);
    }
}

}  // namespace
