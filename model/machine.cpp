/*
 * Drives the compiled circuit through reset, clock pulses and single settles. A command sets
 * generator states from outside, lets the circuit settle, runs the datapath step at a point that
 * depends on the automaton type, and finally writes held lines and masks back into ProjectState.
 * The compiled circuit and the settle activity belong together: the activity is sized from the
 * circuit, so compiling anew also replaces the activity. The numbered steps are an order to keep,
 * since each settle starts from what the steps before it left.
 */
#include "model/machine.h"

#include "model/compiled_circuit.h"
#include "model/datapath_step.h"
#include "model/project_tables.h"
#include "model/settle_loop.h"

using namespace engine_detail;

namespace {

void clearRegisters(ProjectState& state) {
    for (DatapathRegister& r : registers(state)) r.value = 0;
}

// What reset and clock open with: the run's parts at hand, and their settles merged into the
// command's one report.
struct Command {
    ProjectState& state;
    const CompiledCircuit& circuit;
    SettleActivity& activity;
    int iterationLimit;
    SettleReport& report;  // the command's own, returned by name

    // Every settle of a command gets the same iteration limit and the same report; `last` marks
    // the command's closing settle.
    void settle(bool initialising, bool last = false) {
        engine_detail::settle(state, circuit, activity, initialising, iterationLimit, last, report);
    }
};

}  // namespace

// Only the reference is set here; rebuild() fills both pointers, so the other methods can
// dereference them without a check.
Machine::Machine(ProjectState& state) : state_(state) { rebuild(); }

// Defined here because the header only declares the two types the unique_ptr members own, and
// destroying them needs the full definitions.
Machine::~Machine() = default;

void Machine::rebuild() {
    circuit_ = compileCircuit(state_);
    restart();
}

void Machine::restart() {
    // The sizes come from circuit_, so a changed circuit must be compiled before this runs.
    activity_ = std::make_unique<SettleActivity>(circuit_->elementCount, static_cast<int>(circuit_->heldLines.size()));
    // clock() does not refresh the traces itself, so they have to be refreshed here for a pulse
    // that follows a restart directly.
    activity_->traces.refresh(state_);
}

SettleReport Machine::settle(bool initialising, int iterationLimit) {
    activity_->traces.refresh(state_);
    SettleReport report;
    engine_detail::settle(state_, *circuit_, *activity_, initialising, iterationLimit, true, report);
    writeBackHeldLines(state_, *circuit_, *activity_);
    publishMasks(state_, *activity_);
    return report;
}

