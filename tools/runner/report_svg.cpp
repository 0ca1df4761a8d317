/*
 * Builds one SVG image as a string: a window of observed steps, a column per step, drawn twice
 * side by side for the teacher's and the student's machine. Values share one index space,
 * registers below kRegisterCapacity and micro-operations from there on, and the same index picks
 * the row, the label and the hover text. timelineSvg settles the lanes first because the image
 * height depends on them, then appends column tints, headings and labels, and last the cells
 * through drawCell. SVG paints in document order, so the order of the appends decides what lies on
 * top.
 */
#include "tools/runner/report_svg.h"

#include <cstddef>

#include "tools/html/html_text.h"

// Coordinates are SVG user units (CSS pixels at natural size): x grows to the right from the
// row labels across the teacher's panel, a gap, and the student's panel; y grows downwards
// from the panel titles over the step numbers, the register rows and the lanes.
namespace {

constexpr int kLabelWidth = 48;
constexpr int kCellWidth = 56;
constexpr int kPanelGap = 28;
constexpr int kTitleY = 15;
constexpr int kStepY = 35;
constexpr int kRowsTop = 44;
constexpr int kRowHeight = 24;
constexpr int kLaneGap = 8;  // between the registers and the lanes
constexpr int kLaneHeight = 20;
constexpr int kBottomMargin = 6;

constexpr const char* kMarkFill = "#ffd6d6";
constexpr const char* kMarkStroke = "#b00000";
// Tints the marked step's whole column; cells without a difference have no fill, so it shows
// through them.
constexpr const char* kColumnFill = "#fff1b8";
constexpr const char* kBarFill = "#2b5fa8";
constexpr const char* kGrid = "#b8b8b8";

std::string num(long long v) { return std::to_string(v); }

// `left` is the x of the panel's first cell, and `student` picks which machine's values are read.
struct Panel {
    int left = 0;
    bool student = false;
};

// The teacher's values count as settled at every step; only the student's can be unsettled.
bool settledValues(const ObservedStep& s, bool student) { return !student || s.studentSettled; }
// The index is not checked here: it must lie within `values`.
int valueOf(const ObservedStep& s, bool student, int index) {
    return (student ? s.actual : s.expected).values[static_cast<std::size_t>(index)];
}
// An unsettled step never differs, whatever `actual` holds. The answer does not depend on the
// panel, so a difference is marked in both.
bool differs(const ObservedStep& s, int index) {
    return s.studentSettled &&
           s.expected.values[static_cast<std::size_t>(index)] != s.actual.values[static_cast<std::size_t>(index)];
}

std::string rect(int x, int y, int w, int h, const std::string& attributes) {
    return "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(w) + "\" height=\"" + num(h) + "\" " +
           attributes + "/>";
}

// Only `content` is escaped. `extra` follows the anchor's closing quote directly, so it must begin
// with a space; `y` is the baseline, not the top.
std::string text(int x, int y, const std::string& anchor, const std::string& content, const std::string& extra = {}) {
    return "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" text-anchor=\"" + anchor + "\"" + extra + ">" +
           htmlText(content) + "</text>";
}

// kAbsent is tested first so that it is never printed as a number.
Message valueWords(int index, int value) {
    if (value == kAbsent) return RV_TEXT("ClassReport", "нет регистра");
    if (index >= kRegisterCapacity)
        return value != 0 ? RV_TEXT("ClassReport", "срабатывает") : RV_TEXT("ClassReport", "не срабатывает");
    return Message::plain(std::to_string(value));
}

// The hover text of one cell: what it is, and for a differing one both values.
Message cellTitle(const ObservedStep& s, bool student, int index) {
    Message what;
    // Must come before the comparison: an unsettled student cell has no value worth naming, while
    // the teacher's cell of that step still tells its own.
    if (!settledValues(s, student))
        what = RV_TEXT("ClassReport", "схема не установилась");
    else if (differs(s, index))
        what = message(RV_TEXT("ClassReport", "ожидалось %1, получено %2"),
                       valueWords(index, s.expected.values[static_cast<std::size_t>(index)]),
                       valueWords(index, s.actual.values[static_cast<std::size_t>(index)]));
    else
        what = valueWords(index, valueOf(s, student, index));
    return Message::joined("%1, %2: %3", {Message::plain(observedName(index)), reportStepName(s.step), what});
}

void drawCell(std::string& out, const ObservedStep& s, const Panel& p, int column, int top, int height, int index,
              const Translator& translate) {
    const int x = p.left + column * kCellWidth;
    const bool marked = differs(s, index);
    out += "<g><title>" + htmlText(cellTitle(s, p.student, index).str(translate)) + "</title>";
    // Hatched instead of showing a value. The fill refers by id to the pattern timelineSvg
    // defines, and the group has to be closed before this early return.
    if (!settledValues(s, p.student)) {
        out += rect(x, top, kCellWidth, height,
                    "fill=\"url(#unsettled)\" stroke=\"" + std::string(kGrid) + "\" stroke-width=\"0.5\"");
        out += "</g>";
        return;
    }
    const std::string frame = marked ? "fill=\"" + std::string(kMarkFill) + "\" stroke=\"" + kMarkStroke +
                                           "\" stroke-width=\"2\" class=\"diff\""
                                     : "fill=\"none\" stroke=\"" + std::string(kGrid) + "\" stroke-width=\"0.5\"";
    const int value = valueOf(s, p.student, index);
    if (index < kRegisterCapacity) {
        out += rect(x, top, kCellWidth, height, frame);
        out += text(x + kCellWidth / 2, top + height - 8, "middle", value == kAbsent ? "—" : std::to_string(value),
                    marked ? " font-weight=\"bold\"" : "");
    } else {
        out += rect(x, top, kCellWidth, height, frame);
        // The bar spans the full cell width, so firing in neighbouring steps reads as one
        // continuous bar. In a lane 20 high it is 10 high, 5 from either edge.
        if (value != 0) out += rect(x, top + 5, kCellWidth, height - 10, "fill=\"" + std::string(kBarFill) + "\"");
    }
    out += "</g>";
}

}  // namespace

