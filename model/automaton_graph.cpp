/*
 * Reads the control automaton out of a schematic by simulating it on a private copy of the
 * project. GraphWalk explores breadth-first and writes one GraphStep per state and input
 * combination, while Walk drives the simulator for it: it puts the circuit into a stored state,
 * pulses the clock and reads the state back. Both work on the same ProjectState, so each step has
 * to set the circuit up again before its pulse. Once the walk has ended, the step table is turned
 * into state codes, Moore outputs, merged transitions and findings, and the last functions here
 * put these into words.
 */
#include "model/automaton_graph.h"

#include <algorithm>
#include <map>

#include "model/cp1251.h"
#include "model/datapath_step.h"
#include "model/project_tables.h"
#include "model/run.h"

namespace {

// What a pulse of the walk came to; under Mealy also what fired while the pulse was high, where
// the datapath step would have run.
struct WalkPulse {
    SettleReport report;
    MicroOperationSet fires = 0;
};

// Holds the simulator and the list of memory elements, fixed at construction. The order of that
// list is the order of the words in GraphState::memory, which setUp, codeBitsOf and codeOf index
// by the same position.
class Walk {
public:
    explicit Walk(ProjectState& copy) : state_(copy), run_(copy) {
        for (const CircuitElement& e : elements(state_)) {
            // The loop variable refers into state_.elements, so the pointer difference is the
            // element's index; iterating by value would break this.
            const auto index = static_cast<std::int16_t>(&e - state_.elements.data());
            const LibraryElement* entry = libraryEntryOf(state_, e);
            if (entry != nullptr && entry->hasMemory != 0) memoryElements_.push_back(index);
        }
    }

    std::span<const std::int16_t> memoryElements() const { return memoryElements_; }

    SettleReport reset() { return run_.reset(); }

    // Fills only what identifies a state. The code and the micro-operations are added after the
    // walk, when every state is known.
    GraphState current() const {
        GraphState s;
        for (std::int16_t e : memoryElements_) s.memory.push_back(state_.elements[static_cast<std::size_t>(e)].state);
        s.clockGenerator = state_.clockGenerator;
        return s;
    }

    // The circuit in state s with the inputs at the combination, settled without edges: the
    // levels are propagated by initialising settles until no link moves, and a normal settle
    // then lets any element react to them as it would between two pulses.
    SettleReport setUp(const GraphState& s, std::span<const std::int16_t> inputLinks, unsigned combination) {
        // Bit k of a state word is the level of output k, so the word 01b drives the first
        // output's link high and the second's low. The library entry needs no null check here
        // because the constructor listed only elements that have one.
        for (std::size_t i = 0; i < memoryElements_.size(); ++i) {
            CircuitElement& e = state_.elements[static_cast<std::size_t>(memoryElements_[i])];
            e.state = s.memory[i];
            e.stateChanges = 0;
            const LibraryElement* entry = libraryEntryOf(state_, e);
            for (int k = 0; k < entry->usedOutputCount(); ++k) {
                const std::int16_t l = e.outputLinks[static_cast<std::size_t>(k)];
                if (l >= 0 && l < state_.linkCount)
                    state_.links[static_cast<std::size_t>(l)].value = (e.state >> k) & 1;
            }
        }
        state_.clockGenerator = s.clockGenerator;
        // Bit i of the combination goes to input i: combination 5 (101b) sets inputs 0 and 2 high
        // and input 1 low. The inputs are written after the memory outputs, so on a link that is
        // both, the condition's level is the one the settling starts from.
        for (std::size_t i = 0; i < inputLinks.size(); ++i) {
            Link& l = state_.links[static_cast<std::size_t>(inputLinks[i])];
            l.value = (combination >> i) & 1u;
        }
        for (Link& l : links(state_)) l.changed = 0;
        run_.restart();
        SettleReport report;
        std::vector<std::int16_t> before;
        // Ends at the first round that leaves every link value as it was. The bound stops a
        // circuit that keeps moving: with 3 elements at most 5 rounds run.
        for (int round = 0; round <= state_.elementCount + 1; ++round) {
            before.clear();
            for (const Link& l : links(state_)) before.push_back(l.value);
            report.merge(run_.settle(true));
            bool moved = false;
            for (int l = 0; l < state_.linkCount; ++l)
                if (state_.links[static_cast<std::size_t>(l)].value != before[static_cast<std::size_t>(l)])
                    moved = true;
            if (!moved) break;
        }
        report.merge(run_.settle(false));
        return report;
    }

