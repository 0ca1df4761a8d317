// What the schematic tells and allows beyond the five tools' edits: dragging an element to
// another place, the tooltips, the status-bar reasons of clicks that do nothing, and the
// mouse at every zoom. Driven through the real Image1 widget's events where the position
// matters.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>

#include "editing_fixture.h"
#include "editor/schematic_mouse.h"
#include "editor/schematic_render.h"
#include "editor/schematic_tooltips.h"
#include "editor/tform2.h"
#include "platform/image_widget.h"
#include "tests/support/fake_window.h"
#include "tests/support/image_mouse.h"
#include "tests/support/qt_printing.h"
#include "tests/support/schematic_picture.h"

using namespace editing_test;

namespace {

constexpr int kColumn1 = 165;
constexpr int kColumn3 = 385;
constexpr double kZooms[] = {1.0, 1.5, 2.0, 3.0};
// The AND gate's body, 30 wide, would lie beyond the bitmap in the last column (centre 1045).
const QString kUnreachable =
    QStringLiteral("Здесь элемент нельзя было бы потом выбрать: он скрыт соседями или краем схемы");

// A gate "AND" (30 × 35, inputs A, B, output C) as D1 at column 1, y = 100: input pins at
// x 130, output at x 200, rows 110 and 125; its body around (165, 115).
struct Feedback : Project {
    FakeWindow window;
    ImageWidget image1;
    TForm2 dialog{state, transfer};
    SchematicMouse mouse{state, transfer, window, image1, dialog};
    std::int16_t gate = addEntry(entry("AND", "A,B", "C", 30, 35));
    int dialogShown = 0;
    QStringList hints;

    Feedback() {
        place(gate, kColumn1, 100);
        mouse.setDialogRunner([this](TForm2&) {
            ++dialogShown;
            transfer.chosenLibraryIndex = -1;  // cancelled
        });
        QObject::connect(&mouse, &SchematicMouse::statusHint, [this](const QString& t) { hints << t; });
        redraw();
    }
    void redraw() { redrawSchematic(state, image1.canvas(), false); }
    QImage expected() { return drawnSchematic(state); }
    // Real widget events at a bitmap position on Image1.
    QPointF at(int x, int y) const { return image_mouse::at(image1, x, y); }
    void send(QEvent::Type type, int x, int y, Qt::MouseButton button = Qt::NoButton) {
        image_mouse::send(image1, type, x, y, button);
    }
    void moveTo(int x, int y) { send(QEvent::MouseMove, x, y); }
    void clickAt(int x, int y) { image_mouse::click(image1, x, y); }
    // Press at `from`, move with the button held through `via` to `to`, release there.
    void drag(QPoint from, QPoint to, std::initializer_list<QPoint> via = {}) {
        moveTo(from.x(), from.y());
        send(QEvent::MouseButtonPress, from.x(), from.y(), Qt::LeftButton);
        for (QPoint p : via) dragOver(p.x(), p.y());
        dragOver(to.x(), to.y());
        send(QEvent::MouseButtonRelease, to.x(), to.y(), Qt::LeftButton);
    }
    void dragOver(int x, int y) {
        const QPointF a = at(x, y);
        QMouseEvent move(QEvent::MouseMove, a, image1.mapToGlobal(a), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&image1, &move);
    }
};

}  // namespace

// ---- Zoom --------------------------------------------------------------------------------