Message reportStepName(long long step) {
    return step == 0 ? Message(RV_TEXT("ClassReport", "сброс")) : message(RV_TEXT("ClassReport", "такт %1"), step);
}

namespace {

// The lanes: the micro-operations that fire somewhere in the window, in either machine.
std::vector<int> firingLanes(const std::vector<ObservedStep>& timeline) {
    std::vector<int> lanes;
    for (int k = kRegisterCapacity; k < kGradedValues; ++k) {
        bool fires = false;
        // One firing in either machine is enough, and both panels get the same lanes: a
        // micro-operation that one machine misses shows as a gap opposite the other's bar.
        // Unsettled student values are not counted.
        for (const ObservedStep& s : timeline)
            fires = fires || valueOf(s, false, k) == 1 || (s.studentSettled && valueOf(s, true, k) == 1);
        if (fires) lanes.push_back(k);
    }
    return lanes;
}

}  // namespace

std::string timelineSvg(const std::vector<ObservedStep>& timeline, long long markedStep, const Translator& translate) {
    const auto say = [&translate](const Message& m) { return m.str(translate); };
    const std::vector<int> lanes = firingLanes(timeline);

    const int columns = static_cast<int>(timeline.size());
    const int panelWidth = columns * kCellWidth;
    const Panel panels[] = {{kLabelWidth, false}, {kLabelWidth + panelWidth + kPanelGap, true}};
    const int lanesTop = kRowsTop + kRegisterCapacity * kRowHeight + kLaneGap;
    const int height = lanesTop + static_cast<int>(lanes.size()) * kLaneHeight + kBottomMargin;
    // With 5 steps a panel is 280 wide, the student's starts at 48 + 280 + 28 = 356 and ends at
    // 636, and the width is 640: the last 4 units leave room for the right border's stroke.
    const int width = kLabelWidth + 2 * panelWidth + kPanelGap + 4;

    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"timeline\" role=\"img\" width=\"" +
                      num(width) + "\" height=\"" + num(height) + "\" viewBox=\"0 0 " + num(width) + " " + num(height) +
                      "\" font-family=\"DejaVu Sans, Arial, sans-serif\" font-size=\"12\">";
    out += "<title>" + htmlText(say(RV_TEXT("ClassReport", "Эталон и работа по шагам"))) + "</title>";
    out +=
        "<defs><pattern id=\"unsettled\" width=\"6\" height=\"6\" patternUnits=\"userSpaceOnUse\" "
        "patternTransform=\"rotate(45)\"><rect width=\"6\" height=\"6\" fill=\"#f4f4f4\"/>"
        "<line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"6\" stroke=\"#8a4b00\" stroke-width=\"2\"/></pattern></defs>";

    for (const Panel& p : panels) {
        out += text(p.left + panelWidth / 2, kTitleY, "middle",
                    say(p.student ? RV_TEXT("ClassReport", "Работа") : RV_TEXT("ClassReport", "Эталон")),
                    " font-weight=\"bold\"");
        for (int c = 0; c < columns; ++c) {
            const ObservedStep& s = timeline[static_cast<std::size_t>(c)];
            const int x = p.left + c * kCellWidth;
            // Matched by step number, not by column, so a step outside the window marks nothing.
            // The tint runs from y = 23, above the step number, to 2 units below the last row, and
            // is appended before the number so as not to cover it.
            if (s.step == markedStep)
                out += rect(x, kStepY - 12, kCellWidth, height - kStepY + 12 - kBottomMargin + 2,
                            "fill=\"" + std::string(kColumnFill) + "\" class=\"marked-step\"");
            out += text(x + kCellWidth / 2, kStepY, "middle",
                        s.step == 0 ? say(RV_TEXT("ClassReport", "сброс")) : std::to_string(s.step));
        }
    }
    // Labels stand once, left of the teacher's panel, and serve both. The baseline offset of 8 is
    // the one drawCell uses, which keeps a label level with its values.
    for (int r = 0; r < kRegisterCapacity; ++r)
        out += text(kLabelWidth - 6, kRowsTop + r * kRowHeight + kRowHeight - 8, "end", observedName(r));
    for (std::size_t l = 0; l < lanes.size(); ++l)
        out += text(kLabelWidth - 6, lanesTop + static_cast<int>(l) * kLaneHeight + kLaneHeight - 6, "end",
                    observedName(lanes[l]));

    // A second pass over the panels, so that every cell lies above the column tints. For a lane,
    // `l` gives its place in the picture and `lanes[l]` the index of its value.
    for (const Panel& p : panels) {
        for (int c = 0; c < columns; ++c) {
            const ObservedStep& s = timeline[static_cast<std::size_t>(c)];
            for (int r = 0; r < kRegisterCapacity; ++r)
                drawCell(out, s, p, c, kRowsTop + r * kRowHeight, kRowHeight, r, translate);
            for (std::size_t l = 0; l < lanes.size(); ++l)
                drawCell(out, s, p, c, lanesTop + static_cast<int>(l) * kLaneHeight, kLaneHeight, lanes[l], translate);
        }
    }
    out += "</svg>";
    return out;
}
