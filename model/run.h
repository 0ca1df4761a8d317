#pragma once
// A run of the machine: what the window's run mode, rovelan-run, grading, the element bench and
// the benchmarks drive. It owns the Machine (the circuit compiled once) and what a run
// accumulates: the pulses given since the reset, the report of the latest command, the stop
// condition watched over many pulses. Rules about runs (when many pulses stop, what counts as a
// pulse) are written here once; the callers only show the results.
//
// Everything the Machine says about ProjectState holds here too: the structure must not change
// behind a run (call rebuild() after the library editor), and the state is complete between
// commands, so anything may read it then.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "model/machine.h"
#include "model/project_state.h"
#include "model/run_history.h"
#include "model/settle_report.h"
#include "model/stop_condition.h"

// Why pulses() returned.
enum class RunStop {
    CountDone,         // the pulses asked for were given
    NotSettled,        // a settle hit its bound: the report names the elements
    ConditionMet,      // the stop condition became true
    NoPulseGenerator,  // nothing to pulse: no pulse was given
    OutOfTime,         // the deadline passed; the run may go on with another call
    Stopped,           // not by the run: Стоп, or run mode left (pulses() never says this)
};

struct PulsesOutcome {
    RunStop stop = RunStop::CountDone;
    long long given = 0;  // pulses given by this call
};

// What one command did, handed to the observer right after it. The state is as the command
// left it: the registers, the levels, and through them what fired (microOperationFires).
struct RunStep {
    bool reset = false;   // the reset, or a pulse
    long long pulse = 0;  // 0 for the reset, 1.. for the pulses since it
    const SettleReport& report;
    const ProjectState& state;
};

class Run {
public:
    using Clock = std::chrono::steady_clock;
    // Called after every reset and every pulse, with the state as the command left it: the place
    // for a per-pulse history. One observer; an empty function removes it.
    using Observer = std::function<void(const RunStep&)>;

    // Compiles the circuit; no command runs yet. `iterationLimit` bounds every settle (tests and
    // the fuzzer make oscillation cheap with a small one); at least 1.
    explicit Run(ProjectState& state, int iterationLimit = kSettleIterationLimit);

    const SettleReport& reset();
    // One clock pulse; without a pulse generator it changes nothing but still counts.
    const SettleReport& pulse();
    // Up to `count` pulses (no bound when count < 0), stopping after the first pulse that does
    // not settle or that makes the stop condition true, or once `deadline` has passed (checked
    // after each pulse, so at least one is given).
    PulsesOutcome pulses(long long count, std::optional<Clock::time_point> deadline = std::nullopt);
    // One settle on its own (the element bench); it is not a pulse and the observer is not told.
    const SettleReport& settle(bool initialising);
    // One clock pulse with the datapath step left out, for walking the automaton's states (the
    // graph): not counted, the observer not told. What it returns fires where the datapath step
    // would run: bit k for y(k+1).
    std::uint32_t pulseWithoutDatapath();

    // Watched by pulses() from now on: a condition that holds now must first become false.
    void setStopCondition(const RegisterStopCondition& condition);
    const RegisterStopCondition& stopCondition() const { return condition_; }
    void setObserver(Observer observer) { observer_ = std::move(observer); }

    // The report of the latest command (empty before the first).
    const SettleReport& report() const { return report_; }
    long long pulseCount() const { return pulses_; }
    // The micro-operations the latest command's datapath step ran: bit k for y(k+1).
    std::uint32_t lastFired() const { return machine_.lastFired(); }
    bool hasPulseGenerator() const { return state_.clockGenerator >= 0; }

    // The earlier pulses, kept from the next reset on for going back (the window keeps them;
    // the tools need not). Null until asked for.
    void keepHistory(int pulses = kRunHistoryPulses);
    const RunHistory* history() const { return history_.get(); }
    // Puts the machine back as the kept pulse `pulse` left it, exactly; pulseCount() then says
    // `pulse`. The later pulses stay until the next pulse, which continues from here and drops
    // them (droppedByLastPulse). False when the history does not hold the pulse.
    bool goTo(long long pulse);
    // Back to the pulse before the current one.
    bool stepBack() { return goTo(pulses_ - 1); }
    bool canStepBack() const { return history_ && history_->holds(static_cast<int>(pulses_ - 1)); }
    // The later pulses the latest pulse dropped, given from an earlier one.
    long long droppedByLastPulse() const { return dropped_; }

    // See Machine: compile anew after structural changes; forget the bookkeeping after fields
    // and levels were written from outside.
    void rebuild() { machine_.rebuild(); }
    void restart() { machine_.restart(); }

    ProjectState& state() { return state_; }
    const ProjectState& state() const { return state_; }

private:
    void told(bool reset);

    ProjectState& state_;
    Machine machine_;
    int iterationLimit_;
    SettleReport report_;
    long long pulses_ = 0;
    RegisterStopCondition condition_;
    std::optional<StopConditionWatch> watch_;
    Observer observer_;
    std::unique_ptr<RunHistory> history_;
    long long dropped_ = 0;
};
