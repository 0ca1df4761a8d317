#include "model/engine.h"

#include <algorithm>
#include <cstring>

#include "model/datapath_step.h"
#include "model/engine_compiled.h"

// How the settle loop saves work while giving exactly the results of recomputing every element
// in every iteration: an element whose input links did not change, whose edge flags are clear
// and whose state did not change in the previous iteration would compute its state again,
// clear its flags again and write the levels its links already hold. So only the others are
// gathered and evaluated ("activity" iterations). A full iteration recomputes everything; it is
// used where the element fields are not known to be such a fixed point: after a rebuild of the
// compiled form, in every initialising iteration, in the first normal settle of a reset and in
// settleCircuit on its own. Every change of a link's level is handed to the link's readers in
// the next iteration, so each connected input bit always equals its link's level after the
// gather. Whatever reset, the clock or the datapath step writes between settles (a generator's
// state, the logic conditions' links) is handed to the next settle as written from outside.
//
// During a command the element fields live in a compact working copy (CompiledCircuit::work);
// an element's change masks there count only if it was evaluated in the latest iteration, so
// nobody has to clear them. The command's end writes the fields that differ to ProjectState.

using namespace engine_detail;

#if defined(__GNUC__) || defined(__clang__)
#define ROVELAN_ALWAYS_INLINE __attribute__((always_inline))
#else
#define ROVELAN_ALWAYS_INLINE
#endif

void SettleReport::merge(const SettleReport& other) {
    settled = settled && other.settled;
    std::vector<std::int16_t> all;
    all.reserve(unstableElements.size() + other.unstableElements.size());
    std::set_union(unstableElements.begin(), unstableElements.end(), other.unstableElements.begin(),
                   other.unstableElements.end(), std::back_inserter(all));
    unstableElements = std::move(all);
}

namespace {

// One sample of every trace; the element fields are read through `inputsOf` / `stateOf`, so
// that the engine can sample from its working copy of them.
template <typename InputsOf, typename StateOf>
void sampleWith(ProjectState& state, InputsOf inputsOf, StateOf stateOf) {
    const int traceCount = std::clamp<int>(state.traceCount, 0, kTraceCapacity);
    if (state.sampleCount < 0) state.sampleCount = 0;
    if (state.sampleCount >= kSampleCapacity) {
        for (int t = 0; t < traceCount; ++t) {
            auto& samples = state.traces[t].samples;
            std::memmove(samples.data(), samples.data() + 1, kSampleCapacity - 1);
        }
        state.sampleCount = kSampleCapacity - 1;
    }
    const int elementCount = std::clamp<int>(state.elementCount, 0, kElementCapacity);
    const int linkCount = std::clamp<int>(state.linkCount, 0, kLinkCapacity);
    for (int t = 0; t < traceCount; ++t) {
        DiagramTrace& trace = state.traces[t];
        std::uint8_t& sample = trace.samples[state.sampleCount];
        const bool pin = trace.element >= 0 && trace.element < elementCount && trace.index >= 0 &&
                         trace.index < kMaxPins;
        switch (trace.kind) {
            case TraceLink:
                if (trace.index >= 0 && trace.index < linkCount)
                    sample = static_cast<std::uint8_t>(state.links[trace.index].value & 0xFF);
                break;
            case TraceElementInput:
                if (pin) sample = (inputsOf(trace.element) >> trace.index) & 1;
                break;
            case TraceElementOutput:
                if (pin) sample = (stateOf(trace.element) >> trace.index) & 1;
                break;
            default: break;
        }
    }
    ++state.sampleCount;
}

void sampleWorkingCopy(ProjectState& state, const CompiledCircuit& cc) {
    sampleWith(
        state, [&](int e) { return cc.work.inputs[e]; }, [&](int e) { return cc.work.state[e]; });
}

}  // namespace

