// The run's history: going back K pulses and running them again ends in the very bytes of the
// project that running straight through gives.
#include "model/run_history.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/datapath_step.h"
#include "model/machine.h"
#include "model/project_file.h"
#include "model/run.h"
#include "tests/model/engine_bench.h"

namespace {

using namespace engine_bench;

struct RunSetup {
    std::uint8_t type = kAutomatonMoore;
    bool traced = true;
    bool perDelay = false;
    bool oscillating = false;  // an element that never settles: every settle hits the bound
    bool strayByte = false;    // a window byte other than 0 or 1 beyond the samples, as a file may hold
    int moreTraces = 0;        // on top of the four: rows of whole bytes (8) or not (13)
};

// A divider by two on the pulse generator, whose Q counts CT2 up and whose ~Q shifts RGA;
// logic condition x1 reads CT2's bit 0 back into an AND gate that drives y7, so under Mealy
// the datapath's own output shapes the next pulse.
struct Bench2 : Bench {
    explicit Bench2(const RunSetup& s) {
        state.automatonType = s.type;
        state.perDelaySampling = s.perDelay;
        const std::int16_t set = place(kSetSignalGeneratorIndex);
        const std::int16_t g = place(kPulseGeneratorIndex);
        const std::int16_t ff = place(addEntry(dFlipFlop()), 1);
        const std::int16_t gate = place(addEntry(test_circuit::andGate()));
        const std::int16_t sl = link("S"), c = link("C"), q = link("Q"), nq = link("NQ"), x = link("X"), y = link("Y");
        output(set, 0, sl);
        output(g, 0, c);
        input(ff, 0, c);
        input(ff, 1, nq);
        output(ff, 0, q);
        output(ff, 1, nq);
        input(gate, 0, q);
        input(gate, 1, x);
        output(gate, 0, y);
        state.microOperations[22].link = q;  // CT2:=CT2+1
        state.microOperations[1].link = nq;  // RGA:=L1(RGA)
        state.microOperations[6].link = y;   // RGC:=RGA
        state.microOperations[3].link = sl;  // RGA:=const A
        state.registers[RegRGA].constant = 5;
        LogicCondition& x1 = state.logicConditions[0];
        x1.enabled = 1;
        x1.link = x;
        x1.registerIndex = RegCT2;
        x1.mask = 1;
        x1.expected = 1;
        if (s.oscillating) output(place(addEntry(toggler())), 0, link("O"));
        if (s.traced) {
            trace(TraceLink, 0, c);
            trace(TraceElementOutput, ff, 0);
            trace(TraceElementInput, gate, 1);
            trace(TraceLink, 0, y);
            for (int i = 0; i < s.moreTraces; ++i) trace(TraceLink, 0, i % 2 ? q : nq);
            if (s.strayByte) state.sampleRows[kSampleCapacity - 1][0] = 0x5A;
        }
    }
};

constexpr int kLimit = 40;  // cheap oscillation

// What decides every later pulse besides the file's bytes.
std::vector<std::uint8_t> machineBytes(ProjectState& state) {
    std::vector<std::uint8_t> bytes = encodeProject(state);
    bytes.push_back(static_cast<std::uint8_t>(state.clockGenerator));
    for (const CircuitElement& e : state.elements) {
        bytes.push_back(static_cast<std::uint8_t>(e.inputChanges));
        bytes.push_back(static_cast<std::uint8_t>(e.stateChanges));
    }
    return bytes;
}

void pulse(Machine& m, RunHistory& h) {
    const SettleReport r = m.clock(kLimit);
    h.record(m.state(), m.lastFired(), r.settled);
}

TEST(RunHistory, StepsBackAndRunsAgainToTheSameBytes) {
    struct Case {
        const char* name;
        RunSetup setup;
        int pulses, back;
        int capacity = kRunHistoryPulses;
    };
    const Case cases[] = {
        {"Moore", {kAutomatonMoore}, 20, 7},
        {"Mealy", {kAutomatonMealy}, 20, 7},
        {"untraced", {kAutomatonMoore, false}, 9, 9},
        {"per-delay samples", {kAutomatonMealy, true, true}, 15, 4},
        {"settle bound hit", {kAutomatonMoore, true, false, true}, 12, 5},
        {"window slid past 512 samples", {kAutomatonMoore}, 300, 120},
        {"a stray byte in a window", {kAutomatonMealy, true, false, false, true}, 40, 15},
        {"eight traces", {kAutomatonMoore, true, false, false, false, 4}, 30, 12},
        {"thirteen traces", {kAutomatonMealy, true, false, false, false, 9}, 30, 12},
        {"thirteen traces, a stray byte", {kAutomatonMoore, true, false, false, true, 9}, 30, 12},
        {"back to the reset", {kAutomatonMealy}, 6, 6},
        {"ring wrapped, back its whole depth", {kAutomatonMoore}, 30, 8, 8},
        {"a thousand pulses back", {kAutomatonMealy}, 1100, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench2 straight(c.setup), again(c.setup);
        std::vector<std::vector<std::uint8_t>> along;  // the straight run after each pulse
        {
            ::Run run(straight.state, kLimit);
            const bool settled = run.reset().settled;
            EXPECT_EQ(settled, !c.setup.oscillating);
            along.push_back(machineBytes(straight.state));
            for (int i = 0; i < c.pulses; ++i) {
                run.pulse();
                along.push_back(machineBytes(straight.state));
            }
        }
        ::Run run(again.state, kLimit);
        run.keepHistory(c.capacity);
        run.reset();
        for (int i = 0; i < c.pulses; ++i) run.pulse();
        for (int k = 1; k <= c.back; ++k) {
            ASSERT_TRUE(run.stepBack()) << k << " back";
            ASSERT_EQ(run.pulseCount(), c.pulses - k);
            ASSERT_EQ(machineBytes(again.state), along[static_cast<std::size_t>(c.pulses - k)]) << k << " back";
        }
        EXPECT_EQ(run.canStepBack(), c.pulses - c.back > run.history()->oldest());
        for (int i = 0; i < c.back; ++i) {
            run.pulse();
            EXPECT_EQ(run.droppedByLastPulse(), i == 0 ? c.back : 0);
        }
        EXPECT_EQ(machineBytes(again.state), along.back());
        EXPECT_EQ(run.history()->newest(), c.pulses);
    }
}

TEST(RunHistory, KeepsTheFiredMicroOperationsAndTheSamplesEachPulseTook) {
    for (const std::uint8_t type : {kAutomatonMoore, kAutomatonMealy}) {
        Bench2 b({type});
        Machine m(b.state);
        RunHistory h;
        m.reset();
        h.start(b.state, m.lastFired(), true);
        std::string q;
        for (int i = 0; i < 300; ++i) {
            pulse(m, h);
            const PulseFrame& f = h.frame(h.newest());
            EXPECT_EQ(f.newSamples, type == kAutomatonMoore ? 3 : 2);
            // Q toggles on every rising edge; the pulse that ran CT2:=CT2+1 is the one that
            // found Q high at its datapath step.
            const bool qHigh = (b.state.elements[2].state & 1) != 0;
            const bool counted = (f.fired >> 22) & 1;
            EXPECT_EQ(counted, qHigh) << "pulse " << i + 1;
            for (int j = 0; j < f.newSamples; ++j) q += static_cast<char>('0' + f.takenSample(1, j));
        }
        // The samples kept pulse by pulse are the last window's, long after it began to slide.
        const std::string window = b.samples(1);
        EXPECT_EQ(q.substr(q.size() - window.size() + 7), window.substr(7));
    }
}

}  // namespace
