#pragma once
// What a run is judged by after each step: the five registers, then for each of y1..y24
// whether its micro-operation fires (1) or not (0), an unbound row never firing. The logic
// conditions are not looked at on their own: their effect shows in what fires and in the
// registers. Grading and test sets compare the same values.
#include <array>
#include <climits>
#include <string>
#include <string_view>

#include "model/project_state.h"

constexpr int kGradedValues = kRegisterCapacity + kMicroOperationCapacity;
constexpr int kAbsent = INT_MIN;  // a register the file does not hold
struct Observation {
    std::array<int, kGradedValues> values{};
};
Observation observe(const ProjectState& state);
// "RGA".."TP", "y1".."y24".
std::string observedName(int index);
// The index of such a name, -1 for any other.
int observedIndex(std::string_view name);
