#include "diagrams/diagram_view.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/text_codec.h"

namespace {

constexpr int kNumberStrip = 14;
constexpr QRgb kGrid = 0xFFE4E4E4;
constexpr QRgb kCursor = 0xFF0000FF;

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Pulses between two numbered ones, so that numbers never overlap: 1, 2, 5, 10, 20, 50…
int numberStep(double pulseWidth, int textWidth) {
    for (int step = 1;; step *= 10)
        for (int m : {1, 2, 5})
            if (pulseWidth * step * m >= textWidth + 6 || step * m >= 1000000) return step * m;
}

}  // namespace

int DiagramGeometry::x(int j) const {
    return 5 + static_cast<int>(std::floor(static_cast<double>(j - first) * sampleWidth));
}

int DiagramGeometry::sampleAt(int px) const {
    const int last = std::min(total, first + shown) - 1;
    if (last < first || sampleWidth <= 0) return -1;
    const int j = first + static_cast<int>(std::floor((px - 5) / sampleWidth));
    return std::clamp(j, first, last);
}

DiagramGeometry diagramGeometry(const DiagramTimeline& timeline, const DiagramSettings& settings, int width,
                                int height) {
    DiagramGeometry g;
    const int cycles = settings.visibleCycles;
    const int laneCount = static_cast<int>(timeline.lanes().size());
    if (laneCount == 0 || cycles < kMinVisibleCycles || cycles > kMaxVisibleCycles) return g;
    g.draws = true;
    const int window = 2 * cycles;
    const int area = height - std::max(settings.window.bottomReserve, 0) - (timeline.hasPulses() ? kNumberStrip : 0);
    g.rowHeight = (area - 20) / laneCount;
    g.amplitude = (2 * g.rowHeight) / 3;
    g.numbersTop = g.rowHeight * laneCount + 14;
    const int room = std::max(width - 10, 1);
    // The chosen cycles fill the pane in whole pixels while they can; when they are more than
    // the pane is wide, a pixel each and the rest scrolls (a zoom or "Вписать" sets the width).
    const bool zoomed = settings.window.sampleWidth > 0;
    g.sampleWidth = zoomed ? settings.window.sampleWidth : room >= window ? room / window : 1;
    g.shown = zoomed ? std::max(1, static_cast<int>(std::floor(room / g.sampleWidth))) : std::min(window, room);
    g.total = timeline.sampleCount();
    const int lastStart = std::max(0, g.total - g.shown);
    g.first = settings.window.firstSample < 0 ? lastStart : std::clamp(settings.window.firstSample, 0, lastStart);
    return g;
}

namespace {

// What decides the picture besides the samples at its right end: while it stays the same and
// the canvas holds what the last drawing left, a drawing adds only what came since.
DiagramDrawn viewOf(const DiagramTimeline& timeline, const DiagramSettings& settings, const DiagramGeometry& g,
                    int width, int height, int step, int gridStep) {
    DiagramDrawn v;
    v.valid = true;
    v.width = width;
    v.height = height;
    v.laneCount = static_cast<int>(timeline.lanes().size());
    v.hasPulses = timeline.hasPulses();
    v.firstPulse = timeline.firstPulse();
    v.rowHeight = g.rowHeight;
    v.sampleWidth = g.sampleWidth;
    v.first = g.first;
    v.shown = g.shown;
    v.cursor = settings.window.cursor;
    v.step = step;
    v.gridStep = gridStep;
    v.hexadecimal = settings.lanes.hexadecimal;
    std::string labels;
    for (const DiagramLane& lane : timeline.lanes()) labels += lane.label + '\n';
    v.lanesKey = std::hash<std::string>{}(labels);
    return v;
}

bool sameView(const DiagramDrawn& a, const DiagramDrawn& b) {
    return a.valid && b.valid && a.width == b.width && a.height == b.height && a.laneCount == b.laneCount &&
           a.hasPulses == b.hasPulses && a.firstPulse == b.firstPulse && a.rowHeight == b.rowHeight &&
           a.sampleWidth == b.sampleWidth && a.first == b.first && a.shown == b.shown && a.cursor == b.cursor &&
           a.step == b.step && a.gridStep == b.gridStep && a.hexadecimal == b.hexadecimal && a.lanesKey == b.lanesKey;
}

}  // namespace

namespace {

// One drawing of the diagrams: what is in view, and the phases that draw it in order.
struct DiagramPass {
    const DiagramSettings& settings;
    const DiagramTimeline& timeline;
    const DiagramGeometry& g;
    Canvas& canvas;
    int width = 0;
    int end = 0;  // one past the last sample in view
    int lanesBottom = 0;
    int firstPulse = 0, lastPulse = -1, step = 1, gridStep = 1;
    int from = 0;       // the first sample stroke drawn
    int fromPulse = 0;  // the first pulse drawn

