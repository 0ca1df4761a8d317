// Selecting with the Properties tool, and what acts on a selection (group moves, deletion,
// a paste waiting for its place), driven by real mouse events on the Image1 widget.
#include <gtest/gtest.h>

#include <QPainter>
#include <QString>
#include <vector>

#include "editing_fixture.h"
#include "editor/schematic_mouse.h"
#include "editor/schematic_render.h"
#include "editor/tform2.h"
#include "model/schematic_fragment.h"
#include "platform/image_widget.h"
#include "tests/support/fake_window.h"
#include "tests/support/image_mouse.h"
#include "tests/support/qt_printing.h"
#include "tests/support/schematic_picture.h"

using namespace editing_test;
using Group = std::vector<std::int16_t>;

namespace {

// Centre x of a column counted from 0, each 110 wide: column(1) is 165 and column(3) is 385.
int column(int c) { return 110 * c + 55; }

// Inverters (30 × 20): D1 at column 1, y 100; D2 at column 1, y 200; D3 at column 2, y 100.
struct Selecting : Project {
    FakeWindow window;
    ImageWidget image1;
    // The mouse object below takes this dialog, the window and the widget in its constructor, and
    // members are built in declaration order, so all three must stay declared before it.
    TForm2 dialog{state, transfer};
    SchematicMouse mouse{state, transfer, window, image1, dialog};
    // Added to the library while members are initialised, so the index is ready when the
    // constructor body places the three elements.
    std::int16_t inverter = addEntry(test_circuit::inverter());
    QString hint;
    int dialogShown = 0;

    Selecting() {
        place(inverter, column(1), 100);
        place(inverter, column(1), 200);
        place(inverter, column(2), 100);
        // The runner only counts, so a click that asks for the properties is seen as a number and
        // the test goes on without a dialog to answer.
        mouse.setDialogRunner([this](TForm2&) { ++dialogShown; });
        QObject::connect(&mouse, &SchematicMouse::statusHint, [this](const QString& h) { hint = h; });
        // Draws the starting picture; the tests that copy the bitmap as their reference need it in
        // place before the first mouse event.
        redrawSchematic(state, image1.canvas(), false);
    }
    Group selected() const { return mouse.selectedElements(); }
    void clickOn(std::int16_t e, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // An element's x is its centre and its y the top of the body, so y + 10 is the middle of a
        // 20-high inverter: D1 is clicked at (165, 110).
        image_mouse::click(image1, element(e).x, element(e).y + 10, modifiers);
    }
    void dragElement(std::int16_t e, int dx, int dy) {
        // Press and release share the same offset from the element, so dx and dy are exactly how
        // far it is asked to move.
        const CircuitElement& el = element(e);
        image_mouse::drag(image1, el.x, el.y + 10, el.x + dx, el.y + 10 + dy);
    }
    // Positions in index order, so comparing two results also notices elements that were
    // reordered, added or removed.
    std::vector<std::pair<int, int>> places() const {
        std::vector<std::pair<int, int>> p;
        for (int i = 0; i < state.elementCount; ++i) p.emplace_back(state.elements[i].x, state.elements[i].y);
        return p;
    }
};

}  // namespace

TEST(Selection, ABandOnEmptySheetSelectsWhatItTouches) {
    struct Case {
        const char* what;
        QPoint from, to;
        Group selected;
    };
    // A band need only touch an element, and more than its body counts. The body of D1 spans x 150
    // to 180 and y 100 to 120. The second band covers x 115 to 145 and so meets only input pins;
    // the third ends at y 95, above the bodies. The fourth is dragged from (315, 300) back to
    // (190, 120), so its corners arrive in reverse order.
    const Case cases[] = {
        {"around D1", {column(1) - 40, 80}, {column(1) + 40, 130}, {0}},
        {"down column 1", {column(1) - 50, 60}, {column(1) - 20, 260}, {0, 1}},  // the input pins' side
        {"across both columns", {column(1), 60}, {column(2) + 5, 95}, {0, 2}},   // the "D" labels above the bodies
        {"upwards and leftwards, corners only", {column(2) + 40, 300}, {column(1) + 25, 120}, {0, 1, 2}},
        {"between the elements", {column(1) - 50, 140}, {column(2) + 50, 170}, {}},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, so no selection carries over from the band before.
        Selecting t;
        image_mouse::drag(t.image1, c.from.x(), c.from.y(), c.to.x(), c.to.y());
        EXPECT_EQ(t.selected(), c.selected) << c.what;
        EXPECT_EQ(t.dialogShown, 0) << c.what << ": a band is no click";
        EXPECT_EQ(t.places(), Selecting().places()) << c.what << ": a band moves nothing";
    }
}

