// The teacher's bench on hand-made records: truth tables, sequences, the flags for what the
// author most likely did not mean, and the table as text.
#include <gtest/gtest.h>

#include <set>

#include "model/bench_table.h"
#include "model/cp1251.h"
#include "model/element_bench.h"
#include "tests/model/engine_bench.h"

using namespace engine_bench;

namespace {

// The flags as their Russian sentences.
std::vector<std::string> russian(const std::vector<Message>& texts) {
    std::vector<std::string> said;
    for (const Message& m : texts) said.push_back(m.str());
    return said;
}

void name(LibraryElement& e, int input, const char* inputName) {
    e.inputNames[static_cast<std::size_t>(input)].assign(cp1251(inputName));
}
void nameOutput(LibraryElement& e, int output, const char* outputName) {
    e.outputNames[static_cast<std::size_t>(output)].assign(cp1251(outputName));
}

// Inputs A, B; Y = A AND B; Z = A alone; W always 0.
LibraryElement andWithTap() {
    LibraryElement e = entry(2, 3);
    e.loadConstant = 1;
    e.startConstant = 0b011;
    e.inputAlgorithms[0] = block(0, "&.&.", {0b000, 0, 0b000, 0});
    e.inputAlgorithms[1] = block(0, "&.&.", {0b010, 0, 0b010, 0});
    name(e, 0, "A");
    name(e, 1, "B");
    nameOutput(e, 0, "Y");
    nameOutput(e, 1, "Z");
    nameOutput(e, 2, "W");
    return e;
}

// The D flip-flop (C, D → Q, ~Q) with a third input E that does nothing.
LibraryElement dFlipFlopWithIdleInput() {
    LibraryElement e = dFlipFlop();
    e.inputCount = 3;
    name(e, 0, "C");
    name(e, 1, "D");
    name(e, 2, "E");
    nameOutput(e, 0, "Q");
    nameOutput(e, 1, "~Q");
    return e;
}

std::vector<std::uint16_t> states(const std::vector<BenchRow>& rows) {
    std::vector<std::uint16_t> s;
    for (const BenchRow& r : rows) s.push_back(r.state);
    return s;
}

TEST(ElementBench, TruthTableHoldsEveryCombinationInOrder) {
    const TruthTable t = truthTable(andWithTap());
    ASSERT_EQ(t.rows.size(), 4u);
    EXPECT_EQ(t.inputCount, 2);
    EXPECT_EQ(t.outputCount, 3);
    for (std::size_t r = 0; r < 4; ++r) EXPECT_EQ(t.rows[r].inputs, r);
    // Y = A·B in bit 0, Z = A in bit 1.
    EXPECT_EQ(states(t.rows), (std::vector<std::uint16_t>{0b000, 0b010, 0b000, 0b011}));
    for (const BenchRow& r : t.rows) EXPECT_TRUE(r.settled);
}

TEST(ElementBench, TruthTableOfSixteenInputs) {
    // Odd parity of 16 inputs: every row, and a lone row read back through the table.
    LibraryElement parity = entry(16, 1);
    parity.loadConstant = 1;
    for (int k = 0; k < 16; ++k) parity.inputAlgorithms[static_cast<std::size_t>(k)] = block(0, ".^.^", {0, 1, 0, 1});
    const TruthTable t = truthTable(parity);
    ASSERT_EQ(t.rows.size(), 65536u);
    for (std::size_t r = 0; r < t.rows.size(); ++r)
        ASSERT_EQ(t.rows[r].state & 1u, static_cast<unsigned>(std::popcount(r) & 1)) << "row " << r;
    EXPECT_TRUE(truthTableFlags(t).unreadInputs.empty());
}

TEST(ElementBench, TruthTableRowsStartFromAFreshPlacement) {
    // A sets bit 0 for good (no constant is loaded); B does nothing. A row that inherited the
    // previous row's state would keep the bit once A had set it.
    LibraryElement e = entry(2, 1);
    e.inputAlgorithms[0] = block(0, ".|.|", {0, 1, 0, 1});
    const TruthTable t = truthTable(e);
    EXPECT_EQ(states(t.rows), (std::vector<std::uint16_t>{0, 1, 0, 1}));
    EXPECT_EQ(truthTableFlags(t).unreadInputs, (std::vector<int>{1}));
}

TEST(ElementBench, AnOscillatingCombinationIsFlagged) {
    LibraryElement e = toggler();  // inverts its state on every evaluation while X is high
    name(e, 0, "X");
    nameOutput(e, 0, "Y");
    const TruthTable t = truthTable(e, 40);
    EXPECT_TRUE(t.rows[0].settled);
    EXPECT_FALSE(t.rows[1].settled);
    const BenchFlags flags = truthTableFlags(t);
    EXPECT_EQ(flags.unsettledRows, (std::vector<int>{1}));
    const BenchTable table(e, t);
    EXPECT_EQ(table.cell(1, 2), "не устанавливается");
    EXPECT_EQ(table.cell(0, 2), "");
    const std::vector<std::string> texts = russian(table.flagTexts(flags));
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts[0].find("при входах X=1."), std::string::npos) << texts[0];
}

