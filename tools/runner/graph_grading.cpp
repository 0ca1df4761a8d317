/*
 * Compares a student's automaton graph with the teacher's, words the difference and, on request,
 * builds an HTML section with both graphs side by side. grade reads the student's graph, compares
 * it with the one read at construction, marks where the two part, and sends both projects through
 * DOT and Graphviz to inline SVG. withGraphColumn works apart from this, on CSV lines that are
 * already written.
 */
#include "tools/runner/graph_grading.h"

#include "graph/graphviz_layout.h"
#include "model/automaton_graph_dot.h"
#include "model/csv.h"
#include "tools/html/html_text.h"

namespace {

// Graphviz's document as an element of the page: without its XML prologue and doctype.
std::string inlineSvg(const Result<std::string>& svg) {
    // A failed layout gives an empty string, so the figure then holds just its caption and the
    // section is still built.
    if (!svg) return {};
    const std::size_t start = svg->find("<svg");
    return start == std::string::npos ? std::string() : svg->substr(start);
}

}  // namespace

// The project is kept by reference, because grade needs it again for the drawing; it must outlive
// this object.
ReferenceGraph::ReferenceGraph(const ProjectState& reference)
    : reference_(reference), graph_(readAutomatonGraph(reference)) {}

ReferenceGraph::Grade ReferenceGraph::grade(const ProjectState& student, bool forReport,
                                            const Translator& translate) const {
    const AutomatonGraph graph = readAutomatonGraph(student);
    const GraphComparison c = compareGraphs(graph_, graph);
    Grade g{graphComparisonMessage(graph_, graph, c), {}};
    // Without a report the two Graphviz layouts are skipped.
    if (!forReport) return g;

    GraphMarks teacherMarks, studentMarks;
    // Other kinds of difference leave the marks at their defaults; the text alone then tells what
    // differs.
    if (c.kind == GraphDifferenceKind::OtherTarget ||
        (c.kind == GraphDifferenceKind::OtherMicroOperations && c.onTransition)) {
        teacherMarks.transition = c.referenceTransition;
        studentMarks.transition = c.studentTransition;
    } else if (c.kind == GraphDifferenceKind::OtherMicroOperations) {
        teacherMarks.state = c.referenceState;
        studentMarks.state = c.studentState;
    }
    const auto figure = [&](const ProjectState& project, const AutomatonGraph& gr, const GraphMarks& marks,
                            const Message& caption) {
        return "<figure>\n" + inlineSvg(layoutDotAsSvg(automatonGraphDot(project, gr, marks))) + "\n<figcaption>" +
               htmlText(caption.str(translate)) + "</figcaption>\n</figure>\n";
    };
    g.reportSection = "<h2>" + htmlText(Message(RV_TEXT("ClassReport", "Граф автомата")).str(translate)) +
                      "</h2>\n<p>" + htmlText(g.text.str(translate)) +
                      "</p>\n<div style=\"display: flex; flex-wrap: wrap; gap: 24px; align-items: flex-start\">\n" +
                      figure(reference_, graph_, teacherMarks, RV_TEXT("ClassReport", "Эталон")) +
                      figure(student, graph, studentMarks, RV_TEXT("ClassReport", "Работа")) + "</div>\n";
    return g;
}

std::string withGraphColumn(const std::string& csvLines, const std::string& field) {
    // A line ends at a line break outside quotes; a quoted field may hold one.
    std::string out;
    bool quoted = false;
    for (char ch : csvLines) {
        // A doubled quote inside a quoted field flips the flag twice and so leaves it as it was.
        if (ch == '"') quoted = !quoted;
        // The field goes in ahead of the line break: with the field g, the line a,b becomes a,b,g.
        // Text after the last line break gets none.
        if (ch == '\n' && !quoted) out += "," + csvField(field);
        out += ch;
    }
    return out;
}
