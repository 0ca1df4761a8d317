/*
 * Drives the settings form for control signals and logic conditions as a user would and checks
 * what reaches the project state. The form edits the state it was given: clicks on the enable box,
 * the bit boxes, the constant boxes and the automaton type store at once, while choosing a
 * condition or a register does not. Activation and a change of condition load the controls from
 * the state again. One test goes further and runs the engine, to show what the chosen automaton
 * type changes in a reset and a clock.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "datapath/tform5.h"
#include "model/element_library.h"
#include "model/engine.h"
#include "model/project_model.h"
#include "testkit/one_shot_commands.h"
#include "tests/support/named_child.h"

namespace {

// Every test gets a new project with the form already shown on it.
struct TForm5Test : ::testing::Test {
    // The form works on this state by reference, so the state is declared first and destroyed
    // last.
    std::unique_ptr<ProjectState> state = std::make_unique<ProjectState>();
    std::unique_ptr<TForm5> form;

    TForm5Test() {
        // The state has to be initialised before the form is built and shown, because showing
        // loads the controls from it.
        initProjectState(*state);
        form = std::make_unique<TForm5>(*state);
        form->show();  // showing runs the activation, as the modal show does
    }
    template <class W>
    W* get(const char* name) {
        return namedChild<W>(*form, name);
    }
    QCheckBox* box(const char* name) { return get<QCheckBox>(name); }
    // Near the left edge: a radio button answers on its circle and caption only.
    void click(const char* name) { QTest::mouseClick(get<QAbstractButton>(name), Qt::LeftButton, {}, QPoint(6, 8)); }
    // What the user does with the drop-down lists: select, and the change event runs.
    void chooseCondition(int index) {
        // The handler takes no argument, so the list's index has to be set before it runs.
        get<QComboBox>("ComboBox1")->setCurrentIndex(index);
        form->ComboBox1Change();
    }
    void chooseRegister(int index) {
        get<QComboBox>("ComboBox2")->setCurrentIndex(index);
        form->ComboBox2Change();
    }
    // CheckBox1 to CheckBox4 stand for bits 0 to 3 and CheckBox6 for bit 4, the carry. CheckBox5
    // is left out because it enables the condition.
    static constexpr const char* kBitBoxes[] = {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox6"};
};

TEST_F(TForm5Test, LayoutMatchesTheFixedDesign) {
    EXPECT_EQ(form->size(), QSize(602, 305));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Управляющие сигналы и логические условия"));
    struct Placed {
        const char* name;
        QRect geometry;
    };
    // Positions are relative to the parent widget, so a control inside a group box counts from
    // that box's corner.
    const Placed placed[] = {
        {"GroupBox1", {8, 8, 297, 97}},     {"ComboBox1", {88, 24, 81, 21}},   {"ComboBox2", {88, 56, 81, 21}},
        {"StaticText1", {8, 24, 81, 21}},   {"StaticText2", {8, 56, 81, 21}},  {"GroupBox3", {8, 112, 297, 105}},
        {"RadioGroup1", {8, 224, 297, 41}}, {"GroupBox2", {312, 8, 281, 257}}, {"ListBox1", {8, 16, 265, 233}},
        {"Button1", {240, 272, 137, 25}},
    };
    for (const Placed& p : placed) EXPECT_EQ(get<QWidget>(p.name)->geometry(), p.geometry) << p.name;
    EXPECT_EQ(get<QWidget>("CheckBox5")->pos(), QPoint(176, 24));
    // The highest bit stands on the left: bit 4 at x 176, then steps of 24 down to bit 0 at 272.
    // They have three states because a bit can be required as 1, required as 0 or not tested.
    int x = 176;
    for (const char* name : {"CheckBox6", "CheckBox4", "CheckBox3", "CheckBox2", "CheckBox1"}) {
        EXPECT_EQ(get<QWidget>(name)->pos(), QPoint(x, 60)) << name;
        EXPECT_TRUE(box(name)->isTristate()) << name;
        x += 24;
    }
    // One row for each register with a constant, bit 3 on the left. CBCT0, for example, lies at
    // 112 + 72 = 184, 32 + 48 = 80. A constant bit is 0 or 1, so two states are enough.
    const char* rows[4][4] = {{"CBA3", "CBA2", "CBA1", "CBA0"},
                              {"CBB3", "CBB2", "CBB1", "CBB0"},
                              {"CBC3", "CBC2", "CBC1", "CBC0"},
                              {"CBCT3", "CBCT2", "CBCT1", "CBCT0"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(get<QWidget>(rows[r][c])->pos(), QPoint(112 + 24 * c, 32 + 16 * r)) << rows[r][c];
            EXPECT_FALSE(box(rows[r][c])->isTristate()) << rows[r][c];
        }
    EXPECT_EQ(get<QRadioButton>("RadioGroup1Item0")->text(), QStringLiteral("Мура"));
    EXPECT_EQ(get<QRadioButton>("RadioGroup1Item1")->text(), QStringLiteral("Мили"));
    EXPECT_EQ(get<QPushButton>("Button1")->text(), QStringLiteral("Закрыть"));
}

TEST_F(TForm5Test, NewProjectShowsX1DisabledWithoutRegisterAndTheMicroOperationList) {
    EXPECT_EQ(get<QComboBox>("ComboBox1")->count(), 8);
    EXPECT_EQ(get<QComboBox>("ComboBox1")->itemText(7), QStringLiteral("X8"));
    EXPECT_EQ(get<QComboBox>("ComboBox1")->currentIndex(), 0);
    EXPECT_EQ(get<QComboBox>("ComboBox2")->count(), 5);
    EXPECT_EQ(get<QComboBox>("ComboBox2")->itemText(3), QStringLiteral("CT2"));
    // Index -1 means that no register is chosen yet, as in the stored condition.
    EXPECT_EQ(get<QComboBox>("ComboBox2")->currentIndex(), -1);
    EXPECT_FALSE(get<QComboBox>("ComboBox2")->isEnabled());
    EXPECT_FALSE(box("CheckBox5")->isChecked());
    for (const char* name : kBitBoxes) {
        // A greyed box means that the mask leaves the bit out; a new condition has mask 0.
        EXPECT_EQ(box(name)->checkState(), Qt::PartiallyChecked) << name;
        EXPECT_FALSE(box(name)->isEnabled()) << name;
    }
    for (const char* name : {"CBA0", "CBB3", "CBC2", "CBCT1"}) EXPECT_FALSE(box(name)->isChecked()) << name;
    auto* list = get<QListWidget>("ListBox1");
    // The test stops on a wrong count, since the items read below would not exist in a shorter
    // list.
    ASSERT_EQ(list->count(), 24);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Y1) RGA:=RGC"));
    EXPECT_EQ(list->item(13)->text(), QStringLiteral("Y14) RGC:=RGA-1"));
    EXPECT_EQ(list->item(23)->text(), QStringLiteral("Y24) CT2:=CT2-1"));
    EXPECT_EQ(form->automatonTypeItem(), 0);
}

TEST_F(TForm5Test, BitBoxCycleCommitsX2) {
    chooseCondition(1);
    click("CheckBox5");
    EXPECT_EQ(state->logicConditions[1].enabled, 1);
    EXPECT_TRUE(get<QComboBox>("ComboBox2")->isEnabled());
    chooseRegister(RegRGB);
    EXPECT_EQ(state->logicConditions[1].registerIndex, -1);  // stored only by the next bit click

    struct Step {
        Qt::CheckState shown;
        std::uint8_t mask, expected;
    };
    // A click leads from greyed to ticked, to cleared and back to greyed. Ticked sets the bit in
    // mask and expected, cleared keeps it in the mask only, and greyed removes it from both. The
    // register stays stored even when no bit is tested any more.
    const Step steps[] = {{Qt::Checked, 0x01, 0x01}, {Qt::Unchecked, 0x01, 0x00}, {Qt::PartiallyChecked, 0x00, 0x00}};
    for (const Step& s : steps) {
        click("CheckBox1");
        EXPECT_EQ(box("CheckBox1")->checkState(), s.shown);
        EXPECT_EQ(state->logicConditions[1].registerIndex, RegRGB);
        EXPECT_EQ(state->logicConditions[1].mask, s.mask);
        EXPECT_EQ(state->logicConditions[1].expected, s.expected);
    }
    EXPECT_EQ(state->logicConditions[0], LogicCondition{});  // x1 untouched
}

TEST_F(TForm5Test, ConditionWithoutRegisterKeepsBitBoxesDisabledAndStoresNothing) {
    click("CheckBox5");
    EXPECT_EQ(state->logicConditions[0].enabled, 1);
    for (const char* name : kBitBoxes) EXPECT_FALSE(box(name)->isEnabled()) << name;
    // The boxes are disabled, so a mouse click would not arrive. Calling the handler directly
    // shows that it stores nothing by itself while no register is chosen.
    form->CheckBox1Click();
    EXPECT_EQ(state->logicConditions[0].registerIndex, -1);
    EXPECT_EQ(state->logicConditions[0].mask, 0);
    // A register is enough to enable the bit boxes, as the condition is already on.
    chooseRegister(RegRGA);
    for (const char* name : kBitBoxes) EXPECT_TRUE(box(name)->isEnabled()) << name;
    click("CheckBox5");  // off again: boxes and register list disabled
    EXPECT_EQ(state->logicConditions[0].enabled, 0);
    EXPECT_FALSE(get<QComboBox>("ComboBox2")->isEnabled());
    for (const char* name : kBitBoxes) EXPECT_FALSE(box(name)->isEnabled()) << name;
}

TEST_F(TForm5Test, TpDisablesBitsOneToThreeAndCarryButTheirStatesStillCount) {
    chooseCondition(1);
    click("CheckBox5");
    chooseRegister(RegRGB);
    click("CheckBox2");  // greyed → ticked
    EXPECT_EQ(box("CheckBox2")->checkState(), Qt::Checked);
    // TP has a single bit, so the other boxes are disabled but keep the state they had under RGB.
    chooseRegister(RegTP);
    EXPECT_TRUE(box("CheckBox1")->isEnabled());
    for (const char* name : {"CheckBox2", "CheckBox3", "CheckBox4", "CheckBox6"}) {
        EXPECT_FALSE(box(name)->isEnabled()) << name;
    }
    EXPECT_EQ(box("CheckBox2")->checkState(), Qt::Checked);
    click("CheckBox2");  // disabled: ignored
    EXPECT_EQ(box("CheckBox2")->checkState(), Qt::Checked);
    click("CheckBox1");  // greyed → ticked
    EXPECT_EQ(state->logicConditions[1].registerIndex, RegTP);
    // The store reads all five boxes, disabled ones too: bit 0 from this click and bit 1 from the
    // earlier tick on CheckBox2 give 0x01 + 0x02 = 0x03.
    EXPECT_EQ(state->logicConditions[1].mask, 0x03);
    EXPECT_EQ(state->logicConditions[1].expected, 0x03);
}

TEST_F(TForm5Test, SwitchingConditionsReloadsTheStoredValues) {
    chooseCondition(1);
    click("CheckBox5");
    chooseRegister(RegRGB);
    click("CheckBox1");  // x2: RGB, bit 0 must be 1
    chooseCondition(0);
    EXPECT_FALSE(box("CheckBox5")->isChecked());
    EXPECT_EQ(get<QComboBox>("ComboBox2")->currentIndex(), -1);
    EXPECT_EQ(box("CheckBox1")->checkState(), Qt::PartiallyChecked);
    // No bit click follows, so this choice lives only in the list and is lost when the condition
    // changes. That is why x1 still equals a default condition at the end.
    chooseRegister(RegCT2);  // chosen but never committed
    chooseCondition(1);
    EXPECT_TRUE(box("CheckBox5")->isChecked());
    EXPECT_EQ(get<QComboBox>("ComboBox2")->currentIndex(), RegRGB);
    EXPECT_EQ(box("CheckBox1")->checkState(), Qt::Checked);
    for (const char* name : {"CheckBox2", "CheckBox3", "CheckBox4", "CheckBox6"})
        EXPECT_EQ(box(name)->checkState(), Qt::PartiallyChecked) << name;
    EXPECT_EQ(state->logicConditions[0], LogicCondition{});
}

TEST_F(TForm5Test, LoadingShowsMaskAndExpectedAsThreeStates) {
    // Mask 0x1A is 11010 and expected 0x12 is 10010. Bits 4 and 1 are tested for 1, bit 3 is
    // tested for 0, and bits 2 and 0 are not tested.
    state->logicConditions[2] = LogicCondition{1, 0, -1, RegCT2, 0x1A, 0x12, 0};
    // The state was changed behind the form's back, so the form has to load it again.
    form->activate();
    chooseCondition(2);
    // bits 4, 3, 2, 1, 0: ticked, cleared, greyed, ticked, greyed
    const Qt::CheckState expected[] = {Qt::Checked, Qt::Unchecked, Qt::PartiallyChecked, Qt::Checked,
                                       Qt::PartiallyChecked};
    int i = 0;
    for (const char* name : {"CheckBox6", "CheckBox4", "CheckBox3", "CheckBox2", "CheckBox1"})
        EXPECT_EQ(box(name)->checkState(), expected[i++]) << name;
    EXPECT_EQ(state->logicConditions[2].mask, 0x1A);  // loading stores nothing back
}

TEST_F(TForm5Test, ConstantBoxesStoreAllFourConstantsAndReloadOnShowing) {
    state->registers[RegRGA].constant = 0xF0;  // bits 4–7 are dropped by the next store
    state->registers[RegCT2].constant = 0x9;
    form->activate();
    EXPECT_TRUE(box("CBCT3")->isChecked());
    EXPECT_TRUE(box("CBCT0")->isChecked());
    EXPECT_FALSE(box("CBCT1")->isChecked());
    click("CBA2");
    // A click stores the constants of all registers from the boxes. RGA showed only its low bits,
    // all 0, so ticking bit 2 turns 0xF0 into 4, while CT2 gets its 9 back unchanged.
    EXPECT_EQ(state->registers[RegRGA].constant, 4);
    EXPECT_EQ(state->registers[RegCT2].constant, 9);
    click("CBC1");
    EXPECT_EQ(state->registers[RegRGC].constant, 2);
    click("CBA2");
    EXPECT_EQ(state->registers[RegRGA].constant, 0);
}

TEST_F(TForm5Test, MealyTakesEffectAtTheNextResetAndClock) {
    ProjectState& s = *state;
    s.library[kPulseGeneratorIndex] = builtInPulseGenerator();
    s.library[kSetSignalGeneratorIndex] = builtInSetSignalGenerator();
    // The two built-in generators are put in by hand, and the count has to cover them before an
    // element is placed from the library.
    s.libraryCount = 2;
    // y4 "RGA:=const A" on the pulse generator's output: seen only while the pulse is high.
    const std::int16_t generator = *placeElement(s, kPulseGeneratorIndex, 10, 10, 0, true, true);
    const std::int16_t pulse = *createLink(s, "C");
    ASSERT_TRUE(connectPin(s, generator, PinKind::Output, 0, pulse));
    // Index 3 is y4, and index 21 below is y22.
    s.microOperations[3].link = pulse;
    s.registers[RegRGA].constant = 5;
    // y22 "CT2:=const CT2" on a link nothing drives, held at 1: fires at every datapath step.
    const std::int16_t held = *createLink(s, "H");
    s.links[held].value = 1;
    s.microOperations[21].link = held;
    s.registers[RegCT2].constant = 3;

    // The click stores the type, but registers change only when the engine runs, so each type is
    // followed by a reset and then a clock.
    click("RadioGroup1Item1");  // "Мили"
    ASSERT_EQ(s.automatonType, kAutomatonMealy);
    resetAutomaton(s);
    EXPECT_EQ(s.registers[RegCT2].value, 0);  // a Mealy reset runs no datapath step
    clockAutomaton(s);
    EXPECT_EQ(s.registers[RegRGA].value, 5);  // the step ran while the pulse was high
    EXPECT_EQ(s.registers[RegCT2].value, 3);

    click("RadioGroup1Item0");  // "Мура"
    ASSERT_EQ(s.automatonType, kAutomatonMoore);
    resetAutomaton(s);
    // The reset clears the registers, as RGA falling from 5 to 0 shows. CT2 is 3 again because a
    // Moore reset runs a datapath step, in which the held link fires y22.
    EXPECT_EQ(s.registers[RegCT2].value, 3);
    EXPECT_EQ(s.registers[RegRGA].value, 0);
    clockAutomaton(s);
    EXPECT_EQ(s.registers[RegRGA].value, 0);  // the pulse was over when the step ran
}

TEST_F(TForm5Test, FollowingTheLoadedTypeSelectsWithoutStoring) {
    // A marker value: it must survive both calls, which shows that following a type only moves the
    // selection.
    state->automatonType = 7;
    form->followAutomatonType(0);
    // The argument decides the item, not the stored type: 0 selects item 1 (Mealy) and 2 selects
    // item 0 (Moore).
    EXPECT_EQ(form->automatonTypeItem(), 1);
    EXPECT_EQ(state->automatonType, 7);
    form->followAutomatonType(2);
    EXPECT_EQ(form->automatonTypeItem(), 0);
}

TEST_F(TForm5Test, CloseButtonClosesKeepingTheStoredSettings) {
    click("CBB0");
    click("Button1");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // The click on CBB0 had already stored bit 0, so closing has nothing to save and nothing to
    // undo.
    EXPECT_EQ(state->registers[RegRGB].constant, 1);
}

}  // namespace
