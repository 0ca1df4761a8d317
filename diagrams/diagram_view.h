#pragma once
// Timing diagrams of the traced signals: one row (lane) per trace, the last 2N samples visible,
// N being the visible cycles of the diagram settings; in a run, the kept history of earlier
// pulses besides, with pulse numbers, a grid line per pulse, a cursor and the run's own lanes.
#include <QtGlobal>
#include <cstddef>

#include "diagrams/diagram_timeline.h"
#include "model/project_state.h"
#include "model/run_history.h"
#include "platform/canvas.h"

// The visible cycles a drawing takes: 2N samples must fit the diagrams' signed 16-bit window.
constexpr int kMinVisibleCycles = 1;
constexpr int kMaxVisibleCycles = 16383;

// What the last drawing put on its canvas, so that the next one after a pulse draws only the
// new samples while nothing else changed.
struct DiagramDrawn {
    bool valid = false;
    qint64 cacheKey = 0;  // the canvas's image as the drawing left it
    int width = 0, height = 0, laneCount = 0, rowHeight = 0, first = 0, shown = 0, cursor = -1, step = 1, gridStep = 1,
        firstPulse = 0;
    bool hasPulses = false, hexadecimal = false;
    double sampleWidth = 0;
    std::size_t lanesKey = 0;  // the lanes' labels
    int end = 0;               // one past the last sample drawn
    int settledEnd = 0;        // one past the last sample of the last whole pulse drawn
};

// Where the window looks: kept for the process beside the settings, never in a file.
struct DiagramWindow {
    const RunHistory* history = nullptr;  // the run's, while there is one
    int cursor = -1;                      // the pulse under the cursor; −1: none
    double sampleWidth = 0;               // pixels per sample; 0 fits the visible cycles to the pane
    int firstSample = -1;                 // the sample at the left edge; −1 follows the newest
    int bottomReserve = 0;                // pixels at the bottom that the pane's scroll bar covers
    mutable DiagramDrawn drawn;           // a cache of the drawing, not a setting
};

// The diagram settings that no file stores; they live for the process.
struct DiagramSettings {
    DiagramSettings() = default;
    explicit DiagramSettings(int cycles) : visibleCycles(cycles) {}

    int visibleCycles = 10;
    DiagramLanes lanes;
    DiagramWindow window;
};

// Where samples and lanes land on the picture. Bitmap pixels of the canvas: a 10-pixel
// margin above and below the rows (20 in all) plus, with pulse numbers, a strip for them
// under the rows; rows of equal height, each with its base line at the bottom of the row and
// the high level two thirds of a row above it; samples start at x = 5.
struct DiagramGeometry {
    bool draws = false;
    int rowHeight = 0;
    int amplitude = 0;
    double sampleWidth = 0;
    int first = 0;  // the sample at x = 5
    int shown = 0;  // samples the pane has room for from `first`
    int total = 0;  // samples the timeline holds
    int numbersTop = 0;

    int x(int j) const;
    int base(int lane) const { return rowHeight * (lane + 1) + 10; }
    // The sample under x, clamped to the samples drawn; −1 when none is.
    int sampleAt(int x) const;
};

DiagramGeometry diagramGeometry(const DiagramTimeline& timeline, const DiagramSettings& settings, int width,
                                int height);

// Draws every lane on the canvas over width × height pixels; visible cycles outside
// kMinVisibleCycles…kMaxVisibleCycles, or no lane at all, draw nothing.
void drawDiagrams(const ProjectState& state, const DiagramSettings& settings, Canvas& canvas, int width, int height);