    // Pulses in view and how often their numbers and grid lines are drawn.
    void findPulses() {
        if (!timeline.hasPulses() || end <= g.first) return;
        firstPulse = timeline.pulseOfSample(g.first);
        lastPulse = timeline.pulseOfSample(end - 1);
        const double pulseWidth =
            g.sampleWidth * g.total / std::max(1, timeline.lastPulse() - timeline.firstPulse() + 1);
        step = numberStep(pulseWidth, canvas.textWidth(QString::number(timeline.lastPulse())));
        gridStep = pulseWidth >= 3 ? 1 : step;
    }

    // The grid lines under everything else, and the pulse numbers below the lanes.
    void drawGridAndNumbers() {
        if (lastPulse < fromPulse) return;
        canvas.setPenColor(kGrid);
        for (int p = fromPulse; p <= lastPulse; ++p) {
            const int begin = timeline.pulseBegin(p);
            if (p % gridStep != 0 || begin < g.first) continue;
            canvas.line(g.x(begin), 10, g.x(begin), lanesBottom);
        }
        for (int p = fromPulse; p <= lastPulse; ++p) {
            const int begin = timeline.pulseBegin(p);
            // The cursor's pulse has its number at the cursor.
            if (p % step != 0 || begin < g.first || p == settings.window.cursor) continue;
            canvas.textOut(g.x(begin) + 1, g.numbersTop, QString::number(p));
        }
    }

    // A lane's name and frame. Drawn again when adding reaches them: what is new must pass
    // under them as in a whole drawing (a name covers the lane above where the rows are low).
    void drawLaneFrame(int i, const DiagramLane& lane, bool namesAgain) {
        if (namesAgain) {
            canvas.setPenColor(canvas_colors::kBlack);
            canvas.textOut(5, g.base(i) - g.amplitude - 14, text(lane.label));
        }
        canvas.setPenColor(canvas_colors::kSilver);
        if (namesAgain) {
            canvas.moveTo(3, g.rowHeight * i + 15);
            canvas.lineTo(3, g.rowHeight * (i + 1) + 12);
        } else {
            canvas.moveTo(g.x(from), g.rowHeight * (i + 1) + 12);  // clear of every name
        }
        canvas.lineTo(width - 5, g.rowHeight * (i + 1) + 12);
    }

    void drawTraceLane(int i, const DiagramLane& lane) {
        const int base = g.base(i);
        for (int j = from; j < end; ++j) {
            const int y = base - g.amplitude * timeline.sample(lane.index, j);
            if (j == from)
                canvas.moveTo(g.x(j), y);
            else
                canvas.lineTo(g.x(j), y);
            canvas.lineTo(g.x(j + 1), y);
        }
    }

    // Lanes of the run: one value per pulse, drawn as a bus (two rails, a stroke where the
    // value changes, the value between the rails where it fits) or, for the fired
    // micro-operations, as their names over the base line.
    void drawRunLane(int i, const DiagramLane& lane) {
        if (!timeline.hasPulses()) return;
        const int base = g.base(i);
        const int high = base - g.amplitude;
        long long previous = fromPulse > firstPulse ? timeline.code(lane, fromPulse - 1) : 0;
        for (int p = fromPulse; p <= lastPulse; ++p) {
            const int x0 = g.x(std::max(timeline.pulseBegin(p), g.first));
            const int x1 = g.x(std::min(timeline.pulseEnd(p), end));
            const long long c = timeline.code(lane, p);
            const QString value = text(timeline.value(lane, p));
            const bool fits = canvas.textWidth(value) + 4 <= x1 - x0;
            const int textTop = high + (g.amplitude - canvas.textHeight()) / 2;
            if (lane.kind == LaneKind::Fired) {
                canvas.line(x0, base, x1, base);
                if (c == 0) continue;
                canvas.line(x0, base, x0, high + g.amplitude / 2);
                if (fits) canvas.textOut(x0 + 2, textTop, value);
                continue;
            }
            canvas.line(x0, high, x1, high);
            canvas.line(x0, base, x1, base);
            const bool changed = p == firstPulse || c != previous;
            if (changed) canvas.line(x0, high, x0, base + 1);
            if (changed && fits) canvas.textOut(x0 + 2, textTop, value);
            previous = c;
        }
    }

