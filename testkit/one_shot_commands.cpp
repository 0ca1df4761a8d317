/*
 * Each call builds a Machine on the given state, runs one command and discards the Machine,
 * keeping none between calls.
 */
#include "testkit/one_shot_commands.h"

#include "model/machine.h"

SettleReport settleCircuit(ProjectState& state, bool initialising, int iterationLimit) {
    return Machine(state).settle(initialising, iterationLimit);
}

SettleReport resetAutomaton(ProjectState& state, int iterationLimit) { return Machine(state).reset(iterationLimit); }

SettleReport clockAutomaton(ProjectState& state, int iterationLimit) { return Machine(state).clock(iterationLimit); }
