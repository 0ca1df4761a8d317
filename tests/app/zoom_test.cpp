// "Вид → Масштаб": each pane zooms on its own, the bitmaps stay as drawn, the mouse works
// at every zoom and the choice is kept.
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "app/zoom_controller.h"
#include "tests/support/image_mouse.h"
#include "tests/support/window_fixture.h"

namespace {

using Pane = ZoomController::Pane;

// Each test starts with an open window that has editing plugged in, and reaches the state behind
// it directly.
class Zoom : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        openWindow({.editing = true});
    }
    ImageWidget& image(Pane pane) {
        return pane == Pane::Schematic ? window->parts().image1() : window->parts().image2();
    }
    // Walks kSteps and returns the name of the first ticked item, such as ZoomSchematic200. With
    // nothing ticked it returns a null string, which equals no expected name, so a lost tick fails
    // the test.
    QString checkedItem(const char* prefix) {
        for (int percent : ZoomController::kSteps) {
            QAction* a = action((std::string(prefix) + std::to_string(percent)).c_str());
            if (a && a->isChecked()) return a->objectName();
        }
        return {};
    }
};

}  // namespace

TEST_F(Zoom, MenuItemsZoomEachPaneOnItsOwnAndLeaveTheBitmapsAlone) {
    placeInverter(1, 100);
    window->parts().redrawSchematic();
    const QImage schematic = window->parts().image1().image().copy();
    EXPECT_EQ(checkedItem("ZoomSchematic"), QStringLiteral("ZoomSchematic100"));

    action("ZoomSchematic200")->trigger();
    EXPECT_EQ(window->parts().zoom().percent(Pane::Schematic), 200);
    EXPECT_EQ(window->parts().zoom().percent(Pane::RightPane), 100);
    // Only the widget grows: 2 × 1024 = 2048 by 2 × 768 = 1536. The bitmap still equals the copy
    // taken at 100 %.
    EXPECT_EQ(window->parts().image1().size(), QSize(2048, 1536));
    EXPECT_EQ(window->parts().image1().image(), schematic);
    EXPECT_EQ(checkedItem("ZoomSchematic"), QStringLiteral("ZoomSchematic200"));
    EXPECT_EQ(checkedItem("ZoomRightPane"), QStringLiteral("ZoomRightPane100"));

    // The right pane likewise: its bitmap follows the pane's size, never the zoom.
    const QImage pane = window->parts().image2().image().copy();
    action("ZoomRightPane300")->trigger();
    EXPECT_EQ(window->parts().image2().zoom(), 3.0);
    EXPECT_EQ(window->parts().image2().size(), pane.size() * 3);
    EXPECT_EQ(window->parts().image2().image(), pane);

    action("ZoomSchematic100")->trigger();
    EXPECT_EQ(window->parts().image1().size(), QSize(1024, 768));
    EXPECT_EQ(window->parts().image1().image(), schematic);
}

TEST_F(Zoom, KeysStepThroughTheZoomsOfThePaneUnderTheMouse) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    // Shortcuts answer only in an active window, so the test stops here if the platform does not
    // activate it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int percent;
    };
    // Both panes start at 100 %, so one table serves both. The way up is 100, 150, 200, 300 and
    // stops there, the way down stops at 100, and Ctrl with the equals key counts as plus.
    const Step steps[] = {
        {Qt::Key_Plus, Qt::ControlModifier, 150},  {Qt::Key_Equal, Qt::ControlModifier, 200},
        {Qt::Key_Plus, Qt::ControlModifier, 300},  {Qt::Key_Plus, Qt::ControlModifier, 300},
        {Qt::Key_Minus, Qt::ControlModifier, 200}, {Qt::Key_0, Qt::ControlModifier, 100},
        {Qt::Key_Minus, Qt::ControlModifier, 100},
    };
    for (Pane pane : {Pane::Schematic, Pane::RightPane}) {
        // No real pointer moves here: the Enter event sent to a pane's scroll box makes that pane
        // the one the keys act on.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(pane == Pane::Schematic
                                    ? static_cast<QWidget*>(window->findChild<QScrollArea*>("ScrollBox1"))
                                    : &window->parts().scrollBox2(),
                                &enter);
        ASSERT_EQ(window->parts().zoom().activePane(), pane);
        for (const Step& s : steps) {
            QTest::keyClick(window.get(), s.key, s.modifiers);
            EXPECT_EQ(window->parts().zoom().percent(pane), s.percent) << int(pane) << " key " << s.key;
        }
    }
}

