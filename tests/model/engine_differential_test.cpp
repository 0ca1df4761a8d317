// The engine against the plain transcription of the settle loop (reference_engine), on random
// library entries and random circuits: every element, link, register and trace sample must
// agree after every reset, clock pulse and settle, over runs that last across library edits,
// projects opened while running and edits between runs.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>

#include "model/compiled_circuit.h"
#include "model/datapath_step.h"
#include "model/element_library.h"
#include "model/engine.h"
#include "model/library_maintenance.h"
#include "model/machine.h"
#include "model/project_model.h"
#include "testkit/one_shot_commands.h"
#include "testkit/reference_engine.h"

namespace {

// Small enough that the reference runs oscillating circuits to the bound quickly.
constexpr int kLimit = 16;

struct Random {
    std::mt19937 g;
    explicit Random(unsigned seed) : g(seed) {}
    int range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g); }
    bool chance(double p) { return std::bernoulli_distribution(p)(g); }
    template <typename T, std::size_t N>
    T pick(const T (&items)[N]) {
        return items[range(0, static_cast<int>(N) - 1)];
    }
    std::int16_t word() { return static_cast<std::int16_t>(range(-32768, 32767)); }
};

constexpr std::uint8_t kCodes[] = {OpNone,      OpNone,       OpAnd,   OpOr,       OpXor,    OpNot,
                                   OpShiftLeft, OpShiftRight, OpAdd,   OpSubtract, OpAssign, OpAssign,
                                   OpNextGroup, OpNextGroup,  OpReset, '?'};
// Level conditions mostly do nothing or end the group, as in edge-triggered elements.
constexpr std::uint8_t kLevelCodes[] = {OpNone, OpNone, OpNextGroup, OpNextGroup, OpAnd, OpOr, OpAssign};
constexpr std::uint8_t kPriorities[] = {0, 1, 2, 5, 15, 16, 17, 18, 31, 32, 100, 239, 240, 241, 255};
// Levels a loaded file might hold; the engine itself writes only 0 and 1.
constexpr std::int16_t kOddValues[] = {2, 256, -1};

std::int16_t randomParameter(Random& r) {
    if (r.chance(0.3)) return r.word();
    if (r.chance(0.2)) return -1;
    return static_cast<std::int16_t>(r.range(0, 17));
}

enum class Flavour { Any, Clocked };

LibraryElement randomEntry(Random& r, Flavour only = Flavour::Any) {
    LibraryElement e;
    e.inputCount = static_cast<std::uint8_t>(r.chance(0.1) ? r.range(5, 16) : r.range(0, 4));
    e.outputCount = static_cast<std::uint8_t>(r.chance(0.1) ? r.range(4, 16) : r.range(0, 3));
    e.loadConstant = r.chance(0.4) ? 1 : 0;
    e.startConstant = r.chance(0.5) ? static_cast<std::int16_t>(r.range(0, 3)) : r.word();
    e.hasMemory = r.chance(0.5) ? 1 : 0;
    // Edge-triggered entries mostly do nothing or end the group on steady levels; clocked ones
    // always do, so that steady levels never change their state.
    const int flavour = only == Flavour::Clocked ? 0 : r.range(0, 9);
    const bool edgeTriggered = flavour < 4;
    const bool clocked = flavour < 2;
    if (clocked) e.loadConstant = 0;
    for (int k = 0; k < kMaxPins; ++k) {
        InputAlgorithm& a = e.inputAlgorithms[k];
        a.priority = r.chance(0.7) ? r.pick(kPriorities) : static_cast<std::uint8_t>(r.range(0, 255));
        for (int c = 0; c < 4; ++c) {
            if (clocked && c < 2)
                a.operations[c] = r.chance(0.5) ? OpNone : OpNextGroup;
            else
                a.operations[c] = edgeTriggered && c < 2 ? r.pick(kLevelCodes) : r.pick(kCodes);
            a.parameters[c] = randomParameter(r);
        }
    }
    return e;
}

