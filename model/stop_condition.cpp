/*
 * Masks a register down to its shown bits, compares that with the condition's value, and reports
 * the moment the comparison turns from false to true.
 */
#include "model/stop_condition.h"

#include "model/project_tables.h"

unsigned shownRegisterValue(const ProjectState& state, int registerIndex) {
    const auto used = registers(state);
    if (registerIndex < 0 || registerIndex >= std::ssize(used)) return 0;
    const DatapathRegister& r = used[static_cast<std::size_t>(registerIndex)];
    const unsigned bits = r.bitCount < 8 ? r.bitCount : 8u;
    return r.value & ((1u << bits) - 1u);
}

bool stopConditionHolds(const ProjectState& state, const RegisterStopCondition& condition) {
    if (!condition.enabled) return false;
    // Without this check an index outside the table would read as 0 and match a condition whose
    // value is 0.
    if (condition.registerIndex < 0 || condition.registerIndex >= std::ssize(registers(state))) return false;
    return shownRegisterValue(state, condition.registerIndex) == condition.value;
}

// Taking the level at the start keeps a condition that already holds from counting as an edge.
StopConditionWatch::StopConditionWatch(const ProjectState& state, const RegisterStopCondition& condition)
    : state_(state), condition_(condition), held_(stopConditionHolds(state, condition)) {}

bool StopConditionWatch::becameTrue() {
    const bool holds = stopConditionHolds(state_, condition_);
    const bool edge = holds && !held_;
    held_ = holds;
    return edge;
}
