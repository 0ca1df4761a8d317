// Many pulses in a row: "Выполнить тактов...", Пуск / Стоп, the stop conditions, and the
// commands the window locks meanwhile.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "app/continuous_run.h"
#include "app/run_adapter.h"
#include "app/stop_condition_dialog.h"
#include "tests/support/image_mouse.h"
#include "tests/support/window_fixture.h"

namespace {

class Runs : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        openWindow({.editing = true});
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    ContinuousRun& run() { return window->parts().continuousRun(); }
    // A pulse generator to clock, and CT2 counting one up at every pulse: y23 "CT2:=CT2+1"
    // listens to a link that the condition x1 (no bit tested, so always 1) sets at every
    // datapath step.
    void countingDatapath() {
        ASSERT_TRUE(placeElement(*state, kPulseGeneratorIndex, 55, 20, 0, true, true));
        const std::int16_t k = *createLink(*state, "k");
        state->microOperations[22].link = k;
        state->logicConditions[0] = LogicCondition{1, 0, k, -1, 0, 0, 0};
    }
    // A pulse generator and, as D2, an inverter fed by its own output: no settle ever ends.
    void oscillator() {
        ASSERT_TRUE(placeElement(*state, kPulseGeneratorIndex, 55, 20, 0, true, true));
        placeInverter(1, 100);
        const std::int16_t d = 1;  // D2
        const std::int16_t q = *createLink(*state, "q");
        ASSERT_TRUE(connectPin(*state, d, PinKind::Output, 0, q));
        ASSERT_TRUE(connectPin(*state, d, PinKind::Input, 0, q));
    }
    unsigned ct2() const { return state->registers[RegCT2].value & 0x0Fu; }
    // Waits for the run to end by itself; the message it left.
    QString waitForTheEnd() {
        QSignalSpy ended(&run(), &ContinuousRun::finished);
        if (run().running()) {
            EXPECT_TRUE(ended.wait(20000));
        }
        return ended.isEmpty() ? QString() : ended.takeFirst().at(0).toString();
    }
    // Whether the right pane shows the registers as they are now. The view clears only the
    // pane's visible part, so the window is shown for a second drawing to match.
    bool datapathViewCurrent() {
        const QImage shown = window->parts().image2().image().copy();
        window->parts().drawDatapathView();
        return window->parts().image2().image() == shown;
    }
};

}  // namespace

TEST_F(Runs, PulsesRunOnlyInRunMode) {
    countingDatapath();
    EXPECT_FALSE(action("RunStart")->isEnabled());
    EXPECT_FALSE(action("RunPulses")->isEnabled());
    EXPECT_FALSE(action("RunStop")->isEnabled());
    run().runPulses(5);
    run().start();
    EXPECT_FALSE(run().running());
    button("SpeedButton7")->click();
    EXPECT_TRUE(action("RunStart")->isEnabled());
    EXPECT_TRUE(action("RunPulses")->isEnabled());
    button("SpeedButton7")->click();
    EXPECT_FALSE(action("RunStart")->isEnabled());
}

TEST_F(Runs, WithoutAPulseGeneratorNoRunStartsAndTheStatusBarSaysWhy) {
    placeInverter(1, 100);
    button("SpeedButton7")->click();
    for (bool batch : {false, true}) {
        window->statusBar()->clearMessage();
        if (batch)
            run().runPulses(5);
        else
            run().start();
        EXPECT_FALSE(run().running()) << batch;
        EXPECT_EQ(window->parts().statusHint(),
                  QStringLiteral("В схеме нет генератора импульсов: такты ничего не изменят"))
            << batch;
        EXPECT_TRUE(action("RunStart")->isEnabled()) << batch;
    }
}

TEST_F(Runs, AGivenNumberOfPulsesEndsWithOneRedraw) {
    countingDatapath();
    button("SpeedButton7")->click();
    const unsigned start = ct2();
    int asked = 0;
    run().askPulseCount = [&](QWidget*, int last) {
        asked = last;
        return std::optional<int>(37);
    };
    action("RunPulses")->trigger();
    EXPECT_EQ(asked, 100);  // the count offered first
    EXPECT_TRUE(run().running());
    EXPECT_EQ(waitForTheEnd(), QStringLiteral("Выполнено тактов: 37"));
    EXPECT_EQ(run().pulsesDone(), 37);
    EXPECT_EQ(ct2(), (start + 37) % 16);
    EXPECT_EQ(window->parts().statusHint(), QStringLiteral("Выполнено тактов: 37"));
    // The pane shows the registers as they ended.
    EXPECT_TRUE(datapathViewCurrent());
    // The next time the last count is offered.
    run().askPulseCount = [&](QWidget*, int last) {
        asked = last;
        return std::optional<int>();
    };
    action("RunPulses")->trigger();
    EXPECT_EQ(asked, 37);
    EXPECT_FALSE(run().running());
}

