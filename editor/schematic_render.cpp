/*
 * Draws the schematic on a canvas. A full redraw paints the picture white, draws the column grid
 * and then the elements in index order, since later ones land on top of earlier ones. Each placed
 * element is the plain drawing of its library entry plus level boxes and link stubs. Pen and brush
 * settings live in the canvas and carry over from call to call: element drawing leaves a blue pen
 * in not-xor mode and counts on a white brush. The reach computed for an element must follow the
 * drawing code's geometry, because the partial redraw picks its elements by it.
 */
#include "editor/schematic_render.h"

#include <QPoint>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <string>

#include "editor/schematic_names.h"
#include "model/cp1251.h"
#include "model/project_tables.h"
#include "platform/text_codec.h"

// Coordinates here are bitmap pixels of Image1 (1024 × 768 by default). Column k spans
// columnWidth·k … columnWidth·(k+1); its 2-pixel grid line sits on its left border. A placed
// element's x is its column's centre, y the top of its body; left = x − w/2 and right =
// left + w bound the body, and pin k runs along row y + 15k + 10, inputs to the left of the
// body, outputs to the right. Labels are centred by assuming 8 pixels per character, as the
// layouts were made for, not by measuring the font.

namespace {

using namespace canvas_colors;

// The middle row of pin k: with y = 100, pin 2 runs along row 140. The marks are laid out around
// this row, so the two must change together.
int pinRow(int y, int k) { return y + 15 * k + 10; }

const std::string& pulseGeneratorName() {
    // Converted once, to the bytes in which entries hold their names, so the comparison in
    // drawElement needs no decoding.
    static const std::string name = cp1251("Генератор Импульсов");
    return name;
}
const std::string& setSignalGeneratorName() {
    static const std::string name = cp1251("Генератор Сигнала Установки");
    return name;
}

// Pin marks are drawn in copy mode so their white interior hides the pin line under them.
class CopyModeScope {
public:
    explicit CopyModeScope(Canvas& canvas) : canvas_(canvas), saved_(canvas.penMode()) {
        canvas_.setPenMode(PenMode::Copy);
    }
    // Runs at the end of each pass of a pin loop, so the next pin's line is drawn in the caller's
    // mode again.
    ~CopyModeScope() { canvas_.setPenMode(saved_); }
    CopyModeScope(const CopyModeScope&) = delete;
    CopyModeScope& operator=(const CopyModeScope&) = delete;

private:
    Canvas& canvas_;
    PenMode saved_;
};

// Each mark is centred on the pin's row and lies against the body's left side: with y = 100 and k
// = 1, top is 115, the row is 125 and the inversion circle spans 122 to 128. The falling-edge
// triangle points at the body, the rising-edge one away from it.
void drawInputMark(Canvas& canvas, std::uint8_t symbol, int left, int y, int k) {
    const int top = y + 15 * k;
    switch (symbol) {
        case SymbolInversion: canvas.ellipse(left - 6, top + 7, left, top + 13); break;
        case SymbolFallingEdge: {
            const QPoint p[] = {{left - 5, top + 6}, {left - 1, top + 10}, {left - 5, top + 14}};
            canvas.polygon(p);
            break;
        }
        case SymbolRisingEdge: {
            const QPoint p[] = {{left - 5, top + 10}, {left, top + 6}, {left, top + 14}};
            canvas.polygon(p);
            break;
        }
        // Any other symbol value leaves the plain pin line.
        default: break;
    }
}

void drawOutputMark(Canvas& canvas, std::uint8_t symbol, int right, int y, int k) {
    // Outputs know just the inversion circle; an edge symbol stored for an output draws nothing.
    if (symbol == SymbolInversion) canvas.ellipse(right, y + 15 * k + 7, right + 6, y + 15 * k + 13);
}

void drawPulses(Canvas& canvas, int x0, int y) {
    // Rows grow downwards, so y + 25 is the low level and y + 20 the high one: two pulses, 25
    // pixels from end to end.
    const QPoint p[] = {{x0, y + 25},      {x0 + 5, y + 25},  {x0 + 5, y + 20},  {x0 + 10, y + 20}, {x0 + 10, y + 25},
                        {x0 + 15, y + 25}, {x0 + 15, y + 20}, {x0 + 20, y + 20}, {x0 + 20, y + 25}, {x0 + 25, y + 25}};
    canvas.polyline(p);
}

void drawSetPulse(Canvas& canvas, int x0, int y) {
    // The reverse of the pulses: the line starts high, dips once to y + 25 and returns, over 15
    // pixels.
    const QPoint p[] = {{x0, y + 20},      {x0 + 5, y + 20},  {x0 + 5, y + 25},
                        {x0 + 10, y + 25}, {x0 + 10, y + 20}, {x0 + 15, y + 20}};
    canvas.polyline(p);
}

// A level box in the pen's mode: on white it shows in the level colour.
void levelBox(Canvas& canvas, int l, int t, int r, int b) {
    // The colours are not saved: the function ends with a white brush and a blue pen, which is
    // what drawPlacedElement draws with. A caller using other colours must set them again.
    canvas.setBrushColor(kLevel);
    canvas.setPenColor(kLevel);
    canvas.rectangle(l, t, r, b);
    canvas.setBrushColor(kWhite);
    canvas.setPenColor(kBlue);
}

bool validElement(const ProjectState& state, int element) {
    return element >= 0 && element < std::ssize(elements(state));
}

}  // namespace