TEST(CompiledEvaluation, AgreesWithThePlainLoop) {
    Random r(7);
    int levelStableSeen = 0;
    for (int i = 0; i < 2000; ++i) {
        const LibraryElement e = randomEntry(r);
        const engine_detail::CompiledEntry compiled = engine_detail::compileEntry(e);
        for (int j = 0; j < 8; ++j) {
            const auto state = static_cast<std::uint16_t>(r.word());
            const auto inputs = static_cast<std::uint16_t>(r.word());
            const auto changes = static_cast<std::uint16_t>(r.chance(0.5) ? 0 : r.word());
            const std::uint16_t expected = reference::evaluate(e, state, inputs, changes);
            ASSERT_EQ(engine_detail::evaluateCompiled(compiled, state, inputs, changes), expected) << "entry " << i;
            if (compiled.levelStable) {
                ASSERT_EQ(reference::evaluate(e, state, inputs, 0), state) << "entry " << i;
                ++levelStableSeen;
            }
        }
    }
    EXPECT_GT(levelStableSeen, 100);  // the random entries do exercise the shortcut
}

// Two copies of one random project: the reference, and the engine with the run over its copy.
struct Pair {
    std::unique_ptr<ProjectState> ref, real;
    std::unique_ptr<Machine> run;

    Pair(std::unique_ptr<ProjectState> project) : ref(std::move(project)) {
        real = std::make_unique<ProjectState>(*ref);
        startRun();
    }
    // A run ends and a new one starts: what was written in between is taken as it stands.
    void startRun() { run = std::make_unique<Machine>(*real); }
};

void randomPins(Random& r, CircuitElement& el, int linkCount) {
    for (int k = 0; k < kMaxPins; ++k) {
        auto slot = [&](double unconnected) -> std::int16_t {
            if (r.chance(unconnected)) return -1;
            if (r.chance(0.04)) return static_cast<std::int16_t>(linkCount + r.range(0, 3));  // out of range
            return static_cast<std::int16_t>(r.range(0, linkCount - 1));
        };
        el.inputLinks[k] = slot(0.2);
        el.outputLinks[k] = slot(r.chance(0.5) ? 0.9 : 0.3);
    }
}

// Clocked projects: flip-flop-like entries only, element 0 a pulse generator driving link 0,
// which many pins read (some elements on several pins).
std::unique_ptr<ProjectState> randomProject(Random& r, Flavour only = Flavour::Any) {
    auto s = std::make_unique<ProjectState>();
    initProjectState(*s);
    s->library[kPulseGeneratorIndex] = builtInPulseGenerator();
    s->library[kSetSignalGeneratorIndex] = builtInSetSignalGenerator();
    s->libraryCount = static_cast<std::int16_t>(2 + r.range(1, 5));
    for (int i = 2; i < s->libraryCount; ++i) s->library[i] = randomEntry(r, only);
    // Generators with an algorithm of their own: states that reset and the clock write then
    // change again in the same iteration.
    if (r.chance(0.25)) s->library[r.range(0, 1)] = randomEntry(r);

    s->linkCount = static_cast<std::int16_t>(r.range(1, 8));
    for (int l = 0; l < s->linkCount; ++l) {
        Link& link = s->links[l];
        link.name.assign(std::string(1, static_cast<char>('A' + l)));
        link.value = r.chance(0.1) ? r.pick(kOddValues) : static_cast<std::int16_t>(r.range(0, 1));
        link.changed = r.chance(0.2) ? 1 : 0;
    }
    s->elementCount = static_cast<std::int16_t>(r.range(1, 10));
    for (int e = 0; e < s->elementCount; ++e) {
        CircuitElement& el = s->elements[e];
        if (r.chance(0.15))
            el.libraryIndex = kPulseGeneratorIndex;
        else if (r.chance(0.1))
            el.libraryIndex = kSetSignalGeneratorIndex;
        else if (r.chance(0.03))
            el.libraryIndex = static_cast<std::int16_t>(s->libraryCount + r.range(0, 5));  // no such entry
        else
            el.libraryIndex = static_cast<std::int16_t>(r.range(2, s->libraryCount - 1));
        el.inputs = static_cast<std::uint16_t>(r.word());
        el.state = static_cast<std::uint16_t>(r.word());
        el.initialState = static_cast<std::uint16_t>(r.word());
        el.inputChanges = static_cast<std::uint16_t>(r.chance(0.3) ? r.word() : 0);
        el.stateChanges = static_cast<std::uint16_t>(r.chance(0.3) ? r.word() : 0);
        randomPins(r, el, s->linkCount);
        if (only == Flavour::Clocked) {
            if (e == 0) {
                el.libraryIndex = kPulseGeneratorIndex;
                el.outputLinks[0] = 0;
            } else {
                if (el.libraryIndex < 2) el.libraryIndex = 2;
                for (int k = 0; k < kMaxPins; ++k)
                    if (r.chance(0.4)) el.inputLinks[k] = 0;
                for (int k = 0; k < kMaxPins; ++k)
                    if (el.outputLinks[k] == 0) el.outputLinks[k] = -1;
            }
        }
    }
    s->traceCount = static_cast<std::int16_t>(r.range(0, 6));
    for (int t = 0; t < s->traceCount; ++t) {
        DiagramTrace& tr = s->traces[t];
        tr.kind = static_cast<std::uint8_t>(r.range(0, 3));
        tr.element = static_cast<std::int16_t>(r.range(-1, s->elementCount));
        tr.index = static_cast<std::int16_t>(tr.kind == TraceLink ? r.range(-1, s->linkCount) : r.range(-1, 16));
    }
    for (int k = 0; k < s->logicConditionCount; ++k) {
        LogicCondition& c = s->logicConditions[k];
        c.enabled = r.chance(0.4) ? 1 : 0;
        c.link = static_cast<std::int16_t>(r.range(-1, s->linkCount - 1));
        c.registerIndex = static_cast<std::int8_t>(r.range(-1, 4));
        c.mask = static_cast<std::uint8_t>(r.range(0, 31));
        c.expected = static_cast<std::uint8_t>(r.chance(0.8) ? r.range(0, 31) & c.mask : r.range(0, 31));
    }
    for (int k = 0; k < s->microOperationCount; ++k)
        s->microOperations[k].link = static_cast<std::int16_t>(r.chance(0.3) ? r.range(0, s->linkCount - 1) : -1);
    for (int i = 0; i < s->registerCount; ++i) {
        s->registers[i].value = static_cast<std::uint8_t>(r.range(0, 255));
        s->registers[i].constant = static_cast<std::uint8_t>(r.range(0, 15));
    }
    s->automatonType = r.chance(0.5) ? kAutomatonMoore : kAutomatonMealy;
    s->perDelaySampling = r.chance(0.3);
    s->sampleCount = static_cast<std::int16_t>(r.range(0, kSampleCapacity));
    return s;
}