    // Expects the circuit as setUp left it, and settled; GraphWalk::step does not call it
    // otherwise. The circuit is then in the next state, which current() reads.
    WalkPulse pulse() {
        WalkPulse pulse;
        pulse.fires = run_.pulseWithoutDatapath();
        pulse.report = run_.report();
        return pulse;
    }

private:
    ProjectState& state_;
    Run run_;
    std::vector<std::int16_t> memoryElements_;
};

// The map key for recognising a state met before. The generator number is appended to the memory
// words, so equal memory with a different generator is a different state; -1 becomes 65535, which
// no other 16-bit value maps to.
std::vector<std::uint16_t> keyOf(const GraphState& s) {
    std::vector<std::uint16_t> key = s.memory;
    key.push_back(static_cast<std::uint16_t>(s.clockGenerator));
    return key;
}

// The combinations of `steps` for which `pick` holds.
template <class Pick>
CombinationSet combinationsWhere(const std::vector<GraphStep>& steps, Pick pick) {
    CombinationSet set;
    // The index of a step is its combination number, so a predicate true for steps 1 and 3 gives
    // the set {1, 3}.
    for (std::size_t c = 0; c < steps.size(); ++c)
        if (pick(steps[c])) set.set(c);
    return set;
}

// The test for an empty list is needed because all_of is true on one, and a state the walk did not
// get to has no steps. A target of -1 also counts as unexplored.
bool fullyExplored(const std::vector<GraphStep>& steps) {
    return !steps.empty() &&
           std::all_of(steps.begin(), steps.end(), [](const GraphStep& s) { return s.settled && s.target >= 0; });
}

// Every output of the memory elements, but an output that is the negation of an earlier output
// of the same element in every state found (the ~Q beside Q) says nothing new and is left out.
std::vector<CodeBit> codeBitsOf(const ProjectState& state, std::span<const std::int16_t> memoryElements,
                                const std::vector<GraphState>& states) {
    std::vector<CodeBit> bits;
    for (std::size_t i = 0; i < memoryElements.size(); ++i) {
        const CircuitElement& e = state.elements[static_cast<std::size_t>(memoryElements[i])];
        const int outputs = libraryEntryOf(state, e)->usedOutputCount();
        const auto level = [&](const GraphState& s, int k) { return (s.memory[i] >> k) & 1; };
        for (int k = 0; k < outputs; ++k) {
            bool complement = false;
            // For the state words 01b and 10b output 1 is opposite to output 0 in both, so only
            // output 0 is kept; a third state 11b would keep both. The result therefore depends on
            // the whole list of states, and with a single state any two differing outputs count as
            // complements.
            for (int j = 0; j < k && !complement; ++j)
                complement = std::all_of(states.begin(), states.end(),
                                         [&](const GraphState& s) { return level(s, k) != level(s, j); });
            if (!complement) bits.push_back({memoryElements[i], k});
        }
    }
    return bits;
}

std::string codeOf(const GraphState& s, std::span<const std::int16_t> memoryElements,
                   const std::vector<CodeBit>& bits) {
    std::string code;
    for (const CodeBit& b : bits) {
        // GraphState::memory is indexed by position in memoryElements, not by element index. With
        // memory elements 2 and 5, a code bit of element 5 reads memory[1]. The search finds the
        // element because the bits were built from the same list.
        const auto i = static_cast<std::size_t>(std::find(memoryElements.begin(), memoryElements.end(), b.element) -
                                                memoryElements.begin());
        code += ((s.memory[i] >> b.output) & 1) ? '1' : '0';
    }
    return code;
}

// Splits a state's micro-operations by intersecting and uniting the sets of its settled steps.
// Sets 011b and 001b give the intersection 001b and the union 011b: y1 belongs to the state, y2
// becomes conditional and the state is reported as not Moore.
void placeMooreFires(AutomatonGraph& graph) {
    const int inputs = static_cast<int>(graph.conditions.size());
    for (std::size_t s = 0; s < graph.states.size(); ++s) {
        const auto& steps = graph.steps[s];
        MicroOperationSet always = ~MicroOperationSet{0}, any = 0;
        bool seen = false;
        for (const GraphStep& step : steps)
            if (step.settled) {
                always &= step.fires;
                any |= step.fires;
                seen = true;
            }
        // With no settled step the intersection is still all ones, which would put every
        // micro-operation on the state.
        if (!seen) continue;
        GraphState& state = graph.states[s];
        state.fires = always;
        for (int k = 0; k < kMicroOperationCapacity; ++k) {
            const MicroOperationSet bit = MicroOperationSet{1} << k;
            if ((any & bit) == 0 || (always & bit) != 0) continue;
            const CombinationSet on =
                combinationsWhere(steps, [&](const GraphStep& st) { return st.settled && (st.fires & bit); });
            state.conditionalFires.push_back({k, minimiseSumOfProducts(inputs, on)});
        }
        if (!state.conditionalFires.empty())
            graph.findings.push_back({GraphFindingKind::NotMoore, static_cast<int>(s), 0, -1, {}});
    }
}

// Gathers the steps of each state that share a target and a set of micro-operations into one
// transition. With inputs x1 and x2, if combinations 1 and 3 both lead to a2 and fire the same,
// they become one edge with the condition x1. Steps without a target give no edge.
void mergeTransitions(AutomatonGraph& graph) {
    const int inputs = static_cast<int>(graph.conditions.size());
    for (std::size_t s = 0; s < graph.states.size(); ++s) {
        const std::size_t first = graph.transitions.size();
        const auto& steps = graph.steps[s];
        for (std::size_t c = 0; c < steps.size(); ++c) {
            const GraphStep& step = steps[c];
            if (!step.settled || step.target < 0) continue;
            // Under Moore the micro-operations belong to the state; comparing them here would
            // split edges that lead to the same target.
            const MicroOperationSet fires = graph.moore ? 0 : step.fires;
            // The search starts at this state's first transition, so edges of earlier states are
            // not matched although their target may be the same.
            auto it =
                std::find_if(graph.transitions.begin() + static_cast<std::ptrdiff_t>(first), graph.transitions.end(),
                             [&](const GraphTransition& t) { return t.to == step.target && t.fires == fires; });
            if (it == graph.transitions.end()) {
                graph.transitions.push_back({static_cast<int>(s), step.target, {}, fires, {}});
                // push_back may move the vector's storage, so the iterator is taken afresh.
                it = graph.transitions.end() - 1;
            }
            it->combinations.set(c);
        }
        // Minimised only after every combination of the state has been assigned, since the
        // condition covers the whole set.
        for (std::size_t t = first; t < graph.transitions.size(); ++t)
            graph.transitions[t].condition = minimiseSumOfProducts(inputs, graph.transitions[t].combinations);
    }
}

void findTeachersPoints(AutomatonGraph& graph) {
    for (std::size_t s = 0; s < graph.states.size(); ++s) {
        const auto& steps = graph.steps[s];
        if (fullyExplored(steps) && std::all_of(steps.begin(), steps.end(),
                                                [&](const GraphStep& st) { return st.target == static_cast<int>(s); }))
            graph.findings.push_back({GraphFindingKind::NoExit, static_cast<int>(s), 0, -1, {}});
    }
    // A condition is idle when flipping its bit changes no step. For i = 1 the bit is 2, and with
    // two inputs the pairs compared are 0 with 2 and 1 with 3. The comparison covers target,
    // settling and micro-operations.
    for (std::size_t i = 0; i < graph.conditions.size(); ++i) {
        const unsigned bit = 1u << i;
        bool matters = false;
        for (const auto& steps : graph.steps) {
            // An unexplored state has an empty list; the index c | bit needs the full number of
            // combinations.
            if (steps.size() != static_cast<std::size_t>(graph.combinationCount())) continue;
            for (unsigned c = 0; c < steps.size() && !matters; ++c)
                if ((c & bit) == 0 && !(steps[c] == steps[c | bit])) matters = true;
        }
        if (!matters) graph.findings.push_back({GraphFindingKind::IdleCondition, -1, 0, graph.conditions[i], {}});
    }
}

}  // namespace

