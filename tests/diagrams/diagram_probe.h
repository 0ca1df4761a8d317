#pragma once
// Reading the diagrams back from the picture, so tests compare levels instead of pixels.
#include <QImage>
#include <vector>

#include "diagrams/diagram_view.h"

// A fixed irregular bit sequence, so a shifted window never matches by accident.
inline int probeBit(int j) { return ((j * 2654435761u) >> 13) & 1; }

// The levels row `row` shows, read in the middle of each sample stroke: 1 for black at the
// high level, 0 for black on the base line, −1 for neither. Needs 2 or more pixels per sample.
inline std::vector<int> drawnLevels(const QImage& img, const ProjectState& state, const DiagramSettings& settings,
                                    int row) {
    const int window = 2 * settings.visibleCycles;
    // In a run the pulse numbers take a strip under the rows, and a scroll bar may cover the bottom.
    const int strip = settings.window.history ? 14 : 0;
    const int rowHeight = (img.height() - settings.window.bottomReserve - strip - 20) / state.traceCount;
    const int amplitude = 2 * rowHeight / 3;
    const int sampleWidth = (img.width() - 10) / window;
    const int base = rowHeight * (row + 1) + 10;
    const int visible = state.sampleCount < window ? state.sampleCount : window;
    std::vector<int> levels;
    for (int k = 0; k < visible; ++k) {
        const int x = 5 + k * sampleWidth + sampleWidth / 2;
        const bool high = img.pixel(x, base - amplitude) == 0xFF000000;
        const bool low = img.pixel(x, base) == 0xFF000000;
        levels.push_back(high && !low ? 1 : low && !high ? 0 : -1);
    }
    return levels;
}
