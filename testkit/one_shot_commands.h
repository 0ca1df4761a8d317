#pragma once
// One command on a run of its own, compiled for this call alone: for tests and benchmarks that
// work on a state between edits. The product keeps one Run for all the commands of a run. The
// iteration limit is a parameter only so that tests can make oscillation cheap.
#include "model/project_state.h"
#include "model/settle_report.h"

SettleReport settleCircuit(ProjectState& state, bool initialising, int iterationLimit = kSettleIterationLimit);
SettleReport resetAutomaton(ProjectState& state, int iterationLimit = kSettleIterationLimit);
SettleReport clockAutomaton(ProjectState& state, int iterationLimit = kSettleIterationLimit);