void sampleTraces(ProjectState& state) {
    sampleWith(
        state, [&](int e) { return state.elements[e].inputs; }, [&](int e) { return state.elements[e].state; });
}

namespace {

// An element's new state; an evaluation known to leave the state as it is (see
// CompiledEntry::levelStable, edgeStable) is skipped.
ROVELAN_ALWAYS_INLINE inline std::uint16_t newState(const CompiledEntry& entry, std::uint16_t old, std::uint16_t in,
                                                    std::uint16_t ic) {
    if (entry.tabulated) return evaluateTable(entry, old, in, ic);
    if (ic == 0 ? entry.levelStable : (ic & (ic - 1)) == 0 && (entry.edgeStable[(in & ic) != 0] & ic) != 0)
        return old;
    return evaluateSteps(entry, old, in, ic);
}

struct Settler {
    using ElementList = CompiledCircuit::ElementList;

    ProjectState& s;
    CompiledCircuit& cc;
    CompiledCircuit::ElementFields& f;
    bool initialising;
    bool track = false;  // collecting the elements still changing (last iterations before the limit)
    std::vector<std::int16_t> unstable;

    const ElementWiring& wiring(int e) const { return cc.wiring[e]; }

    void noteUnstableDrivers(int link) {
        for (std::uint32_t i = cc.driverBegin[link]; i < cc.driverBegin[link + 1]; ++i)
            unstable.push_back(cc.drivers[i].element);
    }

    // Step 5 for one singly driven pin.
    void write(std::int16_t link, bool level) {
        Link& l = s.links[link];
        const std::int16_t v = level ? 1 : 0;
        if (l.value != v) {
            l.changed = initialising ? 0 : 1;
            l.value = v;
            cc.linkLevels[link] = v;
            cc.writtenLinks.push_back(link);
        } else {
            l.changed = 0;
        }
    }

    // Links with several drivers: every driver writes, in element and pin order, every iteration.
    void replayMultiDriven() {
        for (std::int16_t link : cc.multiDrivenLinks) {
            Link& l = s.links[link];
            const std::int16_t before = l.value;
            for (std::uint32_t i = cc.driverBegin[link]; i < cc.driverBegin[link + 1]; ++i) {
                const PinOfElement d = cc.drivers[i];
                const std::int16_t v = (f.state[d.element] & d.bit) ? 1 : 0;
                l.changed = (initialising || l.value == v) ? 0 : 1;
                l.value = v;
            }
            cc.linkLevels[link] = l.value;
            if (l.value != before || l.changed) cc.writtenLinks.push_back(link);
        }
    }

    void writeAllOutputs(int e) {
        const ElementWiring& w = wiring(e);
        const std::uint16_t state = f.state[e];
        for (unsigned i = w.outputBegin; i < w.outputEnd; ++i) {
            const PinLink p = cc.outputPins[i];
            write(p.link, (state & p.bit) != 0);
        }
    }

    // Outputs whose bit stayed already hold their level on a singly driven link.
    void writeChangedOutputs(int e, std::uint16_t changes) {
        const ElementWiring& w = wiring(e);
        for (unsigned i = w.outputBegin; i < w.outputEnd; ++i) {
            const PinLink p = cc.outputPins[i];
            if (changes & p.bit) write(p.link, (f.state[e] & p.bit) != 0);
        }
    }

    // Steps 1 and 2 for one element, from the links.
    void gather(int e) {
        const ElementWiring& w = wiring(e);
        const std::uint16_t old = f.inputs[e];
        std::uint16_t in = old;
        for (unsigned i = w.inputBegin; i < w.inputEnd; ++i) {
            const PinLink p = cc.inputPins[i];
            in = s.links[p.link].value != 0 ? (in | p.bit) : (in & ~p.bit);
        }
        f.inputChanges[e] = initialising ? 0 : static_cast<std::uint16_t>(in ^ old);
        f.inputs[e] = in | w.unconnectedMask;
    }