// Position i in the result names input bit i: conditions {0, 2} give {1, 3}, so bit 1 is printed
// as x3.
std::vector<int> AutomatonGraph::conditionNumbers() const {
    std::vector<int> numbers;
    for (int c : conditions) numbers.push_back(c + 1);
    return numbers;
}

namespace {

// The links of the bound logic conditions, which the walk sets; their x indices go to the graph.
std::vector<std::int16_t> conditionInputs(const ProjectState& state, AutomatonGraph& graph) {
    std::vector<std::int16_t> inputLinks;
    for (int k = 0; k < std::ssize(logicConditions(state)); ++k) {
        const LogicCondition& c = state.logicConditions[static_cast<std::size_t>(k)];
        if (c.enabled == 0 || c.link < 0 || c.link >= state.linkCount) continue;
        // A second condition on the same link is the same input.
        if (std::find(inputLinks.begin(), inputLinks.end(), c.link) != inputLinks.end()) continue;
        // Both lists grow together, so entry i of each describes bit i of a combination. With x2
        // disabled and x1 and x3 bound to different links, combination 2 raises x3 alone.
        inputLinks.push_back(c.link);
        graph.conditions.push_back(k);
    }
    return inputLinks;
}

// The breadth-first walk: every state met, under every combination, one pulse.
class GraphWalk {
public:
    // Construction also fills graph.conditions, through conditionInputs, so combinationCount() is
    // right from here on. The project state and the graph are held by reference and must outlive
    // the object.
    GraphWalk(ProjectState& state, AutomatonGraph& graph)
        : state_(state), graph_(graph), inputLinks_(conditionInputs(state, graph)), walk_(state) {
        for (std::size_t i = 0; i < inputLinks_.size(); ++i)
            if (!isRead(inputLinks_[i])) unread_ |= 1u << i;
    }

