#pragma once
// The simulation engine's results and the sampling of the traces. The commands themselves
// (reset, clock pulse, settle) belong to the run: see Machine.
#include <cstdint>
#include <vector>

#include "model/project_state.h"

// No circuit of 256 elements that settles needs anywhere near this many iterations.
constexpr int kSettleIterationLimit = 10000;

// What a command's settles came to. A settle that hits the limit stops there; the elements
// whose state was still changing in its last iterations are named so the user can find them.
struct SettleReport {
    bool settled = true;
    std::vector<std::int16_t> unstableElements;  // element indices, ascending, no repeats

    void merge(const SettleReport& other);
};

// One command on a run of its own, compiled for this call alone: for tests and tools that
// work on a state between edits. A run that lasts uses one Machine for all its commands. The
// iteration limit is a parameter only so that tests can make oscillation cheap.
SettleReport settleCircuit(ProjectState& state, bool initialising, int iterationLimit = kSettleIterationLimit);
SettleReport resetAutomaton(ProjectState& state, int iterationLimit = kSettleIterationLimit);
SettleReport clockAutomaton(ProjectState& state, int iterationLimit = kSettleIterationLimit);

// Appends one sample of every trace.
void sampleTraces(ProjectState& state);
