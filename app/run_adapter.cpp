/*
 * Owns the Run between begin and end and passes its results on as signals. running_ marks an open
 * series; unshown_ marks pulses not yet announced, so several slices can share one pulsesShown.
 */
#include "app/run_adapter.h"

RunAdapter::RunAdapter(ProjectState& state, QObject* parent) : QObject(parent), state_(state) {}

RunAdapter::~RunAdapter() = default;

void RunAdapter::begin() {
    if (run_) return;
    // The run compiles the circuit as it stands.
    run_ = std::make_unique<Run>(state_);
    emit activeChanged(true);
    reset();
}

void RunAdapter::end() {
    if (!run_) return;
    // Closed while run_ still exists, so slots of these last signals can read the run.
    if (running_) endSeries(RunStop::Stopped);
    run_.reset();
    emit reportChanged(SettleReport{});  // editing starts: the report would soon be stale
    emit activeChanged(false);
}

void RunAdapter::reset() {
    if (!run_) return;
    emit reportChanged(run_->reset());
    // Pulses still waiting to be drawn are dropped here; resetDone is emitted in place of
    // pulsesShown.
    unshown_ = false;
    emit resetDone();
}

void RunAdapter::pulse() {
    if (!run_) return;
    if (run_->hasPulseGenerator()) emit reportChanged(run_->pulse());
    // Set even without a pulse generator, so pulsesShown is emitted for that command too.
    unshown_ = true;
    show();
}

void RunAdapter::rebuild() {
    if (run_) run_->rebuild();
}

void RunAdapter::startSeries(const RegisterStopCondition& condition) {
    if (!run_ || running_) return;
    run_->setStopCondition(condition);
    running_ = true;
    emit runningChanged(true);
}

PulsesOutcome RunAdapter::pulses(long long count, std::optional<Run::Clock::time_point> deadline) {
    if (!run_) return {RunStop::NoPulseGenerator, 0};
    const PulsesOutcome outcome = run_->pulses(count, deadline);
    if (outcome.given > 0) {
        unshown_ = true;
        emit reportChanged(run_->report());
    }
    return outcome;
}

void RunAdapter::show() {
    if (!unshown_) return;
    unshown_ = false;
    emit pulsesShown();
}

void RunAdapter::endSeries(RunStop why) {
    if (!running_) return;
    // Cleared before any signal, so a slot that calls endSeries again returns at once.
    running_ = false;
    show();
    emit runningChanged(false);
    emit seriesEnded(why);
}

void RunAdapter::setStopCondition(const RegisterStopCondition& condition) {
    if (run_ && running_) run_->setStopCondition(condition);
}