TEST(ElementBench, TruthTableFlagsConstantOutputsAndUnreadInputs) {
    struct Case {
        const char* what;
        LibraryElement entry;
        std::vector<int> constantOutputs;
        std::vector<int> unreadInputs;
    };
    LibraryElement onlyA = andWithTap();
    onlyA.inputAlgorithms[1] = block(0, "....");  // B no longer acts
    onlyA.startConstant = 0b010;                  // so Y stays 0 and Z follows A
    LibraryElement noInputs = entry(0, 2);
    noInputs.loadConstant = 1;
    noInputs.startConstant = 0b01;
    const Case cases[] = {
        {"AND with a tap", andWithTap(), {2}, {}},
        {"B does nothing", onlyA, {0, 2}, {1}},
        {"no inputs: a single row flags nothing", noInputs, {}, {}},
    };
    for (const Case& c : cases) {
        const BenchFlags flags = truthTableFlags(truthTable(c.entry));
        EXPECT_TRUE(flags.unsettledRows.empty()) << c.what;
        EXPECT_EQ(flags.constantOutputs, c.constantOutputs) << c.what;
        EXPECT_EQ(flags.unreadInputs, c.unreadInputs) << c.what;
    }
}

TEST(ElementBench, SequenceOfAFlipFlopFromItsInitialState) {
    constexpr std::uint16_t C = 1, D = 2, Q1 = 0b01, Q0 = 0b10;
    SequencePlan plan;
    plan.initialState = Q0;
    plan.resetInputs = D;  // D high during the reset: no clock edge, nothing taken
    plan.steps = {
        D | C,  // rising C takes D = 1
        C,      // D falls while C is high: held
        0,      // falling C: held
        C,      // rising C takes D = 0
        D,      //
        D | C,  // rising C takes D = 1
        0,      //
    };
    const SequenceRun run = runSequence(dFlipFlopWithIdleInput(), plan);
    EXPECT_EQ(run.inputCount, 3);
    EXPECT_EQ(run.outputCount, 2);
    EXPECT_EQ(states(run.rows), (std::vector<std::uint16_t>{Q0, Q1, Q1, Q1, Q0, Q0, Q1, Q1}));
    for (std::size_t r = 0; r < run.rows.size(); ++r) {
        EXPECT_TRUE(run.rows[r].settled) << r;
        EXPECT_EQ(run.rows[r].inputs, r == 0 ? plan.resetInputs : plan.steps[r - 1]) << r;
    }

    plan.initialState = Q1;
    EXPECT_EQ(runSequence(dFlipFlopWithIdleInput(), plan).rows[0].state, Q1);
    // Levels for inputs the record does not have are dropped.
    plan.steps = {0xFFF8};
    EXPECT_EQ(runSequence(dFlipFlopWithIdleInput(), plan).rows[1].inputs, 0);
}

TEST(ElementBench, AStepChangesItsInputsAsADrivingOutputWould) {
    // Acts on the level only: a changed input link forces the second iteration that sees it.
    LibraryElement e = entry(1, 1);
    e.hasMemory = 1;
    e.inputAlgorithms[0] = block(0, "==..", {0, 1, 0, 0});
    SequencePlan plan;
    plan.steps = {1, 0, 1};
    EXPECT_EQ(states(runSequence(e, plan).rows), (std::vector<std::uint16_t>{0, 1, 0, 1}));
}

TEST(ElementBench, SequenceFlagsInputsThatNoStepReads) {
    constexpr std::uint16_t C = 1, D = 2;
    SequencePlan plan;
    plan.initialState = 0b10;
    plan.steps = {D, D | C, 0, C};
    BenchFlags flags = sequenceFlags(dFlipFlopWithIdleInput(), plan);
    EXPECT_EQ(flags.unreadInputs, (std::vector<int>{2}));  // D counts only at a rising C, and that is enough
    EXPECT_TRUE(flags.unsettledRows.empty());
    EXPECT_TRUE(flags.constantOutputs.empty());

    // Without a rising edge of C, D is never taken; C is read, since raising it in a step would take D.
    plan.steps = {D, 0, D};
    flags = sequenceFlags(dFlipFlopWithIdleInput(), plan);
    EXPECT_EQ(flags.unreadInputs, (std::vector<int>{1, 2}));
    EXPECT_EQ(flags.constantOutputs, (std::vector<int>{0, 1}));
}

TEST(ElementBench, SequenceFlagsAStepThatNeverSettles) {
    LibraryElement e = toggler();
    e.hasMemory = 1;
    SequencePlan plan;
    plan.steps = {0, 1, 0};
    const BenchFlags flags = sequenceFlags(e, plan, 30);
    EXPECT_EQ(flags.unsettledRows, (std::vector<int>{2}));
}

