// What grading keeps while it runs: the differences, the window of steps the report shows,
// and when the run may stop. Driven by made-up observations, step by step as gradeProject
// drives it; the lines of the CSV built from the result.
#include <gtest/gtest.h>

#include <initializer_list>

#include "tools/runner/grade_record.h"
#include "tools/runner/grading.h"

namespace {

// A run of `clocks` pulses (fewer than 64) in which RGA differs at the steps whose bits are set
// in `differing` (the student's is the step number + 100), and the student's circuit stops
// settling at `unsettledAt`.
struct Script {
    // Step 0 is the reset, so 8 clocks make nine steps, 0 to 8.
    long long clocks = 8;
    unsigned long long differing = 0;
    long long unsettledAt = -1;

    bool differsAt(long long step) const { return (differing >> step) & 1u; }
};

// Builds the mask for Script::differing: steps({2, 5}) is 0b100100. The 1ull lets steps from 32 up
// have their bit too.
unsigned long long steps(std::initializer_list<int> list) {
    unsigned long long mask = 0;
    for (int s : list) mask |= 1ull << s;
    return mask;
}

// Both ends are included: range(2, 8) sets bits 2 to 8, seven steps.
unsigned long long range(int from, int to) {
    unsigned long long mask = 0;
    for (int s = from; s <= to; ++s) mask |= 1ull << s;
    return mask;
}

// Everything but RGA is zero on both sides, so a differing step gives exactly one difference. RGA
// carries the step number, so a value kept under the wrong step can be told apart: at step 2 the
// teacher has 2 and a differing student 102.
Observation observation(long long step, bool student, bool differs) {
    Observation o;
    o.values.fill(0);
    o.values[RegRGA] = static_cast<int>(step + (student && differs ? 100 : 0));
    return o;
}

struct Played {
    GradeResult result;
    long long lastStep = -1;  // the last step gradeProject would have run
};

// Feeds the steps in order to one GradeRecord, which fills in the result. The run ends at an
// unsettled step, when compared() returns false, or after the last pulse.
Played play(const Script& script, const GradeDetail& detail) {
    Played run;
    GradeRecord record(detail);
    for (long long n = 0; n <= script.clocks; ++n) {
        run.lastStep = n;
        const bool differs = script.differsAt(n);
        // This comes before the comparison, so a step marked both unsettled and differing adds no
        // difference.
        if (n == script.unsettledAt) {
            record.unsettled(run.result, n, observation(n, false, false), "D3");
            break;
        }
        if (!record.compared(run.result, n, observation(n, false, false), observation(n, true, differs))) break;
    }
    return run;
}

std::vector<long long> timelineSteps(const GradeResult& r) {
    std::vector<long long> steps;
    for (const ObservedStep& s : r.timeline) steps.push_back(s.step);
    return steps;
}

}  // namespace

