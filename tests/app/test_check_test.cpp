// "Автомат → Проверить по тестам...": the check runs on a copy in the background, fills its
// table and summary, and a double click on a failed case shows it in the window.
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

#include "app/test_check_dialog.h"
#include "tests/support/window_fixture.h"
#include "tools/example/shift_example.h"

namespace {

// The worked example (A = 3, CT2 = 2) checked on a set it passes for CT2 = 2 and fails for
// CT2 = 1, where RGC ends as 6, not 5, and for CT2 = 3, whose second shift at pulse 4 makes
// RGA 12 where the case wants it still 6.
constexpr const char* kSet =
    "pulses: 8\n"
    "case ok: CT2=2\n  end: RGC=12\n"
    "case one: CT2=1\n  end: RGC=5\n"
    "case three: CT2=3\n  at 4: RGA=6\n";

class TestCheck : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        ASSERT_TRUE(QFile::copy(QStringLiteral(ROVELAN_STARTER_LIBRARY), path(QStringLiteral("elements.lib"))));
        openWindow(kWholeWindow);
        buildShiftExample(*state);
        QFile set(path(QStringLiteral("lab.rvt")));
        ASSERT_TRUE(set.open(QIODevice::WriteOnly));
        set.write(kSet);
        set.close();
        dialog().askTestSetFile = [this](QWidget*, const QString&) {
            ++asked;
            return path(QStringLiteral("lab.rvt"));
        };
    }
    TestCheckDialog& dialog() { return *window->findChild<TestCheckDialog*>(QStringLiteral("TestCheckDialog")); }
    QTableWidget& table() { return *dialog().findChild<QTableWidget*>(QStringLiteral("CaseTable")); }
    QString summary() { return dialog().findChild<QLabel*>(QStringLiteral("CheckSummary"))->text(); }
    void checkAndWait() {
        QSignalSpy finished(&dialog(), &TestCheckDialog::checkFinished);
        action("TestCheckItem")->trigger();
        if (finished.isEmpty()) {
            ASSERT_TRUE(finished.wait(10000));
        }
    }
    QString cell(int row, int column) { return table().item(row, column)->text(); }
    int asked = 0;
};

}  // namespace

TEST_F(TestCheck, RunsOnACopyAndListsEveryCase) {
    const Bytes before = bytes();
    checkAndWait();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(summary(), QStringLiteral("Пройдено 1 из 3"));
    ASSERT_EQ(table().rowCount(), 3);
    EXPECT_EQ(cell(0, 2), QStringLiteral("пройден"));
    const QStringList one = {cell(1, 0), cell(1, 1), cell(1, 2), cell(1, 3), cell(1, 4), cell(1, 5), cell(1, 6)};
    EXPECT_EQ(one, (QStringList{"one", "CT2=1", "не пройден", "8", "RGC", "5", "6"}));
    EXPECT_EQ(cell(2, 3), QStringLiteral("4"));
    // The project, its mode and its history are as they were.
    EXPECT_EQ(bytes(), before);
    EXPECT_FALSE(window->parts().runMode());
    EXPECT_FALSE(window->parts().history().canUndo());

    // The set is remembered: the second check asks for none.
    checkAndWait();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(table().rowCount(), 3);
}

// Pixels of the pane in the colour that marks a difference.
int markedPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == QColor(220, 0, 0);
    return n;
}

