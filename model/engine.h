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

// Every command takes the element fields and link levels as it finds them in ProjectState.
// clockAutomaton carries its activity bookkeeping over from the engine's last command while
// ProjectState still holds the element fields (inputs, state, change masks) that command left
// and structureRevision has not moved; an element field written since makes it recompute every
// element once. The compiled form (library entries, library indices, pin slots) is rebuilt only
// when structureRevision or one of the counts moves, so whoever changes those must call
// markStructureChanged. The iteration limit is a parameter only so that tests can make
// oscillation cheap.
SettleReport settleCircuit(ProjectState& state, bool initialising, int iterationLimit = kSettleIterationLimit);
SettleReport resetAutomaton(ProjectState& state, int iterationLimit = kSettleIterationLimit);
SettleReport clockAutomaton(ProjectState& state, int iterationLimit = kSettleIterationLimit);
void sampleTraces(ProjectState& state);
