#pragma once
// Timing diagrams of the traced signals: one row per trace, the last 2N samples visible,
// N being the visible cycles of the diagram settings.
#include "model/project_state.h"
#include "platform/canvas.h"

// The visible cycles a drawing takes: 2N samples must fit the diagrams' signed 16-bit window.
constexpr int kMinVisibleCycles = 1;
constexpr int kMaxVisibleCycles = 16383;

// The diagram settings that no file stores; they live for the process.
struct DiagramSettings {
    int visibleCycles = 10;
};

// Draws every trace on the canvas over width × height pixels; visible cycles outside
// kMinVisibleCycles…kMaxVisibleCycles draw nothing.
void drawDiagrams(const ProjectState& state, const DiagramSettings& settings, Canvas& canvas, int width, int height);