// A clock line of at least 8 flip-flops of one bitwise kind, each reading link 0 (element 0's
// pulse generator) on one pin: the engine holds such a line's pin bits through a command and
// evaluates only the readers an edge changes. Other pins, traces (on element inputs too), the
// automaton type, per-delay sampling and links with several drivers stay random.
std::unique_ptr<ProjectState> clockLineProject(Random& r) {
    auto s = randomProject(r, Flavour::Clocked);
    constexpr std::uint8_t kBitwise[] = {OpNone, OpAnd, OpOr, OpXor, OpNot, OpAssign, OpReset, OpNextGroup};
    for (int i = 2; i < s->libraryCount; ++i) {
        LibraryElement& e = s->library[i];
        e.inputCount = static_cast<std::uint8_t>(r.range(1, 4));
        for (InputAlgorithm& a : e.inputAlgorithms)
            for (int c = 2; c < 4; ++c) a.operations[c] = r.pick(kBitwise);
    }
    const auto kind = static_cast<std::int16_t>(r.range(2, s->libraryCount - 1));
    const int clockPin = r.range(0, s->library[kind].inputCount - 1);
    s->elementCount = static_cast<std::int16_t>(r.range(9, 24));
    for (int e = 1; e < s->elementCount; ++e) {
        CircuitElement& el = s->elements[e];
        if (e >= 10) el = s->elements[r.range(1, 9)];  // more of the same, wired anew below
        randomPins(r, el, s->linkCount);
        const bool onLine = r.chance(0.9);
        if (onLine) el.libraryIndex = kind;
        for (int k = 0; k < kMaxPins; ++k) {
            if (el.inputLinks[k] == 0 && (!onLine || k != clockPin)) el.inputLinks[k] = -1;
            if (el.outputLinks[k] == 0) el.outputLinks[k] = -1;
        }
        if (onLine) el.inputLinks[clockPin] = 0;
        el.state = static_cast<std::uint16_t>(r.word());
        el.inputs = static_cast<std::uint16_t>(r.word());
    }
    s->traceCount = static_cast<std::int16_t>(r.range(0, 6));
    for (int t = 0; t < s->traceCount; ++t) {
        DiagramTrace& tr = s->traces[t];
        tr.kind = static_cast<std::uint8_t>(r.range(0, 2));
        tr.element = static_cast<std::int16_t>(r.range(0, s->elementCount - 1));
        tr.index = static_cast<std::int16_t>(tr.kind == TraceLink ? r.range(0, s->linkCount - 1) : r.range(0, 3));
    }
    return s;
}

