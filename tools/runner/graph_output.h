#pragma once
// rovelan-run --graph: the automaton's graph as JSON, DOT or SVG.
#include <string>

#include "model/automaton_graph.h"
#include "model/result.h"

// States with their codes and micro-operations, transitions with their conditions (as text and
// as products) and micro-operations, and the findings, their texts translated.
std::string automatonGraphJson(const ProjectState& project, const AutomatonGraph& graph, const Translator& translate);

// The graph in the format the file's extension names (.svg, .dot, .json); a failure for any
// other extension or when the layout fails.
Result<std::string> automatonGraphFile(const ProjectState& project, const AutomatonGraph& graph,
                                       const std::string& file, const Translator& translate);
