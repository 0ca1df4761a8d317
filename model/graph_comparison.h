#pragma once
// Two automata compared as graphs: the teacher's and a student's, walked at once from their
// start states. Both are deterministic, so each state of one pairs with one state of the other
// until a pulse leads them apart; the first such place says what kind of difference it is.
#include <vector>

#include "model/automaton_graph.h"

enum class GraphDifferenceKind {
    Same,                  // the same automaton with the same codes
    Reencoded,             // the same automaton, its states coded otherwise
    OtherTarget,           // a pulse leads to another state
    OtherMicroOperations,  // a state (Moore) or a transition (Mealy) performs others
    Unknown,               // a graph was not read whole: the walk stopped at its limit
};

struct GraphComparison {
    GraphDifferenceKind kind = GraphDifferenceKind::Same;
    // The conditions both graphs read (x indices, ascending); `combination` is over them.
    std::vector<int> conditions;
    unsigned combination = 0;
    // Where the difference is: the paired states, and the edges each graph takes from there.
    int referenceState = -1;
    int studentState = -1;
    int referenceTransition = -1;
    int studentTransition = -1;
    // The states the pulse leads each graph to from there.
    int referenceTarget = -1;
    int studentTarget = -1;
    bool onTransition = false;  // the micro-operations differ on an edge (Mealy), not on a state
    MicroOperationSet expected = 0;
    MicroOperationSet actual = 0;
};

GraphComparison compareGraphs(const AutomatonGraph& reference, const AutomatonGraph& student);

// What the comparison says, as the grading shows it.
Message graphComparisonMessage(const AutomatonGraph& reference, const AutomatonGraph& student,
                               const GraphComparison& comparison);