std::string describe(const SettleReport& r) {
    std::ostringstream out;
    out << (r.settled ? "settled" : "unsettled") << " [";
    for (auto e : r.unstableElements) out << ' ' << e;
    out << " ]";
    return out.str();
}

// Compares everything the engine may touch; returns a description of the first difference.
std::string difference(const ProjectState& a, const ProjectState& b) {
    std::ostringstream out;
    for (int e = 0; e < a.elementCount; ++e) {
        const CircuitElement &x = a.elements[e], &y = b.elements[e];
        if (x == y) continue;
        out << "element " << e << ": inputs " << x.inputs << '/' << y.inputs << " inputChanges " << x.inputChanges
            << '/' << y.inputChanges << " state " << x.state << '/' << y.state << " stateChanges " << x.stateChanges
            << '/' << y.stateChanges;
        return out.str();
    }
    for (int l = 0; l < a.linkCount; ++l) {
        if (a.links[l] == b.links[l]) continue;
        out << "link " << l << ": value " << a.links[l].value << '/' << b.links[l].value << " changed "
            << int(a.links[l].changed) << '/' << int(b.links[l].changed);
        return out.str();
    }
    if (a.registers != b.registers) return "registers";
    if (a.sampleCount != b.sampleCount) {
        out << "sampleCount " << a.sampleCount << '/' << b.sampleCount;
        return out.str();
    }
    for (int t = 0; t < a.traceCount; ++t)
        if (a.traces[t] != b.traces[t]) return "trace " + std::to_string(t);
    if (a.sampleStart != b.sampleStart) return "sampleStart";
    for (int j = 0; j < kSampleCapacity; ++j)
        for (int t = 0; t < a.traceCount; ++t)
            if (a.sampleRows[j][t] != b.sampleRows[j][t]) {
                out << "slot " << j << " of trace " << t << ": " << int(a.sampleRows[j][t]) << '/'
                    << int(b.sampleRows[j][t]);
                return out.str();
            }
    if (a.clockGenerator != b.clockGenerator) return "clockGenerator";
    return {};
}

// What the library editor does to the table in run mode: overwrite an entry, insert one (the
// placed elements' indices behind it move on), or remove one that no element uses.
void editLibrary(Random& r, Pair& p) {
    const int what = r.range(0, 2);
    const int count = p.ref->libraryCount;
    if (what == 0 || count >= kLibraryCapacity) {
        const int index = r.range(kFirstFileEntry, count - 1);
        const LibraryElement entry = randomEntry(r);
        p.ref->library[index] = p.real->library[index] = entry;
    } else if (what == 1) {
        const int index = r.range(kFirstFileEntry, count);
        const LibraryElement entry = randomEntry(r);
        insertLibraryEntry(*p.ref, index, entry);
        insertLibraryEntry(*p.real, index, entry);
    } else {
        const int index = r.range(kFirstFileEntry, count - 1);
        if (index >= count || countElementsUsing(*p.ref, index) > 0) return;
        removeLibraryEntry(*p.ref, index);
        removeLibraryEntry(*p.real, index);
    }
    p.run->rebuild();
}

