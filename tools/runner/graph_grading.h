#pragma once
// Grading by the graph: when a student's machine diverges from the teacher's, the two automata
// are compared as graphs, and the CSV and the class report say what kind of difference it is.
#include <memory>
#include <string>

#include "model/automaton_graph.h"
#include "model/graph_comparison.h"

// The teacher's graph, read once for the class.
class ReferenceGraph {
public:
    explicit ReferenceGraph(const ProjectState& reference);

    // The kind of difference, and for the report both graphs side by side with the first
    // differing edge (or state) marked.
    struct Grade {
        Message text;
        std::string reportSection;  // HTML, empty unless asked for
    };
    Grade grade(const ProjectState& student, bool forReport, const Translator& translate) const;

private:
    const ProjectState& reference_;
    AutomatonGraph graph_;
};

// The CSV column's name.
inline constexpr const char* kGraphColumn = "graph";
// The CSV lines with one more field at the end of each.
std::string withGraphColumn(const std::string& csvLines, const std::string& field);
