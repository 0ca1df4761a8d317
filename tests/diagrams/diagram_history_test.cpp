// The diagrams over a run's history in the window: the cursor, the look back, Шаг назад and
// the CSV export, checked against what rovelan-run prints for the same project.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/pulse_history_commands.h"
#include "app/run_adapter.h"
#include "app/tform1.h"
#include "diagrams/diagram_csv.h"
#include "diagrams/diagram_timeline.h"
#include "model/run.h"
#include "tests/support/window_fixture.h"
#include "tests/tools/tool_test_support.h"
#include "tools/example/shift_example.h"

namespace {

using nlohmann::json;

class DiagramHistory : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        QFile::copy(QString::fromUtf8(ROVELAN_STARTER_LIBRARY), QStringLiteral("elements.lib"));
        openWindow();
        buildShiftExample(*state);
        tooltest::saveOrFail(*state, tooltest::fs::current_path() / "shift.kfq");
        DiagramLanes& lanes = window->parts().diagramSettings().lanes;
        lanes.registers = lanes.fired = lanes.automatonState = true;
        button("SpeedButton7")->click();
        button("SpeedButton8")->click();
        for (int i = 0; i < kShiftExampleClocks; ++i) button("BitBtn2")->click();
    }

    std::vector<json> runnerLines() {
        const tooltest::ProcessResult r = tooltest::runProgram(
            ROVELAN_RUN, {"--clocks", std::to_string(kShiftExampleClocks), "shift.kfq"}, tooltest::fs::current_path());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::vector<json> lines;
        for (const std::string& l : r.lines()) lines.push_back(json::parse(l));
        return lines;
    }

    DiagramTimeline timeline() {
        return DiagramTimeline(*state, window->parts().diagramSettings().lanes, window->parts().run().run()->history());
    }
    PulseHistoryCommands& commands() { return window->parts().pulseHistory(); }
    QString lookBackText() { return find<QLabel>("LookBackText")->text(); }
};

// Every lane's value at the cursor, pulse by pulse, is what the runner printed for that
// pulse; and the look back puts the machine itself there.
TEST_F(DiagramHistory, TheCursorShowsWhatTheRunnerPrintsAtTheSamePulse) {
    const std::vector<json> lines = runnerLines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kShiftExampleClocks + 1));
    for (int p = kShiftExampleClocks; p >= 0; --p) {
        SCOPED_TRACE(p);
        commands().goToPulse(p);
        ASSERT_EQ(window->parts().diagramSettings().window.cursor, p);
        const json& line = lines[static_cast<std::size_t>(p)];
        const DiagramTimeline t = timeline();
        std::string fired;
        for (const auto& y : line["fired"]) fired += (fired.empty() ? "" : " ") + y.get<std::string>();
        for (const DiagramLane& lane : t.lanes()) {
            const std::string v = t.value(lane, p);
            switch (lane.kind) {
                case LaneKind::Trace:
                    for (const auto& link : line["links"]) {
                        if (link[0] == lane.label) {
                            EXPECT_EQ(v, std::to_string(link[1].get<int>())) << lane.label;
                        }
                    }
                    break;
                case LaneKind::Register:
                    EXPECT_EQ(v, std::to_string(line["registers"][lane.label].get<int>())) << lane.label;
                    break;
                case LaneKind::Fired: EXPECT_EQ(v, fired); break;
                case LaneKind::AutomatonState: break;
            }
        }
        for (int r = 0; r < kRegisterCapacity; ++r)
            EXPECT_EQ(state->registers[static_cast<std::size_t>(r)].value,
                      line["registers"][std::string(kRegisterNames[static_cast<std::size_t>(r)])].get<int>());
        for (int e = 0; e < state->elementCount; ++e)
            EXPECT_EQ(state->elements[static_cast<std::size_t>(e)].state,
                      line["states"][static_cast<std::size_t>(e)].get<int>());
        EXPECT_EQ(lookBackText(), p < kShiftExampleClocks
                                      ? QStringLiteral("Такт %1 из %2: просмотр").arg(p).arg(kShiftExampleClocks)
                                      : QString());
    }
}