// An edit between commands, made the same way on both copies. Edits of the structure, the
// element fields or the link levels happen between runs, so they start a new run; the
// datapath settings, the automaton type and the per-delay option change within a run.
void mutate(Random& r, Pair& p) {
    const int what = r.range(0, 11);
    auto both = [&](auto&& f) {
        f(*p.ref);
        f(*p.real);
    };
    switch (what) {
        case 0: {  // rewire one pin
            const int e = r.range(0, p.ref->elementCount - 1);
            const int pin = r.range(0, kMaxPins - 1);
            const bool input = r.chance(0.5);
            const auto link = static_cast<std::int16_t>(r.range(-1, p.ref->linkCount - 1));
            both([&](ProjectState& s) { (input ? s.elements[e].inputLinks : s.elements[e].outputLinks)[pin] = link; });
            p.startRun();
            break;
        }
        case 1: {  // a flag or level left set from outside
            const int l = r.range(0, p.ref->linkCount - 1);
            const bool flag = r.chance(0.5);
            const auto level = static_cast<std::int16_t>(r.range(0, 1));
            both([&](ProjectState& s) {
                if (flag)
                    s.links[l].changed = 1;
                else
                    s.links[l].value = level;
            });
            p.startRun();
            break;
        }
        case 2:
        case 3: {  // element fields set from outside, then settled on their own
            const int e = r.range(0, p.ref->elementCount - 1);
            const int field = r.range(0, 3);
            const auto value = static_cast<std::uint16_t>(r.word());
            const bool initialising = r.chance(0.3);
            both([&](ProjectState& s) {
                CircuitElement& el = s.elements[e];
                (field == 0   ? el.state
                 : field == 1 ? el.inputs
                 : field == 2 ? el.inputChanges
                              : el.stateChanges) = value;
            });
            p.startRun();
            const SettleReport a = reference::settleCircuit(*p.ref, initialising, kLimit);
            const SettleReport b = p.run->settle(initialising, kLimit);
            EXPECT_EQ(describe(a), describe(b)) << "settle";
            break;
        }
        case 4: both([](ProjectState& s) { s.automatonType ^= 1; }); break;
        case 5: both([](ProjectState& s) { s.perDelaySampling = !s.perDelaySampling; }); break;
        case 6: {  // the datapath dialog changes a condition
            const int k = r.range(0, kLogicConditionCapacity - 1);
            const std::uint8_t enabled = r.chance(0.5) ? 1 : 0;
            const auto mask = static_cast<std::uint8_t>(r.range(0, 31));
            both([&](ProjectState& s) {
                s.logicConditions[k].enabled = enabled;
                s.logicConditions[k].mask = mask;
            });
            break;
        }
        case 7: {  // another project opened while running: that run ends, the next one starts on it
            const auto opened = randomProject(r);
            opened->library = p.ref->library;
            opened->libraryCount = p.ref->libraryCount;
            for (int e = 0; e < opened->elementCount; ++e)
                opened->elements[e].libraryIndex = static_cast<std::int16_t>(r.range(0, p.ref->libraryCount));
            *p.ref = *opened;
            *p.real = *opened;
            p.startRun();
            break;
        }
        case 8: {  // element fields written from outside, with no settle before the next command
            const int e = r.range(0, p.ref->elementCount - 1);
            const int field = r.range(0, 3);
            const auto value = static_cast<std::uint16_t>(r.word());
            both([&](ProjectState& s) {
                CircuitElement& el = s.elements[e];
                (field == 0   ? el.state
                 : field == 1 ? el.inputs
                 : field == 2 ? el.inputChanges
                              : el.stateChanges) = value;
            });
            p.startRun();
            break;
        }
        case 9:
        case 10: editLibrary(r, p); break;
        default: break;
    }
}

TEST(EngineDifferential, RandomCircuitsMatchTheReference) {
    constexpr int kCases = 150;
    for (int c = 0; c < kCases; ++c) {
        Random r(1000u + static_cast<unsigned>(c));
        Pair p(randomProject(r));
        const int clocks = r.range(2, 8);
        for (int step = 0; step <= clocks; ++step) {
            const bool reset = step == 0 || r.chance(0.1);
            if (step > 0 && r.chance(0.4)) mutate(r, p);
            const SettleReport a =
                reset ? reference::resetAutomaton(*p.ref, kLimit) : reference::clockAutomaton(*p.ref, kLimit);
            const SettleReport b = reset ? p.run->reset(kLimit) : p.run->clock(kLimit);
            const std::string where =
                "case " + std::to_string(c) + " step " + std::to_string(step) + (reset ? " (reset)" : " (clock)");
            ASSERT_EQ(describe(a), describe(b)) << where;
            const std::string diff = difference(*p.ref, *p.real);
            ASSERT_TRUE(diff.empty()) << where << ": " << diff;
        }
    }
}

TEST(EngineDifferential, ClockedCircuitsMatchTheReference) {
    for (int c = 0; c < 80; ++c) {
        Random r(90000u + static_cast<unsigned>(c));
        Pair p(randomProject(r, Flavour::Clocked));
        for (int step = 0; step <= 8; ++step) {
            const SettleReport a =
                step == 0 ? reference::resetAutomaton(*p.ref, kLimit) : reference::clockAutomaton(*p.ref, kLimit);
            const SettleReport b = step == 0 ? p.run->reset(kLimit) : p.run->clock(kLimit);
            const std::string where = "case " + std::to_string(c) + " step " + std::to_string(step);
            ASSERT_EQ(describe(a), describe(b)) << where;
            const std::string diff = difference(*p.ref, *p.real);
            ASSERT_TRUE(diff.empty()) << where << ": " << diff;
        }
    }
}

