#include "model/engine.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "model/machine.h"

void SettleReport::merge(const SettleReport& other) {
    settled = settled && other.settled;
    if (other.unstableElements.empty()) return;
    std::vector<std::int16_t> all;
    all.reserve(unstableElements.size() + other.unstableElements.size());
    std::set_union(unstableElements.begin(), unstableElements.end(), other.unstableElements.begin(),
                   other.unstableElements.end(), std::back_inserter(all));
    unstableElements = std::move(all);
}

SettleReport settleCircuit(ProjectState& state, bool initialising, int iterationLimit) {
    return Machine(state).settle(initialising, iterationLimit);
}

SettleReport resetAutomaton(ProjectState& state, int iterationLimit) { return Machine(state).reset(iterationLimit); }

SettleReport clockAutomaton(ProjectState& state, int iterationLimit) { return Machine(state).clock(iterationLimit); }

void sampleTraces(ProjectState& state) {
    const int traceCount = std::clamp<int>(state.traceCount, 0, kTraceCapacity);
    if (state.sampleCount < 0) state.sampleCount = 0;
    if (state.sampleCount >= kSampleCapacity) {
        for (int t = 0; t < traceCount; ++t) {
            auto& samples = state.traces[static_cast<std::size_t>(t)].samples;
            std::memmove(samples.data(), samples.data() + 1, kSampleCapacity - 1);
        }
        state.sampleCount = kSampleCapacity - 1;
    }
    const int elementCount = std::clamp<int>(state.elementCount, 0, kElementCapacity);
    const int linkCount = std::clamp<int>(state.linkCount, 0, kLinkCapacity);
    for (int t = 0; t < traceCount; ++t) {
        DiagramTrace& trace = state.traces[static_cast<std::size_t>(t)];
        std::uint8_t& sample = trace.samples[static_cast<std::size_t>(state.sampleCount)];
        const bool pin = trace.element >= 0 && trace.element < elementCount && trace.index >= 0 &&
                         trace.index < kMaxPins;
        const CircuitElement* element = pin ? &state.elements[static_cast<std::size_t>(trace.element)] : nullptr;
        switch (trace.kind) {
            case TraceLink:
                if (trace.index >= 0 && trace.index < linkCount)
                    sample = static_cast<std::uint8_t>(state.links[static_cast<std::size_t>(trace.index)].value & 0xFF);
                break;
            case TraceElementInput:
                if (element) sample = (element->inputs >> trace.index) & 1;
                break;
            case TraceElementOutput:
                if (element) sample = (element->state >> trace.index) & 1;
                break;
            default: break;
        }
    }
    ++state.sampleCount;
}
