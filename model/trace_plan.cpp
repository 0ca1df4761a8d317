/*
 * Resolves the trace list once, so that taking a sample need not interpret each trace again.
 * refresh sorts the traces into link, pin and idle groups; takeRow then fills one row, the links
 * through patch or takeInFull and the pins after them. The links reported through noteWritten are
 * what patch works from, and each row taken empties that list.
 */
#include "model/trace_plan.h"

#include <algorithm>

namespace engine_detail {

void TracePlan::refresh(ProjectState& state) {
    const int n = std::clamp<int>(state.traceCount, 0, kTraceCapacity);
    // madeFromCount_ starts at -1, which no clamped count equals, so the first refresh always
    // builds the plan.
    bool same = n == madeFromCount_;
    for (int t = 0; t < n && same; ++t) {
        const DiagramTrace& d = state.traces[static_cast<std::size_t>(t)];
        same = madeFrom_[static_cast<std::size_t>(t)] == std::array<std::int16_t, 3>{d.kind, d.element, d.index};
    }
    if (same) return;
    madeFromCount_ = n;
    pinCount_ = 0;
    linkTraceCount_ = 0;
    idleCount_ = 0;
    readsInputs_ = false;
    // The last row's columns belong to the old traces, so the next row must be taken in full.
    rowKnown_ = false;
    firstOfLink_.fill(-1);
    forgetWritten();
    const int elementCount = std::clamp<int>(state.elementCount, 0, kElementCapacity);
    const int links = std::clamp<int>(state.linkCount, 0, kLinkCapacity);
    // Backwards, so that each link's chain lists its traces in order.
    for (int t = n - 1; t >= 0; --t) {
        const DiagramTrace& d = state.traces[static_cast<std::size_t>(t)];
        madeFrom_[static_cast<std::size_t>(t)] = {d.kind, d.element, d.index};
        const bool pin = d.element >= 0 && d.element < elementCount && d.index >= 0 && d.index < kMaxPins;
        const CircuitElement* element = pin ? &state.elements[static_cast<std::size_t>(d.element)] : nullptr;
        const auto trace = static_cast<std::int16_t>(t);
        const auto shift = static_cast<std::uint8_t>(d.index);
        if (d.kind == TraceLink && d.index >= 0 && d.index < links) {
            const auto link = static_cast<std::size_t>(d.index);
            // Each trace goes in front of its link's chain: with traces 1 and 4 on one link, 4 is
            // entered first, then 1, giving 1, 4, -1.
            nextOfLink_[static_cast<std::size_t>(t)] = firstOfLink_[link];
            linkOf_[static_cast<std::size_t>(t)] = d.index;
            firstOfLink_[link] = trace;
            linkTraces_[static_cast<std::size_t>(linkTraceCount_++)] = trace;
        } else if (d.kind == TraceElementInput && element) {
            // The pointer leads into this state object, so samples read the element's current
            // word; the same object must stay in place while the plan is used.
            pins_[static_cast<std::size_t>(pinCount_++)] = {&element->inputs, static_cast<std::uint8_t>(t), shift};
            readsInputs_ = true;
        } else if (d.kind == TraceElementOutput && element) {
            pins_[static_cast<std::size_t>(pinCount_++)] = {&element->state, static_cast<std::uint8_t>(t), shift};
        } else {
            idle_[static_cast<std::size_t>(idleCount_++)] = trace;
        }
    }
}

void TracePlan::forgetWritten() {
    // Clears only the flags that were set, so the cost follows the links written, not
    // kLinkCapacity.
    for (int i = 0; i < writtenCount_; ++i)
        isWritten_[static_cast<std::size_t>(written_[static_cast<std::size_t>(i)])] = false;
    writtenCount_ = 0;
}

void TracePlan::takeInFull(const ProjectState& state, SampleRow& row) const {
    for (int i = 0; i < linkTraceCount_; ++i) {
        const auto t = static_cast<std::size_t>(linkTraces_[static_cast<std::size_t>(i)]);
        row[t] = static_cast<std::uint8_t>(state.links[static_cast<std::size_t>(linkOf_[t])].value);
    }
}

void TracePlan::patch(const ProjectState& state, const SampleRow& previous, SampleRow& row) const {
    // Copying the previous row would overwrite the idle columns, so their values in this slot are
    // saved first and put back afterwards.
    std::array<std::uint8_t, kTraceCapacity> kept;  // NOLINT(cppcoreguidelines-pro-type-member-init): read as written
    for (int i = 0; i < idleCount_; ++i)
        kept[static_cast<std::size_t>(i)] = row[static_cast<std::size_t>(idle_[static_cast<std::size_t>(i)])];
    row = previous;  // the whole row, a fixed copy: the columns past the traces are never read
    for (int i = 0; i < idleCount_; ++i)
        row[static_cast<std::size_t>(idle_[static_cast<std::size_t>(i)])] = kept[static_cast<std::size_t>(i)];
    for (int i = 0; i < writtenCount_; ++i) {
        const std::int16_t link = written_[static_cast<std::size_t>(i)];
        const auto level = static_cast<std::uint8_t>(state.links[static_cast<std::size_t>(link)].value);
        for (std::int16_t t = firstOfLink_[static_cast<std::size_t>(link)]; t >= 0;
             t = nextOfLink_[static_cast<std::size_t>(t)])
            row[static_cast<std::size_t>(t)] = level;
    }
}

void TracePlan::takeRow(ProjectState& state, int slot, bool hasPrevious) {
    SampleRow& row = state.sampleRows[static_cast<std::size_t>(slot)];
    // sample raises samplesTaken only after this call, so equality means no sample was added since
    // this plan's last row.
    if (rowKnown_ && hasPrevious && state.samplesTaken == lastTaken_)
        patch(state, state.sampleRows[static_cast<std::size_t>((slot - 1) & (kSampleCapacity - 1))], row);
    else
        takeInFull(state, row);
    // Only after patch, which reads the list; a full row has made it obsolete as well.
    forgetWritten();
    for (int i = 0; i < pinCount_; ++i) {
        const PinTraceSource& p = pins_[static_cast<std::size_t>(i)];
        row[p.trace] = static_cast<std::uint8_t>((*p.source >> p.shift) & 1);
    }
}

}  // namespace engine_detail
