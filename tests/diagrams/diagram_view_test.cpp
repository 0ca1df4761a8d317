#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <memory>
#include <vector>

#include "diagrams/diagram_view.h"
#include "model/run.h"
#include "platform/canvas.h"
#include "tests/diagrams/diagram_probe.h"
#include "tests/support/test_circuit.h"

namespace {

constexpr QRgb kRed = 0xFFFF0000;

// A project with links A and B and one link trace per given pattern of samples.
std::unique_ptr<ProjectState> tracedLinks(const std::vector<std::vector<int>>& patterns) {
    auto state = std::make_unique<ProjectState>();
    state->links[0].name.assign("A");
    state->links[1].name.assign("B");
    state->linkCount = 2;
    for (std::size_t t = 0; t < patterns.size(); ++t) {
        DiagramTrace& trace = state->traces[t];
        trace.kind = TraceLink;
        trace.index = static_cast<std::int16_t>(t % 2);
        for (std::size_t j = 0; j < patterns[t].size(); ++j)
            state->sampleRows[j][t] = static_cast<std::uint8_t>(patterns[t][j]);
        state->sampleCount = static_cast<std::int16_t>(patterns[t].size());
    }
    state->traceCount = static_cast<std::int16_t>(patterns.size());
    return state;
}

QImage filled(int w, int h, QRgb colour) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

// The range is half-open: pattern(10, 30) equals samples 10 to 29 of pattern(0, 30).
std::vector<int> pattern(int from, int to) {
    std::vector<int> out;
    for (int j = from; j < to; ++j) out.push_back(probeBit(j));
    return out;
}

}  // namespace

TEST(DiagramView, NoTracesLeavesThePreviousPicture) {
    auto state = tracedLinks({});
    QImage img = filled(200, 150, kRed);
    Canvas canvas(img);
    // Whatever the visible cycles, in the range or not.
    for (int cycles : {10, 0}) drawDiagrams(*state, DiagramSettings{cycles}, canvas, 200, 150);
    EXPECT_EQ(img, filled(200, 150, kRed));
}

TEST(DiagramView, VisibleCyclesDecideWhetherAnythingIsDrawn) {
    struct Case {
        int cycles;
        bool draws;
    };
    // The window 2N is a signed 16-bit count of samples: beyond 16383 it would not hold.
    const Case cases[] = {{0, false},     {-5, false}, {16384, false}, {16385, false},
                          {32769, false}, {1, true},   {16383, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cycles);
        auto state = tracedLinks({{0, 1, 0, 1}});
        QImage img = filled(200, 150, kRed);
        Canvas canvas(img);
        drawDiagrams(*state, DiagramSettings{c.cycles}, canvas, 200, 150);
        EXPECT_EQ(img.pixel(0, 0) == canvas_colors::kWhite, c.draws);
        if (!c.draws) {
            EXPECT_EQ(img, filled(200, 150, kRed));
        }
    }
}

// One trace over 210 × 120 with N = 10: row height 100, amplitude 66, base line 110,
// 10 pixels per sample; the samples 1, 0, 1 start at x = 5.
TEST(DiagramView, GeometryOfOneRow) {
    auto state = tracedLinks({{1, 0, 1}});
    QImage img = filled(210, 120, kRed);
    Canvas canvas(img);
    drawDiagrams(*state, DiagramSettings{}, canvas, 210, 120);

    struct Pixel {
        int x, y;
        QRgb colour;
    };
    const Pixel expected[] = {
        {209, 119, canvas_colors::kWhite},  // cleared in full
        {4, 44, canvas_colors::kWhite},    {5, 44, canvas_colors::kBlack},     {14, 44, canvas_colors::kBlack},
        {15, 44, canvas_colors::kBlack},   {15, 109, canvas_colors::kBlack},   {16, 44, canvas_colors::kWhite},
        {24, 110, canvas_colors::kBlack},  {25, 110, canvas_colors::kBlack},   {25, 45, canvas_colors::kBlack},
        {34, 44, canvas_colors::kBlack},   {35, 44, canvas_colors::kWhite},    {35, 110, canvas_colors::kWhite},
        {3, 14, canvas_colors::kWhite},    {3, 15, canvas_colors::kSilver},    {3, 111, canvas_colors::kSilver},
        {3, 112, canvas_colors::kSilver},  {204, 112, canvas_colors::kSilver}, {205, 112, canvas_colors::kWhite},
        {3, 113, canvas_colors::kWhite},
    };
    for (const Pixel& p : expected) EXPECT_EQ(img.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;

    // The label "A" sits at (5, 110 − 66 − 14), black on white.
    const QRect label(5, 30, canvas.textWidth(QStringLiteral("A")), canvas.textHeight());
    int ink = 0;
    for (int y = 0; y < 44; ++y)
        for (int x = 0; x < 210; ++x)
            if (img.pixel(x, y) == canvas_colors::kBlack) {
                EXPECT_TRUE(label.contains(x, y)) << x << "," << y;
                ++ink;
            }
    EXPECT_GT(ink, 0);
}

TEST(DiagramView, RowsShowTheLastTwoNSamples) {
    struct Case {
        int samples, cycles, width;
    };
    const Case cases[] = {
        {30, 10, 210},    // scrolled: samples 10…29
        {20, 10, 210},    // exactly the window
        {512, 256, 1034}  // the whole history, 2 pixels per sample
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.samples);
        auto state = tracedLinks({pattern(0, c.samples), pattern(1000, 1000 + c.samples)});
        QImage img = filled(c.width, 220, kRed);
        Canvas canvas(img);
        const DiagramSettings settings{c.cycles};
        drawDiagrams(*state, settings, canvas, c.width, 220);
        const int from = c.samples - 2 * c.cycles;
        EXPECT_EQ(drawnLevels(img, *state, settings, 0), pattern(from, c.samples));
        EXPECT_EQ(drawnLevels(img, *state, settings, 1), pattern(1000 + from, 1000 + c.samples));
    }
}