    // The cursor: a line through every lane at the end of its pulse, each lane's value beside it.
    void drawCursor() {
        const int cursor = settings.window.cursor;
        if (!timeline.hasPulses() || cursor < timeline.firstPulse() || cursor > timeline.lastPulse()) return;
        const int last = timeline.pulseEnd(cursor) - 1;
        if (last < g.first || last >= end) return;
        const int xc = (g.x(last) + g.x(last + 1)) / 2;
        canvas.setPenColor(kCursor);
        canvas.line(xc, 6, xc, lanesBottom + 1);
        canvas.setFontColor(kCursor);
        const auto& lanes = timeline.lanes();
        for (int i = 0; i < static_cast<int>(lanes.size()); ++i) {
            const DiagramLane& lane = lanes[static_cast<std::size_t>(i)];
            QString value = text(timeline.value(lane, cursor));
            if (value.isEmpty()) value = QStringLiteral("-");
            const int w = canvas.textWidth(value);
            // Beside the line, but never over the lane's name: then after the name.
            const int afterName = 5 + canvas.textWidth(text(lane.label)) + 4;
            int tx = xc + 3 + w <= width - 2 ? xc + 3 : xc - 3 - w;
            if (tx < afterName) tx = afterName;
            canvas.textOut(tx, g.base(i) - g.amplitude - 14, value);
        }
        const QString number = QString::number(cursor);
        const int w = canvas.textWidth(number);
        canvas.fillRect(xc - w / 2 - 2, g.numbersTop, xc + w / 2 + 3, g.numbersTop + canvas.textHeight());
        canvas.textOut(xc - w / 2, g.numbersTop, number);
        canvas.setFontColor(canvas_colors::kBlack);
    }
};

}  // namespace

void drawDiagrams(const ProjectState& state, const DiagramSettings& settings, Canvas& canvas, int width, int height) {
    DiagramDrawn& drawn = settings.window.drawn;
    const DiagramTimeline timeline(state, settings.lanes, settings.window.history);
    const auto& lanes = timeline.lanes();
    if (lanes.empty()) return;  // the pane keeps whatever it showed before
    const DiagramGeometry g = diagramGeometry(timeline, settings, width, height);
    canvas.setPenMode(PenMode::Copy);
    if (!g.draws) return;

    DiagramPass pass{settings, timeline, g, canvas};
    pass.width = width;
    pass.end = std::min(g.total, g.first + g.shown);
    pass.lanesBottom = g.rowHeight * static_cast<int>(lanes.size()) + 12;
    pass.findPulses();
    const DiagramDrawn view = viewOf(timeline, settings, g, width, height, pass.step, pass.gridStep);
    // Only what the latest pulses add, when the picture on the canvas is the last drawing's.
    // The cursor's labels lie over the grid: with a cursor in the picture it is drawn whole.
    const bool adding = view.cursor < 0 && sameView(drawn, view) && drawn.cacheKey == canvas.image().cacheKey() &&
                        pass.end >= drawn.end && drawn.end > g.first && drawn.settledEnd == drawn.end;
    if (adding && pass.end == drawn.end) return;
    pass.from = adding ? drawn.end - 1 : g.first;
    pass.fromPulse = adding && timeline.hasPulses() ? timeline.pulseOfSample(drawn.end) : pass.firstPulse;

    if (!adding) {
        canvas.setPenColor(canvas_colors::kWhite);
        canvas.setBrushColor(canvas_colors::kWhite);
        canvas.rectangle(0, 0, width, height);
    }
    canvas.setBrushColor(canvas_colors::kWhite);
    canvas.setPenWidth(1);
    canvas.setFontColor(canvas_colors::kBlack);

    bool namesAgain = !adding;
    for (const DiagramLane& lane : lanes)
        namesAgain = namesAgain || g.x(pass.from) <= 5 + canvas.textWidth(text(lane.label));
    pass.drawGridAndNumbers();
    for (int i = 0; i < static_cast<int>(lanes.size()); ++i) {
        const DiagramLane& lane = lanes[static_cast<std::size_t>(i)];
        pass.drawLaneFrame(i, lane, namesAgain);
        canvas.setPenColor(canvas_colors::kBlack);
        if (lane.kind == LaneKind::Trace)
            pass.drawTraceLane(i, lane);
        else
            pass.drawRunLane(i, lane);
    }
    pass.drawCursor();

    drawn = view;
    drawn.end = pass.end;
    // A pulse's bus span and texts are drawn once it is complete: only whole pulses are added to.
    drawn.settledEnd = timeline.hasPulses() ? timeline.pulseEnd(pass.lastPulse) : pass.end;
    drawn.cacheKey = canvas.image().cacheKey();
}
