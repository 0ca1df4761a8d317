#pragma once
// "Экспорт данных...": what the diagrams show, as CSV (one row per sample, one column per lane),
// for a spreadsheet. The pulse that took each sample comes first when the run's history is known.
#include <string>

#include "diagrams/diagram_timeline.h"

// UTF-8, comma-separated, lines ending in CRLF; texts with a comma or a quote are quoted.
std::string diagramCsv(const DiagramTimeline& timeline);
