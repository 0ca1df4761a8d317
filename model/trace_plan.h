#pragma once
// Internal to the engine: how a run samples the traces. A sample of every trace is one row of
// the sample ring (ProjectState::sampleRows); the plan takes it by copying the previous row and
// writing only what may differ from it: the traces of the links written since that row was
// taken (the settle loop and the datapath step tell them, noteWritten) and every trace of an
// element pin. The row is taken in full where the previous one may not hold the links' levels:
// the first sample after a reset or a change of the traces, or after samples taken by anything
// else (the ring's count of samples tells).
#include <array>
#include <cstdint>

#include "model/project_state.h"
#include "model/project_tables.h"

namespace engine_detail {

// A trace of an element pin: sample = (*source >> shift) & 1, into column `trace`.
struct PinTraceSource {
    const std::uint16_t* source;
    std::uint8_t trace;
    std::uint8_t shift;
};

class TracePlan {
public:
    TracePlan() { firstOfLink_.fill(-1); }
    // Resolves every trace's signal when a run starts or resets; made again only if the traces
    // differ then.
    void refresh(ProjectState& state);
    // A link's level was written: its traces take the level at the next sample.
    void noteWritten(std::int16_t link) {
        const auto l = static_cast<std::size_t>(link);
        if (firstOfLink_[l] < 0 || isWritten_[l]) return;
        isWritten_[l] = true;
        written_[static_cast<std::size_t>(writtenCount_++)] = link;
    }
    // Appends one sample of every trace, as sampleTraces does.
    void sample(ProjectState& state) {
        const bool hasPrevious = state.sampleCount > 0;
        const int slot = appendSampleSlot(state);
        if (madeFromCount_ > 0) takeRow(state, slot, hasPrevious);
        lastTaken_ = ++state.samplesTaken;
        rowKnown_ = true;
    }
    bool readsInputs() const { return readsInputs_; }

private:
    void takeRow(ProjectState& state, int slot, bool hasPrevious);
    void takeInFull(const ProjectState& state, SampleRow& row) const;
    void patch(const ProjectState& state, const SampleRow& previous, SampleRow& row) const;
    void forgetWritten();

    std::array<PinTraceSource, kTraceCapacity> pins_{};
    int pinCount_ = 0;
    // The traces of each link, chained: firstOfLink_[link], then nextOfLink_[trace]; -1 ends.
    std::array<std::int16_t, kLinkCapacity> firstOfLink_{};
    std::array<std::int16_t, kTraceCapacity> nextOfLink_{};
    std::array<std::int16_t, kTraceCapacity> linkTraces_{};  // every trace of a link
    std::array<std::int16_t, kTraceCapacity> linkOf_{};      // by trace: the link it shows
    int linkTraceCount_ = 0;
    // Traces that name nothing keep the sample their slot holds.
    std::array<std::int16_t, kTraceCapacity> idle_{};
    int idleCount_ = 0;
    bool readsInputs_ = false;  // a trace on an element's input

    std::array<std::int16_t, kLinkCapacity> written_{};
    std::array<bool, kLinkCapacity> isWritten_{};
    int writtenCount_ = 0;
    // The samples taken when this plan took its last row; another count means others sampled.
    std::uint32_t lastTaken_ = 0;
    bool rowKnown_ = false;

    std::array<std::array<std::int16_t, 3>, kTraceCapacity> madeFrom_{};
    int madeFromCount_ = -1;
};

}  // namespace engine_detail