// Mode and colour are left to the caller, so the same call made twice in not-xor mode takes its
// lines away again. With outlineOnly there are no texts or pin marks, but the body, pin lines,
// field separators and generator waveforms are still drawn.
void drawElement(const LibraryElement& entry, int x, int y, Canvas& canvas, int number, bool outlineOnly) {
    canvas.setPenWidth(1);
    const int w = entry.width;
    const int h = entry.height;
    // Adding w to left, instead of w / 2 to x, keeps the full width when w is odd: x = 100 and w =
    // 61 give 70 and 131.
    const int left = x - w / 2;
    const int right = left + w;

    // The body covers left to right − 1, so the pin lines starting at left − 1 and at right share
    // no pixel with it. In not-xor mode a shared pixel would cancel out.
    canvas.rectangle(left, y, right, y + h);

    if (!outlineOnly) {
        const QString designation = entryDesignation(entry);
        // Four pixels per character is half the assumed width: a three-character text starts 12
        // pixels left of the centre.
        canvas.textOut(x - 4 * static_cast<int>(designation.size()), y + 2, designation);
        const QString label = QStringLiteral("D") + QString::number(static_cast<std::int16_t>(number));
        canvas.textOut(x - 4 * static_cast<int>(label.size()), y - 13, label);
    }

    for (int k = 0; k < entry.usedInputCount(); ++k) {
        canvas.line(left - 1, pinRow(y, k), left - 10, pinRow(y, k));
        if (outlineOnly) continue;
        if (entry.leftField)
            canvas.textOut(left + 2, y + 15 * k + 3, fromCp1251(entry.inputLabels[static_cast<std::size_t>(k)].str()));
        CopyModeScope copy(canvas);
        drawInputMark(canvas, entry.inputSymbols[static_cast<std::size_t>(k)], left, y, k);
    }

    for (int k = 0; k < entry.usedOutputCount(); ++k) {
        canvas.line(right, pinRow(y, k), right + 10, pinRow(y, k));
        if (outlineOnly) continue;
        if (entry.rightField)
            canvas.textOut(right - 8, y + 15 * k + 3,
                           fromCp1251(entry.outputLabels[static_cast<std::size_t>(k)].str()));
        CopyModeScope copy(canvas);
        drawOutputMark(canvas, entry.outputSymbols[static_cast<std::size_t>(k)], right, y, k);
    }

    // The separators cut off the 10-pixel strips that hold the pin labels and, in run mode, the
    // level boxes.
    if (entry.leftField) canvas.line(left + 10, y, left + 10, y + h);
    if (entry.rightField) canvas.line(right - 10, y, right - 10, y + h);

    // The generators are known by name alone, whatever entry carries it.
    if (entry.name.textEquals(pulseGeneratorName())) drawPulses(canvas, left + (w - 30) / 2, y);
    if (entry.name.textEquals(setSignalGeneratorName())) drawSetPulse(canvas, left + (w - 20) / 2, y);
}

