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
#include "tests/diagrams/diagram_probe.h"

// The diagrams of samples the engine took: what is drawn is what the run sampled.
namespace {

constexpr std::int16_t kInverter = 2;
constexpr std::int16_t kAnd = 3;

// One input, one output; the output is the inverted input, whatever the input did.
LibraryElement inverter() {
    LibraryElement e;
    e.displayName.assign("NOT");
    e.inputCount = 1;
    e.outputCount = 1;
    e.inputNames[0].assign("A");
    e.outputNames[0].assign("Y");
    e.inputAlgorithms[0].operations = {OpAssign, OpAssign, OpAssign, OpAssign};
    e.inputAlgorithms[0].parameters = {1, 0, 1, 0};
    return e;
}

// Starts from 1 at every evaluation; a low input clears it.
LibraryElement andGate() {
    LibraryElement e;
    e.displayName.assign("&");
    e.inputCount = 2;
    e.outputCount = 1;
    e.inputNames[0].assign("A");
    e.inputNames[1].assign("B");
    e.outputNames[0].assign("Y");
    e.loadConstant = 1;
    e.startConstant = 1;
    for (int k = 0; k < 2; ++k) {
        e.inputAlgorithms[k].operations = {OpAssign, OpNone, OpAssign, OpNone};
        e.inputAlgorithms[k].parameters = {0, 0, 0, 0};
    }
    return e;
}

std::unique_ptr<ProjectState> benchState() {
    auto state = std::make_unique<ProjectState>();
    initProjectState(*state);
    state->library[kPulseGeneratorIndex] = builtInPulseGenerator();
    state->library[kSetSignalGeneratorIndex] = builtInSetSignalGenerator();
    state->library[kInverter] = inverter();
    state->library[kAnd] = andGate();
    state->libraryCount = 4;
    return state;
}

std::int16_t element(ProjectState& state, std::int16_t libraryIndex) {
    return *placeElement(state, libraryIndex, 100, 100, 0, false, false);
}

std::int16_t link(ProjectState& state, const char* name) { return *createLink(state, name); }

QImage drawn(const ProjectState& state, const DiagramSettings& settings, int width, int height) {
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::red);
    Canvas canvas(img);
    drawDiagrams(state, settings, canvas, width, height);
    return img;
}

std::vector<int> samplesOf(const ProjectState& state, int trace) {
    const auto& s = state.traces[static_cast<std::size_t>(trace)].samples;
    return std::vector<int>(s.begin(), s.begin() + state.sampleCount);
}

}  // namespace

TEST(DiagramSampling, HistoryKeepsTheLast512AndTheRowShowsTheLastTwoN) {
    auto state = benchState();
    const std::int16_t a = link(*state, "A");
    ASSERT_TRUE(addTrace(*state, TraceLink, 0, a));
    for (int j = 0; j < 600; ++j) {
        state->links[static_cast<std::size_t>(a)].value = static_cast<std::int16_t>(probeBit(j));
        sampleTraces(*state);
    }
    ASSERT_EQ(state->sampleCount, kSampleCapacity);
    std::vector<int> expected;
    for (int j = 88; j < 600; ++j) expected.push_back(probeBit(j));
    EXPECT_EQ(samplesOf(*state, 0), expected);  // samples 0…87 of the run are gone

    const DiagramSettings ten{QStringLiteral("10")};
    EXPECT_EQ(drawnLevels(drawn(*state, ten, 210, 120), *state, ten, 0),
              std::vector<int>(expected.end() - 20, expected.end()));
    const DiagramSettings all{QStringLiteral("256")};
    EXPECT_EQ(drawnLevels(drawn(*state, all, 1034, 120), *state, all, 0), expected);
}

// C from the pulse generator, N = not C, G = C and N: when C rises, G is high for one
// element delay before the inverter catches up.
TEST(DiagramSampling, GlitchShowsOnlyWithPerDelaySampling) {
    for (bool perDelay : {false, true}) {
        SCOPED_TRACE(perDelay);
        auto state = benchState();
        const std::int16_t gen = element(*state, kPulseGeneratorIndex);
        const std::int16_t inv = element(*state, kInverter);
        const std::int16_t gate = element(*state, kAnd);
        const std::int16_t c = link(*state, "C"), n = link(*state, "N"), g = link(*state, "G");
        ASSERT_TRUE(connectPin(*state, gen, PinKind::Output, 0, c));
        ASSERT_TRUE(connectPin(*state, inv, PinKind::Input, 0, c));
        ASSERT_TRUE(connectPin(*state, inv, PinKind::Output, 0, n));
        ASSERT_TRUE(connectPin(*state, gate, PinKind::Input, 0, c));
        ASSERT_TRUE(connectPin(*state, gate, PinKind::Input, 1, n));
        ASSERT_TRUE(connectPin(*state, gate, PinKind::Output, 0, g));
        ASSERT_TRUE(addTrace(*state, TraceLink, 0, c));
        ASSERT_TRUE(addTrace(*state, TraceLink, 0, g));
        state->perDelaySampling = perDelay;
        resetAutomaton(*state);
        clockAutomaton(*state);
        clockAutomaton(*state);

        const std::vector<int> clock = samplesOf(*state, 0);
        const std::vector<int> glitch = samplesOf(*state, 1);
        EXPECT_GT(std::count(clock.begin(), clock.end(), 1), 0);
        const auto pulses = std::count(glitch.begin(), glitch.end(), 1);
        EXPECT_EQ(pulses, perDelay ? 2 : 0);  // one short pulse per clock, seen only between settles

        const DiagramSettings settings{QStringLiteral("256")};  // the whole history, 2 pixels a sample
        const QImage img = drawn(*state, settings, 1034, 220);
        EXPECT_EQ(drawnLevels(img, *state, settings, 1), glitch);
        EXPECT_EQ(drawnLevels(img, *state, settings, 0), clock);
    }
}

TEST(DiagramSampling, UnconnectedInputIsDrawnHigh) {
    auto state = benchState();
    element(*state, kPulseGeneratorIndex);
    const std::int16_t inv = element(*state, kInverter);
    ASSERT_TRUE(addTrace(*state, TraceElementInput, inv, 0));
    ASSERT_TRUE(addTrace(*state, TraceElementOutput, inv, 0));
    resetAutomaton(*state);
    clockAutomaton(*state);
    ASSERT_GT(state->sampleCount, 0);

    const DiagramSettings settings{};
    const QImage img = drawn(*state, settings, 210, 220);
    const std::vector<int> visible = drawnLevels(img, *state, settings, 0);
    ASSERT_FALSE(visible.empty());
    EXPECT_EQ(visible, std::vector<int>(visible.size(), 1));
    EXPECT_EQ(drawnLevels(img, *state, settings, 1), std::vector<int>(visible.size(), 0));
}