TEST(EngineDifferential, ClockLinesMatchTheReference) {
    int held = 0;
    for (int c = 0; c < 150; ++c) {
        Random r(120000u + static_cast<unsigned>(c));
        Pair p(clockLineProject(r));
        auto compiled = compileCircuit(*p.real);
        held += compiled->heldLines.empty() ? 0 : 1;
        for (int step = 0; step <= 12; ++step) {
            const bool reset = step == 0 || r.chance(0.05);
            if (step > 0 && r.chance(0.15)) {
                // Within the run: the automaton type, per-delay sampling, a logic condition.
                const int what = r.range(4, 6);
                if (what == 4) p.ref->automatonType = p.real->automatonType ^= 1;
                if (what == 5) p.ref->perDelaySampling = p.real->perDelaySampling = !p.real->perDelaySampling;
                if (what == 6) p.ref->logicConditions[0].enabled = p.real->logicConditions[0].enabled ^= 1;
            }
            const SettleReport a =
                reset ? reference::resetAutomaton(*p.ref, kLimit) : reference::clockAutomaton(*p.ref, kLimit);
            const SettleReport b = reset ? p.run->reset(kLimit) : p.run->clock(kLimit);
            const std::string where = "case " + std::to_string(c) + " step " + std::to_string(step);
            ASSERT_EQ(describe(a), describe(b)) << where;
            const std::string diff = difference(*p.ref, *p.real);
            ASSERT_TRUE(diff.empty()) << where << ": " << diff;
        }
    }
    EXPECT_GT(held, 100);  // the projects do exercise held lines
}

// Circuits that do settle, run for many pulses: the activity bookkeeping carried from settle
// to settle over a long run, with library edits now and then (and a reset after some).
TEST(EngineDifferential, LongRunsMatchTheReference) {
    int settledRuns = 0;
    for (int c = 0; c < 200 && settledRuns < 25; ++c) {
        Random r(50000u + static_cast<unsigned>(c));
        Pair p(randomProject(r));
        if (!reference::resetAutomaton(*p.ref, kLimit).settled) continue;
        p.run->reset(kLimit);
        ++settledRuns;
        for (int step = 1; step <= 30; ++step) {
            const bool edited = r.chance(0.1);
            if (edited) editLibrary(r, p);
            const bool reset = edited && r.chance(0.5);
            const SettleReport a =
                reset ? reference::resetAutomaton(*p.ref, kLimit) : reference::clockAutomaton(*p.ref, kLimit);
            const SettleReport b = reset ? p.run->reset(kLimit) : p.run->clock(kLimit);
            const std::string where = "case " + std::to_string(c) + " clock " + std::to_string(step) +
                                      (edited ? " after a library edit" : "");
            ASSERT_EQ(describe(a), describe(b)) << where;
            const std::string diff = difference(*p.ref, *p.real);
            ASSERT_TRUE(diff.empty()) << where << ": " << diff;
        }
    }
    EXPECT_GT(settledRuns, 10);
}

// The conveniences that compile for one command agree with a run too.
TEST(EngineDifferential, OneCommandRunsMatchTheReference) {
    for (int c = 0; c < 40; ++c) {
        Random r(70000u + static_cast<unsigned>(c));
        auto ref = randomProject(r);
        auto real = std::make_unique<ProjectState>(*ref);
        for (int step = 0; step <= 4; ++step) {
            const SettleReport a =
                step == 0 ? reference::resetAutomaton(*ref, kLimit) : reference::clockAutomaton(*ref, kLimit);
            const SettleReport b = step == 0 ? resetAutomaton(*real, kLimit) : clockAutomaton(*real, kLimit);
            const std::string where = "case " + std::to_string(c) + " step " + std::to_string(step);
            ASSERT_EQ(describe(a), describe(b)) << where;
            const std::string diff = difference(*ref, *real);
            ASSERT_TRUE(diff.empty()) << where << ": " << diff;
        }
    }
}

}  // namespace
