#pragma once
// What a settle report is about: the circuit's structure (elements, their pins, links and
// the library) and its wiring to the datapath (the links of the micro-operations and logic
// conditions, the conditions themselves, the constants, the automaton type). The window takes
// a mark when a report is made; a mark that differs later says the circuit was edited since
// and the report may no longer hold.
#include <array>
#include <cstdint>

#include "model/project_state.h"

struct CircuitMark {
    // A digest of the structure: levels and states change at every pulse and are left out.
    std::uint64_t structureDigest = 0;
    std::uint8_t automatonType = 0;
    std::array<std::int16_t, kMicroOperationCapacity> microOperationLinks{};
    std::array<LogicCondition, kLogicConditionCapacity> logicConditions{};
    std::array<std::uint8_t, kRegisterCapacity> constants{};

    bool operator==(const CircuitMark&) const = default;
};

CircuitMark circuitMark(const ProjectState& state);