TEST(SchematicZoom, EveryToolHitsTheSameThingsAtEveryZoom) {
    for (double zoom : kZooms) {
        Feedback t;
        t.image1.setZoom(zoom);
        const std::int16_t a = t.link("A");
        t.transfer.chosenLink = a;
        t.window.tool = EditingTool::AddLink;
        t.clickAt(130, 126);  // input B
        EXPECT_EQ(t.state.elements[0].inputLinks[1], a) << zoom;
        t.clickAt(200, 108);  // output C
        EXPECT_EQ(t.state.elements[0].outputLinks[0], a) << zoom;

        t.window.tool = EditingTool::AddElement;
        t.transfer.chosenLibraryIndex = t.gate;
        t.clickAt(kColumn3 + 40, 207);
        ASSERT_EQ(t.state.elementCount, 2) << zoom;
        EXPECT_EQ(t.state.elements[1].x, kColumn3) << zoom;
        EXPECT_EQ(t.state.elements[1].y, 200) << zoom;

        t.window.tool = EditingTool::Properties;
        t.clickAt(kColumn3, 215);
        EXPECT_EQ(t.dialogShown, 1) << zoom;

        t.window.tool = EditingTool::DeleteElement;
        t.clickAt(kColumn3 + 14, 234);
        EXPECT_EQ(t.state.elementCount, 1) << zoom;
        // The bitmap is the one a full redraw at 100 % gives.
        EXPECT_EQ(t.image1.image(), t.expected()) << zoom;
    }
}

// ---- Moving elements ---------------------------------------------------------------------

TEST(SchematicDrag, AnElementGoesToAFreePlaceWithItsLinksAndTraces) {
    for (double zoom : kZooms) {
        Feedback t;
        t.image1.setZoom(zoom);
        const std::int16_t a = t.link("A");
        ASSERT_TRUE(connectPin(t.state, 0, PinKind::Output, 0, a));
        ASSERT_TRUE(connectPin(t.state, 0, PinKind::Input, 1, a));
        ASSERT_TRUE(addTrace(t.state, TraceElementInput, 0, 1));
        t.redraw();
        // Gripped 15 rows below its top, let go at row 318: the top goes to 300.
        t.drag({kColumn1, 115}, {kColumn3 + 20, 318});
        const CircuitElement& e = t.state.elements[0];
        EXPECT_EQ(e.x, kColumn3) << zoom;
        EXPECT_EQ(e.y, 300) << zoom;
        EXPECT_EQ(e.outputLinks[0], a);
        EXPECT_EQ(e.inputLinks[1], a);
        EXPECT_EQ(t.state.linkCount, 1);
        EXPECT_EQ(t.state.traceCount, 1);
        EXPECT_EQ(t.dialogShown, 0) << "a drag is no click";
        EXPECT_EQ(t.window.steps, QStringList{QStringLiteral("перемещение D1")});
        EXPECT_TRUE(t.hints.isEmpty());
        EXPECT_EQ(t.image1.image(), t.expected()) << zoom;
    }
}

TEST(SchematicDrag, ARefusedPlaceMovesNothingAndSaysWhy) {
    struct Case {
        const char* what;
        QPoint to;
        QString hint;
    };
    // D2, a generator (height 35), stands at column 3, y = 200.
    const Case cases[] = {
        {"onto D2", {kColumn3, 230}, QStringLiteral("Место занято элементом D2")},
        {"overlapping D2 from above", {kColumn3, 175}, QStringLiteral("Место занято элементом D2")},
        {"top row", {kColumn3, 20}, QStringLiteral("Здесь нельзя поставить элемент: слишком близко к верхнему краю")},
        {"left of the picture", {-30, 300}, QStringLiteral("Здесь нельзя поставить элемент: место вне столбцов схемы")},
        {"below the picture",
         {kColumn3, 800},
         QStringLiteral("Здесь нельзя поставить элемент: место вне столбцов схемы")},
        {"the last, partial column", {1020, 300}, kUnreachable},
        {"back to its own place", {kColumn1, 117}, QString()},
    };
    for (const Case& c : cases) {
        Feedback t;
        t.place(kPulseGeneratorIndex, kColumn3, 200);
        t.redraw();
        const auto elements = t.state.elements;
        t.drag({kColumn1, 115}, c.to, {{kColumn3, 400}});
        EXPECT_EQ(t.state.elements, elements) << c.what;
        EXPECT_EQ(t.hints, c.hint.isEmpty() ? QStringList{} : QStringList{c.hint}) << c.what;
        EXPECT_TRUE(t.window.steps.isEmpty()) << c.what;
        EXPECT_EQ(t.dialogShown, 0) << c.what;
        EXPECT_EQ(t.image1.image(), t.expected()) << c.what;
    }
}

