#pragma once
// The fixed datapath: its start-up defaults and the step that executes the bound
// micro-operations and evaluates the logic conditions.
#include <cstdint>
#include <vector>

#include "model/project_state.h"

// Registers, micro-operations (texts and involvement flags) and logic conditions at start-up.
void initDatapathDefaults(ProjectState& state);
// Cut the registers to 4 bits, run every micro-operation whose link is non-zero, set TP from
// the carries, write every enabled logic condition into its link.
void datapathStep(ProjectState& state);
// The same, appending the link of each logic condition it writes to `written`; returns the
// micro-operations it ran (as firedMicroOperations).
std::uint32_t datapathStep(ProjectState& state, std::vector<std::int16_t>& written);
// Whether micro-operation k (0..23) runs at a datapath step as the links stand: its row is bound
// to a link whose value is not 0. An unbound row never runs.
bool microOperationFires(const ProjectState& state, int k);
// The micro-operations a datapath step would run as the links stand: bit k for y(k+1).
std::uint32_t firedMicroOperations(const ProjectState& state);
// 1 when the register's masked bits equal the expected ones; a condition without a register
// reads the register as 0.
std::uint8_t logicConditionValue(const ProjectState& state, const LogicCondition& condition);
