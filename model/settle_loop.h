#pragma once
// Internal to the engine: the settle loop over a compiled circuit, and what it carries from one
// settle to the next within a run.
//
// How the loop saves work while giving exactly the results of recomputing every element in
// every iteration: an element whose input links did not change, whose edge flags are clear and
// whose state did not change in the previous iteration would compute its state again, clear
// its flags again and write the levels its links already hold. So only the others are gathered
// and evaluated ("activity" iterations). A full iteration recomputes everything; it is used
// where the element fields are not known to be such a fixed point: the first settle of a run,
// every initialising iteration and the first normal settle after them. Every change of a
// link's level is handed to the link's readers in the next iteration, so each connected input
// bit always equals its link's level after the gather. Whatever a command writes between
// settles (a generator's state, the logic conditions' links) is handed to the next settle as
// written from outside.
//
// An element that ignores steady levels (an edge-triggered one) is evaluated again only for an
// input change: for its state change alone it would give its state back. On a held line (see
// HeldLine) an edge evaluates only the readers it changes.
//
// The loop works on the element fields and links of ProjectState in place, with two exceptions.
// The change masks: every iteration sets all of them anew and nothing reads them in between, so
// only the last iteration of a command's last settle counts, and an element left out of it would
// only set them to 0: that settle lists the masks of each iteration
// (SettleActivity::latestMasks), and the command writes the last list into ProjectState at its
// end (publishMasks). And the held lines' pin bits in their readers' inputs, written back where
// they differ at the end of the command (writeBackHeldLines) or before anything reads them.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/compiled_circuit.h"
#include "model/engine.h"
#include "model/settle_report.h"
#include "model/trace_plan.h"

namespace engine_detail {

struct ElementMasks {
    std::int16_t element;
    std::uint16_t inputChanges;
    std::uint16_t stateChanges;
};

// A list of element masks, each element at most once, without allocation in the loop.
struct MaskList {
    std::vector<ElementMasks> items = std::vector<ElementMasks>(kElementCapacity);
    int count = 0;
};

// The readers of each held line (CompiledCircuit::heldLines) hold the line's pin bit as the
// level they were last told (`toldHigh`); their stored input bits may still hold an earlier
// level (`storedHigh`, the same for all of them), written back where it differs (writeBackHeldLines)
// before anything reads them. `armed[level]` lists the readers an edge to that level would
// change; it is brought up to date for the readers whose state or other inputs changed
// (`stale`) when an edge needs it.
struct HeldLine {
    std::uint16_t toldHigh = 0, storedHigh = 0;  // 0 or 0xFFFF
    std::array<std::array<std::uint64_t, kElementCapacity / 64>, 2> armed{};
};

struct SettleActivity {
    TracePlan traces;
    std::vector<HeldLine> heldLines;
    bool heldLinesKnown = false;  // set by the first full iteration, which tells every reader
    std::vector<std::int16_t> stale;
    std::array<bool, kElementCapacity> isStale{};
    bool allStale = true;
    void noteStale(std::int16_t e) {
        if (isStale[static_cast<std::size_t>(e)]) return;
        isStale[static_cast<std::size_t>(e)] = true;
        stale.push_back(e);
    }

    // The element fields are not known to be a fixed point: the next settle starts in full.
    bool needFullIteration = true;
    ElementList pending;                     // to evaluate in the next iteration
    std::vector<std::int16_t> pendingLinks;  // changed in the last iteration, readers not told
    // Written outside the loop since the last settle: element states set by reset or clock,
    // links written by the datapath step.
    std::vector<std::int16_t> externalElements;
    std::vector<std::int16_t> externalLinks;

    // The nonzero change masks of the latest iteration; every other element's are 0.
    MaskList latestMasks;
    // Elements whose masks in ProjectState may be nonzero: those the last command published,
    // and at the start of a run every element, since the state may hold anything.
    std::vector<std::int16_t> publishedMasks;

    // Scratch of the settle loop.
    ElementList current, next;
    MaskList changedReaders;              // readers a table lookup found changing, with their input changes
    std::vector<std::int16_t> mustWrite;  // the elements set and the drivers of links written from outside
    std::vector<std::int16_t> touchLinks, writtenLinks;
    std::array<std::uint16_t, kElementCapacity> joinedChanges{};  // input changes of the elements joined
    std::array<std::uint32_t, kElementCapacity> currentStamp{};
    std::array<std::uint32_t, kElementCapacity> writeStamp{};
    std::uint32_t stamp = 0;

    SettleActivity(int elementCount, int heldLineCount);
    // A fresh stamp for the scratch marks; clears them all when the counter wraps.
    std::uint32_t nextStamp();
};

// `lastOfCommand`: the masks this settle leaves are those the command publishes; earlier
// settles do not list them. The limit is at least 1. A settle that hits the limit is merged into
// `report` (the command's); one that settles leaves it as it is.
void settle(ProjectState& state, const CompiledCircuit& circuit, SettleActivity& activity, bool initialising,
            int iterationLimit, bool lastOfCommand, SettleReport& report);

// Sets an element's state between settles.
void setStateFromOutside(ProjectState& state, const CompiledCircuit& circuit, SettleActivity& activity,
                         std::int16_t element, std::uint16_t value);
// datapathStep, with the links it may have written (those of the enabled logic conditions)
// handed to the next settle; returns the micro-operations it ran.
std::uint32_t runDatapathStep(ProjectState& state, SettleActivity& activity);
// Writes the latest iteration's change masks into ProjectState (and 0 where they lapsed).
void publishMasks(ProjectState& state, SettleActivity& activity);
// One sample of every trace, between settles.
void sampleTracesNow(ProjectState& state, const CompiledCircuit& circuit, SettleActivity& activity);
// Writes the held lines' levels into their readers' input bits where they differ: the end of
// every command, so that ProjectState is complete.
void writeBackHeldLines(ProjectState& state, const CompiledCircuit& circuit, SettleActivity& activity);

}  // namespace engine_detail
