/*
 * Drives the main window through its own buttons and menu actions and checks what follows in the
 * project state, the tool and mode flags, the status text and the pixels of the two pictures. A
 * test lays out the working folder first if it needs a library, then calls `open()`, because the
 * library is read while the window starts. After that it changes `state` directly or presses
 * controls, with the dialogs answered by runners that write into `transfer`. Signals such as
 * `openRequested` are connected to lambdas that stand in for the file commands. Most tests walk
 * one window through several steps, so a later check often rests on the mode, tool or links left
 * by an earlier one.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "app/status_messages.h"
#include "app/tform1.h"
#include "datapath/datapath_view.h"
#include "model/byte_io.h"
#include "model/cp1251.h"
#include "model/library_maintenance.h"
#include "model/project_model.h"
#include "platform/elided_label.h"
#include "platform/failure_box.h"
#include "tests/support/result_assertions.h"
#include "tests/support/test_circuit.h"
#include "tests/support/window_fixture.h"

using namespace canvas_colors;
using test_circuit::inverter;

namespace {

// A window over its own state, started in an empty working folder (no elements.lib).
class Window : public WindowFixture {
protected:
    TForm1& open() { return openWindow(); }
    // Reads the schematic's own picture, not the screen, so a test can check pixels without
    // showing the window.
    QRgb pixel1(int x, int y) { return window->parts().image1().image().pixel(x, y); }
};

// The editing tools, which are disabled together in run mode. The mode button SpeedButton7 is not
// among them, since it has to stay usable there to lead back to setup mode.
const char* const kToolButtons[] = {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5"};

}  // namespace

TEST_F(Window, StartsInSetupModeWithPropertiesToolAndDatapathView) {
    TForm1& w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Ровелан"));
    for (const char* name : kToolButtons) EXPECT_TRUE(button(name)->isEnabled()) << name;
    EXPECT_FALSE(button("BitBtn1")->isEnabled());
    EXPECT_FALSE(button("BitBtn2")->isEnabled());
    EXPECT_FALSE(action("N16")->isEnabled());
    EXPECT_FALSE(action("N17")->isEnabled());
    EXPECT_FALSE(action("N19")->isEnabled());
    EXPECT_TRUE(button("SpeedButton1")->isChecked());
    EXPECT_TRUE(button("SpeedButton6")->isChecked());
    EXPECT_FALSE(button("SpeedButton7")->isChecked());
    EXPECT_EQ(w.parts().currentTool(), EditingTool::Properties);
    EXPECT_FALSE(w.parts().runMode());
    EXPECT_TRUE(transfer.chosenShowInputs);
    EXPECT_TRUE(transfer.chosenShowOutputs);
    // Two entries are there even without a library file. Those read from a file come after them,
    // so the first one has index 2 and a file with one record gives a count of 3.
    EXPECT_EQ(state->libraryCount, 2);

    // The empty schematic is on Image1, its canvas at rest.
    EXPECT_EQ(w.parts().image1().imageWidth(), 1024);
    EXPECT_EQ(w.parts().image1().imageHeight(), 768);
    // Columns are 110 pixels wide with their centre at 110 * column + 55. So x = 110 lies on the
    // line between columns 0 and 1, while x = 50 is blank paper inside column 0.
    EXPECT_EQ(pixel1(110, 400), kBlack);
    EXPECT_EQ(pixel1(50, 400), kWhite);
    const Canvas& c = w.parts().image1().canvas();
    // In this pen mode drawing the same figure twice gives the old pixels back. The start-up
    // drawing has to leave the canvas in this state, whatever it used for itself.
    EXPECT_EQ(c.penMode(), PenMode::NotXor);
    EXPECT_EQ(c.penColor(), kBlue);
    EXPECT_EQ(c.brushColor(), kWhite);
}

// Checks the hints, that each button has a glyph of its own for the disabled state, and which
// buttons release each other.
TEST_F(Window, ToolBarHintsGroupsAndGreyedGlyphs) {
    open();
    const struct {
        const char* name;
        const char* hint;
    } hints[] = {
        {"SpeedButton1", "Свойства"},
        {"SpeedButton2", "Добавить элемент"},
        {"SpeedButton3", "Удалить элемент"},
        {"SpeedButton4", "Добавить связь"},
        {"SpeedButton5", "Удалить связь"},
        {"SpeedButton7", "Режим: Установка/Работа"},
        {"BitBtn1", "Сброс автомата"},
        {"BitBtn2", "Такт автомата"},
        {"SpeedButton6", "Показать операционный автомат"},
        {"SpeedButton8", "Показать временные диаграммы"},
    };
    for (const auto& h : hints) {
        QAbstractButton* b = button(h.name);
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(h.hint)) << h.name;
        const QImage normal = b->icon().pixmap(16, 16, QIcon::Normal).toImage();
        const QImage greyed = b->icon().pixmap(16, 16, QIcon::Disabled).toImage();
        // QIcon may return a smaller pixmap than the one asked for, so the size is checked as well
        // as the look.
        EXPECT_EQ(normal.size(), QSize(16, 16)) << h.name;
        EXPECT_NE(normal, greyed) << h.name;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QRgb p = greyed.pixel(x, y);
                // Only pixels that can be seen must be grey, with equal red, green and blue; the
                // colour stored under a fully transparent pixel does not matter. The ASSERT ends
                // the test at the first coloured pixel, instead of reporting up to 256 of them for
                // a button.
                if (qAlpha(p) > 0) {
                    ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << h.name;
                }
            }
    }
    // Group 1 and group 5 are radio groups; a pressed button stays pressed when clicked again.
    button("SpeedButton3")->click();
    EXPECT_FALSE(button("SpeedButton1")->isChecked());
    button("SpeedButton3")->click();
    EXPECT_TRUE(button("SpeedButton3")->isChecked());
    button("SpeedButton8")->click();
    EXPECT_FALSE(button("SpeedButton6")->isChecked());
    // The mode button is a toggle of its own.
    button("SpeedButton7")->click();
    // Pressing the mode button must not release the view button pressed just before, which would
    // happen if both were in one exclusive group.
    EXPECT_TRUE(button("SpeedButton7")->isChecked());
    EXPECT_TRUE(button("SpeedButton8")->isChecked());
    button("SpeedButton7")->click();
    EXPECT_FALSE(button("SpeedButton7")->isChecked());
}

TEST_F(Window, LayoutAtDesignSize) {
    TForm1& w = open();
    w.show();
    // The geometry is final only once the window is shown and laid out, so nothing is measured
    // before this.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QWidget* central = w.centralWidget();
    const QStatusBar* status = find<QStatusBar>("StatusBar1");
    EXPECT_EQ(central->width(), 800);
    // The design height of 600 is shared by the central widget and the status bar: with a bar of
    // 19 the central widget gets 581. The menu bar is not part of it.
    EXPECT_EQ(central->height() + status->height(), 600);
    EXPECT_EQ(status->height(), 19);
    EXPECT_EQ(find<QFrame>("Panel1")->width(), 49);
    EXPECT_EQ(find<QFrame>("Panel1")->x(), 0);
    EXPECT_EQ(find<QScrollArea>("ScrollBox2")->width(), 190);
    EXPECT_EQ(find<QSplitter>("Splitter1")->handleWidth(), 3);
    // The right pane ends flush with the window: 800 − 190 puts its left edge at x = 610.
    EXPECT_EQ(find<QScrollArea>("ScrollBox2")->mapTo(central, QPoint(0, 0)).x(), 800 - 190);
    const struct {
        const char* name;
        int y;
    } rows[] = {
        {"SpeedButton1", 8},     {"SpeedButton2", 40},  {"SpeedButton3", 72},  {"SpeedButton4", 104},
        {"SpeedButton5", 136},   {"SpeedButton7", 184}, {"BitBtn1", 232},      {"BitBtn2", 264},
        {"StepBackButton", 296}, {"SpeedButton6", 344}, {"SpeedButton8", 376},
    };
    // Within a group the step is 32 for buttons 33 high, so neighbours share one row of pixels.
    // Between groups the step is 48, as from 136 to 184, which leaves a gap of 15.
    for (const auto& r : rows) EXPECT_EQ(button(r.name)->geometry(), QRect(8, r.y, 33, 33)) << r.name;
    // Image2 follows its scroll box, less the frame.
    const QScrollArea* box2 = find<QScrollArea>("ScrollBox2");
    // With the pane at its design width this is 190 − 4 = 186.
    EXPECT_EQ(w.parts().image2().imageWidth(), box2->width() - 4);
    EXPECT_EQ(w.parts().image2().imageHeight(), box2->height() - 4);
    // The schematic does not follow its pane: the panel, the splitter and the right pane leave
    // only 800 − 49 − 3 − 190 = 558 pixels, yet the picture stays 1024 wide and is scrolled.
    EXPECT_EQ(w.parts().image1().imageWidth(), 1024);
}

// Compares whole lists of object names, so a command that is absent, added or moved fails the
// test. A new menu item has to be entered in the table at its place, separators included.
TEST_F(Window, MenuHoldsEveryCommandInOrder) {
    TForm1& w = open();
    const struct {
        const char* menu;
        const char* title;
        std::vector<const char*> items;
    } menus[] = {
        {"N1",
         "Файл",
         {"N2", "N3", "RecentFilesMenu", "SaveItem", "N4", "-", "ExportPicture", "PrintPictures", "ExportPdf", "-",
          "N19", "N5"}},
        {"N6", "Правка", {"UndoItem", "RedoItem", "-", "N7", "N8", "N10", "N11", "N20", "N21"}},
        {"ViewMenu", "Вид", {"ZoomMenu"}},
        {"N15",
         "Автомат",
         {"ModeItem", "N16", "N17", "StepBack", "-", "RunStart", "RunStop", "RunPulses", "RunRateMenu",
          "RunStopCondition", "-", "TestCheckItem", "N18", "GraphItem"}},
        {"N12", "Диаграммы", {"N14", "N22", "DiagramFit", "DiagramCsvExport"}},  // N22: Экспорт в VCD...
        {"N9", "Помощь", {"KeysItem", "N13"}},
    };
    QStringList bar;
    for (QAction* a : w.menuBar()->actions()) bar << a->menu()->objectName();
    EXPECT_EQ(bar, (QStringList{"N1", "N6", "ViewMenu", "N15", "N12", "N9"}));
    for (const auto& m : menus) {
        QMenu* menu = find<QMenu>(m.menu);
        // Stops here if the menu is not found, because the next lines use the pointer.
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), QString::fromUtf8(m.title));
        QStringList names;
        // Separators as "-", submenus by the menu's name.
        for (QAction* a : menu->actions())
            names << (a->isSeparator() ? QStringLiteral("-") : a->menu() ? a->menu()->objectName() : a->objectName());
        QStringList want;
        for (const char* n : m.items) want << QString::fromLatin1(n);
        EXPECT_EQ(names, want) << m.menu;
    }
    EXPECT_EQ(action("N5")->text(), QStringLiteral("Выход"));
    EXPECT_EQ(action("N21")->text(), QStringLiteral("Копировать ОА/Диаграммы"));
}

TEST_F(Window, ModeSwitchFlipsTheButtonsAndResetsOnEntryOnly) {
    TForm1& w = open();
    // An inverter whose open input reads 1: after a reset its state is 0.
    placeInverter(1, 100).state = 0x0005;
    // Another tool is pressed first, so that finding SpeedButton1 checked in run mode shows that
    // the switch itself went back to Properties.
    button("SpeedButton3")->click();

    button("SpeedButton7")->click();  // into run mode: reset
    EXPECT_TRUE(w.parts().runMode());
    for (const char* name : kToolButtons) EXPECT_FALSE(button(name)->isEnabled()) << name;
    EXPECT_TRUE(button("BitBtn1")->isEnabled());
    EXPECT_TRUE(button("BitBtn2")->isEnabled());
    EXPECT_TRUE(action("N16")->isEnabled());
    EXPECT_TRUE(action("N17")->isEnabled());
    EXPECT_TRUE(button("SpeedButton1")->isChecked());
    // The reset on entry has replaced 0x0005: the open input reads 1 and the inverter turns it
    // into 0.
    EXPECT_EQ(state->elements[0].state, 0);

    state->elements[0].state = 0x0005;  // leaving run mode keeps every state as it is
    button("SpeedButton7")->click();
    EXPECT_FALSE(w.parts().runMode());
    EXPECT_EQ(state->elements[0].state, 0x0005);
    for (const char* name : kToolButtons) EXPECT_TRUE(button(name)->isEnabled()) << name;
    EXPECT_FALSE(button("BitBtn1")->isEnabled());
    EXPECT_FALSE(button("BitBtn2")->isEnabled());
    // The menu's Сброс and Такт are greyed as their buttons are.
    EXPECT_FALSE(action("N16")->isEnabled());
    EXPECT_FALSE(action("N17")->isEnabled());
}

TEST_F(Window, ResetAndClockDoNothingInSetupMode) {
    TForm1& w = open();
    CircuitElement& e = placeInverter(1, 100);
    // A reset would turn this state into 0, so an unchanged 3 shows that none took place.
    e.state = 0x0003;
    state->sampleCount = 7;
    w.parts().image1().image().setPixel(60, 400, kLevel);  // a stray mark a redraw would wipe
    // Both actions are disabled in setup mode, and triggering a disabled action runs no handler.
    action("N16")->trigger();
    action("N17")->trigger();
    EXPECT_EQ(state->elements[0].state, 0x0003);
    EXPECT_EQ(state->sampleCount, 7);
    EXPECT_EQ(pixel1(60, 400), kLevel);
}

TEST_F(Window, LevelBoxesAppearOnlyInRunMode) {
    TForm1& w = open();
    // D1's open input reads 1 (state 0); D2's input hangs on an undriven link (state 1).
    placeInverter(1, 100);
    // A link with no output on it reads 0, unlike an open input, which reads 1. The two inverters
    // therefore show opposite levels.
    placeInverter(2, 100).inputLinks[0] = addLink("Z");
    // Box interiors of an inverter at x: input (x − 10, 109), output (x + 10, 109).
    const int x1 = 165, x2 = 275, row = 109;
    // Looks at one pixel inside each of the four boxes: D1's input at x = 155 and output at 175,
    // D2's input at 265 and output at 285. A box in the level colour stands for a 1.
    auto boxes = [&] {
        return std::vector<bool>{pixel1(x1 - 10, row) == kLevel, pixel1(x1 + 10, row) == kLevel,
                                 pixel1(x2 - 10, row) == kLevel, pixel1(x2 + 10, row) == kLevel};
    };
    // D1 has input 1 and output 0, D2 has input 0 and output 1, which gives true, false, false,
    // true in the order read by `boxes`.
    const std::vector<bool> none{false, false, false, false}, levels{true, false, false, true};
    EXPECT_EQ(boxes(), none);

    button("SpeedButton7")->click();
    EXPECT_EQ(boxes(), levels);

    // With the picture wiped, the boxes can only come back if the reset draws them again.
    w.parts().image1().image().fill(Qt::white);
    action("N16")->trigger();
    EXPECT_EQ(boxes(), levels);
    // A pulse draws again only the boxes whose level changed: a mark elsewhere stays.
    w.parts().image1().image().setPixel(60, 400, kLevel);
    button("BitBtn2")->click();
    EXPECT_EQ(boxes(), levels);
    EXPECT_EQ(pixel1(60, 400), kLevel);

    button("SpeedButton7")->click();  // back to setup: the same levels, no boxes
    EXPECT_EQ(state->elements[1].state, 1);
    EXPECT_EQ(boxes(), none);
}

TEST_F(Window, NewLeavesRunModeAndEmptiesTheProject) {
    TForm1& w = open();
    placeInverter(1, 100);
    // Run mode and the diagrams view are chosen first, so that the setup mode and datapath view
    // found after the New command are its own doing.
    button("SpeedButton7")->click();
    button("SpeedButton8")->click();
    action("N2")->trigger();
    EXPECT_FALSE(w.parts().runMode());
    EXPECT_FALSE(button("BitBtn1")->isEnabled());
    EXPECT_TRUE(button("SpeedButton2")->isEnabled());
    EXPECT_TRUE(button("SpeedButton1")->isChecked());
    EXPECT_TRUE(button("SpeedButton6")->isChecked());
    EXPECT_EQ(state->elementCount, 0);
    EXPECT_EQ(pixel1(165, 100), kWhite);  // the element is gone from the picture
}

TEST_F(Window, CopyCommandsPutTheWholeBitmapsOnTheClipboard) {
    TForm1& w = open();
    placeInverter(2, 300);
    // Puts the inverter into the picture, so that the comparison covers more than the empty
    // columns.
    w.parts().redrawSchematic();
    action("N20")->trigger();
    const QImage schematic = QGuiApplication::clipboard()->image();
    EXPECT_EQ(schematic.size(), QSize(1024, 768));
    // QImage finds two images of different formats unequal even if their pixels agree, and the
    // clipboard may hand back another format. Hence the conversion to RGB32 before comparing.
    EXPECT_EQ(schematic.convertToFormat(QImage::Format_RGB32), w.parts().image1().image());

    w.parts().image2().image().setPixel(3, 3, kLevel);  // a stale picture is copied as it is
    action("N21")->trigger();
    const QImage pane = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(pane, w.parts().image2().image());
    EXPECT_EQ(pane.pixel(3, 3), kLevel);
}

TEST_F(Window, EditMenuPressesTheToolAndRunsItsAction) {
    TForm1& w = open();
    int addElementShown = 0, addLinkShown = 0, ghostErased = 0;
    QObject::connect(&w, &TForm1::ghostEraseRequested, [&] { ++ghostErased; });
    setDialogRunner(TForm1::Dialog::AddElement, [&] {
        ++addElementShown;
        // The command has to clear what an earlier dialog left in `transfer` before this one
        // opens: the 5, true and 9 set below must arrive here as 0, false and 0.
        EXPECT_EQ(transfer.chosenLibraryIndex, 0);
        EXPECT_FALSE(transfer.propertiesMode);
        EXPECT_EQ(transfer.chosenInitialState, 0);
        // An index that is not negative counts as a choice and keeps the add tool pressed; −1
        // would mean that the dialog was cancelled.
        transfer.chosenLibraryIndex = 1;  // chosen
    });
    setDialogRunner(TForm1::Dialog::AddLink, [&] {
        ++addLinkShown;
        transfer.chosenLink = -1;
    });

    // Leftovers that differ from each start value checked in the runner, so a field that is not
    // cleared is noticed.
    transfer.chosenLibraryIndex = 5;
    transfer.propertiesMode = true;
    transfer.chosenInitialState = 9;
    action("N7")->trigger();
    EXPECT_EQ(addElementShown, 1);
    EXPECT_EQ(w.parts().currentTool(), EditingTool::AddElement);

    action("N8")->trigger();  // cancelled: back to Properties
    EXPECT_EQ(addLinkShown, 1);
    EXPECT_EQ(w.parts().currentTool(), EditingTool::Properties);

    action("N10")->trigger();
    EXPECT_EQ(w.parts().currentTool(), EditingTool::DeleteElement);
    action("N11")->trigger();
    EXPECT_EQ(w.parts().currentTool(), EditingTool::DeleteLink);
    // One request for each of the four menu commands. Falling back to Properties after the
    // cancelled link dialog must not add a fifth.
    EXPECT_EQ(ghostErased, 4);

    // Also in run mode, with the tool buttons disabled.
    button("SpeedButton7")->click();
    action("N10")->trigger();
    EXPECT_EQ(w.parts().currentTool(), EditingTool::DeleteElement);
}

TEST_F(Window, AddElementCancelledReturnsToProperties) {
    TForm1& w = open();
    // The index −1 is the dialog's way of saying that nothing was chosen.
    setDialogRunner(TForm1::Dialog::AddElement, [&] { transfer.chosenLibraryIndex = -1; });
    button("SpeedButton2")->click();
    EXPECT_EQ(w.parts().currentTool(), EditingTool::Properties);
}

TEST_F(Window, PressingAToolFromCodeRunsNoAction) {
    TForm1& w = open();
    int shown = 0;
    setDialogRunner(TForm1::Dialog::AddElement, [&] { ++shown; });
    // `setChecked` changes the button without a click. The current tool follows the checked
    // button, while the dialog hangs on the click, so the tool changes and no dialog opens. Code
    // that presses a tool for the user relies on this.
    button("SpeedButton2")->setChecked(true);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(w.parts().currentTool(), EditingTool::AddElement);
    w.parts().pressPropertiesTool();
    EXPECT_EQ(w.parts().currentTool(), EditingTool::Properties);
}

TEST_F(Window, ToolButtonsPurgeOrphanLinks) {
    open();
    addLink("A");
    addLink("B");
    for (const char* name : kToolButtons) {
        // The first button meets both A and B and has to drop them all; each later one needs a new
        // orphan, since the button before it has left none.
        if (state->linkCount == 0) {
            addLink("A");
        }
        button(name)->click();
        EXPECT_EQ(state->linkCount, 0) << name;
    }
}

TEST_F(Window, CommandsEraseTheGhostFirst) {
    TForm1& w = open();
    int erased = 0;
    QObject::connect(&w, &TForm1::ghostEraseRequested, [&] { ++erased; });
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    // The cases run in this order in one window. The mode button leaves it in run mode, so the New
    // command after it is tried from there and brings setup mode back.
    const Case cases[] = {
        {"Свойства", [&] { button("SpeedButton1")->click(); }},
        {"Удалить элемент", [&] { button("SpeedButton3")->click(); }},
        {"Удалить связь", [&] { button("SpeedButton5")->click(); }},
        {"Режим", [&] { button("SpeedButton7")->click(); }},
        {"Новый", [&] { action("N2")->trigger(); }},
        {"Открыть", [&] { action("N3")->trigger(); }},
        {"Сохранить", [&] { action("N4")->trigger(); }},
    };
    for (const auto& c : cases) {
        // Counted afresh for each command, so that requests made by earlier ones cannot cover for
        // one that makes none. More than one request is allowed.
        const int before = erased;
        c.run();
        EXPECT_GE(erased, before + 1) << c.what;
    }
}

TEST_F(Window, OpenEndsInSetupModeOnceAFileWasChosenAndAlwaysRedraws) {
    TForm1& w = open();
    bool chosen = false;
    int saved = 0;
    // The handler answers through the reference: true means that a file was chosen. The window
    // leaves run mode only on that answer, but redraws either way.
    QObject::connect(&w, &TForm1::openRequested, [&](bool& c) { c = chosen; });
    QObject::connect(&w, &TForm1::saveAsRequested, [&] { ++saved; });
    button("SpeedButton7")->click();

    // A stray mark on blank paper, which goes only if the schematic is drawn again.
    w.parts().image1().image().setPixel(60, 400, kLevel);
    action("N3")->trigger();  // cancelled: stays in run mode, redraws anyway
    EXPECT_TRUE(w.parts().runMode());
    EXPECT_EQ(pixel1(60, 400), kWhite);

    action("N4")->trigger();  // saving keeps the mode
    EXPECT_EQ(saved, 1);
    EXPECT_TRUE(w.parts().runMode());

    chosen = true;
    action("N3")->trigger();
    EXPECT_FALSE(w.parts().runMode());
    EXPECT_FALSE(button("BitBtn2")->isEnabled());
}

TEST_F(Window, DialogCommandsRunTheirDialogs) {
    TForm1& w = open();
    std::vector<TForm1::Dialog> shown;
    for (auto d : {TForm1::Dialog::DiagramSettings, TForm1::Dialog::ControlSignals, TForm1::Dialog::About,
                   TForm1::Dialog::LibraryEditor})
        setDialogRunner(d, [&shown, d] { shown.push_back(d); });
    // `d` is captured by value, because the loop variable changes and is gone before the runner is
    // called; `shown` lives until the end of the test and can be held by reference.
    action("N14")->trigger();
    action("N18")->trigger();
    action("N13")->trigger();
    action("N19")->trigger();  // disabled: nothing
    w.parts().setLibraryEditorEnabled(true);
    action("N19")->trigger();
    // Four entries for five triggers: the one made while the library editor was disabled leaves no
    // trace.
    EXPECT_EQ(shown, (std::vector{TForm1::Dialog::DiagramSettings, TForm1::Dialog::ControlSignals,
                                  TForm1::Dialog::About, TForm1::Dialog::LibraryEditor}));
}

// The library editor is the one command that changes the structure in run mode: the run
// follows its changes at once.
TEST_F(Window, TheRunFollowsTheLibraryEditorsChanges) {
    TForm1& w = open();
    placeInverter(1, 100);  // its open input reads 1: state 0
    button("SpeedButton7")->click();
    ASSERT_EQ(state->elements[0].state, 0);

    LibraryElement follower = inverter();
    follower.inputAlgorithms[0].parameters = {0, 1, 0, 1};  // the state follows the input
    setDialogRunner(TForm1::Dialog::LibraryEditor, [&] {
        // Inserting at the first file entry shifts the entries behind it, so the placed element's
        // index has to be moved from 2 to 3 along with them. Otherwise it would point at the entry
        // just inserted.
        insertLibraryEntry(*state, kFirstFileEntry, inverter());  // the placed entry moves to 3
        state->library[3] = follower;                             // and is saved anew
    });
    w.parts().setLibraryEditorEnabled(true);
    action("N19")->trigger();
    ASSERT_EQ(state->elements[0].libraryIndex, 3);
    // The input still reads 1. With the old inverter entry the reset would give 0, with the
    // rewritten one it gives 1, so a run that kept working from the former entry would be caught
    // here.
    action("N16")->trigger();
    EXPECT_EQ(state->elements[0].state, 1);
}

TEST_F(Window, StatusBarNamesTheElementsThatKeepSwitching) {
    TForm1& w = open();
    const std::int16_t loop = addLink("L");
    placeInverter(0, 100);                         // D1, settles
    CircuitElement& ring = placeInverter(1, 100);  // D2, its output feeds its own input
    // Both pins on one link make a ring: an output of 1 is read back as 1 and becomes 0, which is
    // read back as 0 and becomes 1, without end.
    ring.inputLinks[0] = loop;
    ring.outputLinks[0] = loop;

    button("SpeedButton7")->click();
    // Elements are numbered from 1 in the message, so index 1 is D2. D1 settles and must not be
    // named.
    EXPECT_EQ(w.parts().statusText(), QStringLiteral("Схема не устанавливается: D2 продолжает переключаться"));

    button("SpeedButton7")->click();  // back to setup to break the ring, then a new run
    // −1 leaves the input open. It then reads a constant 1, and the circuit can settle.
    state->elements[1].inputLinks[0] = -1;
    button("SpeedButton7")->click();
    EXPECT_FALSE(w.parts().statusText().startsWith(QStringLiteral("Схема не устанавливается")));
}

TEST_F(Window, NewAndOpenDropTheReportOfTheCircuitTheyReplace) {
    TForm1& w = open();
    // Says that a file was chosen but loads nothing, so the ringing circuit is still in `state`
    // after the Open command. The report has to go all the same.
    QObject::connect(&w, &TForm1::openRequested, [](bool& chosen) { chosen = true; });
    const auto startRinging = [&] {
        const std::int16_t loop = addLink("L");
        CircuitElement& ring = placeInverter(1, 100);
        ring.inputLinks[0] = loop;
        ring.outputLinks[0] = loop;
        button("SpeedButton7")->click();
        // An ASSERT inside a lambda leaves only the lambda: the failure is recorded, but the test
        // goes on.
        ASSERT_TRUE(w.parts().statusText().startsWith(QStringLiteral("Схема не устанавливается")));
    };
    startRinging();
    action("N2")->trigger();
    EXPECT_FALSE(w.parts().statusText().startsWith(QStringLiteral("Схема не устанавливается")));

    // The New command has emptied the project and left run mode, so the ring is built again and
    // the mode button leads into run mode once more.
    startRinging();
    action("N3")->trigger();
    EXPECT_FALSE(w.parts().statusText().startsWith(QStringLiteral("Схема не устанавливается")));
}

// The report names elements that keep switching; it lasts only while that is true: it goes
// when setup mode is entered and when the circuit is edited in run mode (the Edit menu's
// tools and the dialogs work there too), and stays for what does not touch the circuit.
TEST_F(Window, TheSettleReportGoesWithTheCircuitItWasAbout) {
    TForm1& w = open();
    const std::int16_t loop = addLink("L");
    CircuitElement& ring = placeInverter(1, 100);
    ring.inputLinks[0] = loop;
    ring.outputLinks[0] = loop;
    const auto reported = [&] { return w.parts().statusText().startsWith(QStringLiteral("Схема не устанавливается")); };
    const auto runner = [&](TForm1::Dialog dialog, std::function<void()> edit) { setDialogRunner(dialog, edit); };

    struct Case {
        const char* what;
        std::function<void()> act;
        bool stays;
    };
    const Case cases[] = {
        {"a dialog closed without a change",
         [&] {
             runner(TForm1::Dialog::ControlSignals, [] {});
             action("N18")->trigger();
         },
         true},
        {"traces chosen",
         [&] {
             // Chooses a trace on the ring's own link. Traces decide only what is drawn, so the
             // report is still true and stays.
             runner(TForm1::Dialog::DiagramSettings, [&] { state->traces[0].index = loop, state->traceCount = 1; });
             action("N14")->trigger();
         },
         true},
        {"the automaton type changed",
         [&] {
             // Flips the value instead of setting it, so that this is a change whatever the type
             // was before.
             runner(TForm1::Dialog::ControlSignals, [&] { state->automatonType ^= 1; });
             action("N18")->trigger();
         },
         false},
        {"a logic condition switched on",
         [&] {
             runner(TForm1::Dialog::ControlSignals, [&] { state->logicConditions[0].enabled ^= 1; });
             action("N18")->trigger();
         },
         false},
        {"a micro-operation bound on the datapath view",
         [&] {
             // Choosing an existing link keeps the add-link tool pressed, and the click on the
             // datapath view then binds that link to the row under the mouse.
             runner(TForm1::Dialog::AddLink, [&] { transfer.chosenLink = loop; });
             action("N8")->trigger();
             // `mouseClick` sends a press and a release but no move, so the view is told the
             // position separately.
             w.parts().datapathView().mouseMove(20, 25);  // row y1, control side
             QTest::mouseClick(&w.parts().image2(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 25));
             ASSERT_EQ(state->microOperations[0].link, loop);
         },
         false},
        {"a link created",
         [&] {
             runner(TForm1::Dialog::AddLink, [&] { transfer.chosenLink = *createLink(*state, "NEW"); });
             action("N8")->trigger();
         },
         false},
        {"a library entry rewritten",
         [&] {
             runner(TForm1::Dialog::LibraryEditor, [&] {
                 // Only the name shown is altered, which changes no level. The report goes even
                 // so, since any difference in the library entry counts as a change.
                 state->library[static_cast<std::size_t>(state->libraryCount - 1)].displayName.assign("ZZ");
             });
             w.parts().setLibraryEditorEnabled(true);
             action("N19")->trigger();
         },
         false},
        {"a clock pulse with no pulse generator to drive", [&] { button("BitBtn2")->click(); }, true},
        {"setup mode entered", [&] { button("SpeedButton7")->click(); }, false},
    };
    for (const Case& c : cases) {
        // Each case must begin with the report showing. The first starts from setup mode and
        // enters run mode; the later ones are in run mode already, where a reset settles the
        // circuit again and repeats the report. The case that enters setup mode comes last.
        if (w.parts().runMode())
            button("BitBtn1")->click();  // a fresh report
        else
            button("SpeedButton7")->click();
        ASSERT_TRUE(reported()) << c.what;
        c.act();
        EXPECT_EQ(reported(), c.stays) << c.what;
        // Takes the link dialog's answer away again, so that it does not reach into the next case;
        // the other runners are replaced by the cases that use them.
        setDialogRunner(TForm1::Dialog::AddLink, {});
    }
}

TEST(StatusMessages, SettleReportTexts) {
    SettleReport settled;
    EXPECT_TRUE(settleMessage(settled).isEmpty());
    // The first member says whether the circuit settled, the second lists element indices from 0.
    // So 2 and 6 are named D3 and D7.
    SettleReport two{false, {2, 6}};
    EXPECT_EQ(settleMessage(two), QStringLiteral("Схема не устанавливается: D3, D7 продолжают переключаться"));
    SettleReport many{false, {}};
    // With indices 0 to 19 the message names the first twelve, D1 to D12, and puts "…" in place of
    // the other eight.
    for (std::int16_t i = 0; i < 20; ++i) many.unstableElements.push_back(i);
    EXPECT_TRUE(settleMessage(many).contains(QStringLiteral("D12, …")));
    EXPECT_FALSE(settleMessage(many).contains(QStringLiteral("D13")));
}

// A status text never changes the window's size: a long one is shortened with "…" and
// given whole as the tooltip, one with line breaks stays on one line.
TEST_F(Window, NoStatusTextChangesTheWindowsSize) {
    TForm1& w = open();
    w.show();
    QApplication::processEvents();
    // Measured after the events are handled, when the first layout is done, and kept as the
    // measure for each text below.
    const QSize minimum = w.minimumSizeHint();
    const QSize size = w.size();
    const auto* label = find<ElidedLabel>("StatusText");
    struct Case {
        QString text;
        bool shortened;
    };
    const Case cases[] = {
        {QStringLiteral("elements.lib: ") + QStringLiteral("запись 17 неполная; ").repeated(60), true},
        {QStringLiteral("Первая строка\nвторая строка\nтретья"), false},
        {QStringLiteral("Коротко"), false},
        {QString(), false},
    };
    // The texts follow each other in one window, the long one first, so a tooltip or a shortened
    // text left over from the case before would show.
    for (const Case& c : cases) {
        w.parts().setLibraryStatusMessage(c.text);
        QApplication::processEvents();
        EXPECT_EQ(w.minimumSizeHint(), minimum) << c.text.left(20).toStdString();
        EXPECT_EQ(w.size(), size);
        // The window gives back the text as it was set, line breaks included, however little of it
        // the label has room for.
        EXPECT_EQ(w.parts().statusText(), c.text);
        EXPECT_EQ(label->shownText().endsWith(QChar(0x2026)), c.shortened) << label->shownText().toStdString();
        EXPECT_FALSE(label->shownText().contains(QLatin1Char('\n')));
        // The condition is "shortened or has a line break", and the tooltip is the whole text if
        // it holds. The three-line text fits and so is not shortened, but is shown on one line and
        // still needs the tooltip; a short plain text has none.
        EXPECT_EQ(label->toolTip(), c.shortened || c.text.contains(QLatin1Char('\n')) ? c.text : QString());
    }
}

TEST_F(Window, LibraryLoadStatusIsShownAtStartUp) {
    TForm1& w = open();  // no elements.lib in the working folder
    EXPECT_TRUE(w.parts().statusText().contains(QStringLiteral("elements.lib")))
        << w.parts().statusText().toStdString();
    EXPECT_EQ(state->libraryCount, 2);
}

TEST_F(Window, ReadableLibraryLeavesTheStatusBarEmpty) {
    writeLibrary({inverter()});
    TForm1& w = open();
    // The two entries that are there without a file and the one from it.
    EXPECT_EQ(state->libraryCount, 3);
    EXPECT_TRUE(w.parts().statusText().isEmpty()) << w.parts().statusText().toStdString();
}

TEST_F(Window, LibraryProblemsAreSaidAtStartUpAndFollowTheNextWrite) {
    LibraryElement wide = inverter();
    wide.name.assign("WIDE");
    wide.inputCount = 200;
    writeLibrary({inverter(), wide});
    {
        // The inner block closes the file before the window opens, so that the appended bytes are
        // on disk when the library is read.
        QFile f(QStringLiteral("elements.lib"));  // in the working folder
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(QByteArray(100, 'x'));  // a record cut short
    }
    TForm1& w = open();
    // Two entries without a file and two whole records. WIDE is counted although it is reported,
    // while the 100 bytes at the end make no entry.
    EXPECT_EQ(state->libraryCount, 4);
    for (const char* part : {"последние 100 байт — не целая запись", "«WIDE» (входов 200)"})
        EXPECT_TRUE(w.parts().statusText().contains(QString::fromUtf8(part))) << w.parts().statusText().toStdString();

    // The tail is gone with the write; WIDE is still there.
    const Result<LibraryChange> saved = saveLibraryEntryAs(*state, inverter(), "AND");
    ASSERT_TRUE(succeeded(saved));
    // A call can succeed and still report another outcome, so both are checked before going on.
    ASSERT_EQ(saved->outcome, LibraryChange::Outcome::Inserted);
    // The save was given only the project state. The window has to be told that the file was
    // written, and works out its message again on this call.
    w.parts().libraryFileWritten();
    EXPECT_FALSE(w.parts().statusText().contains(QStringLiteral("байт"))) << w.parts().statusText().toStdString();
    EXPECT_TRUE(w.parts().statusText().contains(QStringLiteral("«WIDE»"))) << w.parts().statusText().toStdString();
    // Looked up by name, because the insertion may have moved the entry.
    const int wideEntry = findLibraryEntry(*state, "WIDE");
    const Result<LibraryChange> deleted = deleteLibraryEntry(*state, wideEntry);
    ASSERT_TRUE(succeeded(deleted));
    ASSERT_EQ(deleted->outcome, LibraryChange::Outcome::Deleted);
    w.parts().libraryFileWritten();
    EXPECT_TRUE(w.parts().statusText().isEmpty()) << w.parts().statusText().toStdString();
}

TEST_F(Window, MissingLibraryIsNoLongerReportedOnceWritten) {
    TForm1& w = open();
    ASSERT_TRUE(w.parts().statusText().contains(QStringLiteral("не найден")));
    const Result<LibraryChange> saved = saveLibraryEntryAs(*state, inverter(), "NOT");
    ASSERT_TRUE(succeeded(saved));
    ASSERT_EQ(saved->outcome, LibraryChange::Outcome::Inserted);
    w.parts().libraryFileWritten();
    EXPECT_TRUE(w.parts().statusText().isEmpty()) << w.parts().statusText().toStdString();
}

// A FIFO named elements.lib has no writer: the window must still come up.
TEST_F(Window, SpecialLibraryFileDoesNotHoldUpTheStart) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no FIFOs";
#else
    // Opening a FIFO for reading normally waits for a writer, and here there is none. A start-up
    // that opened the file without looking at its kind would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo("elements.lib", 0644), 0);
    TForm1& w = open();
    EXPECT_EQ(state->libraryCount, 2);
    EXPECT_TRUE(w.parts().statusText().contains(QStringLiteral("это не обычный файл")))
        << w.parts().statusText().toStdString();
#endif
}

TEST_F(Window, DiagramsWithACycleCountOutsideTheRangeDrawNothing) {
    TForm1& w = open();
    state->traces[0].kind = TraceLink;
    state->traces[0].index = addLink("A");
    // One trace is chosen, so there is something to draw and only the cycle count of 0 can keep
    // the picture empty.
    state->traceCount = 1;
    w.parts().diagramSettings().visibleCycles = 0;
    // A copy of its own, taken while the pane shows the datapath view. Since nothing is drawn for
    // the diagrams, the pane must still equal it after the switch.
    const QImage before = w.parts().image2().image().copy();
    button("SpeedButton8")->click();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(w.parts().image2().image(), before);
}

TEST_F(Window, ExitClosesAtOnce) {
    TForm1& w = open();
    // The window is shown first; otherwise it would count as not visible even if the command did
    // nothing.
    w.show();
    placeInverter(1, 100);
    action("N5")->trigger();
    EXPECT_FALSE(w.isVisible());
}