TEST_F(TestCheck, ADoubleClickShowsTheFailedCaseUpToTheStepBeforeItsDifference) {
    checkAndWait();
    button("SpeedButton6")->click();  // the datapath view, where the difference is marked
    EXPECT_EQ(markedPixels(window->parts().image2().image()), 0);
    dialog().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog()));
    const QRect three = table().visualRect(table().model()->index(2, 0));
    // As a user's double click arrives: a click, then the double click on the same place.
    QTest::mouseClick(table().viewport(), Qt::LeftButton, {}, three.center());
    QTest::mouseDClick(table().viewport(), Qt::LeftButton, {}, three.center());

    EXPECT_EQ(state->registers[RegCT2].constant, 3);
    EXPECT_TRUE(window->parts().runMode());
    // Three pulses run: RGA has been shifted once (CT2 3 → 2), the fourth pulse is the one that differs.
    EXPECT_EQ(state->registers[RegRGA].value & 0x0F, 6);
    EXPECT_NE(window->parts().statusHint().indexOf(QStringLiteral("RGA = 12, ожидалось 6")), -1)
        << window->parts().statusHint().toStdString();
    // The diagrams' cursor stands on the pulse shown.
    EXPECT_EQ(window->parts().diagramSettings().window.cursor, 3);
    // RGA's box is framed: the frame's left edge stands 3 pixels left of the box.
    const DatapathRegister& rga = state->registers[RegRGA];
    EXPECT_GT(markedPixels(window->parts().image2().image()), 0);
    EXPECT_EQ(window->parts().image2().image().pixelColor(rga.boxCenterX - rga.boxWidth / 2 - 3, rga.boxTop + 10),
              QColor(220, 0, 0));
    // The constants came in as one step: undoing it (out of run mode) brings back CT2 = 2.
    button("SpeedButton7")->click();
    ASSERT_TRUE(window->parts().history().canUndo());
    window->UndoItemClick();
    EXPECT_EQ(state->registers[RegCT2].constant, 2);

    // A passed case shows nothing.
    const QRect ok = table().visualRect(table().model()->index(0, 0));
    QTest::mouseClick(table().viewport(), Qt::LeftButton, {}, ok.center());
    QTest::mouseDClick(table().viewport(), Qt::LeftButton, {}, ok.center());
    EXPECT_FALSE(window->parts().runMode());
}

TEST_F(TestCheck, ARefusedSetSaysWhereAndChecksNothing) {
    QFile set(path(QStringLiteral("lab.rvt")));
    ASSERT_TRUE(set.open(QIODevice::WriteOnly));
    set.write("pulses: 8\ncase a: Q=1\n");
    set.close();
    action("TestCheckItem")->trigger();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().indexOf(QStringLiteral("строка 2, столбец 9")), -1) << errors.front().toStdString();
    EXPECT_EQ(table().rowCount(), 0);
}

TEST_F(TestCheck, CancelStopsBetweenCasesAndSaysHowFarItGot) {
    std::string longSet = "pulses: 200000\n";
    for (int i = 0; i < 40; ++i) longSet += "case c" + std::to_string(i) + ":\n  end: RGC=12\n";
    QFile set(path(QStringLiteral("lab.rvt")));
    ASSERT_TRUE(set.open(QIODevice::WriteOnly));
    set.write(longSet.c_str());
    set.close();
    QSignalSpy finished(&dialog(), &TestCheckDialog::checkFinished);
    action("TestCheckItem")->trigger();
    ASSERT_TRUE(dialog().running());
    QTest::mouseClick(dialog().findChild<QPushButton*>(QStringLiteral("CancelCheck")), Qt::LeftButton);
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_TRUE(summary().startsWith(QStringLiteral("Проверка прервана"))) << summary().toStdString();
    EXPECT_LT(table().rowCount(), 40);
}

TEST_F(TestCheck, EachProjectFileRemembersItsOwnSet) {
    window->parts().history().setDocumentFile(path(QStringLiteral("a.kfq")));
    checkAndWait();
    EXPECT_EQ(asked, 1);
    window->parts().history().setDocumentFile(path(QStringLiteral("b.kfq")));
    checkAndWait();
    EXPECT_EQ(asked, 2);  // another project: its set is asked for
    window->parts().history().setDocumentFile(path(QStringLiteral("a.kfq")));
    checkAndWait();
    EXPECT_EQ(asked, 2);  // the first one's is still known, also to a later start
    EXPECT_EQ(dialog().testSetFile(), path(QStringLiteral("lab.rvt")));
}
