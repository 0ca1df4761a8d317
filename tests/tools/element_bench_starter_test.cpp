// The bench on the starter library as built into elements.lib: every element without memory
// against its known function, the flip-flops and the counter through sequences.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>

#include "model/bench_table.h"
#include "model/cp1251.h"
#include "model/element_bench.h"
#include "tool_test_support.h"

using namespace tooltest;

namespace {

// Looks an element up by its UTF-8 name, converted to the library's CP1251. A failed check doesn't
// end the test, so the index is clamped to 0 and a negative one can't reach the array. The
// reference points into state, which must outlive it.
const LibraryElement& starterEntry(const ProjectState& state, const char* nameUtf8) {
    const int index = findLibraryEntry(state, cp1251(nameUtf8));
    EXPECT_GE(index, 2) << nameUtf8;
    return state.library[static_cast<std::size_t>(std::max(index, 0))];
}

unsigned bit(unsigned v, unsigned k) { return (v >> k) & 1u; }
// The n low bits set: ones(3) is 7 and ones(0) is 0. n must stay below the width of unsigned.
unsigned ones(unsigned n) { return (1u << n) - 1; }

// One expected function. Input k is bit k of v and output k is bit k of the result. The lambdas
// capture nothing, so they convert to plain function pointers.
struct Combinational {
    const char* name;
    int inputs;
    unsigned (*outputs)(unsigned v);  // the output bits for inputs v
};

// Names must equal the library's after conversion to UTF-8, since the test finds its row by
// comparing them.
const Combinational kCombinational[] = {
    {"И 2", 2, [](unsigned v) { return unsigned{v == ones(2)}; }},
    {"И 3", 3, [](unsigned v) { return unsigned{v == ones(3)}; }},
    {"И-НЕ 2", 2, [](unsigned v) { return unsigned{v != ones(2)}; }},
    {"И-НЕ 3", 3, [](unsigned v) { return unsigned{v != ones(3)}; }},
    {"ИЛИ 2", 2, [](unsigned v) { return unsigned{v != 0}; }},
    {"ИЛИ 3", 3, [](unsigned v) { return unsigned{v != 0}; }},
    {"ИЛИ-НЕ 2", 2, [](unsigned v) { return unsigned{v == 0}; }},
    {"ИЛИ-НЕ 3", 3, [](unsigned v) { return unsigned{v == 0}; }},
    {"ИСКЛЮЧАЮЩЕЕ ИЛИ 2", 2, [](unsigned v) { return static_cast<unsigned>(std::popcount(v) & 1); }},
    {"ИСКЛЮЧАЮЩЕЕ ИЛИ 3", 3, [](unsigned v) { return static_cast<unsigned>(std::popcount(v) & 1); }},
    {"НЕ", 1, [](unsigned v) { return 1 - v; }},
    {"Константа 0", 0, [](unsigned) { return 0u; }},
    {"Константа 1", 0, [](unsigned) { return 1u; }},
    {"Дешифратор 2-4", 2, [](unsigned v) { return 1u << v; }},
    {"Мультиплексор 4-1", 6, [](unsigned v) { return bit(v, v >> 4); }},  // D0..D3, A0, A1
};

TEST(StarterBench, EveryElementWithoutMemoryFollowsItsFunction) {
    auto state = starterState();
    for (int i = 2; i < state->libraryCount; ++i) {
        const LibraryElement& entry = state->library[static_cast<std::size_t>(i)];
        if (entry.hasMemory != 0) continue;
        const std::string name = cp1251ToUtf8(entry.name.str());
        const auto c = std::find_if(std::begin(kCombinational), std::end(kCombinational),
                                    [&](const Combinational& k) { return name == k.name; });
        // A new element without memory fails here until it gets a row in the table, while the
        // remaining elements are still checked.
        if (c == std::end(kCombinational)) {
            ADD_FAILURE() << name << ": no known function to check it against";
            continue;
        }
        const TruthTable table = truthTable(entry);
        // Fatal, because the expected function means nothing for rows with another number of
        // inputs.
        ASSERT_EQ(table.inputCount, c->inputs) << name;
        // One row per input combination: 64 for the six inputs of the multiplexer, a single row
        // for a constant.
        ASSERT_EQ(table.rows.size(), std::size_t{1} << c->inputs) << name;
        // The outputs are the low bits of the state, and anything above them is left out of the
        // comparison.
        const unsigned outputs = ones(static_cast<unsigned>(table.outputCount));
        for (const BenchRow& row : table.rows) {
            EXPECT_TRUE(row.settled) << name << " inputs " << row.inputs;
            EXPECT_EQ(row.state & outputs, c->outputs(row.inputs)) << name << " inputs " << row.inputs;
        }
        const BenchFlags flags = truthTableFlags(table);
        // The two constants pass through here as well, so an element without inputs must not have
        // its fixed output flagged.
        EXPECT_TRUE(flags.unsettledRows.empty() && flags.constantOutputs.empty() && flags.unreadInputs.empty()) << name;
    }
}

TEST(StarterBench, AKnownTruthTableRowAsText) {
    auto state = starterState();
    const LibraryElement& mux = starterEntry(*state, "Мультиплексор 4-1");
    const std::string text = BenchTable(mux, truthTable(mux)).tabSeparated();
    EXPECT_EQ(text.substr(0, text.find('\n')), "D0\tD1\tD2\tD3\tA0\tA1\tY");
    // D2 = 1 addressed by A1 A0 = 1 0: inputs 0b100100 are row 36.
    std::size_t line = 0;
    for (int n = 0; n <= 36; ++n) line = text.find('\n', line) + 1;
    EXPECT_EQ(text.substr(line, text.find('\n', line) - line), "0\t0\t1\t0\t0\t1\t1");
}

TEST(StarterBench, DFlipFlopSequenceAndItsFlags) {
    auto state = starterState();
    const LibraryElement& d = starterEntry(*state, "Триггер D");
    // D and C are input bits. Q1 and Q0 are whole states, with Q in bit 0 and ~Q in bit 1, so a
    // cleared flip-flop reads 2.
    constexpr std::uint16_t D = 1, C = 2, Q1 = 0b01, Q0 = 0b10;
    SequencePlan plan;
    plan.initialState = defaultInitialState(d);
    EXPECT_EQ(plan.initialState, Q0);
    // C rises at steps 2 and 5, storing 1 and then 0. At steps 3 and 6 D changes while C stays
    // high, and the state must hold, which tells an edge-triggered element from a transparent
    // latch.
    plan.steps = {D, D | C, C, 0, C, D | C, 0};
    const SequenceRun run = runSequence(d, plan);
    std::vector<std::uint16_t> states;
    for (const BenchRow& r : run.rows) states.push_back(r.state);
    // Eight states for seven steps: the first row is the state before any step.
    EXPECT_EQ(states, (std::vector<std::uint16_t>{Q0, Q0, Q1, Q1, Q1, Q0, Q0, Q0}));
    const std::string text = BenchTable(d, run).tabSeparated();
    // The first "3\t" begins the row of step 3, so the cut keeps the header, the reset row and two
    // steps.
    EXPECT_EQ(text.substr(0, text.find("3\t")),
              "Шаг\tD\tC\tСостояние\tQ\t~Q\n"
              "Сброс\t0\t0\t2\t0\t1\n"
              "1\t1\t0\t2\t0\t1\n"
              "2\t1\t1\t1\t1\t0\n");
    const BenchFlags flags = sequenceFlags(d, plan);
    EXPECT_TRUE(flags.unsettledRows.empty() && flags.constantOutputs.empty() && flags.unreadInputs.empty());
}

TEST(StarterBench, DefaultSequencesOfTheMemoryElementsSettle) {
    auto state = starterState();
    for (int i = 2; i < state->libraryCount; ++i) {
        const LibraryElement& entry = state->library[static_cast<std::size_t>(i)];
        if (entry.hasMemory == 0) continue;
        const SequencePlan plan = defaultSequence(entry);
        const BenchFlags flags = sequenceFlags(entry, plan);
        EXPECT_TRUE(flags.unsettledRows.empty()) << cp1251ToUtf8(entry.name.str());
        EXPECT_TRUE(flags.unreadInputs.empty()) << cp1251ToUtf8(entry.name.str());
    }
}

}  // namespace

