/*
 * Turns a trace into display text: a link trace takes the link's own name, and a pin trace goes
 * through pinLabel. An index outside the current elements, links or pins gives an empty string, so
 * a caller that needs a name must supply its own.
 */
#include "model/trace_label.h"

#include "model/project_tables.h"

std::string pinLabel(const ProjectState& state, int element, bool output, int pin) {
    if (element < 0 || element >= std::ssize(elements(state)) || pin < 0 || pin >= kMaxPins) return {};
    const LibraryElement* entry = libraryEntryOf(state, state.elements[element]);
    if (!entry) return {};
    const auto& names = output ? entry->outputNames : entry->inputNames;
    // Elements count from 0 but are shown from 1, so element 2 becomes "D3(...)".
    return "D" + std::to_string(element + 1) + "(" + entry->displayName.str() + ")." + names[pin].str();
}

std::string traceLabel(const ProjectState& state, const DiagramTrace& trace) {
    switch (trace.kind) {
        case TraceLink:
            if (trace.index < 0 || trace.index >= std::ssize(links(state))) return {};
            return state.links[trace.index].name.str();
        case TraceElementInput: return pinLabel(state, trace.element, false, trace.index);
        case TraceElementOutput: return pinLabel(state, trace.element, true, trace.index);
        default: return {};
    }
}
