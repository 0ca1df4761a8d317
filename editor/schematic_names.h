#pragma once
// The names the schematic gives links, pins and element types, one spelling for the picture,
// the tooltips, the status bar's reasons, the lists and the undo steps.
#include <QString>

#include "model/project_state.h"

// The link's name; empty for none (−1) or an index the link table does not hold.
QString linkName(const ProjectState& state, int link);
// The pin's name in its element's library entry, or its number from 1 when it has none (or
// the element's entry is missing).
QString pinName(const ProjectState& state, int element, bool output, int pin);

// A library entry's name and designation as shown. The built-in generators' are the program's
// own texts, shown in the interface language; the file keeps them as they are (projects find
// the entries by those bytes). Every other entry's are the teacher's, shown as written.
QString entryName(const LibraryElement& entry);
QString entryDesignation(const LibraryElement& entry);