void drawPlacedElement(const ProjectState& state, int element, Canvas& canvas, bool runMode) {
    if (!validElement(state, element)) return;
    const CircuitElement& e = state.elements[static_cast<std::size_t>(element)];
    const LibraryElement* entry = libraryEntryOf(state, e);
    // Without its library entry an element has no size or pins, so nothing of it is drawn, not
    // even its number.
    if (!entry) return;

    canvas.setPenColor(kBlue);
    canvas.setPenMode(PenMode::NotXor);
    drawElement(*entry, e.x, e.y, canvas, element + 1, false);

    const int x = e.x, y = e.y;
    const int w = entry->width;
    const int cw = state.columnWidth;
    const int left = x - w / 2;
    const int right = left + w;

    for (int k = 0; k < entry->usedInputCount(); ++k) {
        // Bit k of `inputs` is the level of pin k: the value 5 lights pins 0 and 2. Outputs are
        // read from `state` in the same way.
        if ((e.inputs >> k & 1u) && e.showInputs && runMode) {
            const PixelBox box = inputLevelBox(*entry, e, k);
            levelBox(canvas, box.l, box.t, box.r, box.b);
        }
        const std::int16_t link = e.inputLinks[static_cast<std::size_t>(k)];
        if (link != -1) {
            // Joins the column's border to the outer end of the pin line from drawElement. With x
            // = 100, w = 60 and a column width of 120 the stub runs from 41 to 61, and the pin
            // line from 69 to 60. The name goes above the stub, its top 13 pixels over the pin's
            // row.
            canvas.line(x - cw / 2 + 1, pinRow(y, k), x - w / 2 - 9, pinRow(y, k));
            canvas.textOut(x - cw / 2 + 2, y + 15 * k - 3, linkName(state, link));
            // A long name's background reaches the pin's mark: the mark goes on top again.
            CopyModeScope copy(canvas);
            drawInputMark(canvas, entry->inputSymbols[static_cast<std::size_t>(k)], left, y, k);
        }
    }

    for (int k = 0; k < entry->usedOutputCount(); ++k) {
        if ((e.state >> k & 1u) && e.showOutputs && runMode) {
            const PixelBox box = outputLevelBox(*entry, e, k);
            levelBox(canvas, box.l, box.t, box.r, box.b);
        }
        const std::int16_t link = e.outputLinks[static_cast<std::size_t>(k)];
        if (link != -1) {
            canvas.line(x + cw / 2 - 2, pinRow(y, k), x + w / 2 + 9, pinRow(y, k));
            const QString name = linkName(state, link);
            // Output names are aligned to the right, so here the real text width is needed: with x
            // = 100, a column width of 120 and a name 20 pixels wide, the text starts at 137 and
            // ends 3 pixels before the border at 160.
            canvas.textOut(x + cw / 2 - canvas.textWidth(name) - 3, y + 15 * k - 3, name);
            CopyModeScope copy(canvas);
            drawOutputMark(canvas, entry->outputSymbols[static_cast<std::size_t>(k)], right, y, k);
        }
    }
}

