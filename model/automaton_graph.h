#pragma once
// The control automaton read back from the schematic, as the course draws it: states (the levels
// the memory elements hold), transitions marked with conditions over the bound logic conditions,
// and the micro-operations on the states (Moore) or on the transitions (Mealy).
//
// The graph is found by walking the machine, not by reading the gates: from the state a reset
// gives, every state met is set up under every combination of the conditions and given one
// clock pulse, with the datapath left out (its registers would only add states of their own).
#include <cstdint>
#include <memory>
#include <vector>

#include "model/condition_minimiser.h"
#include "model/message.h"
#include "model/project_state.h"

// A larger automaton is no longer something to read as a picture; the walk stops there.
constexpr int kGraphStateLimit = 64;

using MicroOperationSet = std::uint32_t;  // bit k: micro-operation y(k+1)

// One bit of a state's code: an output of a memory element.
struct CodeBit {
    std::int16_t element = 0;
    int output = 0;
};

// A micro-operation that a Moore state performs only under some combinations.
struct ConditionalFire {
    int microOperation = 0;
    std::vector<Product> condition;
};

struct GraphState {
    // What tells states apart: the state words of the memory elements (in element order) and the
    // pulse generator whose turn it is.
    std::vector<std::uint16_t> memory;
    std::int16_t clockGenerator = -1;
    std::string code;  // the code bits' levels, "0100"
    // Moore: what fires in this state under every combination, and what only under some.
    MicroOperationSet fires = 0;
    std::vector<ConditionalFire> conditionalFires;
};

// What one pulse from a state under one combination does.
struct GraphStep {
    int target = -1;  // -1: the pulse did not settle, or led beyond the state limit
    bool settled = true;
    // Moore: what fires in the state before the pulse; Mealy: what fires during the pulse.
    MicroOperationSet fires = 0;
    bool operator==(const GraphStep&) const = default;
};

struct GraphTransition {
    int from = 0;
    int to = 0;
    std::vector<Product> condition;
    MicroOperationSet fires = 0;  // Mealy only
    CombinationSet combinations;  // those the condition stands for
};

enum class GraphFindingKind {
    NotMoore,       // a Moore state whose micro-operations depend on a condition
    NoExit,         // every pulse leaves the state where it is
    IdleCondition,  // a bound condition that changes no pulse anywhere
    NotSettled,     // a pulse (or setting up the state) that does not settle
    TooManyStates,  // the walk stopped at the limit
};

struct GraphFinding {
    GraphFindingKind kind{};
    int state = -1;
    unsigned combination = 0;
    int condition = -1;                  // index 0..7 of x(condition+1)
    std::vector<std::int16_t> elements;  // still changing, for NotSettled
};

struct AutomatonGraph {
    bool moore = true;
    // Inputs: indices 0..7 of the logic conditions bound to links, ascending; bit i of a
    // combination is conditions[i].
    std::vector<int> conditions;
    std::vector<CodeBit> codeBits;
    std::vector<GraphState> states;             // a0, a1, … in the order of a breadth-first walk
    std::vector<std::vector<GraphStep>> steps;  // [state][combination]; empty for an unexplored state
    std::vector<GraphTransition> transitions;   // by source state, then by first combination
    std::vector<GraphFinding> findings;
    bool complete = true;

    int combinationCount() const { return 1 << conditions.size(); }
    // The x numbers (1..8) of the inputs, for the condition texts.
    std::vector<int> conditionNumbers() const;
};

// Walks the project's machine from its reset state. The project is not changed: the walk runs
// on a copy.
AutomatonGraph readAutomatonGraph(const ProjectState& project);

// "a3"
std::string stateName(int state);
// "D2.Q", by element number and output pin name.
std::string codeBitName(const ProjectState& project, const CodeBit& bit);
// "y2 y24", or empty.
std::string microOperationsText(MicroOperationSet fires);
// The text of the edge's condition, "x1·¬x2".
std::string transitionConditionText(const AutomatonGraph& graph, const GraphTransition& t);
// One finding as the teacher reads it.
Message findingMessage(const AutomatonGraph& graph, const GraphFinding& finding);
