#pragma once
// A plain transcription of the settle loop, reset and clock pulse as the bench defines them:
// every element, every priority 0..255, every input, in every iteration. It is slow on
// purpose and shares nothing with the engine's compiled form, so that comparing the two on
// random circuits catches any divergence of the fast path.
#include "model/engine.h"
#include "model/settle_report.h"

namespace reference {

// One evaluation of an entry's algorithm, straight from the definition.
std::uint16_t evaluate(const LibraryElement& entry, std::uint16_t state, std::uint16_t inputs,
                       std::uint16_t inputChanges);

SettleReport settleCircuit(ProjectState& state, bool initialising, int iterationLimit = kSettleIterationLimit);
SettleReport resetAutomaton(ProjectState& state, int iterationLimit = kSettleIterationLimit);
SettleReport clockAutomaton(ProjectState& state, int iterationLimit = kSettleIterationLimit);

}  // namespace reference
