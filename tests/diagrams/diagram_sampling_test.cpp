/*
 * Feeds samples into a project through the engine, draws them off screen and reads the levels back
 * from the pixels with drawnLevels. Each test compares that reading with levels known from the
 * input pattern, from the sample history or from the circuit's logic. A project needs its traces
 * registered before sampling, since rows are looked up by the order in which traces were added.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <memory>
#include <vector>

#include "diagrams/diagram_view.h"
#include "model/element_library.h"
#include "model/engine.h"
#include "model/project_model.h"
#include "platform/canvas.h"
#include "testkit/one_shot_commands.h"
#include "tests/diagrams/diagram_probe.h"
#include "tests/support/test_circuit.h"

// The diagrams of samples the engine took: what is drawn is what the run sampled.
namespace {

using namespace test_circuit;

// The picture and the drawing must share one size, because drawnLevels works out rows and strokes
// from the image's own width and height. The red start matters too: a spot left unpainted reads as
// −1, not as a level.
QImage drawn(const ProjectState& state, const DiagramSettings& settings, int width, int height) {
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::red);
    Canvas canvas(img);
    drawDiagrams(state, settings, canvas, width, height);
    return img;
}

}  // namespace

TEST(DiagramSampling, HistoryKeepsTheLast512AndTheRowShowsTheLastTwoN) {
    Circuit circuit;
    ProjectState& state = circuit.state;
    const std::int16_t a = circuit.link("A");
    circuit.trace(TraceLink, 0, a);
    for (int j = 0; j < 600; ++j) {
        // The link is set by hand, so each sampleTraces call records exactly one known bit without
        // clocking a circuit.
        state.links[static_cast<std::size_t>(a)].value = static_cast<std::int16_t>(probeBit(j));
        sampleTraces(state);
    }
    ASSERT_EQ(state.sampleCount, kSampleCapacity);
    std::vector<int> expected;
    for (int j = 88; j < 600; ++j) expected.push_back(probeBit(j));
    EXPECT_EQ(circuit.samples(0), expected);  // samples 0…87 of the run are gone

    // Ten cycles are 20 samples, and (210 − 10) / 20 gives 10 pixels for each.
    const DiagramSettings ten{10};
    EXPECT_EQ(drawnLevels(drawn(state, ten, 210, 120), state, ten, 0),
              std::vector<int>(expected.end() - 20, expected.end()));
    // 256 cycles cover all 512 samples at (1034 − 10) / 512 = 2 pixels each, the least drawnLevels
    // can read.
    const DiagramSettings all{256};
    EXPECT_EQ(drawnLevels(drawn(state, all, 1034, 120), state, all, 0), expected);
}

// C from the pulse generator, N = not C, G = C and N: when C rises, G is high for one
// element delay before the inverter catches up.
TEST(DiagramSampling, GlitchShowsOnlyWithPerDelaySampling) {
    for (bool perDelay : {false, true}) {
        SCOPED_TRACE(perDelay);
        Circuit circuit;
        ProjectState& state = circuit.state;
        const std::int16_t gen = circuit.place(kPulseGeneratorIndex);
        const std::int16_t inv = circuit.place(circuit.addEntry(inverter()));
        const std::int16_t gate = circuit.place(circuit.addEntry(andGate()));
        const std::int16_t c = circuit.link("C"), n = circuit.link("N"), g = circuit.link("G");
        circuit.output(gen, 0, c);
        circuit.input(inv, 0, c);
        circuit.output(inv, 0, n);
        circuit.input(gate, 0, c);
        circuit.input(gate, 1, n);
        circuit.output(gate, 0, g);
        circuit.trace(TraceLink, 0, c);
        circuit.trace(TraceLink, 0, g);
        state.perDelaySampling = perDelay;
        resetAutomaton(state);
        clockAutomaton(state);
        clockAutomaton(state);

        const std::vector<int> clock = circuit.samples(0);
        const std::vector<int> glitch = circuit.samples(1);
        // Without a clock that really went high, the settled case would find no glitch and prove
        // nothing.
        EXPECT_GT(std::count(clock.begin(), clock.end(), 1), 0);
        // This counts high samples, not rising edges, so a glitch lasting two samples would count
        // twice.
        const auto pulses = std::count(glitch.begin(), glitch.end(), 1);
        EXPECT_EQ(pulses, perDelay ? 2 : 0);  // one short pulse per clock, seen only between settles

        const DiagramSettings settings{256};  // the whole history, 2 pixels a sample
        // Two traces in 220 pixels get rows of (220 − 20) / 2 = 100, with base lines at 110 and
        // 210.
        const QImage img = drawn(state, settings, 1034, 220);
        EXPECT_EQ(drawnLevels(img, state, settings, 1), glitch);
        EXPECT_EQ(drawnLevels(img, state, settings, 0), clock);
    }
}

// The inverter's input has no link, so it reads 1 and the output settles at 0; row 0 is the input,
// row 1 the output.
TEST(DiagramSampling, UnconnectedInputIsDrawnHigh) {
    Circuit circuit;
    ProjectState& state = circuit.state;
    circuit.place(kPulseGeneratorIndex);
    const std::int16_t inv = circuit.place(circuit.addEntry(inverter()));
    circuit.trace(TraceElementInput, inv, 0);
    circuit.trace(TraceElementOutput, inv, 0);
    resetAutomaton(state);
    clockAutomaton(state);
    ASSERT_GT(state.sampleCount, 0);

    const DiagramSettings settings{};
    const QImage img = drawn(state, settings, 210, 220);
    const std::vector<int> visible = drawnLevels(img, state, settings, 0);
    // The expected vectors take their length from this reading, so an empty one would match
    // trivially.
    ASSERT_FALSE(visible.empty());
    EXPECT_EQ(visible, std::vector<int>(visible.size(), 1));
    EXPECT_EQ(drawnLevels(img, state, settings, 1), std::vector<int>(visible.size(), 0));
}
