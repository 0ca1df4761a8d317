#pragma once
// The look the forms' fixed geometry was laid out for: one narrow sans serif at 8 points for
// every text, and Fusion with a drop-down arrow narrow enough that a 73-pixel list shows its
// longest fixed item. Applied once to the application (at start-up and in the GUI tests), so
// every control inherits it. A drop-down list whose current item is still too long for its
// field shows it shortened with "…" and whole as the tooltip.
#include <QFont>

// Metric-compatible with the narrow sans the forms were designed for; fontconfig substitutes
// the closest sans when it is missing.
inline constexpr char kInterfaceFontFamily[] = "Liberation Sans";
inline constexpr int kInterfacePointSize = 8;

QFont interfaceFont();
void applyInterfaceLook();
