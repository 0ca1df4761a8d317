#pragma once
// What the diagrams show, as plain data: the samples of every trace over the kept history of
// the run (or, without one, the window the project holds), where each pulse begins, and the
// lanes of the run itself (registers, fired micro-operations, the automaton's state), with
// each lane's value at any pulse. The drawing, the cursor and the CSV export all read it.
#include <cstdint>
#include <string>
#include <vector>

#include "model/project_state.h"
#include "model/run_history.h"

// Lanes of the run that the diagram settings switch on; no file stores them.
struct DiagramLanes {
    bool registers = false;
    bool hexadecimal = false;
    bool fired = false;
    bool automatonState = false;
};

enum class LaneKind { Trace, Register, Fired, AutomatonState };

struct DiagramLane {
    LaneKind kind = LaneKind::Trace;
    int index = 0;      // trace or register index
    std::string label;  // UTF-8
};

class DiagramTimeline {
public:
    // From the history when it holds the run of these traces, else from the project's window.
    DiagramTimeline(const ProjectState& state, const DiagramLanes& lanes, const RunHistory* history);

    const std::vector<DiagramLane>& lanes() const { return lanes_; }
    int sampleCount() const { return sampleCount_; }
    // Sample j of trace t, 0 or 1 (a stored byte other than 0 reads 1).
    int sample(int trace, int j) const;

    // Pulses known by number: none without a history.
    bool hasPulses() const { return !pulseStart_.empty(); }
    int firstPulse() const { return firstPulse_; }
    int lastPulse() const { return firstPulse_ + static_cast<int>(pulseStart_.size()) - 1; }
    // The first sample pulse p took, and one past its last.
    int pulseBegin(int pulse) const;
    int pulseEnd(int pulse) const;
    // The pulse that took sample j; −1 without pulses.
    int pulseOfSample(int j) const;

    // A lane's value at pulse p as text ("1", "12", "0xC", "y2 y24", "0110"); for a trace, its
    // level at the last sample of the pulse. Without pulses, the values as the project stands.
    std::string value(const DiagramLane& lane, int pulse) const;
    // The value a bus lane holds over pulse p, to find where it changes; traces give their level.
    long long code(const DiagramLane& lane, int pulse) const;

private:
    std::string stateCode(int pulse) const;  // the automaton state lane's text
    const ProjectState& state_;
    const RunHistory* history_ = nullptr;  // null: the project's own window
    bool hexadecimal_ = false;
    std::vector<DiagramLane> lanes_;
    std::vector<std::vector<std::uint8_t>> samples_;  // per trace, without a history
    int sampleCount_ = 0;
    int firstPulse_ = 0;
    std::vector<int> pulseStart_;  // first sample of each pulse from firstPulse_
    std::vector<std::int16_t> memoryElements_;
};
