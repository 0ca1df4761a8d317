#pragma once
// The name of a traced signal as the diagrams and their settings show it: a link's name, or
// "D<n>(<designation>).<pin>" for an element's input or output, in Windows-1251.
#include <string>

#include "model/project_state.h"

std::string pinLabel(const ProjectState& state, int element, bool output, int pin);
std::string traceLabel(const ProjectState& state, const DiagramTrace& trace);
