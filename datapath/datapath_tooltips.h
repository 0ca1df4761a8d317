#pragma once
// Tooltips of the datapath view: a control row shows its line of the micro-operation list and
// its link, a condition row what it tests and its link, a register box its value in run mode
// (its constant in setup mode) in binary, decimal and hexadecimal. Positions are bitmap
// pixels of Image2; the geometry is that of the view's last drawing.
#include <QString>

#include "datapath/datapath_view.h"
#include "model/project_state.h"

QString datapathToolTip(const ProjectState& state, const DatapathView& view, bool runMode, int x, int y);