TEST(Selection, ShiftOrCtrlClickAddsAndRemovesAPlainClickOnEmptySheetClears) {
    for (const Qt::KeyboardModifier modifier : {Qt::ShiftModifier, Qt::ControlModifier}) {
        Selecting t;
        t.clickOn(0, modifier);
        t.clickOn(2, modifier);
        EXPECT_EQ(t.selected(), (Group{0, 2}));
        t.clickOn(0, modifier);
        EXPECT_EQ(t.selected(), (Group{2}));
        // A band with the key adds to the selection; without it, it replaces it.
        image_mouse::drag(t.image1, column(1) - 50, 190, column(1) + 50, 230, modifier);
        // The band spans x 115 to 215 and y 190 to 230, which takes in D2 alone. The expected list
        // is in index order, not in the order of selecting: D2 joined after D3 but comes first.
        EXPECT_EQ(t.selected(), (Group{1, 2}));
        EXPECT_EQ(t.dialogShown, 0) << "a click with the key opens no properties";
        image_mouse::click(t.image1, column(3), 400);
        EXPECT_EQ(t.selected(), Group{});
        t.clickOn(1);  // a plain click on an element is its properties, as before
        EXPECT_EQ(t.dialogShown, 1);
    }
}

TEST(Selection, SelectedElementsAreFramedOverThePictureNotInIt) {
    Selecting t;
    // At its preferred size the widget can be grabbed and compared with the bitmap at the same
    // pixel coordinates.
    t.image1.resize(t.image1.sizeHint());
    const QImage picture = t.image1.image().copy();
    t.mouse.selectAll();
    EXPECT_EQ(t.selected(), (Group{0, 1, 2}));
    EXPECT_EQ(t.image1.image(), picture) << "the bitmap (Копировать УА) holds no frame";
    const QImage shown = t.image1.grab().toImage();
    // The middle of the left edge of D2's frame is the one pixel sampled, both while the frame is
    // shown and after it is cleared.
    const QRect frame = selectionFrame(t.state, 1);
    EXPECT_NE(shown.pixel(frame.left(), frame.center().y()), picture.pixel(frame.left(), frame.center().y()));
    t.mouse.cancelOrClearSelection();  // Esc
    EXPECT_EQ(t.selected(), Group{});
    EXPECT_EQ(t.image1.grab().toImage().pixel(frame.left(), frame.center().y()),
              picture.pixel(frame.left(), frame.center().y()));
}

TEST(Selection, DraggingASelectedElementMovesTheGroupAsOneStep) {
    Selecting t;
    t.clickOn(0, Qt::ShiftModifier);
    t.clickOn(2, Qt::ShiftModifier);
    t.dragElement(2, 110, 300);  // D3 to column 3, y 400: D1 follows to column 2, y 400
    // Both selected elements shift by (110, 300): D1 from (165, 100) to (275, 400), D3 from (275,
    // 100) to (385, 400). D2 is not in the group and keeps its place.
    EXPECT_EQ(t.places(), (std::vector<std::pair<int, int>>{{column(2), 400}, {column(1), 200}, {column(3), 400}}));
    EXPECT_EQ(t.window.steps, QStringList{QStringLiteral("перемещение элементов: 2")});
    EXPECT_EQ(t.selected(), (Group{0, 2})) << "the selection follows the group";
    // Compared with a picture drawn from the final state, so a leftover outline or a stale cell
    // would show as a difference.
    EXPECT_EQ(t.image1.image(), drawnSchematic(t.state)) << "no outline left behind";
    EXPECT_EQ(t.dialogShown, 0);
    // A lone selected element moves as any element does, and stays selected.
    t.clickOn(0, Qt::ShiftModifier);
    // Each of these clicks toggles one element: D1 and D3 leave the selection and D2 enters it.
    t.clickOn(2, Qt::ShiftModifier);
    t.clickOn(1, Qt::ShiftModifier);
    ASSERT_EQ(t.selected(), (Group{1}));
    t.dragElement(1, 0, 100);
    EXPECT_EQ(t.state.elements[1].y, 300);
    EXPECT_EQ(t.selected(), (Group{1}));
}

// One element of the group lands where another stands: nothing moves, and the reason names it.
TEST(Selection, AGroupMoveOneElementOfWhichIsRefusedMovesNothing) {
    struct Case {
        const char* what;
        int dx, dy;
        QString hint;
    };
    // The shift applies to the whole group of D1 and D3. Down by 100 puts D1 at y 200, where the
    // unselected D2 stands, though D3 would find a free place. Up by 90 leaves both at y 10. Right
    // by 800 takes D1 to x 965 but D3 to 1075.
    const Case cases[] = {
        {"D1 onto D2", 0, 100, QStringLiteral("Место занято элементом D2")},
        {"D3 past the top row", 0, -90,
         QStringLiteral("Здесь нельзя поставить элемент: слишком близко к верхнему краю")},
        {"D3 off the last column", 800, 0,
         QStringLiteral("Здесь элемент нельзя было бы потом выбрать: он скрыт соседями или краем схемы")},
    };
    for (const Case& c : cases) {
        Selecting t;
        t.clickOn(0, Qt::ControlModifier);
        t.clickOn(2, Qt::ControlModifier);
        const auto before = t.places();
        const QImage picture = t.image1.image().copy();
        // The drag holds D1 in each case, even where D3 is the one refused, so the check has to
        // cover the whole group and not just the element under the mouse.
        t.dragElement(0, c.dx, c.dy);
        EXPECT_EQ(t.places(), before) << c.what;
        EXPECT_EQ(t.hint, c.hint) << c.what;
        EXPECT_TRUE(t.window.steps.isEmpty()) << c.what;
        EXPECT_EQ(t.image1.image(), picture) << c.what << ": the outline went";
    }
}

