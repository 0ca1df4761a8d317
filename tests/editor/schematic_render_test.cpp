#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <set>
#include <utility>

#include "editor/schematic_render.h"
#include "model/element_library.h"
#include "platform/text_codec.h"
#include "tests/support/test_circuit.h"

using namespace canvas_colors;

namespace {

// Column 1: x = 110 + 55.
constexpr int kColumn1 = 165;

LibraryElement gate(int inputs, int outputs, int width, int height) {
    LibraryElement e;
    e.name.assign("gate");
    e.displayName.assign("&");
    e.inputCount = static_cast<std::uint8_t>(inputs);
    e.outputCount = static_cast<std::uint8_t>(outputs);
    e.width = static_cast<std::uint8_t>(width);
    e.height = static_cast<std::uint8_t>(height);
    return e;
}

struct Schematic : test_circuit::Circuit {
    QImage image{1024, 768, QImage::Format_RGB32};
    Canvas canvas{image};

    Schematic() { image.fill(Qt::white); }
    // Every pin unconnected and its names shown.
    CircuitElement& place(int libraryIndex, int x, int y) { return element(Circuit::place(libraryIndex, x, y)); }
    int addLink(const char* name) { return link(name); }
    void redraw(bool runMode = false) { redrawSchematic(state, canvas, runMode); }
    QRgb at(int x, int y) const { return image.pixel(x, y); }
};

bool gridPixel(int x, int y) {
    if (y <= 1) return true;      // the 2-pixel top line, rows 0 and 1
    for (int i = 0; i <= 9; ++i)  // lines at 0, 110, …, 990, each reaching back one column
        if (x == i * 110 || x == i * 110 - 1) return true;
    return false;
}

// The set of dark pixels inside a rectangle.
std::set<std::pair<int, int>> pixelsOf(const QImage& img, QRgb colour, int l, int t, int r, int b) {
    std::set<std::pair<int, int>> out;
    for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x)
            if (img.pixel(x, y) == colour) out.insert({x, y});
    return out;
}

}  // namespace

TEST(SchematicRender, EmptySchematicIsTheColumnGridAndTheTopLine) {
    Schematic s;
    s.image.fill(Qt::red);  // the redraw must clear everything
    s.redraw();
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) ASSERT_EQ(s.at(x, y), gridPixel(x, y) ? kBlack : kWhite) << x << "," << y;
    // The resting state every later drawing relies on.
    EXPECT_EQ(s.canvas.penMode(), PenMode::NotXor);
    EXPECT_EQ(s.canvas.penColor(), kBlue);
    EXPECT_EQ(s.canvas.brushColor(), kWhite);
}

TEST(SchematicRender, PulseGeneratorBodyFieldPinAndWaveform) {
    Schematic s;
    s.place(0, kColumn1, 100);
    s.redraw();
    const int left = kColumn1 - 25, y = 100;

    // Body (left, y, left + 50, y + 35) outlined in blue.
    EXPECT_EQ(s.at(left, y), kBlue);
    EXPECT_EQ(s.at(left + 49, y + 34), kBlue);
    EXPECT_EQ(s.at(left + 50, y + 20), kWhite);
    EXPECT_EQ(s.at(left, y + 35), kWhite);
    // Right-field line at left + 40 over the body's height; where it crosses the body's
    // top and bottom border, not-xor blue on blue gives white.
    for (int row = y + 1; row < y + 34; ++row) EXPECT_EQ(s.at(left + 40, row), kBlue) << row;
    EXPECT_EQ(s.at(left + 40, y), kWhite);
    // Output pin on row y + 10, from the body's right edge over 10 pixels.
    for (int col = left + 50; col < left + 60; ++col) EXPECT_EQ(s.at(col, y + 10), kBlue) << col;
    EXPECT_EQ(s.at(left + 60, y + 10), kWhite);
    EXPECT_EQ(s.at(left + 50, y + 11), kWhite);

    // Two positive pulses 5 wide and 5 high, from left + 10 up to left + 35, rows y + 20..y + 25.
    std::set<std::pair<int, int>> wave;
    for (int c = 0; c < 25; ++c) {
        const bool high = (c >= 5 && c < 10) || (c >= 15 && c < 20);
        wave.insert({left + 10 + c, y + (high ? 20 : 25)});
        if (c == 5 || c == 10 || c == 15 || c == 20)
            for (int row = y + 20; row <= y + 25; ++row) wave.insert({left + 10 + c, row});
    }
    EXPECT_EQ(pixelsOf(s.image, kBlue, left + 1, y + 16, left + 40, y + 34), wave);

    // "ГИ" centred at the top: dark text within the top row band, around x.
    const auto text = pixelsOf(s.image, kBlack, left + 1, y + 1, left + 40, y + 16);
    ASSERT_FALSE(text.empty());
    int minX = 10000, maxX = -1;
    for (auto [px, py] : text) {
        minX = std::min(minX, px);
        maxX = std::max(maxX, px);
    }
    EXPECT_GE(minX, kColumn1 - 8);
    EXPECT_LE(maxX, kColumn1 + 10);
    EXPECT_LE(std::abs((minX + maxX) / 2 - kColumn1), 3);
    // Its label "D1" above the body.
    EXPECT_FALSE(pixelsOf(s.image, kBlack, kColumn1 - 8, y - 13, kColumn1 + 10, y).empty());
}

