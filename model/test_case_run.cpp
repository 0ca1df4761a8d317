#include "model/test_case_run.h"

#include "model/stop_condition.h"

void applyCaseConstants(ProjectState& state, const TestCase& testCase) {
    for (int k = 0; k < kConstantCount && k < state.registerCount; ++k)
        if (const int v = testCase.constants[static_cast<std::size_t>(k)]; v != kConstantUnset)
            state.registers[static_cast<std::size_t>(k)].constant = static_cast<std::uint8_t>(v);
}

CaseRunner::CaseRunner(ProjectState& project)
    : state_(project),
      elements_(project.elements.begin(), project.elements.begin() + project.elementCount),
      links_(project.links.begin(), project.links.begin() + project.linkCount),
      registers_(project.registers),
      clockGenerator_(project.clockGenerator),
      run_(project) {}

void CaseRunner::restore() {
    std::copy(elements_.begin(), elements_.end(), state_.elements.begin());
    std::copy(links_.begin(), links_.end(), state_.links.begin());
    state_.registers = registers_;
    state_.clockGenerator = clockGenerator_;
    run_.restart();
}

namespace {

// The reset (step 0) or the n-th pulse.
const SettleReport& runTestStep(Run& run, long long step) { return step == 0 ? run.reset() : run.pulse(); }

// The first value of `check` the observation does not show, or -1.
int firstMismatch(const StepCheck& check, const Observation& seen) {
    for (int i = 0; i < kGradedValues; ++i) {
        const int e = check.expected[static_cast<std::size_t>(i)];
        if (e != kDontCare && e != seen.values[static_cast<std::size_t>(i)]) return i;
    }
    return -1;
}

// A case's checks met step by step as the case runs, and the first of them that fails.
class CaseChecker {
public:
    explicit CaseChecker(const TestCase& testCase) : case_(testCase), next_(testCase.checks.begin()) {}

    bool checks(long long step) const { return next_ != case_.checks.end() && next_->step == step; }
    bool failed() const { return result_.verdict != CaseVerdict::Passed; }

    // The check of this step (or of the end) against what the step shows.
    void compare(long long step, const Observation& seen) {
        if (const int i = firstMismatch(*next_, seen); i >= 0)
            fail(step, i, next_->expected[static_cast<std::size_t>(i)], seen.values[static_cast<std::size_t>(i)]);
        ++next_;
    }

    // The case ended at `lastStep`, `state` as it left it: the end's check and where it ended.
    CaseResult finish(long long lastStep, const ProjectState& state) {
        result_.lastStep = lastStep;
        if (failed()) return result_;
        if (next_ != case_.checks.end() && next_->step != kEndStep) {
            fail(lastStep, kStopValue, static_cast<int>(next_->step), static_cast<int>(lastStep));
            return result_;
        }
        if (next_ != case_.checks.end()) compare(lastStep, observe(state));
        if (case_.stops >= 0 && case_.stops != lastStep)
            fail(std::min(case_.stops, lastStep), kStopValue, static_cast<int>(case_.stops),
                 static_cast<int>(lastStep));
        return result_;
    }

private:
    void fail(long long step, int value, int expected, int actual) {
        if (failed()) return;
        result_.verdict = CaseVerdict::Failed;
        result_.difference = {step, value, expected, actual};
    }

    const TestCase& case_;
    std::vector<StepCheck>::const_iterator next_;
    CaseResult result_;
};

CaseResult unsettledAt(long long step, const SettleReport& report) {
    CaseResult result;
    result.verdict = CaseVerdict::NotSettled;
    result.unsettledStep = step;
    result.unstableElements = report.unstableElements;
    result.lastStep = step;
    return result;
}

}  // namespace

CaseResult CaseRunner::run(const TestSet& set, const TestCase& testCase, const StepObserver& observer) {
    restore();
    applyCaseConstants(state_, testCase);
    CaseChecker checker(testCase);
    std::optional<StopConditionWatch> watch;
    long long n = 0;
    for (; n <= set.pulses; ++n) {
        const SettleReport& report = runTestStep(run_, n);
        if (!report.settled) return unsettledAt(n, report);
        if (checker.checks(n) || observer) {
            const Observation seen = observe(state_);
            if (observer) observer(n, seen);
            if (checker.checks(n)) checker.compare(n, seen);
        }
        if (checker.failed() && !observer) break;
        // The watch starts after the reset, as a run does: a register that already holds the
        // value at the start does not end the case before it has begun.
        if (n == 0 && set.until.enabled) watch.emplace(state_, set.until);
        if (n > 0 && watch && watch->becameTrue()) break;
    }
    return checker.finish(std::min(n, set.pulses), state_);
}
