#pragma once
// Timing diagrams of the traced signals: one row per trace, the last 2N samples visible,
// N being the visible-cycles text of the diagram settings.
#include <QString>

#include "model/project_state.h"
#include "platform/canvas.h"

// The diagram settings that no file stores; they live for the process.
struct DiagramSettings {
    QString visibleCycles = QStringLiteral("10");
};

// Draws every trace on the canvas over width × height pixels. Throws ConversionError
// (platform/int_conversion.h) when the visible-cycles text is not an integer.
void drawDiagrams(const ProjectState& state, const DiagramSettings& settings, Canvas& canvas, int width, int height);