TEST(Selection, TheDeleteToolOnASelectedElementDeletesTheSelectionAsOneStep) {
    Selecting t;
    t.mouse.selectAll();
    // The modified click takes D2 back out of the full selection.
    t.clickOn(1, Qt::ShiftModifier);  // D1 and D3 stay selected
    t.window.tool = EditingTool::DeleteElement;
    t.clickOn(2);
    // Stops the test here if the count is wrong, since the next line reads element 0.
    ASSERT_EQ(t.state.elementCount, 1);
    // The survivor has moved down to index 0, so it is recognised by its y of 200.
    EXPECT_EQ(t.state.elements[0].y, 200) << "D2 stays";
    EXPECT_EQ(t.window.steps, QStringList{QStringLiteral("удаление элементов: 2")});
    EXPECT_EQ(t.selected(), Group{});
    // Set again so that the second click does not depend on the tool outlasting the first
    // deletion.
    t.window.tool = EditingTool::DeleteElement;
    t.clickOn(0);  // not selected: only itself, as before
    EXPECT_EQ(t.state.elementCount, 0);
}

// A paste follows the mouse: its top left takes the cell under the mouse; over a place it may
// not take, nothing shows and a click says why; a free one takes it and selects the new elements.
TEST(Selection, APasteWaitsUnderTheMouseUntilAClickPutsItWhereItMay) {
    Selecting t;
    std::vector<std::uint8_t> bytes = encodeFragment(t.state, Group{0, 1});  // column 1, y 100 and 200
    auto fragment = decodeFragment(t.state, bytes);
    // The decoded fragment is optional and is dereferenced below, so an empty one must end the
    // test first.
    ASSERT_TRUE(fragment);
    const QImage picture = t.image1.image().copy();
    t.mouse.startPaste(std::move(*fragment));
    image_mouse::send(t.image1, QEvent::MouseMove, column(2) + 3, 107);  // D3's place: refused
    EXPECT_EQ(t.image1.image(), picture) << "no outline where it may not go";
    image_mouse::click(t.image1, column(2) + 3, 107);
    // The refused click adds nothing and leaves the paste waiting, which the next move and click
    // rely on.
    EXPECT_EQ(t.state.elementCount, 3);
    EXPECT_EQ(t.hint, QStringLiteral("Место занято элементом D3"));
    image_mouse::send(t.image1, QEvent::MouseMove, column(3) + 3, 305);
    EXPECT_NE(t.image1.image(), picture) << "the outline shows where it goes";
    image_mouse::click(t.image1, column(3) + 3, 305);
    ASSERT_EQ(t.state.elementCount, 5);
    // The mouse at (388, 305) gives (385, 300): x goes to the column's centre and y to 300. The
    // second element keeps its distance of 100 below the first, hence y 400.
    EXPECT_EQ((std::pair<int, int>{t.state.elements[3].x, t.state.elements[3].y}),
              (std::pair<int, int>{column(3), 300}));
    EXPECT_EQ((std::pair<int, int>{t.state.elements[4].x, t.state.elements[4].y}),
              (std::pair<int, int>{column(3), 400}));
    EXPECT_EQ(t.window.steps, QStringList{QStringLiteral("вставка элементов: 2")});
    // Pasted elements are appended after the three existing ones, so their indices are 3 and 4.
    EXPECT_EQ(t.selected(), (Group{3, 4}));
    EXPECT_FALSE(t.mouse.pasteWaiting());
    EXPECT_EQ(t.image1.image(), drawnSchematic(t.state));
}

TEST(Selection, ARightClickOrEscGivesUpAWaitingPaste) {
    for (const bool esc : {false, true}) {
        Selecting t;
        auto fragment = decodeFragment(t.state, encodeFragment(t.state, Group{2}));
        ASSERT_TRUE(fragment);
        const QImage picture = t.image1.image().copy();
        t.mouse.startPaste(std::move(*fragment));
        // Moving over a free place first brings up the outline, so the picture check below also
        // proves that giving up removes it.
        image_mouse::send(t.image1, QEvent::MouseMove, column(4), 300);
        if (esc)
            t.mouse.cancelOrClearSelection();
        else
            t.mouse.contextMenu();
        EXPECT_FALSE(t.mouse.pasteWaiting());
        EXPECT_EQ(t.image1.image(), picture);
        // The same free place would accept a paste still waiting, so a count that stays at 3 shows
        // it is really gone.
        image_mouse::click(t.image1, column(4), 300);
        EXPECT_EQ(t.state.elementCount, 3) << (esc ? "Esc" : "right click");
    }
}