TEST(SchematicRender, InversionMarkIsAWhiteCircleOnThePinEnd) {
    Schematic s;
    LibraryElement entry = gate(1, 1, 30, 20);
    entry.inputSymbols[0] = SymbolInversion;
    entry.outputSymbols[0] = SymbolInversion;
    s.place(s.addEntry(entry), kColumn1, 200);
    s.redraw();
    const int left = kColumn1 - 15, right = left + 30, row = 210;

    // Input: the pin line runs left − 9..left − 1; the circle covers its last six pixels.
    EXPECT_EQ(s.at(left - 10, row), kWhite);
    for (int col = left - 9; col <= left - 7; ++col) EXPECT_EQ(s.at(col, row), kBlue) << col;
    EXPECT_EQ(s.at(left - 6, row), kBlue);
    for (int col = left - 5; col <= left - 2; ++col) EXPECT_EQ(s.at(col, row), kWhite) << col;
    EXPECT_EQ(s.at(left - 1, row), kBlue);
    EXPECT_EQ(s.at(left - 3, row - 3), kBlue);  // top of the circle
    EXPECT_EQ(s.at(left - 3, row + 2), kBlue);  // bottom of the circle
    // Output: the circle sits on the first six pixels next to the body.
    EXPECT_EQ(s.at(right + 2, row), kWhite);
    EXPECT_EQ(s.at(right + 7, row), kBlue);
}

TEST(SchematicRender, EdgeMarksAreTrianglesAtTheBody) {
    Schematic s;
    LibraryElement entry = gate(2, 0, 30, 35);
    entry.inputSymbols[0] = SymbolFallingEdge;
    entry.inputSymbols[1] = SymbolRisingEdge;
    s.place(s.addEntry(entry), kColumn1, 300);
    s.redraw();
    const int left = kColumn1 - 15;
    // Falling edge: the tip at (left − 1, P(0)), the base on column left − 5.
    EXPECT_EQ(s.at(left - 5, 306), kBlue);
    EXPECT_EQ(s.at(left - 5, 314), kBlue);
    EXPECT_EQ(s.at(left - 4, 310), kWhite);  // interior hides the pin line
    // Rising edge: the tip at (left − 5, P(1)), the base on column left.
    EXPECT_EQ(s.at(left, 321), kBlue);
    EXPECT_EQ(s.at(left - 5, 325), kBlue);
    EXPECT_EQ(s.at(left - 2, 325), kWhite);
}

