/*
 * Takes one sample: a slot is appended to the state, then each trace writes one byte into that
 * slot's row, at the trace's own position. A link trace yields the low byte of the link's value,
 * an element trace a single bit. A trace that points at nothing valid writes nothing, so its byte
 * keeps what appendSampleSlot left there.
 */
#include "model/engine.h"

#include <algorithm>
#include <span>

#include "model/project_tables.h"

void sampleTraces(ProjectState& state) {
    const std::span<DiagramTrace> traced = traces(state);
    const int slot = appendSampleSlot(state);
    const std::span<const CircuitElement> placed = elements(state);
    const std::span<const Link> connections = links(state);
    SampleRow& row = state.sampleRows[static_cast<std::size_t>(slot)];
    for (std::size_t t = 0; t < traced.size(); ++t) {
        const DiagramTrace& trace = traced[t];
        std::uint8_t& sample = row[t];
        // Only the two element kinds rely on this check; a link trace uses index as a link number.
        const bool pin = trace.element >= 0 && static_cast<std::size_t>(trace.element) < placed.size() &&
                         trace.index >= 0 && trace.index < kMaxPins;
        const CircuitElement* element = pin ? &placed[static_cast<std::size_t>(trace.element)] : nullptr;
        switch (trace.kind) {
            case TraceLink:
                if (trace.index >= 0 && static_cast<std::size_t>(trace.index) < connections.size())
                    sample = static_cast<std::uint8_t>(connections[static_cast<std::size_t>(trace.index)].value & 0xFF);
                break;
            case TraceElementInput:
                // With inputs 0b0100, index 2 gives 1 and index 1 gives 0.
                if (element) sample = (element->inputs >> trace.index) & 1;
                break;
            case TraceElementOutput:
                if (element) sample = (element->state >> trace.index) & 1;
                break;
            default: break;
        }
    }
    ++state.samplesTaken;
}
