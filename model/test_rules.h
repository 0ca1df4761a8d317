#pragma once
// The rules of a test set, checked on a project before any case runs: the automaton type,
// the element types allowed, the most elements.
#include <vector>

#include "model/message.h"
#include "model/project_state.h"
#include "model/test_set.h"

// One message per rule the project breaks (the element types: one per type not allowed, with
// the first element of it); empty when it keeps them all.
std::vector<Message> brokenRules(const ProjectState& project, const TestRules& rules);
