// The schematic editor's dialogs and mouse editing as start-up plugs them into the main
// window: the tool buttons show the real dialogs modally, Image1's mouse edits.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/schematic_editing.h"
#include "app/tform1.h"
#include "tests/support/named_child.h"
#include "tests/support/schematic_picture.h"
#include "tests/support/window_fixture.h"

namespace {

// Drives a main window with mouse events and checks the current tool, the project's state and
// whether the placement ghost is gone. A test presses a tool button through clickWhileModal, which
// acts inside the modal dialog while the press is still in progress. The dialog's outcome is then
// read from the shared state and transfer and from the window's parts. Each test runs on its own
// fixture, with the editing plugged in by SetUp.
class SchematicEditingTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        openWindow({.editing = true});
        window->show();
    }
    // Clicks a tool button; `user` acts in the modal dialog it opens.
    void clickWhileModal(const char* name, std::function<void(QWidget&)> user) {
        bool ran = false;
        // Queued before the click, because the click does not return while the dialog is open: the
        // timer fires inside the dialog's event loop. So user must close the dialog, or the test
        // hangs there.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // A failed ASSERT leaves only this lambda; ran then stays false and the check after
            // the click fails as well.
            ASSERT_NE(modal, nullptr);
            ran = true;
            user(*modal);
        });
        QTest::mouseClick(button(name), Qt::LeftButton);
        EXPECT_TRUE(ran) << name;
    }
    QImage expected() { return drawnSchematic(*state); }
};

TEST_F(SchematicEditingTest, AddElementShowsTheDialogThenTheMousePlaces) {
    clickWhileModal("SpeedButton2", [](QWidget& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("TForm2"));
        namedChild<QListWidget>(d, "ListBox1")->setCurrentRow(1);
        namedChild<QAbstractButton>(d, "BitBtn1")->click();
    });
    EXPECT_EQ(window->parts().currentTool(), EditingTool::AddElement);
    EXPECT_EQ(transfer.chosenLibraryIndex, 1);

    ImageWidget& image1 = window->parts().image1();
    QTest::mouseMove(&image1, QPoint(60, 105));
    QTest::mouseClick(&image1, Qt::LeftButton, {}, QPoint(60, 105));
    ASSERT_EQ(state->elementCount, 1);
    EXPECT_EQ(state->elements[0].libraryIndex, 1);
    EXPECT_EQ(state->elements[0].y, 100);

    // Placing keeps the AddElement tool, so the next move already shows a ghost for another
    // element.
    QTest::mouseMove(&image1, QPoint(60, 305));
    ASSERT_TRUE(editing->mouse().ghostShown());
    QTest::mouseClick(button("SpeedButton1"), Qt::LeftButton);  // the window erases the ghost
    EXPECT_FALSE(editing->mouse().ghostShown());
    EXPECT_EQ(window->parts().currentTool(), EditingTool::Properties);
    // The expected picture is drawn afresh from the state, so pixels left behind by the ghost
    // would show as a difference.
    EXPECT_EQ(image1.image(), expected());
}

TEST_F(SchematicEditingTest, CancellingAddElementReturnsToProperties) {
    clickWhileModal("SpeedButton2", [](QWidget& d) { namedChild<QAbstractButton>(d, "BitBtn2")->click(); });
    EXPECT_EQ(window->parts().currentTool(), EditingTool::Properties);
}

TEST_F(SchematicEditingTest, AddLinkCreatesByEnterAndTheCloseBoxCancels) {
    clickWhileModal("SpeedButton4", [](QWidget& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("TForm3"));
        QLineEdit* edit = namedChild<QLineEdit>(d, "Edit1");
        QTest::keyClicks(edit, "A");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    ASSERT_EQ(state->linkCount, 1);
    // The index of the first link in an empty project; −1 further down means that no link is
    // chosen.
    EXPECT_EQ(transfer.chosenLink, 0);
    EXPECT_EQ(window->parts().currentTool(), EditingTool::AddLink);

    // Nothing uses the new link, so the button's purge removes it before the dialog opens.
    clickWhileModal("SpeedButton4", [](QWidget& d) { d.close(); });
    EXPECT_EQ(state->linkCount, 0);
    EXPECT_EQ(transfer.chosenLink, -1);
    EXPECT_EQ(window->parts().currentTool(), EditingTool::Properties);
}

TEST_F(SchematicEditingTest, RightClickOnTheSchematicPressesProperties) {
    clickWhileModal("SpeedButton2", [](QWidget& d) { namedChild<QAbstractButton>(d, "BitBtn1")->click(); });
    ASSERT_EQ(window->parts().currentTool(), EditingTool::AddElement);
    QTest::mouseMove(&window->parts().image1(), QPoint(170, 205));
    ASSERT_TRUE(editing->mouse().ghostShown());
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(170, 205),
                           window->parts().image1().mapToGlobal(QPoint(170, 205)));
    // sendEvent delivers the event before it returns, so its effect can be checked at once.
    QApplication::sendEvent(&window->parts().image1(), &menu);
    EXPECT_FALSE(editing->mouse().ghostShown());
    EXPECT_EQ(window->parts().currentTool(), EditingTool::Properties);
}

}  // namespace
