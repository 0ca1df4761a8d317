#pragma once
// The worked example: a Moore control automaton from the starter library that loads RGA and
// CT2 from their constants, shifts RGA left CT2 times and then copies RGA into RGC.
#include <cstdint>

#include "model/project_state.h"

constexpr std::uint8_t kShiftExampleA = 3;      // constant A: RGA starts as 0011
constexpr std::uint8_t kShiftExampleCount = 2;  // constant CT2: two shifts, RGA ends as 1100
constexpr int kShiftExampleClocks = 6;          // pulses until the automaton halts in its last state

// Adds the example to an empty project whose library holds the starter elements.
void buildShiftExample(ProjectState& state);
