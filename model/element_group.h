#pragma once
// Edits of several placed elements at once (a selection).
#include <cstdint>
#include <span>
#include <vector>

#include "model/project_state.h"

// The indices that name placed elements, ascending, each once.
std::vector<std::int16_t> validGroup(const ProjectState& state, std::span<const std::int16_t> group);
// Removes them as deleteElement does one by one (their traces, then orphan links).
void deleteElements(ProjectState& state, std::span<const std::int16_t> group);
// Moves each by (dx, dy), positions only; whether the places are allowed is the caller's check.
void moveElements(ProjectState& state, std::span<const std::int16_t> group, int dx, int dy);
