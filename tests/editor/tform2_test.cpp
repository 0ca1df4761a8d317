// The add-element / element-properties dialog, driven through its real widgets.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "editing_fixture.h"
#include "editor/tform2.h"
#include "platform/image_widget.h"

using namespace editing_test;

namespace {

// Preview geometry: Image1 is 180 × 220, the entry is centred at x = 90, its top at
// (220 − h) / 2; the initial-state box of output k sits just inside the body's right edge.
constexpr int kW = 180, kH = 220;

// A project whose library holds three test entries, with the dialog working on that project's
// state and transfer record. Tests preset the transfer values, activate the form, work its widgets
// or call its handlers, then read the transfer values back. The entries are declared before the
// form, so they are in the library when the form is constructed. They follow the two generators
// and so get indices 2, 3 and 4, which are also their list rows.
struct Dialog : Project {
    std::int16_t flipFlop = addEntry(entry("FF", "S,R", "Q,~Q", 40, 40, true));
    std::int16_t twins = addEntry(entry("TW", "C", "Q,~Q,Q", 40, 50, true));
    std::int16_t plain = addEntry(entry("NOT", "A", "~A,B", 30, 35, false));
    TForm2 form{state, transfer};

    QListWidget* list() { return form.findChild<QListWidget*>("ListBox1"); }
    QCheckBox* check(const char* name) { return form.findChild<QCheckBox*>(name); }
    const LibraryElement& lib(int i) { return state.library[static_cast<std::size_t>(i)]; }
    int top(int i) { return (kH - lib(i).height) / 2; }
    // Colour in the middle of output k's initial-state box.
    QRgb boxPixel(int i, int k) {
        // Outputs lie 15 pixels apart. For output 1 of the 40 by 40 flip-flop, bx is 90 + 20 − 10
        // = 100 and the body's top is 90, so the sampled pixel is (105, 90 + 15 + 9) = (105, 114).
        const int bx = kW / 2 + lib(i).width / 2 - 10;
        return form.image1().image().pixel(bx + 5, top(i) + 15 * k + 9);
    }
    bool boxShown(int i, int k) { return boxPixel(i, k) == canvas_colors::kLevel; }
    // Image1Click takes no position and acts on the last one given to Image1MouseMove, so this
    // must come before the click. The point is 2 pixels right of the body: (112, 115) for output 1
    // of the flip-flop.
    void pointAtOutput(int i, int k) { form.Image1MouseMove(kW / 2 + lib(i).width / 2 + 2, top(i) + 15 * k + 10); }
    // The values must be set before activate(), which reads them. The two show flags are left
    // alone, so a test can preset them or see them carried from one use to the next.
    void openForAdding() {
        transfer.chosenLibraryIndex = 0;
        transfer.propertiesMode = false;
        transfer.chosenInitialState = 0;
        form.activate();
    }
};

TEST(AddElementDialog, ListsTheLibraryAndStartsFromTheTransferValues) {
    Dialog d;
    d.transfer.chosenShowInputs = false;
    d.transfer.chosenShowOutputs = true;
    d.openForAdding();
    // Stops the test on a shorter list, where item(4) would be null and the checks below would
    // dereference it.
    ASSERT_EQ(d.list()->count(), 5);  // both generators, then the three entries
    EXPECT_EQ(d.list()->item(0)->text(), QStringLiteral("Генератор Импульсов"));
    EXPECT_EQ(d.list()->item(4)->text(), QStringLiteral("NOT"));
    EXPECT_EQ(d.list()->currentRow(), 0);
    EXPECT_TRUE(d.list()->isEnabled());
    EXPECT_EQ(d.form.windowTitle(), QStringLiteral("Добавить элемент"));
    EXPECT_FALSE(d.check("CheckBox1")->isChecked());
    EXPECT_TRUE(d.check("CheckBox2")->isChecked());
    // The pulse generator is drawn in blue somewhere in the preview.
    bool blue = false;
    const QImage& img = d.form.image1().image();
    // Both loops test blue, so the scan ends at the first match and a later pixel cannot overwrite
    // the result.
    for (int y = 0; y < kH && !blue; ++y)
        for (int x = 0; x < kW && !blue; ++x) blue = img.pixel(x, y) == canvas_colors::kBlue;
    EXPECT_TRUE(blue);
}

TEST(AddElementDialog, OkAndCancelSetTheTransferValues) {
    Dialog d;
    d.openForAdding();
    d.list()->setCurrentRow(d.plain);
    d.check("CheckBox1")->setChecked(false);
    QTest::mouseClick(d.form.findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
    EXPECT_EQ(d.transfer.chosenLibraryIndex, d.plain);
    EXPECT_FALSE(d.transfer.chosenShowInputs);
    EXPECT_TRUE(d.transfer.chosenShowOutputs);

    // The index is preset to 0 again while the flags stay as OK left them, so the -1 below is
    // Cancel's doing.
    d.openForAdding();
    EXPECT_FALSE(d.check("CheckBox1")->isChecked());  // the last use's choice is kept
    d.check("CheckBox2")->setChecked(false);
    QTest::mouseClick(d.form.findChild<QPushButton*>("BitBtn2"), Qt::LeftButton);
    EXPECT_EQ(d.transfer.chosenLibraryIndex, -1);
    EXPECT_TRUE(d.transfer.chosenShowOutputs);  // only OK writes the boxes back
}

TEST(AddElementDialog, OkWithNothingSelectedIsCancel) {
    Dialog d;
    d.openForAdding();
    // Row -1 leaves the list without a current row. OK must then report -1 and not the preset 0
    // still in the transfer record.
    d.list()->setCurrentRow(-1);
    d.form.BitBtn1Click();
    EXPECT_EQ(d.transfer.chosenLibraryIndex, -1);
}

TEST(AddElementDialog, CloseBoxLeavesTheValuesAsPreset) {
    Dialog d;
    d.openForAdding();
    d.form.show();
    d.list()->setCurrentRow(d.flipFlop);
    d.form.close();
    EXPECT_EQ(d.transfer.chosenLibraryIndex, 0);  // the pulse generator stays chosen
    // Selecting a row writes its default state at once, while the index waits for OK. Closing
    // therefore leaves index 0 beside the flip-flop's state.
    EXPECT_EQ(d.transfer.chosenInitialState, 0x2);
}

// Bit k of the state is the level of output k, and the default raises the outputs whose names
// start with "~". "Q,~Q" gives binary 10, which is 0x2; "~A,B" gives 01, which is 0x1.
TEST(AddElementDialog, InitialStateTakesTheTildeDefault) {
    struct Case {
        int which;
        std::uint16_t state;
        std::vector<bool> boxes;
    };
    Dialog d;
    const Case cases[] = {
        {d.flipFlop, 0x2, {false, true}},
        {d.twins, 0x2, {false, true, false}},
        {d.plain, 0x1, {false, false}},  // no memory: the default, but no boxes
    };
    for (const Case& c : cases) {
        // Reopening puts the list back on row 0, so selecting the entry is a real change of row;
        // QListWidget signals nothing when the row is already current.
        d.openForAdding();
        // None of the cases expects this value, so a match shows that the selection wrote the
        // state.
        d.transfer.chosenInitialState = 0xFFFF;
        d.list()->setCurrentRow(c.which);
        EXPECT_EQ(d.transfer.chosenInitialState, c.state) << c.which;
        for (std::size_t k = 0; k < c.boxes.size(); ++k)
            EXPECT_EQ(d.boxShown(c.which, static_cast<int>(k)), c.boxes[k]) << c.which << " output " << k;
    }
}

// Q and ~Q hold opposite levels: a click raises the output pointed at and lowers its partner, so
// the state goes from 0x2 to 0x1 and back.
TEST(AddElementDialog, ClickingQOrNotQMovesTheBox) {
    Dialog d;
    d.openForAdding();
    d.list()->setCurrentRow(d.flipFlop);
    d.pointAtOutput(d.flipFlop, 0);
    EXPECT_EQ(d.form.image1().cursor().shape(), Qt::CrossCursor);
    d.form.Image1Click();
    EXPECT_EQ(d.transfer.chosenInitialState, 0x1);
    EXPECT_TRUE(d.boxShown(d.flipFlop, 0));
    EXPECT_FALSE(d.boxShown(d.flipFlop, 1));
    d.pointAtOutput(d.flipFlop, 1);
    d.form.Image1Click();
    EXPECT_EQ(d.transfer.chosenInitialState, 0x2);
    EXPECT_FALSE(d.boxShown(d.flipFlop, 0));
    EXPECT_TRUE(d.boxShown(d.flipFlop, 1));
}

// Outputs 0 and 2 are both named Q. Clicking output 2 raises the two together and lowers ~Q, so
// the default 0x2 becomes 1 + 4 = 0x5.
TEST(AddElementDialog, OutputsOfTheSameNameKeepEqualLevels) {
    Dialog d;
    d.openForAdding();
    d.list()->setCurrentRow(d.twins);
    d.pointAtOutput(d.twins, 2);
    d.form.Image1Click();
    EXPECT_EQ(d.transfer.chosenInitialState, 0x5);
    for (int k : {0, 2}) EXPECT_TRUE(d.boxShown(d.twins, k));
    EXPECT_FALSE(d.boxShown(d.twins, 1));
}

TEST(AddElementDialog, PreviewReactsOnlyToOutputsOfAnEntryWithMemory) {
    Dialog d;
    d.openForAdding();
    d.list()->setCurrentRow(d.plain);
    // A separate copy, so that redrawing the preview cannot change the picture it is compared
    // with.
    const QImage plain = d.form.image1().image().copy();
    d.pointAtOutput(d.plain, 0);
    d.form.Image1Click();
    EXPECT_EQ(d.transfer.chosenInitialState, 0x1);
    EXPECT_EQ(d.form.image1().image(), plain);

    d.list()->setCurrentRow(d.flipFlop);
    struct Case {
        int dx, dy;
        bool hit;
    };
    // Right of the body only, from 10 pixels inside its edge out to half a column.
    for (const Case c : {Case{11, 10, true}, Case{10, 10, false}, Case{54, 10, true}, Case{55, 10, false},
                         Case{-11, 10, false}, Case{15, 19, false}, Case{15, 25, true}, Case{15, 40, false}}) {
        // dx counts from the preview's centre line, dy from the body's top. With a half width of
        // 20, hits run from 11 to 54. Vertically, 10 and 25 meet outputs 0 and 1, 19 falls between
        // them, and 40 is where a third output would be.
        d.form.Image1MouseMove(kW / 2 + c.dx, d.top(d.flipFlop) + c.dy);
        EXPECT_EQ(d.form.image1().cursor().shape(), c.hit ? Qt::CrossCursor : Qt::ArrowCursor) << c.dx << "," << c.dy;
    }
}

TEST(AddElementDialog, PropertiesModeShowsTheStoredStateAndLocksTheList) {
    Dialog d;
    d.transfer.chosenLibraryIndex = d.flipFlop;
    d.transfer.chosenInitialState = 0x3;  // as stored, even against the pairing
    d.transfer.propertiesMode = true;
    d.form.activate();
    EXPECT_EQ(d.form.windowTitle(), QStringLiteral("Свойства элемента"));
    EXPECT_FALSE(d.list()->isEnabled());
    // Activating in properties mode selects the entry's row but must not apply its "~" default,
    // which would turn 0x3 into 0x2.
    EXPECT_EQ(d.transfer.chosenInitialState, 0x3);
    EXPECT_TRUE(d.boxShown(d.flipFlop, 0));
    EXPECT_TRUE(d.boxShown(d.flipFlop, 1));
    d.form.BitBtn1Click();
    EXPECT_EQ(d.transfer.chosenLibraryIndex, d.flipFlop);

    // The same form serves both modes, so each activation has to set the title and the list's lock
    // anew.
    d.openForAdding();
    EXPECT_EQ(d.form.windowTitle(), QStringLiteral("Добавить элемент"));
    EXPECT_TRUE(d.list()->isEnabled());
}

// Real mouse clicks on the list, as they arrive from the user.
TEST(AddElementDialog, AClickOnARowChoosesItAlsoWhenAlreadySelected) {
    Dialog d;
    d.openForAdding();
    d.form.show();
    clickRow(d.list(), d.flipFlop);
    EXPECT_EQ(d.list()->currentRow(), d.flipFlop);
    EXPECT_EQ(d.transfer.chosenInitialState, 0x2);
    d.pointAtOutput(d.flipFlop, 0);
    d.form.Image1Click();
    // Without a state other than the default here, the return to 0x2 below would prove nothing.
    ASSERT_EQ(d.transfer.chosenInitialState, 0x1);
    // The current row does not change on this click, so the list sends no row change and the
    // dialog has to act on the click itself.
    clickRow(d.list(), d.flipFlop);  // the row already selected: back to its "~" default
    EXPECT_EQ(d.transfer.chosenInitialState, 0x2);
    EXPECT_FALSE(d.boxShown(d.flipFlop, 0));
    EXPECT_TRUE(d.boxShown(d.flipFlop, 1));
}

TEST(AddElementDialog, ArrowKeysMoveTheChoice) {
    Dialog d;
    d.openForAdding();
    d.form.show();
    d.list()->setCurrentRow(d.flipFlop - 1);  // the last generator, just above the entries
    struct Case {
        Qt::Key key;
        int row;
        std::uint16_t state;
    };
    // Each key starts from the row the previous one reached, so the order of the cases matters:
    // from row 1 to 2, 3 and 4, then back up to 3.
    for (const Case c : {Case{Qt::Key_Down, d.flipFlop, 0x2}, Case{Qt::Key_Down, d.twins, 0x2},
                         Case{Qt::Key_Down, d.plain, 0x1}, Case{Qt::Key_Up, d.twins, 0x2}}) {
        QTest::keyClick(d.list(), c.key);
        EXPECT_EQ(d.list()->currentRow(), c.row);
        EXPECT_EQ(d.transfer.chosenInitialState, c.state) << c.row;
    }
}

TEST(AddElementDialog, ADoubleClickOnARowIsOk) {
    Dialog d;
    d.openForAdding();
    d.form.show();
    // Differs from the preset, so the check below shows that a double click stores the boxes as OK
    // does, not just the row.
    d.check("CheckBox1")->setChecked(false);
    doubleClickRow(d.list(), d.plain);
    EXPECT_EQ(d.transfer.chosenLibraryIndex, d.plain);
    EXPECT_FALSE(d.transfer.chosenShowInputs);
    EXPECT_FALSE(d.form.isVisible());
}

TEST(AddElementDialog, LayoutMatchesTheDesign) {
    Dialog d;
    struct Case {
        const char* name;
        QRect geometry;
    };
    const Case cases[] = {
        // The list is as wide as the right column: with more entries than it shows at once, its
        // scroll bar must leave room for the longest name, the set-signal generator's.
        {"StaticText1", {8, 8, 185, 17}}, {"ListBox1", {8, 24, 185, 273}},    {"StaticText2", {200, 8, 185, 17}},
        {"Panel1", {200, 24, 185, 225}},  {"CheckBox1", {200, 256, 177, 17}}, {"CheckBox2", {200, 280, 185, 17}},
        {"BitBtn1", {8, 304, 185, 25}},   {"BitBtn2", {200, 304, 185, 25}},
    };
    for (const Case& c : cases) {
        auto* w = d.form.findChild<QWidget*>(c.name);
        // Stops at a missing widget before its pointer is used, and names it.
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->geometry(), c.geometry) << c.name;
    }
    EXPECT_EQ(d.form.size(), QSize(395, 338));
    // Equal limits keep the window from being resized, so the fixed geometry above holds.
    EXPECT_EQ(d.form.minimumSize(), d.form.maximumSize());
    // boxPixel and pointAtOutput compute their positions from this size.
    EXPECT_EQ(d.form.image1().size(), QSize(kW, kH));
}

}  // namespace
