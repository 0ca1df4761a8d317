/*
 * Finds the link under the mouse and paints that link's pins in the highlight colour. The hit test
 * yields a pin, and the pin's element gives the link index. Drawing goes the other way: it scans
 * every element's used pins for that index and repeats each matching stub and name, then puts the
 * canvas settings back.
 */
#include "editor/link_highlight.h"

#include "editor/schematic_hit_test.h"
#include "model/project_tables.h"
#include "platform/text_codec.h"

std::optional<int> linkAtSchematic(const ProjectState& state, int x, int y) {
    const std::optional<PinHit> pin = hitPin(state, x, y);
    if (!pin) return std::nullopt;
    const CircuitElement& e = state.elements[static_cast<std::size_t>(pin->element)];
    const std::size_t k = static_cast<std::size_t>(pin->pin);
    const int link = pin->output ? e.outputLinks[k] : e.inputLinks[k];
    // An index outside the link table counts as no link, so a result can be used directly as the
    // drawing's index.
    if (link < 0 || link >= state.linkCount) return std::nullopt;
    return link;
}

// The same places as the schematic's drawing of a connected pin: the stub from the column
// border to the pin's mark, the name above it at the border.
void drawLinkHighlight(const ProjectState& state, int link, Canvas& canvas) {
    // Read before the first change, since these values are what the end of the function restores.
    const PenMode mode = canvas.penMode();
    const QRgb pen = canvas.penColor(), brush = canvas.brushColor(), font = canvas.fontColor();
    const int width = canvas.penWidth();
    canvas.setPenMode(PenMode::Copy);
    canvas.setPenColor(canvas_colors::kHighlight);
    canvas.setFontColor(canvas_colors::kHighlight);
    canvas.setBrushColor(canvas_colors::kWhite);
    // The link must lie within 0 to linkCount − 1, the range linkAtSchematic() returns.
    const QString name = fromCp1251(state.links[static_cast<std::size_t>(link)].name.str());
    const int cw = state.columnWidth;
    for (const CircuitElement& e : elements(state)) {
        const LibraryElement* entry = libraryEntryOf(state, e);
        if (!entry) continue;
        const int w = entry->width;
        for (int k = 0; k < entry->usedInputCount(); ++k) {
            // The scan goes on after a match, because one link may feed several inputs of the same
            // element.
            if (e.inputLinks[static_cast<std::size_t>(k)] != link) continue;
            // Pins are 15 pixels apart: for y = 60 and k = 2 the stub lies at 100 and the name
            // starts at 87.
            const int row = e.y + 15 * k + 10;
            canvas.setPenWidth(2);
            // With x = 150, a column width of 100 and an entry width of 40, the stub runs from 101
            // to 121.
            canvas.line(e.x - cw / 2 + 1, row, e.x - w / 2 - 9, row);
            canvas.setPenWidth(1);
            canvas.textOut(e.x - cw / 2 + 2, e.y + 15 * k - 3, name);
        }
        for (int k = 0; k < entry->usedOutputCount(); ++k) {
            if (e.outputLinks[static_cast<std::size_t>(k)] != link) continue;
            const int row = e.y + 15 * k + 10;
            canvas.setPenWidth(2);
            canvas.line(e.x + cw / 2 - 2, row, e.x + w / 2 + 9, row);
            canvas.setPenWidth(1);
            // Output names are right-aligned: with the border at 200, a name 30 wide starts at 167
            // and ends 3 pixels short of it.
            canvas.textOut(e.x + cw / 2 - canvas.textWidth(name) - 3, e.y + 15 * k - 3, name);
        }
    }
    canvas.setPenMode(mode);
    canvas.setPenColor(pen);
    canvas.setBrushColor(brush);
    canvas.setFontColor(font);
    canvas.setPenWidth(width);
}