TEST_F(Runs, ARunStopsWhenTheChosenRegisterConditionBecomesTrue) {
    countingDatapath();
    run().setRate(ContinuousRun::Rate::AsFastAsRedrawn);
    run().askCondition = [](QWidget*, const RegisterStopCondition&) {
        return std::optional<RegisterStopCondition>(RegisterStopCondition{true, RegCT2, 0});
    };
    action("RunStopCondition")->trigger();
    EXPECT_EQ(run().stopCondition(), (RegisterStopCondition{true, RegCT2, 0}));
    button("SpeedButton7")->click();
    state->registers[RegCT2].value = 3;  // past 0 already: it must come round once
    action("RunStart")->trigger();
    const QString message = waitForTheEnd();
    EXPECT_EQ(ct2(), 0u);
    EXPECT_EQ(run().pulsesDone(), 13);
    EXPECT_EQ(message, QStringLiteral("Остановлено: CT2 = 0, выполнено тактов: 13"));
    // A batch stops at the condition too, before its count.
    state->registers[RegCT2].value = 10;
    run().runPulses(100);
    waitForTheEnd();
    EXPECT_EQ(run().pulsesDone(), 6);
}

TEST_F(Runs, ARunStopsWhenASettleHitsItsBound) {
    oscillator();
    button("SpeedButton7")->click();
    for (bool batch : {false, true}) {
        if (batch)
            run().runPulses(50);
        else
            run().start();
        EXPECT_EQ(waitForTheEnd(), QString()) << batch;
        EXPECT_EQ(run().pulsesDone(), 1) << batch;
        // The status bar keeps naming the element, with no message over it.
        EXPECT_EQ(window->parts().statusText(),
                  QStringLiteral("Схема не устанавливается: D2 продолжает переключаться"));
        EXPECT_TRUE(window->parts().statusHint().isEmpty());
    }
}

TEST_F(Runs, CommandsThatWouldChangeTheProjectAreLockedWhileRunning) {
    countingDatapath();
    button("SpeedButton7")->click();
    run().setRate(ContinuousRun::Rate::One);
    run().start();
    ASSERT_TRUE(run().running());
    for (const char* name : {"SpeedButton7", "BitBtn1", "BitBtn2"}) EXPECT_FALSE(button(name)->isEnabled()) << name;
    for (const char* name :
         {"N2", "N3", "N7", "N8", "N10", "N11", "N14", "N16", "N17", "N18", "N19", "RunStart", "RunPulses", "ModeItem"})
        EXPECT_FALSE(action(name)->isEnabled()) << name;
    for (const char* name : {"RunStop", "N4", "N20", "N21", "ExportPicture", "ExportPdf", "N13", "ZoomIn"})
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    // The library editor unlocked meanwhile comes free when the run ends.
    window->parts().setLibraryEditorEnabled(true);
    EXPECT_FALSE(action("N19")->isEnabled());

    action("RunStop")->trigger();
    EXPECT_FALSE(run().running());
    EXPECT_EQ(window->parts().statusHint(), QStringLiteral("Остановлено, выполнено тактов: 0"));
    for (const char* name : {"SpeedButton7", "BitBtn1", "BitBtn2"}) EXPECT_TRUE(button(name)->isEnabled()) << name;
    for (const char* name : {"N2", "N3", "N14", "N16", "N17", "N18", "N19", "RunStart", "RunPulses"})
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    EXPECT_FALSE(action("RunStop")->isEnabled());
    // Back in setup mode after a run, the tools are as the mode switch leaves them.
    button("SpeedButton7")->click();
    EXPECT_TRUE(button("SpeedButton1")->isEnabled());
    EXPECT_FALSE(button("BitBtn2")->isEnabled());
}

