#pragma once
// The highlight of one link on the schematic: every stub and name of its pins drawn over the
// picture in the highlight colour, so a link's whole reach shows at a glance. Removing it is
// redrawing the schematic.
#include <optional>

#include "model/project_state.h"
#include "platform/canvas.h"

// The link of the pin (its stub or its name) under the point, if it has one.
std::optional<int> linkAtSchematic(const ProjectState& state, int x, int y);
// Draws the highlight of `link` in copy mode; the canvas's pen, brush and font are kept.
void drawLinkHighlight(const ProjectState& state, int link, Canvas& canvas);
