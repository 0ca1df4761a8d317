// The engine on small hand-built circuits: input conditions, flip-flop timing, reset and clock
// sequences, Moore and Mealy, sampling, and circuits that never settle.
#include <gtest/gtest.h>

#include "model/datapath_step.h"
#include "model/project_tables.h"
#include "testkit/one_shot_commands.h"
#include "testkit/reference_engine.h"
#include "tests/model/engine_bench.h"

using namespace engine_bench;

namespace {

TEST(Engine, UnconnectedInputsReadSteadyHigh) {
    Bench b;
    // Input k records its condition: LowLevel bit 4+k, HighLevel bit k, edges bits 8+k / 12+k.
    LibraryElement probe = entry(3, 16);
    probe.loadConstant = 1;
    for (int k = 0; k < 3; ++k)
        probe.inputAlgorithms[k] =
            block(static_cast<std::uint8_t>(k), "||||",
                  {static_cast<std::int16_t>(0x10 << k), static_cast<std::int16_t>(1 << k),
                   static_cast<std::int16_t>(0x100 << k), static_cast<std::int16_t>(0x1000 << k)});
    const std::int16_t e = b.place(b.addEntry(probe));
    b.element(e).inputs = 0;  // every input starts low: going high unconnected is no edge

    EXPECT_TRUE(resetAutomaton(b.state).settled);
    EXPECT_EQ(b.element(e).state, 0b111);
    EXPECT_EQ(b.element(e).inputs & 0b111, 0b111);
    EXPECT_EQ(b.element(e).inputChanges, 0);

    // An input on a link nobody drives reads the link's level instead.
    b.input(e, 1, b.link("L"));
    settleCircuit(b.state, false);
    EXPECT_EQ(b.element(e).state, 0b101 | 0x20);
}

TEST(Engine, LoadConstantWithoutOperationsKeepsTheConstant) {
    Bench b;
    LibraryElement constant = entry(2, 16);
    constant.loadConstant = 1;
    constant.startConstant = 0x5A5A;
    const std::int16_t e = b.place(b.addEntry(constant));
    b.element(e).state = 0xFFFF;
    settleCircuit(b.state, false);
    EXPECT_EQ(b.element(e).state, 0x5A5A);
    resetAutomaton(b.state);
    EXPECT_EQ(b.element(e).state, 0x5A5A);
}

TEST(Engine, DFlipFlopChangesOnlyOnTheRisingEdgeOfC) {
    Bench b;
    const std::int16_t g = b.place(kPulseGeneratorIndex);
    const std::int16_t d = b.place(b.addEntry(source()));
    const std::int16_t ff = b.place(b.addEntry(dFlipFlop()), 2);
    const std::int16_t c = b.link("C"), dl = b.link("D"), q = b.link("Q"), nq = b.link("NQ");
    b.output(g, 0, c);
    b.output(d, 0, dl);
    b.input(ff, 0, c);
    b.input(ff, 1, dl);
    b.output(ff, 0, q);
    b.output(ff, 1, nq);
    resetAutomaton(b.state);
    ASSERT_EQ(b.element(ff).state, 2);

    struct Event {
        const char* what;
        int d;       // level to give D first (-1: leave it)
        bool clock;  // then one clock pulse
        std::uint16_t state;
    };
    const Event events[] = {
        {"D rises, no clock", 1, false, 2},
        {"clock with D high", -1, true, 1},
        {"clock again with D high", -1, true, 1},
        {"D falls, no clock", 0, false, 1},
        {"clock with D low", -1, true, 2},
        {"D rises between clocks", 1, false, 2},
        {"D falls again before the clock", 0, false, 2},
        {"clock with D low again", -1, true, 2},
    };
    for (const Event& ev : events) {
        if (ev.d >= 0) {
            b.element(d).state = static_cast<std::uint16_t>(ev.d);
            settleCircuit(b.state, false);  // settles everything, the source's new state too
        }
        if (ev.clock) {
            EXPECT_TRUE(clockAutomaton(b.state).settled);
        }
        EXPECT_EQ(b.element(ff).state, ev.state) << ev.what;
        EXPECT_EQ(b.value(q), ev.state & 1) << ev.what;
        EXPECT_EQ(b.value(nq), ev.state >> 1) << ev.what;
    }
}

// Nothing but the engine is meant to write the element fields in run mode, yet a test or a tool
// may: the next clock pulse must start from what ProjectState holds, as the plain loop does.
TEST(Engine, ElementFieldsWrittenBetweenClocksAreTaken) {
    Bench b;
    const std::int16_t g = b.place(kPulseGeneratorIndex);
    const std::int16_t d = b.place(b.addEntry(source()));
    const std::int16_t ff = b.place(b.addEntry(dFlipFlop()), 2);
    const std::int16_t c = b.link("C"), dl = b.link("D");
    b.output(g, 0, c);
    b.output(d, 0, dl);
    b.input(ff, 0, c);
    b.input(ff, 1, dl);
    resetAutomaton(b.state);
    clockAutomaton(b.state);
    ASSERT_EQ(b.element(ff).state, 2);

    b.element(d).state = 1;  // D goes high with the pulse, no settle in between
    ProjectState expected = b.state;
    reference::clockAutomaton(expected);
    clockAutomaton(b.state);
    EXPECT_EQ(b.element(ff).state, 1);
    for (int e = 0; e < b.state.elementCount; ++e) EXPECT_EQ(b.state.elements[e], expected.elements[e]) << e;
    EXPECT_EQ(b.state.links, expected.links);

    b.element(ff).inputChanges = 0xFFFF;  // a stale mask: the pulse recomputes it as the loop does
    expected = b.state;
    reference::clockAutomaton(expected);
    clockAutomaton(b.state);
    for (int e = 0; e < b.state.elementCount; ++e) EXPECT_EQ(b.state.elements[e], expected.elements[e]) << e;
}

TEST(Engine, ClockWithoutPulseGeneratorChangesNothing) {
    Bench b;
    const std::int16_t src = b.place(b.addEntry(source()));
    const std::int16_t buf = b.place(b.addEntry(buffer()));
    const std::int16_t l = b.link("A");
    b.output(src, 0, l);
    b.input(buf, 0, l);
    b.trace(TraceLink, 0, l);
    resetAutomaton(b.state);
    ASSERT_EQ(b.state.clockGenerator, -1);
    const ProjectState before = b.state;
    EXPECT_TRUE(clockAutomaton(b.state).settled);
    EXPECT_EQ(b.state.elements, before.elements);
    EXPECT_EQ(b.state.links, before.links);
    EXPECT_EQ(b.state.traces, before.traces);
    EXPECT_EQ(b.state.sampleCount, before.sampleCount);
}

TEST(Engine, TwoPulseGeneratorsAreDrivenInTurn) {
    Bench b;
    const std::int16_t filler = b.addEntry(source());
    std::int16_t generators[2] = {-1, -1}, links[2] = {-1, -1};
    for (int i = 0; i < 8; ++i) {
        const bool isGenerator = i == 3 || i == 7;
        const std::int16_t e = b.place(isGenerator ? kPulseGeneratorIndex : filler);
        if (isGenerator) {
            const int which = i == 3 ? 0 : 1;
            generators[which] = e;
            links[which] = b.link(which == 0 ? "G3" : "G7");
            b.output(e, 0, links[which]);
        }
    }
    const int t3 = b.trace(TraceLink, 0, links[0]);
    const int t7 = b.trace(TraceLink, 0, links[1]);
    resetAutomaton(b.state);
    EXPECT_EQ(b.state.clockGenerator, generators[0]);

    const std::int16_t order[] = {3, 7, 3, 7};
    for (std::int16_t driven : order) {
        ASSERT_EQ(b.state.clockGenerator, driven);
        clockAutomaton(b.state);
        // Moore: pulse high, low, low after the datapath step.
        EXPECT_EQ(b.samples(t3).substr(b.state.sampleCount - 3), driven == 3 ? "100" : "000");
        EXPECT_EQ(b.samples(t7).substr(b.state.sampleCount - 3), driven == 7 ? "100" : "000");
    }
}

TEST(Engine, MealyFiresAMicroOperationDrivenFromThePulseMooreDoesNot) {
    struct Case {
        std::uint8_t type;
        std::uint8_t rga;
    };
    for (const Case c : {Case{kAutomatonMealy, 5}, Case{kAutomatonMoore, 0}}) {
        Bench b;
        const std::int16_t g = b.place(kPulseGeneratorIndex);
        const std::int16_t buf = b.place(b.addEntry(buffer()));
        const std::int16_t p = b.link("P"), y = b.link("Y");
        b.output(g, 0, p);
        b.input(buf, 0, p);
        b.output(buf, 0, y);
        b.state.microOperations[3].link = y;  // y4 RGA:=const A
        b.state.registers[RegRGA].constant = 5;
        b.state.automatonType = c.type;
        resetAutomaton(b.state);
        ASSERT_EQ(b.state.registers[RegRGA].value, 0);
        clockAutomaton(b.state);
        EXPECT_EQ(b.state.registers[RegRGA].value, c.rga) << "automaton type " << int(c.type);
        EXPECT_EQ(b.value(y), 0);
    }
}

TEST(Engine, EveryResetLeavesSevenSamples) {
    Bench b;
    const std::int16_t set = b.place(kSetSignalGeneratorIndex);
    const std::int16_t g = b.place(kPulseGeneratorIndex);
    const std::int16_t ff = b.place(b.addEntry(dFlipFlop()), 1);
    const std::int16_t s = b.link("S"), c = b.link("C"), q = b.link("Q");
    b.output(set, 0, s);
    b.output(g, 0, c);
    b.input(ff, 0, c);
    b.input(ff, 1, q);
    b.output(ff, 1, q);  // ~Q back into D: a divider by two
    const int generatorTrace = b.trace(TraceElementOutput, set, 0);
    const int linkTrace = b.trace(TraceLink, 0, s);
    const int ffTrace = b.trace(TraceElementOutput, ff, 0);
    for (int round = 0; round < 3; ++round) {
        resetAutomaton(b.state);
        EXPECT_EQ(b.state.sampleCount, 7);
        EXPECT_EQ(b.samples(generatorTrace), "0000111");
        EXPECT_EQ(b.samples(linkTrace), "0000111");
        EXPECT_EQ(b.samples(ffTrace), "1111111");
        for (int i = 0; i <= round; ++i) clockAutomaton(b.state);
        EXPECT_EQ(b.state.sampleCount, 7 + 3 * (round + 1));
    }
}

TEST(Engine, SamplesPerClockPulse) {
    struct Case {
        std::uint8_t type;
        const char* samples;
    };
    for (const Case c : {Case{kAutomatonMoore, "100"}, Case{kAutomatonMealy, "10"}}) {
        Bench b;
        b.state.automatonType = c.type;
        const std::int16_t g = b.place(kPulseGeneratorIndex);
        const std::int16_t p = b.link("P");
        b.output(g, 0, p);
        const int t = b.trace(TraceLink, 0, p);
        resetAutomaton(b.state);
        clockAutomaton(b.state);
        EXPECT_EQ(b.samples(t), std::string("0000000") + c.samples) << "automaton type " << int(c.type);
    }
}

TEST(Engine, PerDelaySamplingTakesOneSamplePerIteration) {
    Bench b;
    const std::int16_t src = b.place(b.addEntry(source()));
    const std::int16_t bufType = b.addEntry(buffer());
    const std::int16_t b1 = b.place(bufType), b2 = b.place(bufType);
    const std::int16_t a = b.link("A"), m = b.link("M"), c = b.link("C");
    b.output(src, 0, a);
    b.input(b1, 0, a);
    b.output(b1, 0, m);
    b.input(b2, 0, m);
    b.output(b2, 0, c);
    const int ta = b.trace(TraceLink, 0, a);
    const int tc = b.trace(TraceLink, 0, c);
    const int tin = b.trace(TraceElementInput, b2, 0);
    settleCircuit(b.state, false);

    // Each element adds one delay: the source, then the two buffers, then a quiet iteration.
    b.element(src).state = 1;
    b.state.sampleCount = 0;
    b.state.perDelaySampling = true;
    EXPECT_TRUE(settleCircuit(b.state, false).settled);
    EXPECT_EQ(b.samples(ta), "0111");
    EXPECT_EQ(b.samples(tin), "0011");  // sampled after the gather, before the evaluation
    EXPECT_EQ(b.samples(tc), "0001");

    b.element(src).state = 0;
    b.state.sampleCount = 0;
    b.state.perDelaySampling = false;
    settleCircuit(b.state, false);
    EXPECT_EQ(b.samples(ta), "0");
    EXPECT_EQ(b.samples(tc), "0");

    // A clock pulse with the option on: one sample per iteration of each of its settles.
    const std::int16_t g = b.place(kPulseGeneratorIndex);
    b.output(g, 0, b.link("P"));
    resetAutomaton(b.state);
    b.state.perDelaySampling = true;
    const int before = b.state.sampleCount;
    clockAutomaton(b.state);
    // Pulse high: the generator writes, then a quiet iteration; the same when it falls; after
    // the datapath step one quiet iteration.
    EXPECT_EQ(b.state.sampleCount - before, 2 + 2 + 1);
}

TEST(Engine, OscillationIsBoundedAndNamed) {
    Bench b;
    const std::int16_t stable = b.place(b.addEntry(buffer()));
    const std::int16_t osc = b.place(b.addEntry(toggler()));  // its input unconnected: steady high
    b.output(osc, 0, b.link("O"));
    b.input(stable, 0, b.link("Z"));

    const SettleReport settle = settleCircuit(b.state, false);
    EXPECT_FALSE(settle.settled);
    EXPECT_EQ(settle.unstableElements, std::vector<std::int16_t>{osc});

    const SettleReport reset = resetAutomaton(b.state);
    EXPECT_FALSE(reset.settled);
    EXPECT_EQ(reset.unstableElements, std::vector<std::int16_t>{osc});
    EXPECT_EQ(b.state.sampleCount, 7);

    const std::int16_t g = b.place(kPulseGeneratorIndex);
    b.output(g, 0, b.link("P"));
    resetAutomaton(b.state);
    const SettleReport clock = clockAutomaton(b.state);
    EXPECT_FALSE(clock.settled);
    EXPECT_EQ(clock.unstableElements, std::vector<std::int16_t>{osc});
}

TEST(Engine, ARingOscillationNamesEveryParticipant) {
    Bench b;
    const std::int16_t inv = b.place(b.addEntry(inverter()));
    const std::int16_t buf = b.place(b.addEntry(buffer()));
    const std::int16_t follower = b.place(b.addEntry(buffer()));
    const std::int16_t r1 = b.link("R1"), r2 = b.link("R2");
    b.output(inv, 0, r1);
    b.input(buf, 0, r1);
    b.output(buf, 0, r2);
    b.input(inv, 0, r2);
    b.input(follower, 0, r1);  // outside the ring, but its state changes with it
    const SettleReport r = settleCircuit(b.state, false, 50);
    EXPECT_FALSE(r.settled);
    EXPECT_EQ(r.unstableElements, (std::vector<std::int16_t>{inv, buf, follower}));
}

TEST(Engine, TwoDriversFightingOverALinkNeverSettle) {
    Bench b;
    const std::int16_t src = b.addEntry(source());
    const std::int16_t low = b.place(src), high = b.place(src);
    b.place(src);  // a bystander, not named
    const std::int16_t m = b.link("M");
    b.output(low, 0, m);
    // connectPin refuses a second driver; a loaded file can still hold one.
    b.element(high).outputLinks[0] = m;
    b.element(high).state = 1;
    const SettleReport r = settleCircuit(b.state, false, 20);
    EXPECT_FALSE(r.settled);
    EXPECT_EQ(r.unstableElements, (std::vector<std::int16_t>{low, high}));
    EXPECT_EQ(b.value(m), 1);  // the later driver's level stands
}

TEST(Engine, IndicesOutsideTheTablesAreSkipped) {
    Bench b;
    const std::int16_t probe = b.addEntry(buffer());
    const std::int16_t e = b.place(probe);
    const std::int16_t ghost = b.place(probe);
    const std::int16_t l = b.link("L");
    b.element(e).inputLinks[0] = 200;  // no such link: reads as unconnected
    b.element(e).outputLinks[0] = 201;
    b.element(ghost).libraryIndex = 99;  // no such entry: no pins, no algorithm
    b.element(ghost).inputLinks[0] = l;
    b.element(ghost).state = 0x1234;
    b.element(ghost).stateChanges = 0xFFFF;

    EXPECT_TRUE(resetAutomaton(b.state).settled);
    b.state.clockGenerator = 57;  // stale: nothing to drive
    EXPECT_TRUE(clockAutomaton(b.state).settled);
    EXPECT_EQ(b.element(e).state, 1);
    EXPECT_EQ(b.element(ghost).state, 0x1234);
    EXPECT_EQ(b.element(ghost).stateChanges, 0);
}

TEST(SampleTraces, KindsAndTheSlidingWindow) {
    Bench b;
    const std::int16_t e = b.place(b.addEntry(buffer()));
    const std::int16_t l = b.link("L");
    b.state.links[l].value = 0x0101;  // the low byte is stored
    b.element(e).inputs = 0b10;
    b.element(e).state = 0b100;
    struct Case {
        std::uint8_t kind;
        std::int16_t element, index;
        std::uint8_t sample;  // 0xAA: nothing stored
    };
    const Case cases[] = {
        {TraceLink, 0, l, 0x01},           {TraceElementInput, e, 1, 1},
        {TraceElementInput, e, 0, 0},      {TraceElementOutput, e, 2, 1},
        {TraceElementOutput, e, 1, 0},     {TraceLink, 0, 5, 0xAA},  // link out of range
        {TraceElementInput, 3, 0, 0xAA},                             // element out of range
        {TraceElementOutput, e, 16, 0xAA},                           // pin out of range
        {TraceElementOutput, e, -1, 0xAA}, {7, e, 0, 0xAA},          // unknown kind
    };
    for (const Case& c : cases) {
        DiagramTrace& t = b.state.traces[b.state.traceCount++];
        t.kind = c.kind;
        t.element = c.element;
        t.index = c.index;
        for (SampleRow& row : b.state.sampleRows) row[static_cast<std::size_t>(b.state.traceCount - 1)] = 0xAA;
    }
    b.state.sampleCount = 10;
    sampleTraces(b.state);
    EXPECT_EQ(b.state.sampleCount, 11);
    for (int t = 0; t < b.state.traceCount; ++t) EXPECT_EQ(b.state.sampleRows[10][t], cases[t].sample) << t;

    // A full window drops the oldest sample, wherever the ring starts, also on wrapping round.
    for (const int start : {0, 1, 300, kSampleCapacity - 1}) {
        SCOPED_TRACE(start);
        b.state.sampleStart = static_cast<std::int16_t>(start);
        for (int i = 0; i < kSampleCapacity; ++i) b.state.sampleRows[i][0] = static_cast<std::uint8_t>(i % 7 == 0);
        std::array<std::uint8_t, kSampleCapacity> before{};
        for (int j = 0; j < kSampleCapacity; ++j) before[j] = traceSample(b.state, 0, j);
        b.state.sampleCount = kSampleCapacity;
        sampleTraces(b.state);
        EXPECT_EQ(b.state.sampleCount, kSampleCapacity);
        for (int j = 0; j + 1 < kSampleCapacity; ++j) ASSERT_EQ(traceSample(b.state, 0, j), before[j + 1]) << j;
        EXPECT_EQ(traceSample(b.state, 0, kSampleCapacity - 1), 0x01);
    }
}

}  // namespace