    const Walk& walk() const { return walk_; }

    void run() {
        const SettleReport reset = walk_.reset();
        // A reset that does not settle is reported, but the walk still starts from the state it
        // left.
        if (!reset.settled)
            graph_.findings.push_back({GraphFindingKind::NotSettled, -1, 0, -1, reset.unstableElements});
        graph_.states.push_back(walk_.current());
        known_[keyOf(graph_.states[0])] = 0;
        // Without inputs this is 1, so each explored state still gets its one pulse.
        const unsigned combinations = 1u << inputLinks_.size();
        // graph_.states serves as the queue: step() appends new states while this loop runs, so it
        // goes by index and reads the size anew each time.
        for (std::size_t s = 0; s < graph_.states.size() && graph_.complete; ++s) {
            graph_.steps.resize(graph_.states.size());
            graph_.steps[s].resize(combinations);
            for (unsigned c = 0; c < combinations && graph_.complete; ++c) step(static_cast<int>(s), c);
        }
        // When the walk stops early, the states not reached get empty step lists, so later passes
        // can index steps by any state number.
        graph_.steps.resize(graph_.states.size());
    }

private:
    // Whether an element input or a micro-operation reads the link.
    bool isRead(std::int16_t link) const {
        for (const CircuitElement& e : elements(state_)) {
            const LibraryElement* entry = libraryEntryOf(state_, e);
            // Input slots beyond those the library entry uses are not counted as readers, and an
            // element without an entry reads nothing.
            const int inputs = entry != nullptr ? entry->usedInputCount() : 0;
            if (std::find(e.inputLinks.begin(), e.inputLinks.begin() + inputs, link) != e.inputLinks.begin() + inputs)
                return true;
        }
        // A micro-operation bound directly to the link depends on its level even when no element
        // does.
        return std::any_of(microOperations(state_).begin(), microOperations(state_).end(),
                           [&](const MicroOperation& m) { return m.link == link; });
    }