    // Step 4 for one element.
    void evaluate(int e) {
        const std::uint16_t old = f.state[e];
        const std::uint16_t w = newState(*cc.entryOf[e], old, f.inputs[e], f.inputChanges[e]);
        f.stateChanges[e] = initialising ? 0 : static_cast<std::uint16_t>(w ^ old);
        f.state[e] = w;
    }

    // After its evaluation: whether the element is evaluated again in the next iteration (a
    // state change may change the result; an edge falling back to a steady level may too,
    // unless the entry ignores steady levels).
    bool afterEvaluation(std::int16_t e, ElementList& next) {
        const std::uint16_t sc = f.stateChanges[e];
        if (sc || (f.inputChanges[e] && !cc.entryOf[e]->levelStable)) next.push(e);
        if (!sc) return false;
        if (track) unstable.push_back(e);
        return true;
    }

    bool consumeFlag(std::int16_t l) {
        Link& link = s.links[l];
        if (!link.changed) return false;
        if (track) noteUnstableDrivers(l);
        link.changed = 0;
        return true;
    }

    // Steps 1-7 over every element and link.
    bool fullIteration(ElementList& next) {
        const std::uint32_t st = cc.nextStamp();
        const int n = cc.elementCount;
        for (int e = 0; e < n; ++e) gather(e);
        if (s.perDelaySampling) sampleWorkingCopy(s, cc);
        for (int e = 0; e < n; ++e) evaluate(e);
        cc.writtenLinks.clear();
        for (int e = 0; e < n; ++e) writeAllOutputs(e);
        replayMultiDriven();

        bool repeat = false;
        for (int l = 0; l < cc.linkCount; ++l) repeat |= consumeFlag(static_cast<std::int16_t>(l));
        next.count = 0;
        for (int e = 0; e < n; ++e) {
            cc.maskStamp[e] = st;
            repeat |= afterEvaluation(static_cast<std::int16_t>(e), next);
        }
        cc.lastIteration = st;
        return repeat;
    }