TEST(GradeRecord, KeepsAWindowAroundTheFirstDifferenceAndStopsAfterIt) {
    struct Case {
        const char* name;
        Script script;
        GradeDetail detail;
        std::vector<long long> timeline;
        long long lastStep;
    };
    // Not every step, three steps before the first difference and three after it.
    const GradeDetail window{false, 3, 3};
    // With the first difference at 10, the window is 10 - 3 = 7 to 10 + 3 = 13 and the run stops
    // there, although 20 pulses were asked for. Near either end the window is cut short: a
    // difference at 2 starts it at 0, and one at the last pulse has nothing after it.
    const std::vector<Case> cases = {
        {"early: fewer steps before than asked", {8, range(2, 8)}, window, {0, 1, 2, 3, 4, 5}, 5},
        {"in the middle", {20, range(10, 20)}, window, {7, 8, 9, 10, 11, 12, 13}, 13},
        {"at the last pulse", {6, steps({6})}, window, {3, 4, 5, 6}, 6},
        {"at the reset", {8, steps({0})}, window, {0, 1, 2, 3}, 3},
        {"without a window grading stops at once", {8, range(2, 8)}, {false, 0, 0}, {2}, 2},
        {"every step: the run goes on, the window stays", {8, range(2, 8)}, {true, 3, 3}, {0, 1, 2, 3, 4, 5}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Played run = play(c.script, c.detail);
        EXPECT_EQ(run.result.verdict, Verdict::Diverged);
        EXPECT_EQ(timelineSteps(run.result), c.timeline);
        EXPECT_EQ(run.lastStep, c.lastStep);
        for (const ObservedStep& s : run.result.timeline) {
            // Each kept step must hold its own values, on both sides, and not those of a
            // neighbour.
            EXPECT_EQ(s.expected.values[RegRGA], s.step);
            EXPECT_EQ(s.actual.values[RegRGA], s.step + (c.script.differsAt(s.step) ? 100 : 0));
        }
    }
}

TEST(GradeRecord, ListsTheFirstStepsDifferencesOrEveryStepsOnes) {
    const Script script{8, steps({2, 5})};
    const Played first = play(script, {false, 3, 3});
    // Step 5 is still observed, as the last of the window, but its difference is not listed in
    // this mode.
    ASSERT_EQ(first.result.differences.size(), 1u);
    EXPECT_EQ(first.result.differences[0].step, 2);
    EXPECT_EQ(first.result.differences[0].value, RegRGA);
    EXPECT_EQ(first.result.differences[0].expected, 2);
    EXPECT_EQ(first.result.differences[0].actual, 102);

    const Played every = play(script, {true, 3, 3});
    ASSERT_EQ(every.result.differences.size(), 2u);
    EXPECT_EQ(every.result.differences[1].step, 5);
    EXPECT_EQ(every.result.firstStep(), 2);

    // With no difference the run goes to the last pulse, and firstStep() is -1 since there is no
    // step to name.
    const Played none = play({8, 0}, {true, 3, 3});
    EXPECT_EQ(none.result.verdict, Verdict::Match);
    EXPECT_TRUE(none.result.differences.empty());
    EXPECT_EQ(none.lastStep, 8);
    EXPECT_EQ(none.result.firstStep(), -1);
}

TEST(GradeRecord, AnUnsettledStepEndsTheRunAndIsKeptWithoutTheStudentsValues) {
    // Eight pulses, no differing step, unsettled at 3.
    const Played alone = play({8, 0, 3}, {false, 3, 3});
    EXPECT_EQ(alone.result.verdict, Verdict::NotSettled);
    EXPECT_EQ(alone.result.firstStep(), 3);
    EXPECT_EQ(alone.result.unsettledElements, "D3");
    EXPECT_EQ(timelineSteps(alone.result), (std::vector<long long>{0, 1, 2, 3}));
    EXPECT_FALSE(alone.result.timeline.back().studentSettled);
    // The values at this step are absent, not zero, so they cannot be taken for real ones.
    EXPECT_EQ(alone.result.timeline.back().actual.values[RegRGA], kAbsent);

    // After a difference the verdict stays diverged; the step is still noted.
    const Played after = play({8, range(1, 8), 4}, {true, 3, 3});
    EXPECT_EQ(after.result.verdict, Verdict::Diverged);
    EXPECT_EQ(after.result.unsettledStep, 4);
    EXPECT_EQ(after.lastStep, 4);
    // Steps 1 to 3 were compared; step 4 is marked as differing too, but it did not settle.
    EXPECT_EQ(after.result.differences.back().step, 3);
}

TEST(GradeCsv, EveryStepGivesALineForEachDifferenceThenTheUnsettledStep) {
    const Played run = play({8, range(1, 8), 3}, {true, 3, 3});
    // Without every step only the first difference is written, and the later unsettled step is not
    // mentioned.
    EXPECT_EQ(gradeCsvLines("a.kfq", run.result, false), "a.kfq,diverged,1,RGA,1,101\n");
    // The last line says not-settled although the verdict of the whole run is diverged: here each
    // line describes its own step.
    EXPECT_EQ(gradeCsvLines("a.kfq", run.result, true),
              "a.kfq,diverged,1,RGA,1,101\n"
              "a.kfq,diverged,2,RGA,2,102\n"
              "a.kfq,not-settled,3,D3,,\n");

    // Unsettled at step 0, which the CSV writes as "reset". With no differences, both modes give
    // the same single line.
    const Played unsettled = play({8, 0, 0}, {true, 0, 0});
    for (bool everyStep : {false, true})
        EXPECT_EQ(gradeCsvLines("b.kfq", unsettled.result, everyStep), "b.kfq,not-settled,reset,D3,,\n");
    // A refused file has no step, so that field is empty and the reason takes the place of the
    // value; the line still has six fields.
    EXPECT_EQ(gradeCsvLines("c.kfq", refusedResult("нет файла"), true), "c.kfq,refused,,нет файла,,\n");
}
