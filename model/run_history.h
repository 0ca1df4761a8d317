#pragma once
// What a run keeps of its earlier pulses: for each, the machine as the pulse left it (element
// fields, link levels, register values, the traces' sample windows), the micro-operations its
// datapath step ran and the samples it took. Restoring a pulse writes exactly those fields
// back, so the next pulse from there gives what it gave the first time (the Machine must then
// forget its bookkeeping: Machine::restart).
//
// Pulses are numbered from the reset (pulse 0). The history is a ring of `capacity` pulses
// after the oldest one kept: when it is full the oldest goes, and its buffers serve the next.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/project_state.h"

inline constexpr int kRunHistoryPulses = 1000;

// The fields of one element a command changes.
struct ElementLevels {
    std::uint16_t inputs = 0;
    std::uint16_t state = 0;
    std::uint16_t inputChanges = 0;
    std::uint16_t stateChanges = 0;
};

struct LinkLevel {
    std::int16_t value = 0;
    std::uint8_t changed = 0;
};

struct PulseFrame {
    std::vector<ElementLevels> elements;
    std::vector<LinkLevel> links;
    std::vector<std::uint8_t> registers;  // values, in table order
    std::int16_t clockGenerator = -1;
    std::int16_t sampleCount = 0;
    std::int16_t sampleStart = 0;  // where the ring of samples begins: the windows are kept as stored
    std::uint32_t samplesTaken = 0;
    std::uint32_t fired = 0;  // bit k: y(k+1) ran in this pulse's datapath step
    bool settled = true;
    // The sample ring as stored, row after row, each row the traces in order: one bit a
    // sample when every one is 0 or 1, else a byte.
    bool packed = true;
    std::vector<std::uint8_t> windows;
    // The samples this pulse took (at most a window's worth), trace after trace.
    int newSamples = 0;
    std::vector<std::uint8_t> taken;

    std::uint8_t takenSample(int trace, int i) const {
        return taken[static_cast<std::size_t>(trace) * static_cast<std::size_t>(newSamples) +
                     static_cast<std::size_t>(i)];
    }
};

class RunHistory {
public:
    explicit RunHistory(int capacity = kRunHistoryPulses);

    // After a reset: the history starts anew with pulse 0.
    void start(const ProjectState& state, std::uint32_t fired, bool settled);
    // After a pulse: it becomes the newest. Pulses after `newest` restored earlier are gone
    // first (see dropAfter).
    void record(const ProjectState& state, std::uint32_t fired, bool settled);
    // Forgets every pulse after `pulse`.
    void dropAfter(int pulse);
    void clear();

    bool empty() const { return count_ == 0; }
    int oldest() const { return oldest_; }
    int newest() const { return oldest_ + count_ - 1; }
    bool holds(int pulse) const { return count_ > 0 && pulse >= oldest_ && pulse <= newest(); }
    const PulseFrame& frame(int pulse) const;

    // Writes pulse `pulse` back into the state: the elements, links and traces it has, as
    // they were. The structure must be the one the pulse ran on.
    void restore(ProjectState& state, int pulse) const;

    // The bytes the frames hold, buffers included.
    std::size_t memoryBytes() const;

private:
    std::size_t ringIndex(int pulse) const;
    PulseFrame& slot(int pulse);
    void capture(PulseFrame& f, const ProjectState& state, std::uint32_t fired, bool settled,
                 const PulseFrame* previous) const;

    std::vector<PulseFrame> ring_;  // capacity + 1 frames: pulse 0 and the 1,000 after it
    int first_ = 0;                 // ring index of the oldest pulse
    int oldest_ = 0;
    int count_ = 0;
};