// A link name is drawn on an opaque background; a name wide enough to reach the mark at the
// pin's end (but not the body) must leave the mark whole, exactly as on an unconnected pin.
// Names of dashes keep their ink above the mark's rows: only the background can cover it.
TEST(SchematicRender, AWideLinkNameLeavesThePinMarkWhole) {
    struct Case {
        const char* what;
        bool output;
        std::uint8_t symbol;
    };
    const Case cases[] = {
        {"input inversion", false, SymbolInversion},
        {"falling edge", false, SymbolFallingEdge},
        {"rising edge", false, SymbolRisingEdge},
        {"output inversion", true, SymbolInversion},
    };
    const int width = 50, left = kColumn1 - width / 2, right = left + width, top = 200;
    for (const Case& c : cases) {
        LibraryElement entry = gate(1, 1, width, 20);
        (c.output ? entry.outputSymbols : entry.inputSymbols)[0] = c.symbol;
        const QRect mark(c.output ? right : left - 6, top + 6, 7, 9);
        const QRect body(left, top, width, 20);
        Schematic bare, named;
        // The name's place: left-aligned after the column's left border, right-aligned
        // before its right border.
        const auto nameBox = [&](const QString& name) {
            const int t = named.canvas.textWidth(name);
            return QRect(c.output ? kColumn1 + 55 - t - 3 : kColumn1 - 55 + 2, top - 3, t, named.canvas.textHeight());
        };
        std::string name;
        for (const char* candidate : {"\x97-", "\x97\x97", "\x97\x97-", "\x97--", "\x97\x97\x97"}) {
            const QRect box = nameBox(fromCp1251(candidate));
            if (box.intersects(mark) && !box.intersects(body)) name = candidate;
        }
        ASSERT_FALSE(name.empty()) << c.what << ": no name of dashes reaches the mark alone";
        bare.place(bare.addEntry(entry), kColumn1, top);
        CircuitElement& e = named.place(named.addEntry(entry), kColumn1, top);
        (c.output ? e.outputLinks : e.inputLinks)[0] = static_cast<std::int16_t>(named.addLink(name.c_str()));
        bare.redraw();
        named.redraw();
        EXPECT_EQ(named.image.copy(mark), bare.image.copy(mark)) << c.what;
    }
}

TEST(SchematicRender, SixteenInputsRunPastAShortBody) {
    Schematic s;
    s.place(s.addEntry(gate(16, 0, 40, 30)), kColumn1, 100);
    s.redraw();
    const int left = kColumn1 - 20;
    for (int k = 0; k < 16; ++k) {
        const int row = 100 + 15 * k + 10;
        for (int col = left - 9; col <= left - 1; ++col) ASSERT_EQ(s.at(col, row), kBlue) << k << "," << col;
        EXPECT_EQ(s.at(left - 10, row), kWhite) << k;
    }
    EXPECT_EQ(s.at(left - 5, 335), kBlue);  // the last pin, row y + 235
    EXPECT_EQ(s.at(left, 129), kBlue);      // the body still ends at y + 30
    EXPECT_EQ(s.at(left, 130), kWhite);
}

TEST(SchematicRender, LevelBoxesOnlyInRunModeForShownPinsAtOne) {
    struct Case {
        bool runMode;
        bool show;
        bool level;
        bool box;
    };
    const Case cases[] = {
        {false, true, true, false},
        {true, true, true, true},
        {true, false, true, false},
        {true, true, false, false},
    };
    for (const auto& c : cases) {
        Schematic s;
        CircuitElement& e = s.place(s.addEntry(gate(1, 1, 40, 20)), kColumn1, 100);
        e.inputs = c.level ? 1 : 0;
        e.state = c.level ? 1 : 0;
        e.showInputs = e.showOutputs = c.show ? 1 : 0;
        s.redraw(c.runMode);
        const int left = kColumn1 - 20, right = left + 40;
        const QRgb want = c.box ? kLevel : kWhite;
        // Box interiors: input (left + 1..left + 9), output (right − 9..right − 1), rows y + 3..y + 15.
        EXPECT_EQ(s.at(left + 5, 109), want) << c.runMode << c.show << c.level;
        EXPECT_EQ(s.at(right - 5, 109), want) << c.runMode << c.show << c.level;
        EXPECT_EQ(s.at(left + 1, 115), want);
        EXPECT_EQ(s.at(left + 10, 109), kWhite);
    }
}

