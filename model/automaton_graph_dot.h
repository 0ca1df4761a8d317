#pragma once
// The automaton's graph as Graphviz's DOT text: what the graph window lays out, what
// rovelan-run --graph -o FILE.dot writes and what the class report draws.
#include <string>

#include "model/automaton_graph.h"

// What to draw as marked: the current state and the last transition of a run, or the first
// edge where two automata differ.
struct GraphMarks {
    int state = -1;
    int transition = -1;
};

// States show their name, code and (Moore) what fires; edges their condition and (Mealy) what
// fires. Nodes are named by the states ("a0"), so that their SVG groups can be found.
std::string automatonGraphDot(const ProjectState& project, const AutomatonGraph& graph, const GraphMarks& marks = {});

// The label texts, shared by every drawing.
std::string stateLabel(const AutomatonGraph& graph, int state);
std::string transitionLabel(const AutomatonGraph& graph, const GraphTransition& t);