// Шаг назад works back to the reset and is greyed there; a pulse from a looked-back one drops
// the later pulses, and the run goes on exactly as it went the first time.
TEST_F(DiagramHistory, StepBackAndTheLookBackContinueTheRunExactly) {
    const Bytes straight = bytes();
    QAction* back = action("StepBack");
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    for (int p = kShiftExampleClocks - 1; p >= 0; --p) {
        ASSERT_TRUE(back->isEnabled()) << p;
        QTest::keyClick(window.get(), Qt::Key_Backspace, Qt::ControlModifier);
        EXPECT_EQ(window->parts().run().run()->pulseCount(), p);
    }
    EXPECT_FALSE(back->isEnabled());
    EXPECT_EQ(lookBackText(), QStringLiteral("Такт 0 из %1: просмотр").arg(kShiftExampleClocks));

    // Right arrow over the diagrams moves the cursor on; a pulse from pulse 2 drops 3…6.
    commands().goToPulse(1);
    window->parts().image2().setFocus();
    QTest::keyClick(&window->parts().image2(), Qt::Key_Right);
    EXPECT_EQ(window->parts().run().run()->pulseCount(), 2);
    button("BitBtn2")->click();
    EXPECT_EQ(window->parts().run().run()->history()->newest(), 3);
    EXPECT_TRUE(window->parts().statusHint().contains(QStringLiteral("(4)")))
        << window->parts().statusHint().toStdString();
    EXPECT_EQ(lookBackText(), QString());
    for (int i = 3; i < kShiftExampleClocks; ++i) button("BitBtn2")->click();
    EXPECT_EQ(bytes(), straight);
}

// The CSV holds one row per sample the diagrams show, one column per lane, in the order drawn.
TEST_F(DiagramHistory, TheCsvExportHoldsEverySampleOfEveryLane) {
    const QString file = QDir::current().filePath(QStringLiteral("run.csv"));
    commands().chooseCsvFile = [&](QWidget*) { return file; };
    ASSERT_TRUE(commands().exportCsv());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList rows = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const DiagramTimeline t = timeline();
    ASSERT_EQ(rows.size(), t.sampleCount() + 1);
    QStringList header{QStringLiteral("pulse"), QStringLiteral("sample")};
    for (const DiagramLane& lane : t.lanes()) header << QString::fromStdString(lane.label);
    EXPECT_EQ(rows[0], header.join(QLatin1Char(',')));
    // The project's own window of samples is the tail of the history's, trace by trace.
    const int used = state->sampleCount;
    for (int j = 0; j < t.sampleCount(); ++j) {
        const QStringList cells = rows[j + 1].split(QLatin1Char(','));
        ASSERT_EQ(cells.size(), header.size()) << j;
        EXPECT_EQ(cells[0].toInt(), t.pulseOfSample(j));
        for (int tr = 0; tr < state->traceCount; ++tr) {
            const int fromProject = j >= t.sampleCount() - used
                                        ? state->sampleRows[static_cast<std::size_t>(j - (t.sampleCount() - used))]
                                                           [static_cast<std::size_t>(tr)]
                                        : -1;
            if (fromProject >= 0) {
                EXPECT_EQ(cells[2 + tr].toInt(), fromProject) << "sample " << j << " trace " << tr;
            }
        }
    }
    // Pulse 2 shifted RGA to 6 and counted CT2 down: its rows say so in the run's lanes.
    const int rga = static_cast<int>(header.indexOf(QStringLiteral("RGA")));
    const int y = static_cast<int>(header.indexOf(QStringLiteral("Микрооперации")));
    const QStringList pulse2 = rows[t.pulseBegin(2) + 1].split(QLatin1Char(','));
    EXPECT_EQ(pulse2[rga], QStringLiteral("6"));
    EXPECT_EQ(pulse2[y], QStringLiteral("y2 y24"));
}

}  // namespace

namespace {

// The datapath view marks what the pulse on show did: pulse 2 of the example shifts RGA (y2)
// and counts CT2 down (y24), pulse 1 runs nothing, pulse 6 copies RGA into RGC (y7).
TEST_F(DiagramHistory, TheDatapathViewMarksTheRowsThatFiredOnThePulseShown) {
    button("SpeedButton6")->click();
    const QImage& img = window->parts().image2().image();
    const int c = window->parts().datapathView().columnC();
    auto marked = [&](int row) { return img.pixel(c + 5, 15 * row + 25) != canvas_colors::kBlue; };
    struct Case {
        int pulse;
        bool y2, y7, y24;
    };
    for (const Case k : {Case{2, true, false, true}, Case{1, false, false, false}, Case{6, false, true, false}}) {
        SCOPED_TRACE(k.pulse);
        commands().goToPulse(k.pulse);
        EXPECT_EQ(marked(1), k.y2);
        EXPECT_EQ(marked(6), k.y7);
        EXPECT_EQ(marked(23), k.y24);
    }
}

}  // namespace
