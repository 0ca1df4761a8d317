// A run of many pulses: why it stops, how many pulses it gives, and what its observer is told.
#include "model/run.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/model/engine_bench.h"

using namespace engine_bench;

namespace {

enum class Circuit { PulseOnly, NoGenerator, Oscillating, CountingDown };

// CountingDown: y24 (CT2 := CT2 − 1) bound to a link held high, so every pulse's datapath step
// counts CT2 down.
void build(Bench& b, Circuit kind) {
    if (kind != Circuit::NoGenerator) b.output(b.place(kPulseGeneratorIndex), 0, b.link("C"));
    if (kind == Circuit::Oscillating) b.output(b.place(b.addEntry(toggler())), 0, b.link("O"));
    if (kind == Circuit::CountingDown) {
        const std::int16_t high = b.link("H");
        LibraryElement one = source();
        one.loadConstant = 1;
        one.startConstant = 1;
        b.output(b.place(b.addEntry(one)), 0, high);
        b.state.microOperations[23].link = high;
    }
}

TEST(Run, ManyPulsesStopForTheirReason) {
    struct Case {
        const char* what;
        Circuit circuit;
        long long count;
        RegisterStopCondition condition;
        bool pastDeadline;
        RunStop stop;
        long long given;
    };
    const Case cases[] = {
        {"all the pulses asked for", Circuit::PulseOnly, 5, {}, false, RunStop::CountDone, 5},
        {"none asked for", Circuit::PulseOnly, 0, {}, false, RunStop::CountDone, 0},
        {"nothing to pulse", Circuit::NoGenerator, 5, {}, false, RunStop::NoPulseGenerator, 0},
        {"the first pulse does not settle", Circuit::Oscillating, 5, {}, false, RunStop::NotSettled, 1},
        {"a deadline already past still gives one", Circuit::PulseOnly, -1, {}, true, RunStop::OutOfTime, 1},
        {"a condition switched off never stops",
         Circuit::CountingDown,
         20,
         {false, RegCT2, 5},
         false,
         RunStop::CountDone,
         20},
    };
    for (const Case& c : cases) {
        Bench b;
        build(b, c.circuit);
        ::Run run(b.state, 50);
        run.reset();
        run.setStopCondition(c.condition);
        const auto deadline = c.pastDeadline ? std::optional(::Run::Clock::now()) : std::nullopt;
        const PulsesOutcome outcome = run.pulses(c.count, deadline);
        EXPECT_EQ(outcome.stop, c.stop) << c.what;
        EXPECT_EQ(outcome.given, c.given) << c.what;
        EXPECT_EQ(run.pulseCount(), c.given) << c.what;
        EXPECT_EQ(run.report().settled, c.stop != RunStop::NotSettled) << c.what;
    }
}

// The condition stops the run at the pulse that makes it true, and later calls go on watching.
TEST(Run, TheStopConditionEndsThePulseThatMakesItTrue) {
    Bench b;
    build(b, Circuit::CountingDown);
    ::Run run(b.state);
    run.reset();
    run.setStopCondition({true, RegCT2, 5});
    for (int round = 0; round < 2; ++round) {
        const PulsesOutcome outcome = run.pulses(100);
        EXPECT_EQ(outcome.stop, RunStop::ConditionMet) << round;
        EXPECT_EQ(shownRegisterValue(b.state, RegCT2), 5u) << round;
        // A 4-bit counter comes back to 5 every 16 pulses.
        if (round == 1) {
            EXPECT_EQ(outcome.given, 16);
        }
    }
}

// After each command, with the state as it left it: the history of a run reads it there.
TEST(Run, TheObserverIsToldOfEveryResetAndPulse) {
    Bench b;
    build(b, Circuit::CountingDown);
    ::Run run(b.state);
    struct Told {
        bool reset;
        long long pulse;
        unsigned ct2;
        bool operator==(const Told&) const = default;
    };
    std::vector<Told> told;
    run.setObserver([&](const RunStep& step) {
        told.push_back({step.reset, step.pulse, shownRegisterValue(step.state, RegCT2)});
    });
    run.reset();
    const unsigned start = shownRegisterValue(b.state, RegCT2);
    run.pulses(2);
    run.pulse();
    run.settle(false);  // not a command of the run's
    run.reset();
    const auto down = [&](unsigned n) { return (start + 16 - n) % 16; };
    const std::vector<Told> expected = {
        {true, 0, start}, {false, 1, down(1)}, {false, 2, down(2)}, {false, 3, down(3)}, {true, 0, start}};
    EXPECT_EQ(told, expected);
    EXPECT_EQ(run.pulseCount(), 0);
}

}  // namespace