    void step(int s, unsigned c) {
        // This reference stays valid throughout, because step() adds to graph_.states and not to
        // graph_.steps.
        GraphStep& step = graph_.steps[static_cast<std::size_t>(s)][c];
        // A condition nothing reads changes nothing: the combination without it, walked already,
        // says it all (a template that binds every x costs no more than the x's a circuit reads).
        if ((c & unread_) != 0) {
            // Clearing bits gives a smaller number and combinations are walked upwards, so the
            // source is already filled: with unread_ = 2, combination 3 copies step 1. A step that
            // did not settle is copied as such, without a second finding.
            step = graph_.steps[static_cast<std::size_t>(s)][c & ~unread_];
            return;
        }
        SettleReport report = walk_.setUp(graph_.states[static_cast<std::size_t>(s)], inputLinks_, c);
        // Moore outputs belong to the state before the clock, so they are read between setUp and
        // the pulse.
        if (graph_.moore) step.fires = firedMicroOperations(state_);
        if (report.settled) {
            const WalkPulse pulse = walk_.pulse();
            report.merge(pulse.report);
            if (!graph_.moore) step.fires = pulse.fires;
        }
        // Covers both a setup and a pulse that failed to settle. The target stays -1, since the
        // levels reached are no definite next state.
        if (!report.settled) {
            step.settled = false;
            graph_.findings.push_back({GraphFindingKind::NotSettled, s, c, -1, report.unstableElements});
            return;
        }
        GraphState next = walk_.current();
        // Looks the state up and reserves its number in one go: the current size is the index the
        // state gets when it is appended below.
        const auto [it, isNew] = known_.try_emplace(keyOf(next), static_cast<int>(graph_.states.size()));
        if (isNew) {
            if (std::ssize(graph_.states) == kGraphStateLimit) {
                // The number just reserved would refer to a state that is not stored. With 64
                // states kept, the next new one is dropped, this step keeps target -1 and both
                // loops in run() end.
                known_.erase(it);
                graph_.complete = false;
                graph_.findings.push_back({GraphFindingKind::TooManyStates, s, c, -1, {}});
                return;
            }
            graph_.states.push_back(std::move(next));
        }
        step.target = it->second;
    }

    ProjectState& state_;
    AutomatonGraph& graph_;
    std::vector<std::int16_t> inputLinks_;
    unsigned unread_ = 0;  // the inputs whose link nothing reads
    Walk walk_;
    std::map<std::vector<std::uint16_t>, int> known_;
};

}  // namespace

AutomatonGraph readAutomatonGraph(const ProjectState& project) {
    auto copy = std::make_unique<ProjectState>(project);
    // The walk's thousands of settles would only push samples through the traces.
    copy->traceCount = 0;
    copy->perDelaySampling = false;

    AutomatonGraph graph;
    // Must be set before the walk, since step() decides by it when the micro-operations are read.
    graph.moore = copy->automatonType != kAutomatonMealy;
    GraphWalk walk(*copy, graph);
    walk.run();
    // A view into the walk's own vector, so the walk has to stay alive while it is used.
    const auto memory = walk.walk().memoryElements();
    // Needs the finished list of states, because a state found late can show that two outputs are
    // not complements. The codes in turn need the chosen bits.
    graph.codeBits = codeBitsOf(*copy, memory, graph.states);
    for (GraphState& s : graph.states) s.code = codeOf(s, memory, graph.codeBits);
    if (graph.moore) placeMooreFires(graph);
    mergeTransitions(graph);
    findTeachersPoints(graph);
    return graph;
}

