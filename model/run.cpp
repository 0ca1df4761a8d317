#include "model/run.h"

#include <algorithm>

Run::Run(ProjectState& state, int iterationLimit)
    : state_(state), machine_(state), iterationLimit_(std::max(1, iterationLimit)) {}

const SettleReport& Run::reset() {
    report_ = machine_.reset(iterationLimit_);
    pulses_ = 0;
    // The condition is watched from the state the reset leaves.
    if (watch_) watch_.emplace(state_, condition_);
    told(true);
    return report_;
}

const SettleReport& Run::pulse() {
    report_ = machine_.clock(iterationLimit_);
    ++pulses_;
    told(false);
    return report_;
}

PulsesOutcome Run::pulses(long long count, std::optional<Clock::time_point> deadline) {
    PulsesOutcome outcome;
    if (!hasPulseGenerator()) {
        outcome.stop = RunStop::NoPulseGenerator;
        return outcome;
    }
    while (count < 0 || outcome.given < count) {
        pulse();
        ++outcome.given;
        if (!report_.settled) {
            outcome.stop = RunStop::NotSettled;
            return outcome;
        }
        if (watch_ && watch_->becameTrue()) {
            outcome.stop = RunStop::ConditionMet;
            return outcome;
        }
        if (deadline && Clock::now() >= *deadline) {
            outcome.stop = RunStop::OutOfTime;
            return outcome;
        }
    }
    outcome.stop = RunStop::CountDone;
    return outcome;
}

const SettleReport& Run::settle(bool initialising) {
    report_ = machine_.settle(initialising, iterationLimit_);
    return report_;
}

void Run::setStopCondition(const RegisterStopCondition& condition) {
    condition_ = condition;
    if (condition_.enabled)
        watch_.emplace(state_, condition_);
    else
        watch_.reset();
}

void Run::told(bool reset) {
    if (observer_) observer_(RunStep{reset, pulses_, report_, state_});
}
