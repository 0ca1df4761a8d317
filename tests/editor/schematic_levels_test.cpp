// The redraw after a pulse against a full drawing: pixel for pixel the same picture, where
// names, marks and labels of neighbours reach into the level boxes.
#include <gtest/gtest.h>

#include <QImage>
#include <random>

#include "editor/schematic_levels.h"
#include "editor/schematic_render.h"
#include "tests/support/test_circuit.h"

namespace {

// Compares two ways to draw one project: redrawChanged, which updates a picture in place after
// levels changed, and redrawSchematic into a new image. The elements carry wide labels and marks
// on their pins and are packed so closely that their drawings overlap. A full drawing and a call
// to remember must come before redrawChanged takes the work on; before that, after forget, or with
// too many changes it returns false and the caller has to draw everything.
LibraryElement crowdedEntry(int inputs, int outputs, int width, int height, std::uint8_t symbol) {
    LibraryElement e;
    e.name.assign("crowded");
    e.displayName.assign("WWWW");
    e.inputCount = static_cast<std::uint8_t>(inputs);
    e.outputCount = static_cast<std::uint8_t>(outputs);
    e.width = static_cast<std::uint8_t>(width);
    e.height = static_cast<std::uint8_t>(height);
    e.leftField = e.rightField = 1;
    for (int k = 0; k < kMaxPins; ++k) {
        e.inputLabels[static_cast<std::size_t>(k)].assign("WW");
        e.outputLabels[static_cast<std::size_t>(k)].assign("WW");
        e.inputSymbols[static_cast<std::size_t>(k)] = symbol;
        e.outputSymbols[static_cast<std::size_t>(k)] = symbol;
    }
    return e;
}

// Elements packed into three columns, some overlapping, with long link names on every pin.
struct Crowd : test_circuit::Circuit {
    // The canvas is built on this image, so the image is declared first. QImage's comparison also
    // counts a different size or format as unequal, so both must match those in fullDrawing.
    QImage shown{1024, 768, QImage::Format_RGB32};
    Canvas canvas{shown};
    SchematicLevels levels;

    Crowd() {
        const std::int16_t narrow = addEntry(crowdedEntry(3, 2, 30, 45, SymbolInversion));
        const std::int16_t wide = addEntry(crowdedEntry(4, 4, 100, 60, SymbolRisingEdge));
        int n = 0;
        // The steps are 42, 47 and 52 rows against heights of 45 and 60, so a wide element runs
        // into the next one in its column. This gives 10 + 9 + 8 = 27 elements; n indexes the 36
        // characters below and must stay under that.
        for (int column = 1; column <= 3; ++column)
            for (int y = 20; y < 400; y += 37 + 5 * column) {
                const bool isWide = n % 3 == 0;
                const std::int16_t e = place(isWide ? wide : narrow, 110 * column + 55 + (n % 2) * 9, y);
                // Names as long as a link name gets: three letters.
                const char id = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[n];
                for (int k = 0; k < (isWide ? 4 : 3); ++k) input(e, k, link({'W', id, static_cast<char>('a' + k)}));
                for (int k = 0; k < (isWide ? 4 : 2); ++k) output(e, k, link({'M', id, static_cast<char>('a' + k)}));
                ++n;
            }
    }
    QImage fullDrawing() {
        QImage image(1024, 768, QImage::Format_RGB32);
        Canvas c(image);
        redrawSchematic(state, c, true);
        return image;
    }
};

TEST(SchematicLevels, RedrawnBoxesMatchAFullDrawing) {
    struct Case {
        const char* what;
        int flips;   // level bits changed before each redraw
        bool whole;  // more than the redraw takes on: the window draws it all
    };
    const Case cases[] = {{"nothing", 0, false}, {"one box", 1, false}, {"a few", 5, false}, {"many", 120, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Crowd crowd;
        redrawSchematic(crowd.state, crowd.canvas, true);
        crowd.levels.remember(crowd.state, crowd.canvas);
        std::mt19937 random(7);
        // No new remember between rounds: a bit that flips in one round and back in the next is
        // drawn right only if redrawChanged keeps its memory up to date.
        for (int round = 0; round < 6; ++round) {
            for (int i = 0; i < c.flips; ++i) {
                CircuitElement& e = crowd.element(static_cast<std::int16_t>(random() % crowd.state.elementCount));
                (random() % 2 ? e.inputs : e.state) ^= static_cast<std::uint16_t>(1u << (random() % 4));
            }
            const bool drawn = crowd.levels.redrawChanged(crowd.state, crowd.canvas);
            ASSERT_EQ(drawn, !c.whole) << "round " << round;
            if (!drawn) break;
            ASSERT_EQ(crowd.shown, crowd.fullDrawing()) << "round " << round;
        }
    }
}

TEST(SchematicLevels, NothingRememberedDrawsItAll) {
    Crowd crowd;
    EXPECT_FALSE(crowd.levels.redrawChanged(crowd.state, crowd.canvas));
    crowd.levels.remember(crowd.state, crowd.canvas);
    crowd.levels.forget();
    EXPECT_FALSE(crowd.levels.redrawChanged(crowd.state, crowd.canvas));
}

}  // namespace