SettleReport Machine::reset(int iterationLimit) {
    SettleReport report;
    Command command{state_, *circuit_, *activity_, iterationLimit, report};
    ProjectState& state = command.state;
    const CompiledCircuit& circuit = command.circuit;
    SettleActivity& activity = command.activity;
    // Initialising settles recompute everything, and so does the first normal settle after them
    // (settle 9); the later ones start from the generators and links that reset wrote.
    auto settleNow = [&](bool initialising, bool last = false) { command.settle(initialising, last); };
    // Sets every element with that library index, so several generators of one kind switch
    // together before the next settle.
    auto setGenerators = [&](std::int16_t libraryIndex, std::uint16_t value) {
        for (int e = 0; e < circuit.elementCount; ++e)
            if (state.elements[static_cast<std::size_t>(e)].libraryIndex == libraryIndex)
                setStateFromOutside(state, circuit, activity, static_cast<std::int16_t>(e), value);
    };
    const bool moore = state.automatonType != kAutomatonMealy;
    activity.traces.refresh(state);

    lastFired_ = 0;
    state.sampleCount = 0;                           // 1
    settleNow(true);                                 // 2
    for (std::int16_t e : circuit.memoryElements) {  // 3
        CircuitElement& el = state.elements[static_cast<std::size_t>(e)];
        // State and links are written directly, without telling the activity; that is enough
        // because settle 6 is initialising and recomputes everything.
        el.state = el.initialState;
        el.stateChanges = 0;
        const ElementWiring& w = circuit.wiring[static_cast<std::size_t>(e)];
        for (unsigned i = w.allOutputBegin; i < w.allOutputEnd; ++i) {
            const PinLink pin = circuit.allOutputPins[i];
            // Each output pin takes its own bit: with initialState 2, the pin whose bit is 2
            // drives its link to 1 and the pin whose bit is 1 drives it to 0.
            state.links[static_cast<std::size_t>(pin.link)].value = (el.initialState & pin.bit) ? 1 : 0;
        }
    }
    // An input condition is level + 2 × changed. With the flag cleared, a link at 1 reads as 1, a
    // high level, and not as 3, a rising edge, so restoring the memory does not look like a signal
    // change.
    for (int l = 0; l < circuit.linkCount; ++l) state.links[static_cast<std::size_t>(l)].changed = 0;  // 4
    clearRegisters(state);                                                                             // 5
    settleNow(true);                                                                                   // 6
    // The result is not kept: lastFired_ reports only the step run at 20.
    if (moore) datapathStep(state);                                                                    // 7
    settleNow(true);                                                                                   // 8
    settleNow(false);                                                                                  // 9
    // Drops what was sampled while the circuit was being initialised.
    state.sampleCount = 0;                                                                             // 10
    // The set signal is taken to 0 here and to 1 at step 17, each followed by a settle, so the
    // circuit sees it low first and then rising.
    setGenerators(kSetSignalGeneratorIndex, 0);                                                        // 11
    settleNow(false);                                                                                  // 12
    sampleTracesNow(state, circuit, activity);                                                         // 13
    setGenerators(kPulseGeneratorIndex, 0);                                                            // 14
    settleNow(false);                                                                                  // 15
    sampleTracesNow(state, circuit, activity);                                                         // 16
    setGenerators(kSetSignalGeneratorIndex, 1);                                                        // 17
    settleNow(false);                                                                                  // 18
    // Clears what the datapath step at 7 may have loaded, so the Moore step below starts from zero
    // registers.
    clearRegisters(state);                                                                             // 19
    if (moore) {                                                                                       // 20
        lastFired_ = runDatapathStep(state, activity);
    }
    settleNow(false, true);                                                                         // 21
    // With no pulse generator this is −1, which makes clock() return at its first step.
    state.clockGenerator = circuit.pulseGenerators.empty() ? -1 : circuit.pulseGenerators.front();  // 22
    sampleTracesNow(state, circuit, activity);                                                      // 23
    writeBackHeldLines(state, circuit, activity);
    publishMasks(state, activity);
    return report;
}

SettleReport Machine::clock(int iterationLimit, DatapathStep step) {
    SettleReport report;
    Command command{state_, *circuit_, *activity_, iterationLimit, report};
    ProjectState& state = command.state;
    const CompiledCircuit& circuit = command.circuit;
    SettleActivity& activity = command.activity;
    const std::int16_t g = state.clockGenerator;
    lastFired_ = 0;
    // The report is then empty and lastFired_ is 0; nothing in ProjectState has changed.
    if (g < 0 || g >= circuit.elementCount) return report;  // 1
    auto settleNow = [&](bool last = false) { command.settle(false, last); };

    setStateFromOutside(state, circuit, activity, g, 1);  // 2 (its stateChanges come from the settle's first iteration)
    settleNow();                                          // 3
    setStateFromOutside(state, circuit, activity, g, 0);  // 4: its link still holds 1 until the next settle
    // A Mealy automaton skips this settle, so its datapath step works on the links as the high
    // phase left them. For Moore the step sees the circuit after the pulse has fallen.
    if (state.automatonType != kAutomatonMealy) settleNow();  // 5: Moore lets the pulse settle first
    // Skip only reads which micro-operations would fire. Either way this precedes the closing
    // settle, which could change the conditions it depends on.
    lastFired_ = step == DatapathStep::Run ? runDatapathStep(state, activity) : firedMicroOperations(state);
    settleNow(true);  // 6
    writeBackHeldLines(state, circuit, activity);
    publishMasks(state, activity);

    state.clockGenerator = circuit.pulseGeneratorAfter[static_cast<std::size_t>(g)];  // 7: the next in turn
    return report;
}