    // Steps 1-7 for the elements that can compute anything new: `fresh` gather all their inputs
    // from the links; the readers of cc.touchLinks take the changed levels; `queued` are
    // evaluated again. Every other element keeps its state, and its masks are 0. cc.mustWrite
    // write all their outputs; `flagged` are links whose `changed` flag was set outside the loop.
    bool activeIteration(const std::vector<std::int16_t>& fresh, const ElementList& queued,
                         const std::vector<std::int16_t>& flagged, ElementList& next) {
        const std::uint32_t st = cc.nextStamp();
        std::uint32_t* const inCurrent = cc.currentStamp.data();
        std::uint32_t* const writeStamp = cc.writeStamp.data();
        std::uint16_t* const inputs = f.inputs.data();
        std::uint16_t* const inputChanges = f.inputChanges.data();
        std::uint16_t* const states = f.state.data();
        std::uint16_t* const stateChanges = f.stateChanges.data();
        std::uint32_t* const maskStamp = cc.maskStamp.data();
        const CompiledEntry* const* const entryOf = cc.entryOf.data();
        std::int16_t* const nextItems = next.items.data();
        int nextCount = 0;
        bool repeat = false;
        for (std::int16_t e : cc.mustWrite) writeStamp[e] = st;
        cc.writtenLinks.clear();

        // Step 4 and, since evaluations read no link, step 5 for one element right away.
        auto process = [&](std::int16_t e, std::uint16_t ic) ROVELAN_ALWAYS_INLINE {
            const CompiledEntry& entry = *entryOf[e];
            const std::uint16_t old = states[e];
            const std::uint16_t w = newState(entry, old, inputs[e], ic);
            const auto sc = static_cast<std::uint16_t>(w ^ old);
            states[e] = w;
            inputChanges[e] = ic;
            stateChanges[e] = sc;
            maskStamp[e] = st;
            if (sc || (ic && !entry.levelStable)) nextItems[nextCount++] = e;
            if (sc) {
                repeat = true;
                if (track) unstable.push_back(e);
                if (writeStamp[e] != st) writeChangedOutputs(e, sc);
            }
        };

        // With one changed link and nothing else to gather, each of its readers has its inputs
        // complete at once: gather and evaluate it in one pass.
        const bool single = fresh.empty() && cc.touchLinks.size() == 1 && !s.perDelaySampling;
        std::int16_t* const curItems = cc.current.items.data();
        int curCount = 0;
        if (single) {
            const std::int16_t link = cc.touchLinks.front();
            const bool level = s.links[link].value != 0;
            const std::uint16_t high = level ? 0xFFFF : 0;
            const PinOfElement* r = cc.readers.data() + cc.readerBegin[link];
            const PinOfElement* const end = cc.readers.data() + cc.readerBegin[link + 1];
            if (cc.readersKeepState[link] & (1u << level)) {
                // Each reader's evaluation would give its state back: only the edge is noted.
                for (; r != end; ++r) {
                    const std::int16_t e = r->element;
                    const auto flips = static_cast<std::uint16_t>((inputs[e] ^ high) & r->bit);
                    if (!flips) continue;
                    inCurrent[e] = st;
                    inputs[e] ^= flips;
                    inputChanges[e] = flips;
                    stateChanges[e] = 0;
                    maskStamp[e] = st;
                }
                r = end;
            }
            for (; r != end; ++r) {
                const std::int16_t e = r->element;
                const auto flips = static_cast<std::uint16_t>((inputs[e] ^ high) & r->bit);
                if (!flips) continue;
                inCurrent[e] = st;
                inputs[e] ^= flips;
                process(e, flips);
            }
        } else {
            for (std::int16_t e : fresh) {
                if (inCurrent[e] == st) continue;
                inCurrent[e] = st;
                gather(e);
                curItems[curCount++] = e;
            }
            // Only bits whose level differs from the link's are touched; an element's edge
            // flags start afresh when it joins this iteration.
            for (std::int16_t link : cc.touchLinks) {
                const std::uint16_t high = s.links[link].value != 0 ? 0xFFFF : 0;
                const PinOfElement* r = cc.readers.data() + cc.readerBegin[link];
                const PinOfElement* const end = cc.readers.data() + cc.readerBegin[link + 1];
                for (; r != end; ++r) {
                    const std::int16_t e = r->element;
                    const auto flips = static_cast<std::uint16_t>((inputs[e] ^ high) & r->bit);
                    if (!flips) continue;
                    if (inCurrent[e] != st) {
                        inCurrent[e] = st;
                        inputChanges[e] = 0;
                        curItems[curCount++] = e;
                    }
                    inputs[e] ^= flips;
                    inputChanges[e] ^= flips;
                }
            }
        }
        for (std::int16_t e : queued) {
            if (inCurrent[e] == st) continue;
            inCurrent[e] = st;
            inputChanges[e] = 0;
            curItems[curCount++] = e;
        }
        if (s.perDelaySampling) sampleWorkingCopy(s, cc);
        for (int i = 0; i < curCount; ++i) process(curItems[i], inputChanges[curItems[i]]);
        next.count = nextCount;
        cc.lastIteration = st;

        for (std::int16_t e : cc.mustWrite) {
            if (cc.writeStamp[e] != st) continue;
            cc.writeStamp[e] = st - 1;  // once, even when listed twice
            writeAllOutputs(e);
        }
        replayMultiDriven();

        for (std::int16_t l : cc.writtenLinks) repeat |= consumeFlag(l);
        for (std::int16_t l : flagged) repeat |= consumeFlag(l);
        return repeat;
    }