void eraseElementCell(const ProjectState& state, int element, Canvas& canvas) {
    if (!validElement(state, element)) return;
    const CircuitElement& e = state.elements[static_cast<std::size_t>(element)];
    const LibraryElement* entry = libraryEntryOf(state, e);
    // An element whose entry is missing still gets a strip around y cleared.
    const int h = entry ? entry->height : 0;
    const int cw = state.columnWidth;
    // Copy mode is needed to erase: white drawn in not-xor mode leaves the pixels under it as they
    // were.
    canvas.setPenMode(PenMode::Copy);
    canvas.setPenColor(kWhite);
    canvas.setBrushColor(kWhite);
    // One pixel is left out on each side for the grid: with x = 100 and a column width of 120 the
    // fill goes from 41 up to 159, between borders at 40 and 160.
    canvas.rectangle(e.x - cw / 2 + 1, e.y - 11, e.x - cw / 2 + cw - 1, e.y + h + 4);
    canvas.setPenMode(PenMode::NotXor);
    canvas.setPenColor(kBlue);
}

void redrawElement(const ProjectState& state, int element, Canvas& canvas, bool runMode) {
    // Erasing has to come first: lines drawn over themselves in not-xor mode would vanish instead
    // of being renewed.
    eraseElementCell(state, element, canvas);
    drawPlacedElement(state, element, canvas, runMode);
}

namespace {

template <class Which>
void drawElements(const ProjectState& state, Canvas& canvas, bool runMode, Which which) {
    canvas.setPenMode(PenMode::Copy);
    canvas.setPenColor(kBlue);
    for (int e = 0; e < std::ssize(elements(state)); ++e)
        if (which(e)) drawPlacedElement(state, e, canvas, runMode);
    // drawPlacedElement sets this mode too, but if no element was drawn the canvas would otherwise
    // stay in copy mode.
    canvas.setPenMode(PenMode::NotXor);
}

template <class Which>
void drawSchematic(const ProjectState& state, Canvas& canvas, bool runMode, Which which) {
    Canvas::Hold hold(canvas);
    canvas.setPenMode(PenMode::Copy);
    canvas.setPenColor(kWhite);
    canvas.setBrushColor(kWhite);
    canvas.rectangle(0, 0, canvas.image().width(), canvas.image().height());

    // Stays 2 wide until the next drawElement, which sets 1 before its first line.
    canvas.setPenColor(kBlack);
    canvas.setPenWidth(2);
    const int cw = state.columnWidth;
    // Guards the division below. A width of 1024 with columns of 128 gives nine lines, at 0, 128
    // and so on up to 1024, so the last column has its right border too.
    if (cw > 0) {
        for (int i = 0; i <= state.imageWidth / cw; ++i) canvas.line(i * cw, 0, i * cw, state.imageHeight);
    }
    canvas.line(0, 1, state.imageWidth, 1);

    drawElements(state, canvas, runMode, which);
}

}  // namespace

void drawAllElements(const ProjectState& state, Canvas& canvas, bool runMode) {
    Canvas::Hold hold(canvas);
    // Nothing is cleared first, so the elements must not be in the picture already: their lines
    // would cancel out.
    drawElements(state, canvas, runMode, [](int) { return true; });
}

void redrawSchematic(const ProjectState& state, Canvas& canvas, bool runMode) {
    drawSchematic(state, canvas, runMode, [](int) { return true; });
}

void redrawSchematicWithin(const ProjectState& state, Canvas& canvas, bool runMode, const PixelBox& box,
                           const std::vector<PixelBox>& reaches) {
    // The clip holds the white fill, the grid and the elements inside the box, so the same code
    // serves the full and the partial redraw. It must be set before the fill and dropped after the
    // last element.
    canvas.setClip(box.l, box.t, box.r, box.b);
    drawSchematic(state, canvas, runMode, [&](int e) {
        // An element without an entry in `reaches` is skipped, so the vector has to match the
        // current element order. Boxes that merely share an edge do not meet, since r and b lie
        // just outside the box.
        return static_cast<std::size_t>(e) < reaches.size() && reaches[static_cast<std::size_t>(e)].meets(box);
    });
    canvas.dropClip();
}

