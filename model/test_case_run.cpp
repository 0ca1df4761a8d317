#include "model/test_case_run.h"

#include "model/stop_condition.h"

void applyCaseConstants(ProjectState& state, const TestCase& testCase) {
    for (int k = 0; k < kConstantCount && k < state.registerCount; ++k)
        if (const int v = testCase.constants[static_cast<std::size_t>(k)]; v != kConstantUnset)
            state.registers[static_cast<std::size_t>(k)].constant = static_cast<std::uint8_t>(v);
}

SettleReport runTestStep(Machine& machine, long long step) { return step == 0 ? machine.reset() : machine.clock(); }

CaseRunner::CaseRunner(ProjectState& project)
    : state_(project),
      elements_(project.elements.begin(), project.elements.begin() + project.elementCount),
      links_(project.links.begin(), project.links.begin() + project.linkCount),
      registers_(project.registers),
      clockGenerator_(project.clockGenerator),
      machine_(std::make_unique<Machine>(project)) {}

CaseRunner::~CaseRunner() = default;

void CaseRunner::restore() {
    std::copy(elements_.begin(), elements_.end(), state_.elements.begin());
    std::copy(links_.begin(), links_.end(), state_.links.begin());
    state_.registers = registers_;
    state_.clockGenerator = clockGenerator_;
    machine_->restart();
}

namespace {

// The first value of `check` the observation does not show, or -1.
int firstMismatch(const StepCheck& check, const Observation& seen) {
    for (int i = 0; i < kGradedValues; ++i) {
        const int e = check.expected[static_cast<std::size_t>(i)];
        if (e != kDontCare && e != seen.values[static_cast<std::size_t>(i)]) return i;
    }
    return -1;
}

}  // namespace

CaseResult CaseRunner::run(const TestSet& set, const TestCase& testCase, const StepObserver& observer) {
    restore();
    applyCaseConstants(state_, testCase);
    CaseResult result;
    auto next = testCase.checks.begin();
    const auto end = testCase.checks.end();
    auto fail = [&](long long step, int value, int expected, int actual) {
        if (result.verdict != CaseVerdict::Passed) return;
        result.verdict = CaseVerdict::Failed;
        result.difference = {step, value, expected, actual};
    };
    std::optional<StopConditionWatch> watch;
    long long n = 0;
    for (; n <= set.pulses; ++n) {
        const SettleReport report = runTestStep(*machine_, n);
        if (!report.settled) {
            result.verdict = CaseVerdict::NotSettled;
            result.unsettledStep = n;
            result.unstableElements = report.unstableElements;
            result.lastStep = n;
            return result;
        }
        const bool checked = next != end && next->step == n;
        if (checked || observer) {
            const Observation seen = observe(state_);
            if (observer) observer(n, seen);
            if (checked) {
                if (const int i = firstMismatch(*next, seen); i >= 0)
                    fail(n, i, next->expected[static_cast<std::size_t>(i)], seen.values[static_cast<std::size_t>(i)]);
                ++next;
            }
        }
        if (result.verdict != CaseVerdict::Passed && !observer) break;
        // The watch starts after the reset, as a run does: a register that already holds the
        // value at the start does not end the case before it has begun.
        if (n == 0 && set.until.enabled) watch.emplace(state_, set.until);
        else if (watch && watch->becameTrue()) break;
    }
    result.lastStep = std::min(n, set.pulses);
    if (result.verdict != CaseVerdict::Passed) return result;
    if (next != end && next->step != kEndStep) {
        fail(result.lastStep, kStopValue, static_cast<int>(next->step), static_cast<int>(result.lastStep));
        return result;
    }
    if (next != end) {
        const Observation seen = observe(state_);
        if (const int i = firstMismatch(*next, seen); i >= 0)
            fail(result.lastStep, i, next->expected[static_cast<std::size_t>(i)], seen.values[static_cast<std::size_t>(i)]);
    }
    if (testCase.stops >= 0 && testCase.stops != result.lastStep)
        fail(std::min(testCase.stops, result.lastStep), kStopValue, static_cast<int>(testCase.stops),
             static_cast<int>(result.lastStep));
    return result;
}