TEST_F(Zoom, ControlWheelKeepsTheBitmapPointUnderTheMouse) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto* box = window->findChild<QScrollArea*>("ScrollBox1");
    ImageWidget& img = window->parts().image1();
    action("ZoomSchematic150")->trigger();
    box->horizontalScrollBar()->setValue(300);
    box->verticalScrollBar()->setValue(200);
    // With the bars at 300 and 200 this is widget point (420, 290), at zoom 1.5 bitmap point (280,
    // 193). At 200 % that point lies near widget (560, 387), so the bars have to move to about 440
    // and 297.
    const QPoint inViewport(120, 90);
    auto bitmapPointUnder = [&] { return img.imagePointAt(img.mapFrom(box->viewport(), inViewport)); };
    const QPoint before = bitmapPointUnder();
    const QPointF widgetPos = img.mapFrom(box->viewport(), inViewport);
    QWheelEvent wheel(widgetPos, img.mapToGlobal(widgetPos), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&img, &wheel);
    EXPECT_EQ(window->parts().zoom().percent(Pane::Schematic), 200);
    const QPoint after = bitmapPointUnder();
    // Scroll bars hold whole pixels, so rounding may shift the point by one.
    EXPECT_LE(std::abs(after.x() - before.x()), 1);
    EXPECT_LE(std::abs(after.y() - before.y()), 1);
    // Half a notch does nothing yet; the other half steps.
    QWheelEvent half(widgetPos, img.mapToGlobal(widgetPos), QPoint(), QPoint(0, -60), Qt::NoButton, Qt::ControlModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(&img, &half);
    EXPECT_EQ(window->parts().zoom().percent(Pane::Schematic), 200);
    // The same event again: −60 and −60 make one notch of −120, a step down from 200 to 150.
    QApplication::sendEvent(&img, &half);
    EXPECT_EQ(window->parts().zoom().percent(Pane::Schematic), 150);
}

TEST_F(Zoom, TheWindowsEditingWorksAtEveryZoom) {
    for (int percent : ZoomController::kSteps) {
        // The window is closed before its project is emptied and opens again on the empty one.
        // Each zoom thus starts without elements, which the count of 1 below relies on.
        closeWindow();
        newProject(*state);
        openWindow({.editing = true});
        window->parts().zoom().setPercent(Pane::Schematic, percent);
        window->parts().zoom().setPercent(Pane::RightPane, percent);
        // Add element with the pulse generator chosen: a click into column 2.
        transfer.chosenLibraryIndex = kPulseGeneratorIndex;
        button("SpeedButton2")->setChecked(true);
        // The click at x 290 falls into column 2 (220 to 329). The element lands on the column's
        // middle, 2 × 110 + 55 = 275, and y 304 becomes 300.
        image_mouse::click(window->parts().image1(), 2 * 110 + 70, 304);
        ASSERT_EQ(state->elementCount, 1) << percent;
        EXPECT_EQ(state->elements[0].x, 275) << percent;
        EXPECT_EQ(state->elements[0].y, 300) << percent;
        // Add link: its output pin (right of the body, row y + 10), then y3 of the datapath.
        const std::int16_t a = *createLink(*state, "A");
        transfer.chosenLink = a;
        button("SpeedButton4")->setChecked(true);
        // The pin's row is 300 + 10 = 310. Clicking one pixel above it shows that the hit area is
        // wider than the line itself.
        image_mouse::click(window->parts().image1(), 275 + 40, 309);
        EXPECT_EQ(state->elements[0].outputLinks[0], a) << percent;
        // Row index 2 is y3, with its line at y 55; x 10 is on the control side.
        image_mouse::click(window->parts().image2(), 10, 15 * 2 + 25);
        EXPECT_EQ(state->microOperations[2].link, a) << percent;
    }
}

TEST_F(Zoom, TheChoiceIsKeptForTheNextStart) {
    action("ZoomSchematic300")->trigger();
    action("ZoomRightPane150")->trigger();
    reopenWindow();
    EXPECT_EQ(window->parts().zoom().percent(Pane::Schematic), 300);
    EXPECT_EQ(window->parts().zoom().percent(Pane::RightPane), 150);
    EXPECT_TRUE(action("ZoomRightPane150")->isChecked());
    // A value that is no step, written by hand, starts at 100 %.
    closeWindow();
    // Stored while no window is open, so that the next start is what has to deal with it.
    openUserSettings()->setValue(QStringLiteral("view/schematicZoom"), 125);
    openWindow({.editing = true});
    EXPECT_EQ(window->parts().zoom().percent(Pane::Schematic), 100);
}
