// The starter library, element by element, through the real engine: each element is placed
// alone, its inputs driven through links, and the circuit settled as a clock pulse would.
#include <gtest/gtest.h>

#include <bit>
#include <set>

#include "model/cp1251.h"
#include "model/engine.h"
#include "testkit/one_shot_commands.h"
#include "tool_test_support.h"
#include "tools/example/circuit_builder.h"

using namespace tooltest;

namespace {

// One placed element with links I0.. on its inputs and O0.. on its outputs.
class ElementBench {
public:
    explicit ElementBench(const std::string& nameUtf8, std::uint16_t initialState = 0) : state_(starterState()) {
        CircuitBuilder b(*state_);
        element_ = b.place(nameUtf8, initialState);
        const LibraryElement& entry = state_->library[static_cast<std::size_t>(state_->elements[0].libraryIndex)];
        for (int k = 0; k < entry.inputCount; ++k) {
            const std::string name = "I" + std::to_string(k);
            b.input(element_, k, name);
            inputs_.push_back(b.link(name));
        }
        for (int k = 0; k < entry.outputCount; ++k) {
            const std::string name = "O" + std::to_string(k);
            b.output(element_, k, name);
            outputs_.push_back(b.link(name));
        }
        EXPECT_TRUE(resetAutomaton(*state_).settled);
    }

    // Sets every input link (bit k of `levels` drives input k) and settles.
    void drive(unsigned levels) {
        for (std::size_t k = 0; k < inputs_.size(); ++k) {
            Link& l = state_->links[static_cast<std::size_t>(inputs_[k])];
            const std::int16_t v = (levels >> k) & 1;
            l.changed = l.value != v;
            l.value = v;
        }
        EXPECT_TRUE(settleCircuit(*state_, false).settled);
    }

    // Bit k: the level of output k's link.
    unsigned outputs() const {
        unsigned bits = 0;
        for (std::size_t k = 0; k < outputs_.size(); ++k)
            if (state_->links[static_cast<std::size_t>(outputs_[k])].value) bits |= 1u << k;
        return bits;
    }

    unsigned inputCount() const { return static_cast<unsigned>(inputs_.size()); }

private:
    std::unique_ptr<ProjectState> state_;
    std::int16_t element_ = 0;
    std::vector<std::int16_t> inputs_, outputs_;
};

unsigned bit(unsigned v, unsigned k) { return (v >> k) & 1; }

struct GateCase {
    const char* name;
    unsigned (*function)(unsigned inputs, unsigned count);
};

unsigned andOf(unsigned v, unsigned n) { return v == (1u << n) - 1; }
unsigned orOf(unsigned v, unsigned) { return v != 0; }
unsigned xorOf(unsigned v, unsigned) { return static_cast<unsigned>(std::popcount(v)) & 1; }
unsigned nandOf(unsigned v, unsigned n) { return 1 - andOf(v, n); }
unsigned norOf(unsigned v, unsigned n) { return 1 - orOf(v, n); }

constexpr unsigned kQ1 = 0b01, kQ0 = 0b10;  // Q and ~Q as output bits; also the flip-flops' states

}  // namespace

TEST(StarterLibrary, NamesAreUniqueAndInTheEditorsByteOrder) {
    auto state = starterState();
    ASSERT_GT(state->libraryCount, 2);
    std::set<std::string> designations;
    for (int i = 3; i < state->libraryCount; ++i)
        EXPECT_LT(state->library[static_cast<std::size_t>(i - 1)].name.str(),
                  state->library[static_cast<std::size_t>(i)].name.str())
            << cp1251ToUtf8(state->library[static_cast<std::size_t>(i)].name.str());
    for (int i = 2; i < state->libraryCount; ++i)
        designations.insert(state->library[static_cast<std::size_t>(i)].displayName.str());
    EXPECT_EQ(designations, (std::set<std::string>{"&", "0", "1", "=1", "TT", "CT", "DC", "MS"}));
}

TEST(StarterLibrary, GatesFollowTheirTruthTables) {
    const GateCase gates[] = {
        {"И", andOf}, {"ИЛИ", orOf}, {"И-НЕ", nandOf}, {"ИЛИ-НЕ", norOf}, {"ИСКЛЮЧАЮЩЕЕ ИЛИ", xorOf},
    };
    for (const GateCase& g : gates) {
        for (unsigned n : {2u, 3u}) {
            const std::string name = std::string(g.name) + " " + std::to_string(n);
            ElementBench bench(name);
            ASSERT_EQ(bench.inputCount(), n) << name;
            // Gray order, so that every row changes one input, and then back to the start.
            for (unsigned i = 0; i <= (1u << n); ++i) {
                const unsigned v = (i ^ (i >> 1)) & ((1u << n) - 1);
                bench.drive(v);
                EXPECT_EQ(bench.outputs(), g.function(v, n)) << name << " inputs " << v;
            }
        }
    }
    ElementBench inverter("НЕ");
    for (unsigned v : {0u, 1u, 0u}) {
        inverter.drive(v);
        EXPECT_EQ(inverter.outputs(), 1 - v);
    }
}

// A constant ties an input to a level: its output holds it from the reset on, whatever the
// circuit around it does.
TEST(StarterLibrary, ConstantsHoldTheirLevel) {
    const struct {
        const char* name;
        unsigned level;
    } constants[] = {{"Константа 0", 0}, {"Константа 1", 1}};
    for (const auto& c : constants) {
        ElementBench bench(c.name);
        ASSERT_EQ(bench.inputCount(), 0u) << c.name;
        EXPECT_EQ(bench.outputs(), c.level) << c.name << " after the reset";
        bench.drive(0);
        EXPECT_EQ(bench.outputs(), c.level) << c.name << " after a settle";
    }
}