// A JK flip-flop of its J, C and K alone, as a teacher draws one: the starter's with the set
// and reset inputs taken away, its pins in every order.
TEST(StarterBench, TheDefaultSequenceShowsEveryInputOfAClockedJkFlipFlop) {
    auto state = starterState();
    const LibraryElement& starter = starterEntry(*state, "Триггер JK");
    // Two clock edges times six pin orders make twelve circuits. The order starts sorted because
    // next_permutation reaches every arrangement only from there.
    for (const bool falling : {false, true})
        for (std::array<std::size_t, 3> order = {1, 2, 3};  // J, C, K of the starter's five
             ;) {
            LibraryElement base = starter;
            if (falling) {  // clocked by the falling edge of C
                InputAlgorithm& c = base.inputAlgorithms[2];
                // Each operation moves together with its parameter, so the pairs stay intact.
                std::swap(c.operations[2], c.operations[3]);
                std::swap(c.parameters[2], c.parameters[3]);
            }
            LibraryElement jk = base;
            for (std::size_t k = 0; k < order.size(); ++k) {
                // Read from base, not jk: with the order 3, 2, 1, slot 1 is already overwritten
                // when slot 2 needs the original entry 1.
                jk.inputAlgorithms[k] = base.inputAlgorithms[order[k]];
                jk.inputNames[k] = starter.inputNames[order[k]];
                jk.inputLabels[k] = starter.inputLabels[order[k]];
                jk.inputSymbols[k] = starter.inputSymbols[order[k]];
            }
            // Slots 3 and 4 keep their old contents but now lie beyond the count.
            jk.inputCount = 3;
            SCOPED_TRACE(cp1251ToUtf8(jk.inputNames[0].str() + jk.inputNames[1].str() + jk.inputNames[2].str()) +
                         (falling ? ", falling edge" : ""));
            const BenchFlags flags = sequenceFlags(jk, defaultSequence(jk));
            // The message is built only when the check fails, so front() is never called on an
            // empty list.
            EXPECT_TRUE(flags.unreadInputs.empty()) << "input " << flags.unreadInputs.front() + 1;
            EXPECT_TRUE(flags.unsettledRows.empty());
            EXPECT_TRUE(flags.constantOutputs.empty());
            if (!std::next_permutation(order.begin(), order.end())) break;
        }
}
