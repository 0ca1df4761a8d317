/*
 * Writes an automaton graph as Graphviz DOT text. Nodes and edges get their labels from stateLabel
 * and transitionLabel, and ids by which a drawn element can be matched to its state or transition.
 * One state and one transition can be highlighted through the marks.
 */
#include "model/automaton_graph_dot.h"

namespace {

// Makes a DOT string literal. A line feed becomes the two characters \n, which Graphviz draws as a
// line break; quotes and backslashes are escaped so that they cannot end or alter the literal.
std::string quoted(const std::string& text) {
    std::string q = "\"";
    for (char ch : text) {
        if (ch == '"' || ch == '\\') q += '\\';
        if (ch == '\n') {
            q += "\\n";
            continue;
        }
        q += ch;
    }
    return q + "\"";
}

constexpr const char* kMarkColour = "#d02020";
constexpr const char* kMarkFill = "#ffe9a8";

}  // namespace

std::string stateLabel(const AutomatonGraph& graph, int state) {
    const GraphState& s = graph.states[static_cast<std::size_t>(state)];
    std::string label = stateName(state);
    if (!s.code.empty()) label += "\n" + s.code;
    if (graph.moore) {
        const std::string fires = microOperationsText(s.fires);
        if (!fires.empty()) label += "\n" + fires;
        for (const ConditionalFire& cf : s.conditionalFires)
            label += "\ny" + std::to_string(cf.microOperation + 1) + " (" +
                     sumOfProductsText(cf.condition, graph.conditionNumbers()) + ")";
    }
    return label;
}

std::string transitionLabel(const AutomatonGraph& graph, const GraphTransition& t) {
    // A single product that cares about no input holds under every combination, so a bare edge
    // says enough. When a Mealy edge has micro-operations, the condition is written all the same,
    // before the slash.
    const bool always = t.condition.size() == 1 && t.condition[0].care == 0;
    const std::string condition = transitionConditionText(graph, t);
    if (graph.moore) return always ? std::string() : condition;
    const std::string fires = microOperationsText(t.fires);
    if (fires.empty()) return always ? std::string() : condition;
    return condition + " / " + fires;
}

std::string automatonGraphDot(const ProjectState& project, const AutomatonGraph& graph, const GraphMarks& marks) {
    std::string dot = "digraph automaton {\n";
    dot += "  graph [rankdir=TB, nodesep=0.4, ranksep=0.45, fontname=\"DejaVu Sans\", fontsize=10, labelloc=b";
    // Which output each digit of a code is, once under the drawing.
    std::string bits;
    // Listed in the order of codeBits, which is also the order of the digits in each state's code.
    for (const CodeBit& b : graph.codeBits) bits += (bits.empty() ? "" : " ") + codeBitName(project, b);
    if (!bits.empty()) dot += ", label=" + quoted(bits);
    dot += "];\n";
    dot += "  node [shape=ellipse, fontname=\"DejaVu Sans\", fontsize=11, margin=\"0.08,0.03\"];\n";
    dot += "  edge [fontname=\"DejaVu Sans\", fontsize=10, arrowsize=0.7];\n";
    dot += "  start [shape=point, width=0.08, label=\"\"];\n";
    for (int s = 0; s < std::ssize(graph.states); ++s) {
        dot +=
            "  " + stateName(s) + " [id=" + quoted("state_" + stateName(s)) + ", label=" + quoted(stateLabel(graph, s));
        // A mark is an index; one that matches no state highlights nothing, and the same holds for
        // transitions below.
        if (s == marks.state)
            dot += std::string(", style=filled, fillcolor=\"") + kMarkFill + "\", color=\"" + kMarkColour +
                   "\", penwidth=2";
        dot += "];\n";
    }
    // State 0 is the one the reset gave, so the entry arrow points to it.
    if (!graph.states.empty()) dot += "  start -> a0;\n";
    for (int t = 0; t < std::ssize(graph.transitions); ++t) {
        const GraphTransition& tr = graph.transitions[static_cast<std::size_t>(t)];
        // The id carries the index into graph.transitions, so parallel edges between the same two
        // states stay distinct.
        dot +=
            "  " + stateName(tr.from) + " -> " + stateName(tr.to) + " [id=" + quoted("transition_" + std::to_string(t));
        const std::string label = transitionLabel(graph, tr);
        if (!label.empty()) dot += ", label=" + quoted(label);
        if (t == marks.transition)
            dot += std::string(", color=\"") + kMarkColour + "\", fontcolor=\"" + kMarkColour + "\", penwidth=2";
        dot += "];\n";
    }
    dot += "}\n";
    return dot;
}