PixelBox inputLevelBox(const LibraryElement& entry, const CircuitElement& element, int k) {
    const int left = element.x - entry.width / 2;
    // Fits between the body's left border and the separator at left + 10. With x = 100, y = 50, w
    // = 60 and k = 1 the box is 71, 68, 80, 81. It is 13 pixels high and pins are 15 apart, so
    // neighbouring boxes stay separate.
    return {left + 1, element.y + 15 * k + 3, left + 10, element.y + 15 * k + 16};
}

PixelBox outputLevelBox(const LibraryElement& entry, const CircuitElement& element, int k) {
    // Computed as in drawElement, so that an odd width puts the box at the same right border.
    const int right = element.x - entry.width / 2 + entry.width;
    return {right - 9, element.y + 15 * k + 3, right, element.y + 15 * k + 16};
}

// Any change to what drawPlacedElement draws, or where, must be repeated here, or a partial redraw
// would leave pieces out. For an element that cannot be drawn the result is the empty box, which
// meets no box whose left edge is 0 or more.
PixelBox elementReach(const ProjectState& state, int element, const Canvas& canvas) {
    if (!validElement(state, element)) return {};
    const CircuitElement& e = state.elements[static_cast<std::size_t>(element)];
    const LibraryElement* entry = libraryEntryOf(state, e);
    if (!entry) return {};
    const int cw = state.columnWidth;
    const int x = e.x, y = e.y, w = entry->width;
    // The texts: the entry's name over the body, its number above, the link names beside it
    // (from the column's borders inwards), the pin labels inside.
    const int n = static_cast<int>(entry->displayName.length());
    const int nameLeft = x - 4 * n, nameRight = nameLeft + canvas.textWidth(fromCp1251(entry->displayName.str()));
    const QString number = QStringLiteral("D") + QString::number(static_cast<std::int16_t>(element + 1));
    const int numberLeft = x - 4 * static_cast<int>(number.size()), numberRight = numberLeft + canvas.textWidth(number);
    // The widest name of either side stands for both sides, which can make the box too wide but
    // not too narrow.
    int names = 0;
    for (int k = 0; k < kMaxPins; ++k)
        for (const std::int16_t link :
             {e.inputLinks[static_cast<std::size_t>(k)], e.outputLinks[static_cast<std::size_t>(k)]})
            if (link != -1) names = std::max(names, canvas.textWidth(linkName(state, link)));
    int labels = 0;
    for (int k = 0; k < entry->usedInputCount(); ++k)
        labels = std::max(labels, canvas.textWidth(fromCp1251(entry->inputLabels[static_cast<std::size_t>(k)].str())));
    for (int k = 0; k < entry->usedOutputCount(); ++k)
        labels = std::max(labels, canvas.textWidth(fromCp1251(entry->outputLabels[static_cast<std::size_t>(k)].str())));
    const int pins = std::max(entry->usedInputCount(), entry->usedOutputCount());
    // Output names grow leftwards from the right border and input names rightwards from the left
    // one, so a long name can pass the opposite border. With x = 100, a column width of 120 and a
    // name of 150 pixels, l is at most 7 and r at least 192, before the margin.
    const int l = std::min({x - cw / 2, x - w / 2 - 12, nameLeft, numberLeft, x + cw / 2 - names - 3});
    const int r =
        std::max({x + cw / 2, x + w / 2 + 12, nameRight, numberRight, x - cw / 2 + 2 + names, x + w / 2 - 8 + labels});
    // The top takes in the number label at y − 13. The bottom is the lower of the body's end and
    // the last pin's texts: four pins reach y + 80 even on a shorter body. The 2 pixels at the
    // sides also cover the one that odd widths add on the right.
    return {l - 2, y - 16, r + 2, y + std::max<int>(entry->height, 15 * pins + 16) + 4};
}
