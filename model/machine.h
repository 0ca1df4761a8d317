#pragma once
// The machine in run mode: the project's circuit compiled once when the run starts, and the
// engine's bookkeeping from one command to the next. Whoever starts a run (the window entering
// run mode, rovelan-run after loading, grading, the benchmarks) makes a Machine over the
// ProjectState and drops it when the run ends.
//
// While a Machine runs, the structure must not change behind it (elements, their library
// indices and pin slots, links, the library) and nothing but the Machine may write the element
// fields or link levels; the datapath settings, the automaton type, the traces' samples and the
// per-delay option are read afresh by every command, which signals are traced by reset and
// restart (the window edits the traces only in setup mode). The library editor's commands change the
// structure in run mode: call rebuild() after them. Every command leaves ProjectState complete,
// so anything may read it between commands.
#include <memory>

#include "model/project_state.h"
#include "model/settle_report.h"

struct CompiledCircuit;
namespace engine_detail {
struct SettleActivity;
}

class Machine {
public:
    explicit Machine(ProjectState& state);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // Whether a clock pulse runs the datapath step. A walk over the automaton's states skips it:
    // the logic conditions' links stand as the walk set them, and lastFired() says what the
    // step would have run.
    enum class DatapathStep { Run, Skip };

    // The reset command (also the start of run mode) and one clock pulse.
    SettleReport reset(int iterationLimit = kSettleIterationLimit);
    SettleReport clock(int iterationLimit = kSettleIterationLimit, DatapathStep step = DatapathStep::Run);
    // One settle on its own, as the commands run it.
    SettleReport settle(bool initialising, int iterationLimit = kSettleIterationLimit);

    // Compiles the circuit anew from the state as it stands; the next settle recomputes every
    // element once. For the library editor's changes in run mode.
    void rebuild();
    // Forgets the bookkeeping of earlier commands, as a new Machine over the same structure
    // would, without compiling again: for element fields and link levels written from outside
    // between commands (the element bench puts its circuit back before every run).
    void restart();

    ProjectState& state() { return state_; }
    // The micro-operations the last command's datapath step ran (bit k for y(k+1)); the reset
    // of a Mealy automaton runs none.
    std::uint32_t lastFired() const { return lastFired_; }

private:
    ProjectState& state_;
    std::unique_ptr<const CompiledCircuit> circuit_;
    std::unique_ptr<engine_detail::SettleActivity> activity_;
    std::uint32_t lastFired_ = 0;
};
