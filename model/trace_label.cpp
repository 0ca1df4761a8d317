#include "model/trace_label.h"

std::string pinLabel(const ProjectState& state, int element, bool output, int pin) {
    if (element < 0 || element >= state.elementCount || pin < 0 || pin >= kMaxPins) return {};
    const CircuitElement& e = state.elements[static_cast<std::size_t>(element)];
    if (e.libraryIndex < 0 || e.libraryIndex >= state.libraryCount) return {};
    const LibraryElement& entry = state.library[static_cast<std::size_t>(e.libraryIndex)];
    const auto& names = output ? entry.outputNames : entry.inputNames;
    return "D" + std::to_string(element + 1) + "(" + entry.displayName.str() + ")." +
           names[static_cast<std::size_t>(pin)].str();
}

std::string traceLabel(const ProjectState& state, const DiagramTrace& trace) {
    switch (trace.kind) {
        case TraceLink:
            if (trace.index < 0 || trace.index >= state.linkCount) return {};
            return state.links[static_cast<std::size_t>(trace.index)].name.str();
        case TraceElementInput:
            return pinLabel(state, trace.element, false, trace.index);
        case TraceElementOutput:
            return pinLabel(state, trace.element, true, trace.index);
        default:
            return {};
    }
}
