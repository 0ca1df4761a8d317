#include "diagrams/diagram_view.h"

// Placeholder until the view lands: keeps the main window buildable.
void drawDiagrams(const ProjectState&, const DiagramSettings&, Canvas&, int, int) {}
