#pragma once
// A register condition that ends a continuous run, such as CT2 = 0. It compares the bits
// the datapath view shows (bit 0 up to the register's bit count), so a counter that has
// just wrapped past 15 to 16 counts as 0, as it is shown.
#include <cstdint>

#include "model/project_state.h"

struct RegisterStopCondition {
    bool enabled = false;
    int registerIndex = RegCT2;
    unsigned value = 0;
    bool operator==(const RegisterStopCondition&) const = default;
};

// The bits of a register the view shows; a register outside the table shows none.
unsigned shownRegisterValue(const ProjectState& state, int registerIndex);
// False when the condition is off or names no register.
bool stopConditionHolds(const ProjectState& state, const RegisterStopCondition& condition);

// Tells, pulse by pulse, when the condition becomes true: a run started while it holds
// goes on until it has been false once and then holds again.
class StopConditionWatch {
public:
    StopConditionWatch(const ProjectState& state, const RegisterStopCondition& condition);
    // Call after each pulse; true when the condition has just become true.
    bool becameTrue();

private:
    const ProjectState& state_;
    RegisterStopCondition condition_;
    bool held_;
};