TEST(ElementBench, DefaultSequenceRaisesThenLowersEachInputInTurn) {
    LibraryElement e = dFlipFlopWithIdleInput();
    e.inputCount = 2;
    const SequencePlan plan = defaultSequence(e);
    EXPECT_EQ(plan.initialState, 0b10);  // ~Q starts at 1
    EXPECT_EQ(plan.resetInputs, 0);
    const std::vector<std::uint16_t> edges{0b01, 0b00, 0b10, 0b00, 0b11, 0b10, 0b11, 0b01, 0b11};
    ASSERT_EQ(plan.steps.size(), edges.size() + 2 * 12);
    EXPECT_EQ(std::vector<std::uint16_t>(plan.steps.begin(), plan.steps.begin() + 9), edges);
    // Then every combination followed by every other one.
    std::set<std::pair<int, int>> pairs;
    for (std::size_t i = edges.size(); i + 1 < plan.steps.size(); i += 2)
        pairs.insert({plan.steps[i], plan.steps[i + 1]});
    EXPECT_EQ(pairs.size(), 12u);
    EXPECT_TRUE(defaultSequence(entry(0, 1)).steps.empty());
}

TEST(BenchTable, TruthTableAsTabSeparatedText) {
    const LibraryElement e = andWithTap();
    const BenchTable table(e, truthTable(e));
    EXPECT_FALSE(table.isSequence());
    EXPECT_EQ(table.tabSeparated(),
              "A\tB\tY\tZ\tW\n"
              "0\t0\t0\t0\t0\n"
              "1\t0\t0\t1\t0\n"
              "0\t1\t0\t0\t0\n"
              "1\t1\t1\t1\t0\n");
}

TEST(BenchTable, PinNamesFromTheFileHaveTheirControlBytesEscaped) {
    // A name read from a library may hold any byte; a tab or ESC would break the copied table.
    LibraryElement e = entry(1, 1);
    e.inputNames[0].assign(std::string("A\tB"));
    e.outputNames[0].assign(std::string("\x1b[J"));
    const BenchTable table(e, truthTable(e));
    EXPECT_EQ(table.tabSeparated().substr(0, table.tabSeparated().find('\n')), "A\\x09B\t\\x1B[J");
    BenchFlags flags;
    flags.unreadInputs = {0};
    EXPECT_EQ(table.flagTexts(flags).at(0).str().find('\t'), std::string::npos);
}

TEST(BenchTable, SequenceAsTabSeparatedTextWithUnnamedPins) {
    LibraryElement e = dFlipFlop();  // pins without names
    SequencePlan plan;
    plan.initialState = 2;
    plan.steps = {0b11};
    EXPECT_EQ(BenchTable(e, runSequence(e, plan)).tabSeparated(),
              "Шаг\tвход 0\tвход 1\tСостояние\tвыход 0\tвыход 1\n"
              "Сброс\t0\t0\t2\t0\t1\n"
              "1\t1\t1\t1\t1\t0\n");
}

TEST(BenchTable, FlagTextsNameThePinsAndTheRows) {
    const LibraryElement e = dFlipFlopWithIdleInput();
    SequencePlan plan;
    plan.initialState = 0b10;
    plan.steps = {2, 0, 2};
    const BenchTable table(e, runSequence(e, plan));
    const std::vector<std::string> texts = russian(table.flagTexts(sequenceFlags(e, plan)));
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Выход Q не меняется: на всех шагах он равен 0.",
                         "Выход ~Q не меняется: на всех шагах он равен 1.",
                         "Входы D, E ни на что не влияют: изменение любого из них на любом шаге не меняет ни "
                         "состояния, ни выходов.",
                     }));
    BenchFlags many;
    for (int r = 0; r < 11; ++r) many.unsettledRows.push_back(r);
    LibraryElement four = entry(4, 1);
    const BenchTable wide(four, truthTable(four));
    const std::string text = wide.flagTexts(many).at(0).str();
    EXPECT_NE(text.find("при входах №0=0 №1=0 №2=0 №3=0; №0=1 №1=0"), std::string::npos) << text;
    EXPECT_NE(text.find(" и ещё 3."), std::string::npos) << text;

    // One pin alone, and outputs at the same level together.
    BenchFlags few;
    few.constantOutputs = {0, 1};
    few.unreadInputs = {2};
    four.outputCount = 2;
    four.inputNames[2].assign("C");
    EXPECT_EQ(russian(BenchTable(four, truthTable(four)).flagTexts(few)),
              (std::vector<std::string>{
                  "Выходы №0, №1 не меняются: во всех строках таблицы они равны 0.",
                  "Вход C ни на что не влияет: его изменение не меняет выходов ни в одной строке.",
              }));
}

}  // namespace
