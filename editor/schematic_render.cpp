#include "editor/schematic_render.h"

// Placeholder until the rendering lands.
void drawElement(const LibraryElement&, int, int, Canvas&, int, bool) {}
void drawPlacedElement(const ProjectState&, int, Canvas&, bool) {}
void eraseElementCell(const ProjectState&, int, Canvas&) {}
void redrawElement(const ProjectState&, int, Canvas&, bool) {}
void drawAllElements(const ProjectState&, Canvas&, bool) {}
void redrawSchematic(const ProjectState&, Canvas&, bool) {}