std::string stateName(int state) { return "a" + std::to_string(state); }

// Element and output are counted from 1: output 0 of element 1 is "D2.Q" if its pin is named Q and
// "D2.1" if the pin has no name. Pin names are stored in CP1251 and converted to UTF-8.
std::string codeBitName(const ProjectState& project, const CodeBit& bit) {
    std::string name = "D" + std::to_string(bit.element + 1) + ".";
    const LibraryElement* entry = libraryEntryOf(project, project.elements[static_cast<std::size_t>(bit.element)]);
    const std::string pin =
        entry != nullptr ? entry->outputNames[static_cast<std::size_t>(bit.output)].str() : std::string();
    return name + (pin.empty() ? std::to_string(bit.output + 1) : cp1251ToUtf8(pin));
}

// Names are listed in ascending order with 1 added to the bit number: the mask 1010b gives "y2
// y4".
std::string microOperationsText(MicroOperationSet fires) {
    std::string text;
    for (int k = 0; k < kMicroOperationCapacity; ++k)
        if (fires >> k & 1u) {
            if (!text.empty()) text += ' ';
            text += "y" + std::to_string(k + 1);
        }
    return text;
}

std::string transitionConditionText(const AutomatonGraph& graph, const GraphTransition& t) {
    return sumOfProductsText(t.condition, graph.conditionNumbers());
}

Message findingMessage(const AutomatonGraph& graph, const GraphFinding& f) {
    const std::vector<int> numbers = graph.conditionNumbers();
    switch (f.kind) {
        case GraphFindingKind::NotMoore: {
            std::vector<Message> items;
            for (const ConditionalFire& cf : graph.states[static_cast<std::size_t>(f.state)].conditionalFires)
                items.push_back(message(RV_TEXT("AutomatonGraph", "y%1 при %2"), cf.microOperation + 1,
                                        sumOfProductsText(cf.condition, numbers)));
            return message(
                RV_TEXT("AutomatonGraph", "Не автомат Мура: в состоянии %1 микрооперации зависят от условий (%2)."),
                stateName(f.state), Message::list(std::move(items)));
        }
        case GraphFindingKind::NoExit:
            return message(
                RV_TEXT("AutomatonGraph", "Из состояния %1 нет выхода: каждый такт оставляет автомат в нём."),
                stateName(f.state));
        case GraphFindingKind::IdleCondition:
            // The finding holds the index of the logic condition itself, not its position among
            // the inputs, so adding 1 is enough.
            return message(RV_TEXT("AutomatonGraph", "Условие x%1 ни на что не влияет."), f.condition + 1);
        case GraphFindingKind::NotSettled: {
            std::vector<Message> names;
            for (std::int16_t e : f.elements) names.push_back(Message::plain("D" + std::to_string(e + 1)));
            // A negative state marks the finding made by the reset, before any state was known.
            if (f.state < 0)
                return message(RV_TEXT("AutomatonGraph", "Сброс не устанавливается (меняются: %1)."),
                               Message::list(std::move(names)));
            // Without inputs there is no combination to name, so the message leaves that part out.
            if (numbers.empty())
                return message(RV_TEXT("AutomatonGraph", "В состоянии %1 такт не устанавливается (меняются: %2)."),
                               stateName(f.state), Message::list(std::move(names)));
            return message(RV_TEXT("AutomatonGraph", "В состоянии %1 при %2 такт не устанавливается (меняются: %3)."),
                           stateName(f.state), combinationText(f.combination, numbers),
                           Message::list(std::move(names)));
        }
        case GraphFindingKind::TooManyStates:
            return message(RV_TEXT("AutomatonGraph", "Достижимых состояний больше %1: обход остановлен."),
                           kGraphStateLimit);
    }
    return {};
}
