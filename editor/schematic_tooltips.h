#pragma once
// Tooltips of the schematic: over a pin its element, name and link and, in run mode, its
// level; over an element's body its number and type. Positions are bitmap pixels of Image1,
// hit as the Add link and Properties tools hit them.
#include <QString>

#include "model/project_state.h"

QString schematicToolTip(const ProjectState& state, bool runMode, int x, int y);
