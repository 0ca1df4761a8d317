/*
 * Carries out the commands of a run on the Machine and keeps the pulse number, the latest report,
 * the stop condition and the optional history in step with it. A reset or pulse goes through the
 * machine first, then into the history, then to the observer, so both see the finished state.
 * Going back restores a kept frame into the state.
 */
#include "model/run.h"

#include <algorithm>

#include "model/datapath_step.h"
#include "model/project_tables.h"

Run::Run(ProjectState& state, int iterationLimit)
    : state_(state), machine_(state), iterationLimit_(std::max(1, iterationLimit)) {}

const SettleReport& Run::reset() {
    report_ = machine_.reset(iterationLimit_);
    pulses_ = 0;
    // The condition is watched from the state the reset leaves.
    if (watch_) watch_.emplace(state_, condition_);
    dropped_ = 0;
    if (history_) history_->start(state_, machine_.lastFired(), report_.settled);
    told(true);
    return report_;
}

const SettleReport& Run::pulse() {
    dropped_ = 0;
    // After going back, the frames ahead belong to a future this pulse replaces. At pulse 3 with 7
    // the newest, 4 are dropped and the new pulse is recorded as 4.
    if (history_ && !history_->empty() && pulses_ < history_->newest()) {
        dropped_ = history_->newest() - pulses_;
        history_->dropAfter(static_cast<int>(pulses_));
    }
    report_ = machine_.clock(iterationLimit_);
    ++pulses_;
    if (history_) history_->record(state_, machine_.lastFired(), report_.settled);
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
        // Asked only after a settled pulse, so an unsettled one is reported as NotSettled whatever
        // the registers hold.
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

// Replaces the report but leaves the pulse number and the history alone.
std::uint32_t Run::pulseWithoutDatapath() {
    report_ = machine_.clock(iterationLimit_, Machine::DatapathStep::Skip);
    return machine_.lastFired();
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

void Run::keepHistory(int pulses) {
    if (!history_) history_ = std::make_unique<RunHistory>(pulses);
}

bool Run::goTo(long long pulse) {
    if (!history_ || pulse < 0 || !history_->holds(static_cast<int>(pulse))) return false;
    history_->restore(state_, static_cast<int>(pulse));
    // The levels were just written from outside, so the machine must forget its bookkeeping about
    // the earlier ones.
    machine_.restart();
    pulses_ = pulse;
    dropped_ = 0;
    const PulseFrame& f = history_->frame(static_cast<int>(pulse));
    // A frame keeps only whether the pulse settled; the other fields of the report go back to
    // their defaults.
    report_ = SettleReport{};
    report_.settled = f.settled;
    if (watch_) watch_.emplace(state_, condition_);
    return true;
}
