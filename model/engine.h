#pragma once
// The sampling of the traces. The commands themselves (reset, clock pulse, settle) belong to
// the machine, and runs of them to Run.
#include "model/project_state.h"

// Appends one sample of every trace.
void sampleTraces(ProjectState& state);