// A refused drop leaves the mouse over D2: the hover state says so, and a press there, with
// no move in between, takes D2 rather than the element dragged before.
TEST(SchematicDrag, AfterARefusedDropThePressTakesTheElementUnderIt) {
    Feedback t;
    t.place(kPulseGeneratorIndex, kColumn3, 200);
    t.redraw();
    t.drag({kColumn1, 115}, {kColumn3, 230}, {{kColumn3, 400}});
    ASSERT_EQ(t.state.elements[0].y, 100);
    EXPECT_TRUE(t.mouse.elementHovered());
    EXPECT_EQ(t.mouse.hoveredElement(), 1);
    t.send(QEvent::MouseButtonPress, kColumn3, 205, Qt::LeftButton);
    t.dragOver(kColumn3, 415);
    t.send(QEvent::MouseButtonRelease, kColumn3, 415, Qt::LeftButton);
    EXPECT_EQ(t.state.elements[0].x, kColumn1);
    EXPECT_EQ(t.state.elements[0].y, 100);
    EXPECT_EQ(t.state.elements[1].y, 410);
    EXPECT_EQ(t.window.steps, QStringList{QStringLiteral("перемещение D2")});
}

// D1 keeps its index when it moves, so the body test finds it before any later element: made
// 250 wide, it may not go where it would cover all of D2 (20 wide, a column to its right).
TEST(SchematicDrag, AMovedElementMayNotHideALaterOne) {
    Feedback t;
    t.state.library[static_cast<std::size_t>(t.gate)].width = 250;
    t.place(t.addEntry(entry("N", "A", "Y", 20, 35)), kColumn3, 300);
    t.redraw();
    t.drag({kColumn1, 115}, {275, 315});
    EXPECT_EQ(t.state.elements[0].x, kColumn1);
    EXPECT_EQ(t.hints, QStringList{QStringLiteral("Здесь элемент закрыл бы D2: того нельзя было бы потом выбрать")});
    t.drag({kColumn1, 115}, {275, 215});  // above D2: both stay reachable
    EXPECT_EQ(t.state.elements[0].x, 275);
    EXPECT_EQ(t.state.elements[0].y, 200);
}

TEST(SchematicDrag, AClickWithinTheElementsOwnPlaceOpensTheProperties) {
    Feedback t;
    t.drag({kColumn1, 115}, {kColumn1 + 10, 118});  // rounds to its own place
    EXPECT_EQ(t.dialogShown, 1);
    EXPECT_EQ(t.state.elements[0].y, 100);
    t.clickAt(kColumn1, 115);
    EXPECT_EQ(t.dialogShown, 2);
    EXPECT_TRUE(t.window.steps.isEmpty());
}

// Gripped at row 115, 5 rows down or 6 up already ask for the next row of 10; the drag begins
// only once the mouse has gone the drag distance (10 widget pixels, dx + dy) from the press.
TEST(SchematicDrag, AWobbleWithinTheDragDistanceIsAClick) {
    const int saved = QApplication::startDragDistance();
    QApplication::setStartDragDistance(10);
    struct Case {
        double zoom;
        int dx, dy;
        int top;
    };  // top 100: a click, else the drop
    const Case cases[] = {
        {1.0, 0, 6, 100}, {1.0, 0, -6, 100}, {1.0, 3, 6, 100}, {1.0, 0, 10, 110}, {1.0, 4, 6, 110},
        {1.5, 0, 6, 100}, {1.5, 0, 7, 110},  {2.0, 0, 5, 110}, {3.0, 0, 5, 110},
    };
    for (const Case& c : cases) {
        Feedback t;
        t.image1.setZoom(c.zoom);
        t.drag({kColumn1, 115}, {kColumn1 + c.dx, 115 + c.dy});
        const bool click = c.top == 100;
        EXPECT_EQ(t.state.elements[0].y, c.top) << c.zoom << ": " << c.dx << "," << c.dy;
        EXPECT_EQ(t.dialogShown, click ? 1 : 0) << c.zoom << ": " << c.dx << "," << c.dy;
    }
    QApplication::setStartDragDistance(saved);
}