    SettleReport run(bool forceFull, int limit) {
        SettleReport report;
        bool full = forceFull || initialising || cc.needFullIteration;
        const bool startedFull = full;
        std::vector<std::int16_t> fresh, flagged;
        ElementList& next = cc.next;
        if (!full) {
            // What the last settle left pending, and what was written outside the loop since.
            for (std::int16_t l : cc.externalLinks) cc.linkLevels[l] = s.links[l].value;
            fresh = cc.externalElements;
            cc.touchLinks = cc.pendingLinks;
            cc.touchLinks.insert(cc.touchLinks.end(), cc.externalLinks.begin(), cc.externalLinks.end());
            cc.mustWrite = cc.externalElements;
            for (std::int16_t link : cc.externalLinks)
                if (cc.driverBegin[link + 1] - cc.driverBegin[link] == 1)
                    cc.mustWrite.push_back(cc.drivers[cc.driverBegin[link]].element);
            flagged = cc.externalLinks;
        }
        int iterations = 0;
        bool repeat = true;
        while (repeat) {
            if (iterations >= limit) {
                report.settled = false;
                break;
            }
            ++iterations;
            track = iterations > limit - 2;
            if (full) {
                repeat = fullIteration(next);
            } else {
                repeat = activeIteration(fresh, cc.pending, flagged, next);
                fresh.clear();
                flagged.clear();
                cc.mustWrite.clear();
            }
            full = initialising;
            std::swap(cc.pending, next);
            cc.touchLinks.swap(cc.writtenLinks);
        }
        if (startedFull)
            for (int l = 0; l < cc.linkCount; ++l) cc.linkLevels[l] = s.links[l].value;
        if (!s.perDelaySampling) sampleWorkingCopy(s, cc);

        if (iterations > 0) cc.pendingLinks.swap(cc.touchLinks);
        cc.externalElements.clear();
        cc.externalLinks.clear();
        // An initialising settle hides its changes (masks and flags forced to 0).
        cc.needFullIteration = initialising;

        if (!report.settled) {
            std::sort(unstable.begin(), unstable.end());
            unstable.erase(std::unique(unstable.begin(), unstable.end()), unstable.end());
            report.unstableElements = std::move(unstable);
        }
        return report;
    }
};

SettleReport settle(ProjectState& state, CompiledCircuit& cc, bool initialising, bool forceFull, int limit) {
    Settler settler{state, cc, cc.work, initialising, false, {}};
    return settler.run(forceFull, limit);
}

void loadElement(const ProjectState& state, CompiledCircuit& cc, int e) {
    const CircuitElement& el = state.elements[e];
    cc.work.inputs[e] = cc.stored.inputs[e] = el.inputs;
    cc.work.inputChanges[e] = cc.stored.inputChanges[e] = el.inputChanges;
    cc.work.state[e] = cc.stored.state[e] = el.state;
    cc.work.stateChanges[e] = cc.stored.stateChanges[e] = el.stateChanges;
    cc.maskStamp[e] = cc.lastIteration;
}

// Whether ProjectState still holds the element fields the engine gave it at the end of its last
// command. Anything else that wrote them between commands (a test, a tool, an editor that forgot
// to mark the structure changed) would otherwise be overwritten by the working copy unseen.
bool elementsAsLeft(const ProjectState& state, const CompiledCircuit& cc) {
    unsigned diff = 0;
    for (int e = 0; e < cc.elementCount; ++e) {
        const CircuitElement& el = state.elements[e];
        diff |= static_cast<unsigned>(el.inputs ^ cc.stored.inputs[e]) | (el.state ^ cc.stored.state[e]) |
                (el.inputChanges ^ cc.stored.inputChanges[e]) | (el.stateChanges ^ cc.stored.stateChanges[e]);
    }
    return diff == 0;
}

// Takes the element fields into the working copy. With `trustCopy` the copy is taken as it
// stands when ProjectState still holds what the engine left there; link levels and flags that
// changed since the last command count as written outside the loop. Otherwise everything is
// taken and the next settle recomputes all.
void beginCommand(const ProjectState& state, CompiledCircuit& cc, bool trustCopy) {
    cc.externalElements.clear();
    cc.externalLinks.clear();
    if (!trustCopy || cc.needFullIteration || !elementsAsLeft(state, cc)) {
        for (int e = 0; e < cc.elementCount; ++e) loadElement(state, cc, e);
        for (int l = 0; l < cc.linkCount; ++l) cc.linkLevels[l] = state.links[l].value;
        cc.needFullIteration = true;
        return;
    }
    for (int l = 0; l < cc.linkCount; ++l) {
        const Link& link = state.links[l];
        if (link.changed || link.value != cc.linkLevels[l]) cc.externalLinks.push_back(static_cast<std::int16_t>(l));
    }
}

// Gives ProjectState the element fields that the command changed. Compares four elements at a
// time: most commands change only a few elements.
void endCommand(ProjectState& state, CompiledCircuit& cc) {
    CompiledCircuit::ElementFields& w = cc.work;
    CompiledCircuit::ElementFields& s = cc.stored;
    for (int e = 0; e < cc.elementCount; ++e) {  // lapsed: not evaluated in the last iteration
        const std::uint16_t keep = cc.maskStamp[e] == cc.lastIteration ? 0xFFFF : 0;
        w.inputChanges[e] &= keep;
        w.stateChanges[e] &= keep;
    }
    auto chunk = [](const std::array<std::uint16_t, kElementCapacity>& a, int e) {
        std::uint64_t v;
        std::memcpy(&v, a.data() + e, sizeof v);
        return v;
    };
    for (int base = 0; base < cc.elementCount; base += 4) {
        const std::uint64_t diff = (chunk(w.inputs, base) ^ chunk(s.inputs, base)) |
                                   (chunk(w.inputChanges, base) ^ chunk(s.inputChanges, base)) |
                                   (chunk(w.state, base) ^ chunk(s.state, base)) |
                                   (chunk(w.stateChanges, base) ^ chunk(s.stateChanges, base));
        if (diff == 0) continue;
        for (int e = base; e < std::min(base + 4, cc.elementCount); ++e) {
            CircuitElement& el = state.elements[e];
            el.inputs = s.inputs[e] = w.inputs[e];
            el.inputChanges = s.inputChanges[e] = w.inputChanges[e];
            el.state = s.state[e] = w.state[e];
            el.stateChanges = s.stateChanges[e] = w.stateChanges[e];
        }
    }
}

// Links the datapath step may have written: those of the enabled logic conditions.
void runDatapathStep(ProjectState& state, CompiledCircuit& cc) {
    datapathStep(state);
    const int count = std::min<int>(state.logicConditionCount, kLogicConditionCapacity);
    for (int k = 0; k < count; ++k) {
        const LogicCondition& c = state.logicConditions[k];
        if (c.enabled != 0 && c.link >= 0 && c.link < cc.linkCount) cc.externalLinks.push_back(c.link);
    }
}

void setState(CompiledCircuit& cc, std::int16_t e, std::uint16_t value) {
    cc.work.state[e] = value;
    cc.externalElements.push_back(e);
}

void setGeneratorStates(const ProjectState& state, CompiledCircuit& cc, std::int16_t libraryIndex,
                        std::uint16_t value) {
    for (int e = 0; e < cc.elementCount; ++e)
        if (state.elements[e].libraryIndex == libraryIndex) setState(cc, static_cast<std::int16_t>(e), value);
}

void clearRegisters(ProjectState& state) {
    const int count = std::min<int>(state.registerCount, kRegisterCapacity);
    for (int i = 0; i < count; ++i) state.registers[i].value = 0;
}

}  // namespace

