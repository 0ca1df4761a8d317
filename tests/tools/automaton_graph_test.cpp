// The automaton's graph read back from small schematics of the starter library, against the
// graphs drawn by hand; and the minimised conditions on its edges.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "graph/graphviz_layout.h"
#include "model/automaton_graph.h"
#include "model/automaton_graph_dot.h"
#include "model/datapath_step.h"
#include "model/graph_comparison.h"
#include "model/machine.h"
#include "model/project_tables.h"
#include "tool_test_support.h"
#include "tools/example/circuit_builder.h"
#include "tools/example/shift_example.h"

using namespace tooltest;

namespace {

constexpr std::uint16_t kQ1 = 1, kQ0 = 2;  // flip-flop states: Q = 1, Q = 0

// The graph as one would write it down: "a1 0100: y2 y24" for a state (Moore, with "y5 при x1"
// for what fires only under a condition), "a1 -> a3: x1" for an edge (Mealy: "x1 / y3").
std::vector<std::string> drawn(const AutomatonGraph& g) {
    std::vector<std::string> lines;
    for (int s = 0; s < std::ssize(g.states); ++s) {
        const GraphState& state = g.states[static_cast<std::size_t>(s)];
        std::string line = stateName(s) + " " + state.code;
        if (g.moore) {
            std::string fires = microOperationsText(state.fires);
            for (const ConditionalFire& cf : state.conditionalFires)
                fires += (fires.empty() ? "" : " ") + ("y" + std::to_string(cf.microOperation + 1)) + " при " +
                         sumOfProductsText(cf.condition, g.conditionNumbers());
            if (!fires.empty()) line += ": " + fires;
        }
        lines.push_back(line);
    }
    for (const GraphTransition& t : g.transitions) {
        std::string line = stateName(t.from) + " -> " + stateName(t.to) + ": " + transitionConditionText(g, t);
        if (!g.moore && t.fires != 0) line += " / " + microOperationsText(t.fires);
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> findingTexts(const AutomatonGraph& g) {
    std::vector<std::string> texts;
    for (const GraphFinding& f : g.findings) texts.push_back(findingMessage(g, f).str());
    return texts;
}

// Two D flip-flops counting modulo 4 on the pulse generator, y1 bound to the low bit's Q.
void counter(ProjectState& state) {
    CircuitBuilder b(state);
    b.output(b.placePulseGenerator(), 0, "C");
    const auto low = b.place("Триггер D", kQ0);
    b.input(low, 0, "NQ1");
    b.input(low, 1, "C");
    b.output(low, 0, "Q1");
    b.output(low, 1, "NQ1");
    const auto high = b.place("Триггер D", kQ0);
    b.input(high, 0, "T2");
    b.input(high, 1, "C");
    b.output(high, 0, "Q2");
    const auto sum = b.place("ИСКЛЮЧАЮЩЕЕ ИЛИ 2");
    b.input(sum, 0, "Q1");
    b.input(sum, 1, "Q2");
    b.output(sum, 0, "T2");
    b.bindMicroOperation(1, "Q1");
}

void mooreCounter(ProjectState& state) {
    counter(state);
    state.automatonType = kAutomatonMoore;
}

void mealyCounter(ProjectState& state) {
    counter(state);
    state.automatonType = kAutomatonMealy;
}

// The worked example branches on x1; x2 is bound to a link that nothing reads.
void branchOnX1(ProjectState& state) {
    buildShiftExample(state);
    CircuitBuilder(state).bindLogicCondition(2, "X2", RegRGB, 0x0F, 0);
}

// The worked example under Mealy timing, y3 on a1·x1 and y5 on a1. The rising edge has moved the
// flip-flops when the micro-operations are read, so an edge carries what the gates of the state
// it enters give under the conditions it was taken with: entering a1, y3 fires only with x1.
void mealyBranch(ProjectState& state) {
    buildShiftExample(state);
    state.automatonType = kAutomatonMealy;
    CircuitBuilder b(state);
    b.bindMicroOperation(3, "E3");
    b.bindMicroOperation(5, "A1");
}

// A two-state loop, and a flip-flop that only keeps itself: the states where it holds 1 (with
// y5) are never reached.
void unreachablePart(ProjectState& state) {
    CircuitBuilder b(state);
    b.output(b.placePulseGenerator(), 0, "C");
    const auto first = b.place("Триггер D", kQ1);
    b.input(first, 0, "B");
    b.input(first, 1, "C");
    b.output(first, 0, "A");
    b.output(first, 1, "B");
    const auto stuck = b.place("Триггер D", kQ0);
    b.input(stuck, 0, "S");
    b.input(stuck, 1, "C");
    b.output(stuck, 0, "S");
    b.bindMicroOperation(1, "A");
    b.bindMicroOperation(5, "S");
}

// In a2 with x1 = 1 an AND and a NOT chase each other. a2 is entered only with x1 = 0, so
// only the pulse from a2 under x1 = 1 fails.
void oscillatesInOneCombination(ProjectState& state) {
    buildShiftExample(state);
    CircuitBuilder b(state);
    const auto gate = b.place("И 3");
    b.input(gate, 0, "A2");
    b.input(gate, 1, "X1");
    b.input(gate, 2, "OSN");
    b.output(gate, 0, "OS");
    const auto invert = b.place("НЕ");
    b.input(invert, 0, "OS");
    b.output(invert, 0, "OSN");
}

// Declared Moore, but y5 follows x1 in a1.
void mooreDependingOnX(ProjectState& state) {
    buildShiftExample(state);
    CircuitBuilder(state).bindMicroOperation(5, "E3");
}

// The counter's four states in Gray code (00, 10, 11, 01), y1 where the counter has it: the
// same automaton coded otherwise.
void grayCounter(ProjectState& state) {
    CircuitBuilder b(state);
    b.output(b.placePulseGenerator(), 0, "C");
    const auto low = b.place("Триггер D", kQ0);
    b.input(low, 0, "NQ2");
    b.input(low, 1, "C");
    b.output(low, 0, "Q1");
    const auto high = b.place("Триггер D", kQ0);
    b.input(high, 0, "Q1");
    b.input(high, 1, "C");
    b.output(high, 0, "Q2");
    b.output(high, 1, "NQ2");
    const auto y = b.place("ИСКЛЮЧАЮЩЕЕ ИЛИ 2");
    b.input(y, 0, "Q1");
    b.input(y, 1, "Q2");
    b.output(y, 0, "Y1");
    b.bindMicroOperation(1, "Y1");
}

// The counter whose high bit never changes: from a1 it goes back to a0.
void halfCounter(ProjectState& state) {
    counter(state);
    CircuitBuilder(state).input(2, 0, "Q2");
}

// The counter with y3 also in a2 (01).
void counterWithY3(ProjectState& state) {
    counter(state);
    CircuitBuilder b(state);
    const auto y = b.place("И 2");
    b.input(y, 0, "NQ1");
    b.input(y, 1, "Q2");
    b.output(y, 0, "Y3");
    b.bindMicroOperation(3, "Y3");
}

// A ripple counter of seven T flip-flops: 128 states, more than a graph is read for.
void rippleCounter(ProjectState& state) {
    CircuitBuilder b(state);
    b.output(b.placePulseGenerator(), 0, "C");
    std::string clock = "C";
    for (int k = 0; k < 7; ++k) {
        const auto t = b.place("Триггер T", kQ0);
        b.input(t, 0, clock);
        clock = "N" + std::to_string(k);
        b.output(t, 1, clock);
    }
}

struct GraphCase {
    const char* name;
    std::function<void(ProjectState&)> build;
    std::vector<std::string> graph;
    std::vector<std::string> findings;
};

TEST(AutomatonGraph, ReadsTheGraphsDrawnByHand) {
    const std::string shiftNoExit = "Из состояния a3 нет выхода: каждый такт оставляет автомат в нём.";
    const GraphCase cases[] = {
        {"Moore counter",
         mooreCounter,
         {"a0 00", "a1 10: y1", "a2 01", "a3 11: y1", "a0 -> a1: 1", "a1 -> a2: 1", "a2 -> a3: 1", "a3 -> a0: 1"},
         {}},
        // The flip-flops take the rising edge, so during the pulse Q1 already shows the new state.
        {"Mealy counter",
         mealyCounter,
         {"a0 00", "a1 10", "a2 01", "a3 11", "a0 -> a1: 1 / y1", "a1 -> a2: 1", "a2 -> a3: 1 / y1", "a3 -> a0: 1"},
         {}},
        {"branch on x1",
         branchOnX1,
         {"a0 1000: y4 y22", "a1 0100", "a2 0010: y2 y24", "a3 0001: y7", "a0 -> a1: 1", "a1 -> a2: ¬x1",
          "a1 -> a3: x1", "a2 -> a1: 1", "a3 -> a3: 1"},
         {shiftNoExit, "Условие x2 ни на что не влияет."}},
        {"Mealy branch",
         mealyBranch,
         {"a0 1000", "a1 0100", "a2 0010", "a3 0001", "a0 -> a1: ¬x1 / y5", "a0 -> a1: x1 / y3 y5",
          "a1 -> a2: ¬x1 / y2 y24", "a1 -> a3: x1 / y7", "a2 -> a1: ¬x1 / y5", "a2 -> a1: x1 / y3 y5",
          "a3 -> a3: 1 / y7"},
         {shiftNoExit}},
        {"unreachable part", unreachablePart, {"a0 10: y1", "a1 00", "a0 -> a1: 1", "a1 -> a0: 1"}, {}},
        {"does not settle for one combination",
         oscillatesInOneCombination,
         {"a0 1000: y4 y22", "a1 0100", "a2 0010: y2 y24", "a3 0001: y7", "a0 -> a1: 1", "a1 -> a2: ¬x1",
          "a1 -> a3: x1", "a2 -> a1: ¬x1", "a3 -> a3: 1"},
         {"В состоянии a2 при x1=1 такт не устанавливается (меняются: D11, D12).", shiftNoExit}},
        {"Moore depending on x",
         mooreDependingOnX,
         {"a0 1000: y4 y22", "a1 0100: y5 при x1", "a2 0010: y2 y24", "a3 0001: y7", "a0 -> a1: 1", "a1 -> a2: ¬x1",
          "a1 -> a3: x1", "a2 -> a1: 1", "a3 -> a3: 1"},
         {"Не автомат Мура: в состоянии a1 микрооперации зависят от условий (y5 при x1).", shiftNoExit}},
    };
    for (const GraphCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto state = starterState();
        c.build(*state);
        const AutomatonGraph graph = readAutomatonGraph(*state);
        EXPECT_EQ(drawn(graph), c.graph);
        EXPECT_EQ(findingTexts(graph), c.findings);
        EXPECT_TRUE(graph.complete);
    }
}

// What the graph says of a pulse is what the running machine, datapath and all, does: from the
// state it stands in, under the conditions the datapath has set, to the state the pulse leads to.
TEST(AutomatonGraph, PredictsEveryPulseOfARun) {
    for (const auto& build : std::vector<std::function<void(ProjectState&)>>{mooreCounter, mealyCounter, branchOnX1,
                                                                             mealyBranch, mooreDependingOnX}) {
        auto state = starterState();
        build(*state);
        const AutomatonGraph graph = readAutomatonGraph(*state);
        Machine machine(*state);
        machine.reset();
        const auto where = [&] {
            std::vector<std::uint16_t> memory;
            for (const CircuitElement& e : elements(*state))
                if (libraryEntryOf(*state, e)->hasMemory != 0) memory.push_back(e.state);
            for (int s = 0; s < std::ssize(graph.states); ++s)
                if (graph.states[static_cast<std::size_t>(s)].memory == memory) return s;
            return -1;
        };
        int now = where();
        ASSERT_EQ(now, 0);
        for (int pulse = 1; pulse <= 12; ++pulse) {
            unsigned combination = 0;
            for (std::size_t i = 0; i < graph.conditions.size(); ++i)
                if (state->links[static_cast<std::size_t>(state->logicConditions[graph.conditions[i]].link)].value != 0)
                    combination |= 1u << i;
            const GraphStep predicted = graph.steps[static_cast<std::size_t>(now)][combination];
            const MicroOperationSet firedBefore = [&] {
                MicroOperationSet f = 0;
                for (int k = 0; k < kMicroOperationCapacity; ++k)
                    if (microOperationFires(*state, k)) f |= 1u << k;
                return f;
            }();
            if (graph.moore) {
                EXPECT_EQ(predicted.fires, firedBefore) << "pulse " << pulse;
            }
            machine.clock();
            now = where();
            EXPECT_EQ(now, predicted.target) << "pulse " << pulse;
            ASSERT_GE(now, 0);
        }
    }
}

TEST(AutomatonGraph, NamesTheCodeBitsByElementAndPin) {
    auto state = starterState();
    buildShiftExample(*state);
    const AutomatonGraph graph = readAutomatonGraph(*state);
    std::vector<std::string> names;
    for (const CodeBit& b : graph.codeBits) names.push_back(codeBitName(*state, b));
    EXPECT_EQ(names, (std::vector<std::string>{"D2.Q", "D3.Q", "D4.Q", "D5.Q"}));
}

TEST(AutomatonGraph, LeavesTheProjectAsItWas) {
    auto state = starterState();
    buildShiftExample(*state);
    const auto before = std::make_unique<ProjectState>(*state);
    (void)readAutomatonGraph(*state);
    EXPECT_EQ(state->elements, before->elements);
    EXPECT_EQ(state->links, before->links);
    EXPECT_EQ(state->registers, before->registers);
}

TEST(AutomatonGraph, StopsAtTheStateLimit) {
    auto state = starterState();
    rippleCounter(*state);
    const AutomatonGraph graph = readAutomatonGraph(*state);
    EXPECT_FALSE(graph.complete);
    EXPECT_EQ(std::ssize(graph.states), kGraphStateLimit);
    EXPECT_EQ(findingTexts(graph), (std::vector<std::string>{"Достижимых состояний больше 64: обход остановлен."}));
}

TEST(ConditionMinimiser, WritesTheShortestSums) {
    struct Case {
        int inputs;
        std::vector<unsigned> on;
        const char* sum;
    };
    const Case cases[] = {
        {2, {}, "0"},
        {0, {0}, "1"},
        {2, {0, 1, 2, 3}, "1"},
        {1, {1}, "x1"},
        {1, {0}, "¬x1"},
        {2, {1, 2, 3}, "x1 ∨ x2"},
        {2, {1, 2}, "x1·¬x2 ∨ ¬x1·x2"},
        {3, {3, 7}, "x1·x2"},
        // x2·x3 is a prime but covers nothing the essential ones leave.
        {3, {3, 5, 6, 7}, "x1·x2 ∨ x1·x3 ∨ x2·x3"},
        {3, {1, 3, 6, 7}, "x1·¬x3 ∨ x2·x3"},
        // A cyclic cover: no prime is essential, and three of the six suffice.
        {3, {0, 1, 2, 5, 6, 7}, "x1·¬x2 ∨ ¬x1·¬x3 ∨ x2·x3"},
    };
    const std::vector<int> numbers = {1, 2, 3};
    for (const Case& c : cases) {
        CombinationSet on;
        for (unsigned m : c.on) on.set(m);
        const auto products = minimiseSumOfProducts(c.inputs, on);
        EXPECT_EQ(sumOfProductsText(products, std::span(numbers).first(static_cast<std::size_t>(c.inputs))), c.sum);
    }
}

// Whatever the function, the sum is 1 on exactly its combinations.
TEST(ConditionMinimiser, CoversExactlyTheSet) {
    std::mt19937 random(25);
    for (int round = 0; round < 300; ++round) {
        const int inputs = 1 + round % kMaxConditionInputs;
        CombinationSet on;
        for (unsigned c = 0; c < (1u << inputs); ++c) on[c] = (random() % 3) == 0;
        const auto products = minimiseSumOfProducts(inputs, on);
        for (unsigned c = 0; c < (1u << inputs); ++c) {
            const bool covered =
                std::any_of(products.begin(), products.end(), [&](const Product& p) { return p.covers(c); });
            ASSERT_EQ(covered, on[c]) << "inputs " << inputs << ", combination " << c;
        }
    }
}

}  // namespace

namespace {

const std::string kShift = (fs::path(ROVELAN_EXAMPLES_DIR) / "shift_left.kfq").string();

TEST(GraphCommand, WritesTheGraphInTheFormatTheFileNames) {
    TempDir dir;
    const ProcessResult json =
        runProgram(ROVELAN_RUN, {"--graph", "--library", ROVELAN_STARTER_LIBRARY, kShift}, dir.path());
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const auto j = nlohmann::json::parse(json.out);
    EXPECT_EQ(j["type"], "moore");
    EXPECT_EQ(j["states"][2]["name"], "a2");
    EXPECT_EQ(j["states"][2]["code"], "0010");
    EXPECT_EQ(j["states"][2]["microOperations"], nlohmann::json::parse(R"(["y2", "y24"])"));
    EXPECT_EQ(j["transitions"][2],
              nlohmann::json::parse(R"({"from": "a1", "to": "a3", "condition": "x1", "terms": [{"x1": 1}]})"));
    EXPECT_EQ(j["findings"][0]["kind"], "no-exit");

    struct Output {
        const char* file;
        const char* holds;
    };
    std::vector<Output> outputs{{"g.json", "\"codeBits\""}, {"g.dot", "a1 -> a3 [id=\"transition_2\", label=\"x1\"]"}};
    // The Windows cross-build has no Graphviz to lay the graph out.
    if (ROVELAN_HAS_GRAPHVIZ) outputs.push_back({"g.svg", "<g id=\"state_a3\" class=\"node\">"});
    for (const Output& o : outputs) {
        const ProcessResult r = runProgram(
            ROVELAN_RUN, {"--graph", "--library", ROVELAN_STARTER_LIBRARY, "-o", o.file, kShift}, dir.path());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(readText(dir / o.file).find(o.holds), std::string::npos) << o.file;
    }
    EXPECT_EQ(readText(dir / "g.json"), json.out);
}

// A pulse that does not settle is said as a run says it, and the graph is written all the same.
TEST(GraphCommand, APulseThatDoesNotSettleEndsWithStatus3) {
    TempDir dir;
    auto state = starterState();
    oscillatesInOneCombination(*state);
    saveOrFail(*state, dir / "oscillating.kfq");
    const ProcessResult r =
        runProgram(ROVELAN_RUN, {"--graph", "--library", ROVELAN_STARTER_LIBRARY, "oscillating.kfq"}, dir.path());
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["findings"][0]["combination"], "x1=1");
}

TEST(GraphCommand, RefusesWhatItCannotWrite) {
    TempDir dir;
    const std::vector<std::vector<std::string>> refused = {
        {"--graph", "--library", ROVELAN_STARTER_LIBRARY, "-o", "g.png", kShift},
        {"--graph", "--clocks", "3", "--library", ROVELAN_STARTER_LIBRARY, kShift},
        {"--library", ROVELAN_STARTER_LIBRARY, "-o", "g.svg", kShift},
        {"--graph", "--library", ROVELAN_STARTER_LIBRARY, "-o", "missing/g.svg", kShift},
    };
    for (const auto& args : refused) {
        const ProcessResult r = runProgram(ROVELAN_RUN, args, dir.path());
        EXPECT_EQ(r.exitCode, 2) << args[4];
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(r.err.empty());
    }
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace

namespace {

TEST(GraphComparison, PairsTheStatesOfBothAutomata) {
    struct Case {
        const char* name;
        std::function<void(ProjectState&)> reference, student;
        GraphDifferenceKind kind;
        const char* said;
    };
    const Case cases[] = {
        {"the same", mooreCounter, mooreCounter, GraphDifferenceKind::Same,
         "тот же автомат с теми же кодами состояний: расхождение — в подключении к операционному автомату"},
        {"coded in Gray", mooreCounter, grayCounter, GraphDifferenceKind::Reencoded,
         "тот же автомат, состояния закодированы иначе: расхождение — в подключении к операционному автомату"},
        // x2 is read by the student alone: it takes part in the walk and changes nothing.
        {"another condition bound", branchOnX1, buildShiftExample, GraphDifferenceKind::Same, nullptr},
        {"back to the start", mooreCounter, halfCounter, GraphDifferenceKind::OtherTarget,
         "переход в другое состояние: из a1 эталон переходит в a2 (код 01), работа — в состояние с кодом 00"},
        {"more in a state", mooreCounter, counterWithY3, GraphDifferenceKind::OtherMicroOperations,
         "другие микрооперации в состоянии a2: у эталона —, у работы y3"},
        {"a wrong branch", buildShiftExample,
         [](ProjectState& s) {
             buildShiftExample(s);
             CircuitBuilder(s).input(7, 1, "X1");  // the AND to a2 takes x1 for ¬x1
         },
         GraphDifferenceKind::OtherTarget,
         "переход в другое состояние: из a1 при x1=0 эталон переходит в a2 (код 0010), работа — в состояние с кодом "
         "0000"},
        {"Mealy, other micro-operations on an edge", mealyCounter,
         [](ProjectState& s) {
             mealyCounter(s);
             CircuitBuilder(s).bindMicroOperation(2, "Q2");
         },
         GraphDifferenceKind::OtherMicroOperations, "другие микрооперации на переходе из a1: у эталона —, у работы y2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto reference = starterState(), student = starterState();
        c.reference(*reference);
        c.student(*student);
        const AutomatonGraph a = readAutomatonGraph(*reference), b = readAutomatonGraph(*student);
        const GraphComparison comparison = compareGraphs(a, b);
        EXPECT_EQ(comparison.kind, c.kind);
        if (c.said != nullptr) {
            EXPECT_EQ(graphComparisonMessage(a, b, comparison).str(), c.said);
        }
    }
}

TEST(GraphComparison, AGraphReadInPartCannotBeCompared) {
    auto state = starterState();
    rippleCounter(*state);
    const AutomatonGraph g = readAutomatonGraph(*state);
    EXPECT_EQ(compareGraphs(g, g).kind, GraphDifferenceKind::Unknown);
}

}  // namespace

namespace {

// Graphviz keeps global state; grading on several threads lays out graphs at the same time.
TEST(GraphLayout, LaysOutFromSeveralThreadsAtOnce) {
    if (!ROVELAN_HAS_GRAPHVIZ) GTEST_SKIP() << "no Graphviz in this build";
    auto state = starterState();
    buildShiftExample(*state);
    const AutomatonGraph graph = readAutomatonGraph(*state);
    const std::string dot = automatonGraphDot(*state, graph);
    const Result<std::string> alone = layoutDotAsSvg(dot);
    ASSERT_TRUE(alone) << alone.message().str();
    std::vector<std::string> results(8);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < results.size(); ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 5; ++i) {
                const Result<std::string> svg = layoutDotAsSvg(dot);
                results[t] = svg ? *svg : svg.message().str();
            }
        });
    for (std::thread& t : threads) t.join();
    for (const std::string& r : results) EXPECT_EQ(r, *alone);
}

}  // namespace