TEST(SchematicDrag, TheOutlineShowsOnlyWherePossibleAndLeavesNoTrace) {
    Feedback t;
    t.place(kPulseGeneratorIndex, kColumn3, 200);
    t.redraw();
    const QImage before = t.image1.image().copy();
    t.moveTo(kColumn1, 115);
    t.send(QEvent::MouseButtonPress, kColumn1, 115, Qt::LeftButton);
    auto dragTo = [&](int x, int y) { t.dragOver(x, y); };
    dragTo(kColumn3, 415);
    EXPECT_TRUE(t.mouse.drag().outlineShown());
    EXPECT_NE(t.image1.image(), before);
    dragTo(kColumn3, 215);  // over D2: no outline
    EXPECT_FALSE(t.mouse.drag().outlineShown());
    EXPECT_EQ(t.image1.image(), before);
    dragTo(1020, 415);  // free, but the bitmap would hide the body: no outline either
    EXPECT_FALSE(t.mouse.drag().outlineShown());
    EXPECT_EQ(t.image1.image(), before);
    dragTo(kColumn3, 515);
    // A command that redraws removes the outline first and ends the drag.
    t.mouse.eraseGhost();
    EXPECT_EQ(t.image1.image(), before);
    t.send(QEvent::MouseButtonRelease, kColumn3, 515, Qt::LeftButton);
    EXPECT_EQ(t.state.elements[0].y, 100);
}

TEST(SchematicDrag, OnlyThePropertiesToolInSetupModeDrags) {
    for (EditingTool tool : {EditingTool::DeleteElement, EditingTool::AddLink}) {
        Feedback t;
        t.window.tool = tool;
        t.drag({kColumn1, 115}, {kColumn3, 315});
        EXPECT_EQ(t.state.elements[0].x, kColumn1);
    }
    Feedback t;
    t.window.run = true;
    t.drag({kColumn1, 115}, {kColumn3, 315});
    EXPECT_EQ(t.state.elements[0].x, kColumn1);
    EXPECT_EQ(t.dialogShown, 0);
}

// ---- Reasons -----------------------------------------------------------------------------

TEST(SchematicReasons, AClickThatDoesNothingSaysWhy) {
    struct Case {
        const char* what;
        std::function<void(Feedback&)> act;
        QString hint;
    };
    const Case cases[] = {
        {"output driven by another element",
         [](Feedback& t) {
             const auto a = t.link("A");
             t.place(t.gate, kColumn3, 100);
             ASSERT_TRUE(connectPin(t.state, 0, PinKind::Output, 0, a));
             t.transfer.chosenLink = a;
             t.window.tool = EditingTool::AddLink;
             t.clickAt(kColumn3 + 35, 110);
         },
         QStringLiteral("Связь A уже подаётся с выхода D1.C: у связи может быть только один источник")},
        {"output holding that link already",
         [](Feedback& t) {
             const auto a = t.link("A");
             ASSERT_TRUE(connectPin(t.state, 0, PinKind::Output, 0, a));
             t.transfer.chosenLink = a;
             t.window.tool = EditingTool::AddLink;
             t.clickAt(200, 110);
         },
         QStringLiteral("Выход D1.C уже подключён к связи A")},
        {"no link chosen",
         [](Feedback& t) {
             t.transfer.chosenLink = -1;
             t.window.tool = EditingTool::AddLink;
             t.clickAt(130, 110);
         },
         QStringLiteral("Сначала выберите связь: «Добавить связь» открывает список связей")},
        {"occupied cell",
         [](Feedback& t) {
             t.window.tool = EditingTool::AddElement;
             t.transfer.chosenLibraryIndex = kPulseGeneratorIndex;
             t.clickAt(kColumn1, 120);
         },
         QStringLiteral("Место занято элементом D1")},
        {"top rows",
         [](Feedback& t) {
             t.window.tool = EditingTool::AddElement;
             t.transfer.chosenLibraryIndex = kPulseGeneratorIndex;
             t.clickAt(kColumn3, 8);
         },
         QStringLiteral("Здесь нельзя поставить элемент: слишком близко к верхнему краю")},
        {"last, partial column",
         [](Feedback& t) {
             t.window.tool = EditingTool::AddElement;
             t.transfer.chosenLibraryIndex = t.gate;
             t.clickAt(1020, 300);
         },
         kUnreachable},
        {"run mode",
         [](Feedback& t) {
             t.window.run = true;
             t.clickAt(kColumn1, 115);
         },
         QStringLiteral("В режиме работы схема не редактируется")},
    };
    for (const Case& c : cases) {
        Feedback t;
        c.act(t);
        EXPECT_EQ(t.hints, QStringList{c.hint}) << c.what;
        EXPECT_TRUE(t.window.steps.isEmpty()) << c.what << ": no undo step for nothing done";
    }
}

