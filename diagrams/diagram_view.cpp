#include "diagrams/diagram_view.h"

#include <cstdint>
#include <span>

#include "model/project_tables.h"

#include "model/trace_label.h"
#include "platform/text_codec.h"

// Geometry of the picture, in bitmap pixels of the canvas: a 10-pixel margin above and
// below the rows (20 in all), rows of equal height c, each with its base line at the
// bottom of the row and the high level two thirds of a row above it; samples start at x = 5
// and each takes s pixels, so 2N samples fill the width less 10.
void drawDiagrams(const ProjectState& state, const DiagramSettings& settings, Canvas& canvas, int width, int height) {
    const std::span<const DiagramTrace> traced = traces(state);
    if (traced.empty()) return;  // the pane keeps whatever it showed before
    const int traceCount = static_cast<int>(traced.size());

    canvas.setPenMode(PenMode::Copy);
    const int cycles = settings.visibleCycles;
    if (cycles < kMinVisibleCycles || cycles > kMaxVisibleCycles) return;
    const int window = 2 * cycles;

    const int rowHeight = (height - 20) / traceCount;
    const int amplitude = (2 * rowHeight) / 3;
    const int sampleWidth = (width - 10) / window;

    canvas.setPenColor(canvas_colors::kWhite);
    canvas.setBrushColor(canvas_colors::kWhite);
    canvas.rectangle(0, 0, width, height);
    canvas.setPenColor(canvas_colors::kBlack);
    canvas.setPenWidth(1);
    canvas.setFontColor(canvas_colors::kBlack);

    const int sampleCount = usedSampleCount(state);
    const int first = sampleCount - window > 0 ? sampleCount - window : 0;

    for (int i = 0; i < traceCount; ++i) {
        const DiagramTrace& trace = traced[i];
        const int base = rowHeight * (i + 1) + 10;

        canvas.textOut(5, base - amplitude - 14, fromCp1251(traceLabel(state, trace)));

        canvas.setPenColor(canvas_colors::kSilver);
        canvas.moveTo(3, rowHeight * i + 15);
        canvas.lineTo(3, rowHeight * (i + 1) + 12);
        canvas.lineTo(width - 5, rowHeight * (i + 1) + 12);

        canvas.setPenColor(canvas_colors::kBlack);
        for (int j = first; j < sampleCount; ++j) {
            const int y = base - amplitude * traceSample(state, trace, j);
            const int x = (j - first) * sampleWidth + 5;
            if (j == first)
                canvas.moveTo(x, y);
            else
                canvas.lineTo(x, y);
            canvas.lineTo(x + sampleWidth, y);
        }
    }
}