TEST(SchematicRender, SharedLinkGivesBothPinsANamedStubToTheColumnBorder) {
    Schematic s;
    const int entry = s.addEntry(gate(1, 1, 40, 20));
    const int link = s.addLink("A");
    s.place(entry, kColumn1, 100).outputLinks[0] = static_cast<std::int16_t>(link);
    s.place(entry, kColumn1 + 110, 100).inputLinks[0] = static_cast<std::int16_t>(link);
    s.place(entry, kColumn1 + 220, 100);  // all pins unconnected
    s.redraw();
    const int row = 110;
    // Output stub: from the pin's end to x + 53, the pin line continuing into it.
    for (int col = kColumn1 + 20; col <= kColumn1 + 53; ++col) ASSERT_EQ(s.at(col, row), kBlue) << col;
    EXPECT_EQ(s.at(kColumn1 + 54, row), kBlack);  // the grid line of the next column
    // Input stub: from x − 54 to the pin.
    const int x2 = kColumn1 + 110;
    for (int col = x2 - 54; col <= x2 - 21; ++col) ASSERT_EQ(s.at(col, row), kBlue) << col;
    // The name above each stub: right-aligned in the first column, left-aligned in the second.
    EXPECT_FALSE(pixelsOf(s.image, kBlack, kColumn1 + 30, 97, kColumn1 + 52, 109).empty());
    EXPECT_FALSE(pixelsOf(s.image, kBlack, x2 - 53, 97, x2 - 30, 109).empty());
    // No stub, no name for the unconnected element.
    const int x3 = kColumn1 + 220;
    EXPECT_TRUE(pixelsOf(s.image, kBlue, x3 - 53, 90, x3 - 30, 130).empty());
    EXPECT_TRUE(pixelsOf(s.image, kBlack, x3 - 53, 90, x3 - 30, 130).empty());
    EXPECT_TRUE(pixelsOf(s.image, kBlue, x3 + 31, 90, x3 + 54, 130).empty());
}

TEST(SchematicRender, OutlineDrawnTwiceInNotXorRestoresTheSchematic) {
    Schematic s;
    const int entry = s.addEntry(gate(3, 2, 40, 40));
    s.state.library[static_cast<std::size_t>(entry)].leftField = 1;
    s.place(entry, kColumn1, 100).outputLinks[0] = static_cast<std::int16_t>(s.addLink("B"));
    s.place(0, kColumn1 + 110, 300);
    s.redraw(true);
    const QImage before = s.image.copy();
    // Over an element, over a grid line, and partly outside the bitmap.
    for (auto [x, y] : {std::pair{kColumn1 + 3, 110}, std::pair{kColumn1 + 55, 290}, std::pair{1045, 750}}) {
        drawElement(s.state.library[static_cast<std::size_t>(entry)], x, y, s.canvas, 0, true);
        EXPECT_NE(s.image, before);
        drawElement(s.state.library[static_cast<std::size_t>(entry)], x, y, s.canvas, 0, true);
        EXPECT_EQ(s.image, before) << x << "," << y;
    }
}

TEST(SchematicRender, OutlineOnlyDrawsNoLabelsOrMarks) {
    Schematic s;
    LibraryElement entry = gate(1, 1, 40, 20);
    entry.inputSymbols[0] = SymbolInversion;
    entry.leftField = 1;
    entry.inputLabels[0].assign("C");
    s.redraw();
    drawElement(entry, kColumn1, 100, s.canvas, 7, true);
    EXPECT_TRUE(pixelsOf(s.image, kBlack, kColumn1 - 54, 80, kColumn1 + 53, 130).empty());
    for (int col = kColumn1 - 29; col <= kColumn1 - 21; ++col) EXPECT_EQ(s.at(col, 110), kBlue) << col;
    EXPECT_EQ(s.at(kColumn1 - 10, 105), kBlue);  // the field line stays
}

TEST(SchematicRender, EraseCellKeepsTheGridAndRedrawElementMatchesAFullRedraw) {
    Schematic s;
    const int entry = s.addEntry(gate(2, 1, 40, 30));
    const int link = s.addLink("Q");
    s.place(entry, kColumn1, 100);
    s.place(entry, 55, 100);
    s.redraw();

    // Connecting a pin and redrawing only its element gives the same picture as a full redraw.
    s.state.elements[0].inputLinks[1] = static_cast<std::int16_t>(link);
    s.state.elements[0].outputLinks[0] = static_cast<std::int16_t>(link);
    redrawElement(s.state, 0, s.canvas, false);
    const QImage incremental = s.image.copy();
    s.redraw();
    EXPECT_EQ(incremental, s.image);

    // Erasing both cells leaves the empty schematic.
    eraseElementCell(s.state, 0, s.canvas);
    eraseElementCell(s.state, 1, s.canvas);
    Schematic empty;
    empty.redraw();
    EXPECT_EQ(s.image, empty.image);
    EXPECT_EQ(s.canvas.penMode(), PenMode::NotXor);
}