TEST(SchematicReasons, AClickThatActsSaysNothing) {
    Feedback t;
    t.window.tool = EditingTool::AddElement;
    t.transfer.chosenLibraryIndex = kPulseGeneratorIndex;
    t.clickAt(kColumn3, 300);  // placed
    const auto a = t.link("A");
    t.transfer.chosenLink = a;
    t.window.tool = EditingTool::AddLink;
    t.clickAt(200, 110);  // connected
    t.window.tool = EditingTool::Properties;
    t.clickAt(kColumn1 + 200, 600);  // nothing there, and nothing to explain
    EXPECT_EQ(t.state.elementCount, 2);
    EXPECT_TRUE(t.hints.isEmpty()) << t.hints.join(QLatin1Char('|')).toStdString();
}

// ---- Tooltips ----------------------------------------------------------------------------

TEST(SchematicToolTips, PinsAndBodiesNameThemselves) {
    Feedback t;
    const auto a = t.link("A");
    ASSERT_TRUE(connectPin(t.state, 0, PinKind::Input, 1, a));
    t.state.elements[0].inputs = 0b10;
    t.state.elements[0].state = 0;
    struct Case {
        int x, y;
        bool run;
        QString text;
    };
    const Case cases[] = {
        {165, 115, false, QStringLiteral("D1: AND")},
        {130, 110, false, QStringLiteral("D1.A — вход 1\nсвязь: не подключена")},
        {130, 126, false, QStringLiteral("D1.B — вход 2\nсвязь: A")},
        {130, 126, true, QStringLiteral("D1.B — вход 2\nсвязь: A\nуровень: 1")},
        {200, 110, true, QStringLiteral("D1.C — выход 1\nсвязь: не подключена\nуровень: 0")},
        {165, 300, false, QString()},
    };
    for (const Case& c : cases) EXPECT_EQ(schematicToolTip(t.state, c.run, c.x, c.y), c.text) << c.x << "," << c.y;
}

TEST(SchematicToolTips, ShownForTheBitmapPointUnderTheMouseAtEveryZoom) {
    for (double zoom : kZooms) {
        Feedback t;
        t.image1.setToolTipProvider([&t](int x, int y) { return schematicToolTip(t.state, false, x, y); });
        t.image1.setZoom(zoom);
        t.image1.show();
        const QPoint pos = t.at(200, 110).toPoint();
        QHelpEvent help(QEvent::ToolTip, pos, t.image1.mapToGlobal(pos));
        QApplication::sendEvent(&t.image1, &help);
        EXPECT_EQ(QToolTip::text(), QStringLiteral("D1.C — выход 1\nсвязь: не подключена")) << zoom;
        QToolTip::hideText();
    }
}