SettleReport settleCircuit(ProjectState& state, bool initialising, int iterationLimit) {
    CompiledCircuit& cc = compiledCircuit(state);
    beginCommand(state, cc, false);
    const SettleReport report = settle(state, cc, initialising, true, iterationLimit);
    endCommand(state, cc);
    return report;
}

SettleReport resetAutomaton(ProjectState& state, int iterationLimit) {
    CompiledCircuit& cc = compiledCircuit(state);
    beginCommand(state, cc, false);
    SettleReport report;
    // Initialising settles recompute everything, and so does the first normal settle after them
    // (settle 9); the later ones start from the generators and links that reset wrote.
    auto settleNow = [&](bool initialising) { report.merge(settle(state, cc, initialising, false, iterationLimit)); };
    const bool moore = state.automatonType != kAutomatonMealy;

    state.sampleCount = 0;                                    // 1
    settleNow(true);                                          // 2
    for (int e = 0; e < cc.elementCount; ++e) {               // 3
        const CircuitElement& el = state.elements[e];
        if (el.libraryIndex < 0 || el.libraryIndex >= cc.libraryCount) continue;
        if (state.library[el.libraryIndex].hasMemory == 0) continue;
        cc.work.state[e] = el.initialState;
        cc.work.stateChanges[e] = 0;
        const ElementWiring& w = cc.wiring[e];
        for (unsigned i = w.allOutputBegin; i < w.allOutputEnd; ++i)
            state.links[cc.allOutputPins[i].link].value = (el.initialState & cc.allOutputPins[i].bit) ? 1 : 0;
    }
    for (int l = 0; l < cc.linkCount; ++l) state.links[l].changed = 0;  // 4
    clearRegisters(state);                                    // 5
    settleNow(true);                                          // 6
    if (moore) datapathStep(state);                           // 7
    settleNow(true);                                          // 8
    settleNow(false);                                         // 9
    state.sampleCount = 0;                                    // 10
    setGeneratorStates(state, cc, kSetSignalGeneratorIndex, 0);  // 11
    settleNow(false);                                         // 12
    sampleWorkingCopy(state, cc);                             // 13
    setGeneratorStates(state, cc, kPulseGeneratorIndex, 0);   // 14
    settleNow(false);                                         // 15
    sampleWorkingCopy(state, cc);                             // 16
    setGeneratorStates(state, cc, kSetSignalGeneratorIndex, 1);  // 17
    settleNow(false);                                         // 18
    clearRegisters(state);                                    // 19
    if (moore) runDatapathStep(state, cc);                    // 20
    settleNow(false);                                         // 21
    state.clockGenerator = cc.pulseGenerators.empty() ? -1 : cc.pulseGenerators.front();  // 22
    sampleWorkingCopy(state, cc);                             // 23
    endCommand(state, cc);
    return report;
}

SettleReport clockAutomaton(ProjectState& state, int iterationLimit) {
    CompiledCircuit& cc = compiledCircuit(state);
    SettleReport report;
    const std::int16_t g = state.clockGenerator;
    if (g < 0 || g >= cc.elementCount) return report;  // 1
    beginCommand(state, cc, true);
    auto settleNow = [&] { report.merge(settle(state, cc, false, false, iterationLimit)); };

    setState(cc, g, 1);  // 2
    cc.work.stateChanges[g] = 0;
    settleNow();  // 3
    setState(cc, g, 0);  // 4: its link still holds 1 until the next settle
    if (state.automatonType != kAutomatonMealy) {  // 5
        settleNow();
        runDatapathStep(state, cc);
    } else {
        runDatapathStep(state, cc);
    }
    settleNow();  // 6
    endCommand(state, cc);

    // 7: the next pulse generator in turn; none left (the index was stale) means none.
    const auto& generators = cc.pulseGenerators;
    const auto after = std::upper_bound(generators.begin(), generators.end(), g);
    if (after != generators.end())
        state.clockGenerator = *after;
    else
        state.clockGenerator = generators.empty() ? -1 : generators.front();
    return report;
}