TEST(DiagramView, FewSamplesStartAtTheLeftAndLeaveTheRightEmpty) {
    auto state = tracedLinks({{1, 1, 0, 1, 1}});
    QImage img = filled(210, 120, kRed);
    Canvas canvas(img);
    drawDiagrams(*state, DiagramSettings{}, canvas, 210, 120);
    EXPECT_EQ(drawnLevels(img, *state, DiagramSettings{}, 0), (std::vector<int>{1, 1, 0, 1, 1}));
    // The newest sample ends at x = 5 + 5 × 10.
    EXPECT_EQ(img.pixel(54, 44), canvas_colors::kBlack);
    for (int x = 55; x < 210; ++x)
        for (int y = 30; y < 112; ++y) ASSERT_EQ(img.pixel(x, y), canvas_colors::kWhite) << x << "," << y;
}

// More cycles than the pane has pixels: a pixel per sample over the newest samples, the rest
// behind the scroll bar; fitted, the whole window in fractions of a pixel. Never one stroke at x = 5.
TEST(DiagramView, WindowWiderThanThePaneStillDrawsEveryLane) {
    struct Case {
        int cycles;
        bool fitted;
        int inkFrom, inkTo;  // the columns the strokes must reach
    };
    const Case cases[] = {{200, false, 5, 204}, {16383, false, 5, 204}, {200, true, 5, 105}, {16383, true, 5, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cycles << (c.fitted ? " fitted" : ""));
        auto state = tracedLinks({pattern(0, 500), pattern(7, 507)});
        QImage img = filled(210, 220, kRed);
        Canvas canvas(img);
        DiagramSettings settings(c.cycles);
        if (c.fitted) settings.window.sampleWidth = 200.0 / (2 * c.cycles);
        drawDiagrams(*state, settings, canvas, 210, 220);
        const int rowHeight = 100, amplitude = 66;
        for (int row = 0; row < 2; ++row) {
            const int base = rowHeight * (row + 1) + 10;
            bool high = false, low = false;
            int left = 210, right = -1;
            for (int x = 0; x < 210; ++x) {
                const bool h = img.pixel(x, base - amplitude) == canvas_colors::kBlack;
                const bool l = img.pixel(x, base) == canvas_colors::kBlack;
                high |= h;
                low |= l;
                if (h || l) left = std::min(left, x), right = std::max(right, x);
            }
            EXPECT_TRUE(high && low) << "row " << row;
            EXPECT_EQ(left, c.inkFrom) << "row " << row;
            EXPECT_GE(right, c.inkTo - 1) << "row " << row;
        }
    }
}

// After a pulse the diagrams draw only what it added while the view stays put (the cycles not
// yet filled, the window held by the scroll bar), and the picture is the one a whole drawing
// gives; once the window slides, the whole is drawn again.
TEST(DiagramView, APulseDrawsOnlyItsNewSamplesAndEndsInTheWholePicture) {
    struct Case {
        const char* name;
        int cycles;
        bool runLanes;
        double sampleWidth;  // 0: fitted by the pane
        bool addsOnly;       // the drawings add to the picture (a wider pulse number redraws it whole)
    };
    const Case cases[] = {
        {"many cycles", kMaxVisibleCycles, false, 0, true},
        {"many cycles, run lanes", 2000, true, 0, true},
        {"fitted", 200, true, 280.0 / 400, true},
        {"sliding window", 4, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_circuit::Circuit b;
        const std::int16_t g = b.place(kPulseGeneratorIndex, 55, 100);
        const std::int16_t ff = b.place(b.addEntry(test_circuit::dFlipFlop()), 165, 100);
        const std::int16_t clk = b.link("C"), q = b.link("Q"), nq = b.link("NQ");
        b.output(g, 0, clk);
        b.input(ff, 0, clk);
        b.input(ff, 1, nq);
        b.output(ff, 0, q);
        b.output(ff, 1, nq);
        b.state.microOperations[22].link = q;
        b.trace(TraceLink, 0, clk);
        b.trace(TraceLink, 0, q);
        ::Run run(b.state);
        run.keepHistory();
        run.reset();
        DiagramSettings settings(c.cycles);
        settings.lanes.registers = settings.lanes.fired = settings.lanes.automatonState = c.runLanes;
        settings.window.history = run.history();
        settings.window.sampleWidth = c.sampleWidth;
        QImage img = filled(290, 400, kRed);
        Canvas canvas(img);
        drawDiagrams(b.state, settings, canvas, 290, 400);
        int added = 0;
        for (int pulse = 1; pulse <= 30; ++pulse) {
            run.pulse();
            // A mark the next drawing leaves alone unless it clears the picture; written
            // behind the image's back, so that the drawing still takes the picture for its own.
            auto* bits = reinterpret_cast<QRgb*>(const_cast<uchar*>(img.constBits()));
            bits[img.width() - 1] = kRed;
            drawDiagrams(b.state, settings, canvas, 290, 400);
            if (img.pixel(img.width() - 1, 0) == kRed) ++added;
            bits[img.width() - 1] = canvas_colors::kWhite;
        }
        if (c.addsOnly)
            EXPECT_GE(added, 25);
        else
            EXPECT_EQ(added, 0);
        DiagramSettings whole = settings;
        whole.window.drawn = DiagramDrawn{};
        QImage fresh = filled(290, 400, kRed);
        Canvas freshCanvas(fresh);
        drawDiagrams(b.state, whole, freshCanvas, 290, 400);
        EXPECT_EQ(img, fresh);
    }
}
