/*
 * Checks the texts that explain the datapath drawing: the tooltip at a bitmap position, the
 * sentence that defines a logic condition and the notation of a register value. The fixture fills
 * a project, draws it once and then asks for tooltips against that drawing, since the positions of
 * the register boxes come from drawing. The condition and value texts need no position and are
 * called directly. For conditions described as always 0, the text is also compared with what the
 * datapath step computes.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "datapath/datapath_texts.h"
#include "datapath/datapath_tooltips.h"
#include "datapath/datapath_view.h"
#include "model/datapath_step.h"
#include "model/project_model.h"
#include "tests/support/fake_window.h"
#include "tests/support/qt_printing.h"

namespace {

// Default geometry: control rows left of x 57, condition rows right of x 127, row k's line
// at y 15k + 25; with y23 "CT2:=CT2+1" bound, CT2's box is the only one: x 67…116, y 20…99.
struct DatapathToolTips : ::testing::Test {
    // Members are built in this order and s, view and the rest refer to earlier ones, so owned has
    // to stay first and view last.
    std::unique_ptr<ProjectState> owned = std::make_unique<ProjectState>();
    ProjectState& s = *owned;
    DialogTransfer transfer;
    FakeWindow window;
    ImageWidget image{nullptr, 186, 430};
    QWidget pane;
    DatapathView view{s, transfer, window, image, pane};

    void SetUp() override {
        initProjectState(s);
        pane.resize(190, 440);
        const std::int16_t a = *createLink(s, "a");
        // Indices count from 0, so 22 is y23.
        s.microOperations[22].link = a;
        LogicCondition& x2 = s.logicConditions[1];
        // x2 is enabled, bound to link z, and tests all four low bits of CT2 (mask 0x0F) for 0000.
        x2 = LogicCondition{1, 0, *createLink(s, "z"), RegCT2, 0x0F, 0x00, 0};
        // Value and constant differ, so a tip shows which of them it read: 5 in run mode, 9 in
        // setup mode.
        s.registers[RegCT2].value = 5;
        s.registers[RegCT2].constant = 9;
        s.links[a].value = 1;
        // Drawing comes last: it decides which registers are shown and where their boxes lie, from
        // the bindings made above.
        view.draw();
    }
    // The mode is passed in directly, so one drawing serves the cases of both modes.
    QString tip(bool run, int x, int y) const { return datapathToolTip(s, view, run, x, y); }
};

}  // namespace

TEST_F(DatapathToolTips, RowsAndRegistersExplainThemselves) {
    struct Case {
        const char* what;
        bool run;
        int x, y;
        QString text;
    };
    // Row y23 has its line at 15 × 22 + 25 = 355, and 357 still hits it; 32 lies between the lines
    // at 25 and 40 and hits neither. The points (67, 99) and (117, 50) test the box at its corner
    // and just outside.
    const Case cases[] = {
        {"bound micro-operation", false, 20, 355, QStringLiteral("Y23) CT2:=CT2+1\nсвязь: a")},
        {"its level in run mode", true, 20, 357, QStringLiteral("Y23) CT2:=CT2+1\nсвязь: a, уровень 1")},
        {"unbound micro-operation", false, 40, 25, QStringLiteral("Y1) RGA:=RGC\nсвязь: не подключена")},
        {"between two rows", false, 20, 32, QString()},
        {"condition", false, 150, 40, QStringLiteral("x2 = 1, когда CT2 = 0000\nсвязь: z")},
        {"condition's level in run mode", true, 150, 40,
         QStringLiteral("x2 = 1, когда CT2 = 0000\nсвязь: z, уровень 0")},
        {"disabled condition", false, 150, 25, QString()},
        {"register in run mode", true, 90, 50,
         QStringLiteral("CT2 = 0101 (двоичное), 5 (десятичное), 0x5 (шестнадцатеричное)")},
        {"register in setup mode", false, 67, 99,
         QStringLiteral("CT2, константа: 1001 (двоичное), 9 (десятичное), 0x9 (шестнадцатеричное)")},
        {"beside the register", false, 117, 50, QString()},
        {"where no register is drawn", true, 90, 150, QString()},
    };
    for (const Case& c : cases) EXPECT_EQ(tip(c.run, c.x, c.y), c.text) << c.what;
}

TEST_F(DatapathToolTips, ConditionDefinitions) {
    struct Case {
        LogicCondition condition;
        QString text;
    };
    // Mask bits become digits and untested bits stars: mask 0x09 with expected 0x08 gives 1**0.
    // Bit 4 is shown apart as П when it is tested with the low four bits only. An empty mask is
    // reported before a missing register, but an expected bit outside the mask goes before the
    // empty mask.
    const Case cases[] = {
        {{0, 0, -1, RegRGA, 0x0F, 0x01, 0}, QStringLiteral("x1 не используется")},
        {{1, 0, -1, -1, 0x00, 0x00, 0}, QStringLiteral("x1 = 1 всегда: ни один бит не проверяется")},
        {{1, 0, -1, -1, 0x03, 0x01, 0}, QStringLiteral("x1: регистр не выбран")},
        {{1, 0, -1, RegRGA, 0x09, 0x08, 0}, QStringLiteral("x1 = 1, когда RGA = 1**0 (* — любое значение)")},
        {{1, 0, -1, RegCT2, 0x1F, 0x10, 0}, QStringLiteral("x1 = 1, когда CT2 = 0000, П = 1")},
        {{1, 0, -1, RegTP, 0x01, 0x01, 0}, QStringLiteral("x1 = 1, когда TP = 1")},
        // Tested bits above the register's width count: the pattern reaches them.
        {{1, 0, -1, RegTP, 0x04, 0x00, 0}, QStringLiteral("x1 = 1, когда TP = 0** (* — любое значение)")},
        {{1, 0, -1, RegTP, 0x1F, 0x01, 0}, QStringLiteral("x1 = 1, когда TP = 0001, П = 0")},
        {{1, 0, -1, RegRGC, 0x81, 0x80, 0}, QStringLiteral("x1 = 1, когда RGC = 1******0 (* — любое значение)")},
        // An expected bit the mask leaves out can never match.
        {{1, 0, -1, RegRGA, 0x0F, 0x10, 0},
         QStringLiteral("x1 = 0 всегда: ожидаемое значение задаёт непроверяемые биты")},
        {{1, 0, -1, RegRGA, 0x00, 0x01, 0},
         QStringLiteral("x1 = 0 всегда: ожидаемое значение задаёт непроверяемые биты")},
    };
    for (const Case& c : cases) {
        s.logicConditions[0] = c.condition;
        EXPECT_EQ(logicConditionDefinition(s, 0), c.text) << c.text.toStdString();
        // "Always 0" is what the datapath step computes, whatever the register holds.
        if (c.text.startsWith(QStringLiteral("x1 = 0 всегда")))
            for (int v = 0; v < 256; ++v) {
                // Tries every value a byte can hold; both of these cases test RGA.
                s.registers[RegRGA].value = static_cast<std::uint8_t>(v);
                EXPECT_EQ(logicConditionValue(s, c.condition), 0) << v;
            }
    }
    // A value beyond the register's bits (a carry kept until the next step) is shown whole.
    EXPECT_EQ(registerValueText(17, 4), QStringLiteral("10001 (двоичное), 17 (десятичное), 0x11 (шестнадцатеричное)"));
    EXPECT_EQ(registerValueText(12, 4), QStringLiteral("1100 (двоичное), 12 (десятичное), 0xC (шестнадцатеричное)"));
    // The binary digits are padded to the register's width, here a single one.
    EXPECT_EQ(registerValueText(0, 1), QStringLiteral("0 (двоичное), 0 (десятичное), 0x0 (шестнадцатеричное)"));
}
