#pragma once
// The simulation engine: settling the circuit, reset and clock pulses under Moore or Mealy
// timing, and the sampling of the traces.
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

SettleReport settleCircuit(ProjectState& state, bool initialising);
SettleReport resetAutomaton(ProjectState& state);
SettleReport clockAutomaton(ProjectState& state);
void sampleTraces(ProjectState& state);