TEST(StarterLibrary, DecoderSelectsOneOutput) {
    ElementBench dc("Дешифратор 2-4");
    for (unsigned a : {0u, 1u, 3u, 2u, 0u}) {
        dc.drive(a);
        EXPECT_EQ(dc.outputs(), 1u << a) << "address " << a;
    }
}

TEST(StarterLibrary, MultiplexerPassesTheAddressedInput) {
    ElementBench ms("Мультиплексор 4-1");  // inputs D0..D3, A0, A1
    for (unsigned v = 0; v < 64; ++v) {
        ms.drive(v);
        const unsigned address = v >> 4;
        EXPECT_EQ(ms.outputs(), bit(v, address)) << "inputs " << v;
    }
}

// Sequences: each row drives the inputs and states the outputs after the settle.
struct Row {
    unsigned inputs;
    unsigned outputs;
};

void runSequence(const char* name, std::uint16_t initialState, unsigned initialOutputs,
                 std::initializer_list<Row> rows) {
    ElementBench bench(name, initialState);
    EXPECT_EQ(bench.outputs(), initialOutputs) << name << " after reset";
    int i = 0;
    for (const Row& r : rows) {
        bench.drive(r.inputs);
        EXPECT_EQ(bench.outputs(), r.outputs) << name << " row " << i;
        ++i;
    }
}

TEST(StarterLibrary, DFlipFlopTakesDOnTheRisingEdgeOfC) {
    constexpr unsigned D = 1, C = 2;
    runSequence("Триггер D", kQ0, kQ0,
                {
                    {D, kQ0},      // D alone changes nothing
                    {D | C, kQ1},  // rising C takes D = 1
                    {C, kQ1},      // D falls while C is high: held
                    {0, kQ1},      // falling C: held
                    {C, kQ0},      // rising C takes D = 0
                    {D | C, kQ0},  //
                    {D, kQ0},      //
                    {D | C, kQ1},  //
                });
    runSequence("Триггер D", kQ1, kQ1, {{C, kQ0}});
}

TEST(StarterLibrary, TFlipFlopTogglesOnEveryRisingEdge) {
    runSequence("Триггер T", kQ0, kQ0, {{1, kQ1}, {0, kQ1}, {1, kQ0}, {0, kQ0}, {1, kQ1}});
}

TEST(StarterLibrary, RsFlipFlopSetsResetsAndHolds) {
    constexpr unsigned S = 1, R = 2;
    runSequence("Триггер RS", kQ0, kQ0, {{S, kQ1}, {0, kQ1}, {R, kQ0}, {0, kQ0}, {S, kQ1}, {S | R, kQ0}, {0, kQ0}});
}

TEST(StarterLibrary, JkFlipFlopOnTheRisingEdgeOfCAndItsAsynchronousInputs) {
    // Pins ~S, J, C, K, ~R; ~S and ~R are active low.
    constexpr unsigned nS = 1, J = 2, C = 4, K = 8, nR = 16, idle = nS | nR;
    runSequence("Триггер JK", kQ0, kQ0,
                {
                    {idle, kQ0},
                    {idle | C, kQ0},  // J = K = 0: hold Q = 0
                    {idle | J, kQ0},
                    {idle | J | C, kQ1},  // J: set
                    {idle | J, kQ1},
                    {idle | J | C, kQ1},  // J again: stays set
                    {idle, kQ1},
                    {idle | C, kQ1},          // hold Q = 1
                    {idle | J | K, kQ1},      // inputs alone change nothing
                    {idle | J | K | C, kQ0},  // J = K = 1: toggle
                    {idle | J | K, kQ0},
                    {idle | J | K | C, kQ1},  // toggle back
                    {idle | K, kQ1},
                    {idle | K | C, kQ0},  // K: reset
                    {idle | K, kQ0},
                    {idle | K | C, kQ0},  // K again: stays reset
                    {nR, kQ1},            // ~S low: set at once, no clock
                    {idle, kQ1},
                    {nS, kQ0},            // ~R low: reset at once
                    {0, kQ0},             // both low: reset wins
                    {idle | J | C, kQ1},  // and the clock works again afterwards
                });
}

TEST(StarterLibrary, CounterCountsRisingEdgesWrapsAndResets) {
    constexpr unsigned C = 1, R = 2;
    ElementBench ct("Счетчик 4-разрядный", 0);
    ct.drive(0);
    EXPECT_EQ(ct.outputs(), 0u);
    for (unsigned n = 1; n <= 18; ++n) {
        ct.drive(C);
        EXPECT_EQ(ct.outputs(), n % 16) << "after edge " << n;
        ct.drive(0);
        EXPECT_EQ(ct.outputs(), n % 16) << "falling edge " << n;
    }
    ct.drive(R);
    EXPECT_EQ(ct.outputs(), 0u);
    ct.drive(R | C);  // held in reset while R is high
    EXPECT_EQ(ct.outputs(), 0u);
    ct.drive(0);
    ct.drive(C);
    EXPECT_EQ(ct.outputs(), 1u);
}

TEST(StarterLibrary, ResetLoadsTheChosenInitialState) {
    ElementBench ct("Счетчик 4-разрядный", 9);
    EXPECT_EQ(ct.outputs(), 9u);
}