// A modal dialog left open (Сохранить..., О программе...) holds the run: its event loop would
// otherwise go on pulsing under it.
TEST_F(Runs, NoPulseIsGivenWhileAModalDialogIsOpen) {
    countingDatapath();
    button("SpeedButton7")->click();
    run().setRate(ContinuousRun::Rate::AsFastAsRedrawn);
    run().start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return run().pulsesDone() >= 1; }, 20000));
    QDialog dialog(window.get());
    long long atOpen = -1;
    long long atClose = -1;
    QTimer::singleShot(50, &dialog, [&] {
        atOpen = run().pulsesDone();
        QTest::qWait(200);
        atClose = run().pulsesDone();
        dialog.reject();
    });
    dialog.exec();
    EXPECT_GE(atOpen, 1);
    EXPECT_EQ(atClose, atOpen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return run().pulsesDone() > atClose; }, 20000));  // and on after it
    run().stop();
}

TEST_F(Runs, EveryPulseOfAContinuousRunIsDrawn) {
    countingDatapath();
    button("SpeedButton7")->click();
    action("RunRate100")->trigger();
    EXPECT_EQ(run().rate(), ContinuousRun::Rate::Hundred);
    action("RunStart")->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return run().pulsesDone() >= 3; }, 20000));
    run().stop();
    EXPECT_TRUE(datapathViewCurrent());
    // The rate is kept for the next start.
    reopenWindow();
    EXPECT_EQ(run().rate(), ContinuousRun::Rate::Hundred);
    EXPECT_TRUE(action("RunRate100")->isChecked());
}

// At the fastest rate the pulses of a few milliseconds share one drawing, and the status bar
// counts them meanwhile.
TEST_F(Runs, TheFastestRateDrawsManyPulsesAtOnceAndCountsThem) {
    countingDatapath();
    button("SpeedButton7")->click();
    run().setRate(ContinuousRun::Rate::AsFastAsRedrawn);
    QSignalSpy drawn(&window->parts().run(), &RunAdapter::pulsesShown);
    run().start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawn.count() >= 3; }, 20000));
    EXPECT_GT(run().pulsesDone(), 2 * drawn.count());
    EXPECT_TRUE(window->parts().statusHint().startsWith(QStringLiteral("Выполняется: тактов ")))
        << window->parts().statusHint().toStdString();
    run().stop();
    EXPECT_TRUE(datapathViewCurrent());
    EXPECT_EQ(window->parts().statusHint(),
              QStringLiteral("Остановлено, выполнено тактов: %1").arg(run().pulsesDone()));
}

// However run mode ends under a running series, the pulses stop and the commands come free.
TEST_F(Runs, TheEndOfTheRunEndsItsPulsesAndTheLock) {
    countingDatapath();
    button("SpeedButton7")->click();
    run().setRate(ContinuousRun::Rate::AsFastAsRedrawn);
    run().start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return run().pulsesDone() >= 1; }, 20000));
    window->parts().run().end();
    EXPECT_FALSE(run().running());
    EXPECT_TRUE(action("N2")->isEnabled());
    EXPECT_FALSE(action("RunStart")->isEnabled());
    const long long done = run().pulsesDone();
    QTest::qWait(100);
    EXPECT_EQ(run().pulsesDone(), done);
}

TEST_F(Runs, TheConditionDialogOffersTheRegistersAndTheirValues) {
    StopConditionDialog dialog(*state, RegisterStopCondition{true, RegCT2, 7});
    auto* reg = dialog.findChild<QComboBox*>(QStringLiteral("StopRegister"));
    auto* value = dialog.findChild<QSpinBox*>(QStringLiteral("StopValue"));
    auto* enabled = dialog.findChild<QCheckBox*>(QStringLiteral("StopEnabled"));
    ASSERT_TRUE(reg && value && enabled);
    EXPECT_EQ(reg->count(), 5);
    EXPECT_EQ(reg->itemText(RegCT2), QStringLiteral("CT2"));
    EXPECT_EQ(reg->currentIndex(), RegCT2);
    EXPECT_EQ(value->value(), 7);
    EXPECT_EQ(value->maximum(), 15);
    reg->setCurrentIndex(RegTP);  // one bit
    EXPECT_EQ(value->maximum(), 1);
    EXPECT_EQ(value->value(), 1);
    enabled->setChecked(false);
    EXPECT_FALSE(reg->isEnabled());
    EXPECT_EQ(dialog.condition(), (RegisterStopCondition{false, RegTP, 1}));
}

TEST_F(Runs, AClickOnTheSchematicInRunModeSaysWhyNothingHappens) {
    button("SpeedButton7")->click();
    image_mouse::click(window->parts().image1(), 300, 300);
    EXPECT_EQ(window->parts().statusHint(), QStringLiteral("В режиме работы схема не редактируется"));
}
