#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "app/tform1.h"
#include "diagrams/tform4.h"
#include "diagrams/vcd_export.h"
#include "model/project_model.h"
#include "platform/failure_box.h"
#include "tests/diagrams/diagram_probe.h"
#include "tests/support/test_circuit.h"
#include "tests/support/window_fixture.h"

// The diagrams inside the main window: when the right pane shows them and at which size.
namespace {

class DiagramPane : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        openWindow();
    }

    const QImage& pane() { return window->parts().image2().image(); }

    // A pulse generator driving link C, traced.
    void tracedGenerator() {
        const auto gen = *placeElement(*state, kPulseGeneratorIndex, 55, 100, 0, false, false);
        const auto c = *createLink(*state, "C");
        ASSERT_TRUE(connectPin(*state, gen, PinKind::Output, 0, c));
        ASSERT_TRUE(addTrace(*state, TraceLink, 0, c));
    }
};

TEST_F(DiagramPane, WithoutTracesTheDatapathPictureStays) {
    const QImage datapath = pane();
    button("SpeedButton8")->click();
    EXPECT_TRUE(button("SpeedButton8")->isChecked());
    EXPECT_EQ(pane(), datapath);
    EXPECT_TRUE(errors.empty());
}

TEST_F(DiagramPane, ClockPulsesRedrawTheDiagrams) {
    tracedGenerator();
    button("SpeedButton7")->click();
    button("SpeedButton8")->click();
    for (int i = 0; i < 3; ++i) button("BitBtn2")->click();
    // 7 samples from the reset, 3 from each Moore clock pulse.
    ASSERT_EQ(state->sampleCount, 16);
    const std::vector<int> levels = drawnLevels(pane(), *state, window->parts().diagramSettings(), 0);
    EXPECT_EQ(levels, test_circuit::samples(*state, 0));
    EXPECT_EQ(std::count(levels.begin(), levels.end(), 1), 3);

    // New visible cycles are taken at the next drawing; a count outside the range leaves the
    // picture, and there is nothing to complain of.
    const QImage before = pane();
    window->parts().diagramSettings().visibleCycles = kMaxVisibleCycles + 1;
    button("BitBtn2")->click();
    EXPECT_EQ(pane(), before);
    EXPECT_TRUE(errors.empty());
    window->parts().diagramSettings().visibleCycles = 4;
    button("BitBtn2")->click();
    const std::vector<int> all = test_circuit::samples(*state, 0);
    EXPECT_EQ(drawnLevels(pane(), *state, window->parts().diagramSettings(), 0),
              std::vector<int>(all.end() - 8, all.end()));
}

TEST_F(DiagramPane, ResizingTheBoxFitsImage2AndRedrawsOnlyTheDiagrams) {
    tracedGenerator();
    button("SpeedButton7")->click();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QScrollArea& box = window->parts().scrollBox2();

    // Datapath view shown: the image follows the box but is not redrawn.
    window->parts().image2().image().setPixel(2, 2, 0xFFFF0000);
    window->resize(window->width(), window->height() - 60);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->parts().image2().imageWidth(), box.width() - 4);
    EXPECT_EQ(window->parts().image2().imageHeight(), box.height() - 4);
    EXPECT_EQ(pane().pixel(2, 2), 0xFFFF0000);

    button("SpeedButton8")->click();
    window->resize(window->width(), window->height() + 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->parts().image2().imageHeight(), box.height() - 4);
    // Redrawn at the new size: the one row is the height less 20 and the pulse numbers' strip,
    // its guide line 12 below it.
    const int rowHeight = window->parts().image2().imageHeight() - 20 - 14;
    EXPECT_EQ(pane().pixel(3, rowHeight + 12), canvas_colors::kSilver);
    EXPECT_EQ(drawnLevels(pane(), *state, window->parts().diagramSettings(), 0), test_circuit::samples(*state, 0));
}

// N14 shows the dialog; closing it redraws nothing, so a changed setting shows only at the
// next drawing.
TEST_F(DiagramPane, SettingsDialogChangesShowAtTheNextDrawing) {
    tracedGenerator();
    TForm4 dialog(*state, window->parts().diagramSettings(), window->parts(), window.get());
    setDialogRunner(TForm1::Dialog::DiagramSettings, [&dialog] { dialog.exec(); });
    button("SpeedButton7")->click();
    button("SpeedButton8")->click();
    button("BitBtn2")->click();
    const QImage before = pane();

    QStringList shownTraces;
    QTimer::singleShot(0, &dialog, [&] {
        auto* traces = dialog.findChild<QListWidget*>(QStringLiteral("ListBox2"));
        for (int i = 0; i < traces->count(); ++i) shownTraces << traces->item(i)->text();
        auto* edit = dialog.findChild<QSpinBox*>(QStringLiteral("Edit1"));
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("2"));
        dialog.Button3Click();
    });
    window->findChild<QAction*>(QStringLiteral("N14"))->trigger();
    EXPECT_EQ(shownTraces, QStringList{QStringLiteral("C")});  // the showing filled the list
    EXPECT_EQ(window->parts().diagramSettings().visibleCycles, 2);
    EXPECT_EQ(pane(), before);

    button("BitBtn2")->click();
    EXPECT_EQ(drawnLevels(pane(), *state, window->parts().diagramSettings(), 0).size(), 4u);
}

}  // namespace

TEST_F(DiagramPane, VcdExportFromTheDiagramsMenu) {
    tracedGenerator();
    button("SpeedButton7")->click();
    button("BitBtn2")->click();
    auto* item = window->findChild<QAction*>(QStringLiteral("N22"));
    ASSERT_NE(item, nullptr);
    auto* exporter = item->findChild<VcdExport*>();
    ASSERT_NE(exporter, nullptr);
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("pulses.vcd"));
    exporter->chooseFile = [&](QWidget* parent) {
        EXPECT_EQ(parent, window.get());
        return file;
    };
    item->trigger();
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("$var wire 1 ! C $end"));
}
