#pragma once
// Running the cases of a test set on a project: each case starts from the project as it was
// handed in, with the case's constants, runs the reset and its pulses (up to the stop condition
// when the set has one) and is compared with what the case says must hold.
#include <cstdint>
#include <functional>
#include <vector>

#include "model/observation.h"
#include "model/project_state.h"
#include "model/run.h"
#include "model/test_set.h"

// A difference's value for a case that ended at another step than it had to.
constexpr int kStopValue = -1;

struct CaseDifference {
    long long step = 0;  // 0 the reset, n the n-th pulse
    int value = 0;       // index into Observation::values, or kStopValue
    int expected = 0;    // with kStopValue: the step the case had to reach or end at
    int actual = 0;      // with kStopValue: the step it ended at
};

enum class CaseVerdict { Passed, Failed, NotSettled };

struct CaseResult {
    CaseVerdict verdict = CaseVerdict::Passed;
    CaseDifference difference;                   // the first, for Failed
    long long lastStep = 0;                      // the step the case ended at
    long long unsettledStep = -1;                // for NotSettled
    std::vector<std::int16_t> unstableElements;  // for NotSettled: the elements still changing
};

// Sees each step as the case runs it (making a test set from a reference records them all).
using StepObserver = std::function<void(long long step, const Observation&)>;

// The constants the case sets go into the project's registers; the others stay.
void applyCaseConstants(ProjectState& state, const TestCase& testCase);

// Runs the cases one after another in `project`, compiled once: before each case the element
// states, link levels and registers are put back as they were when the runner was made, so a
// case never sees what an earlier one left behind.
class CaseRunner {
public:
    explicit CaseRunner(ProjectState& project);

    // Stops at the first difference unless an observer wants every step.
    CaseResult run(const TestSet& set, const TestCase& testCase, const StepObserver& observer = {});

private:
    void restore();

    ProjectState& state_;
    std::vector<CircuitElement> elements_;
    std::vector<Link> links_;
    std::array<DatapathRegister, kRegisterCapacity> registers_{};
    std::int16_t clockGenerator_ = -1;
    Run run_;
};
