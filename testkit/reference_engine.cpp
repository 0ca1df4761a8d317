/*
 * Simulates the circuit by plain interpretation: each pass walks the elements, their library
 * entries and their links anew. settleCircuit() repeats Iteration::run() until no link or state
 * changes or the limit is reached, and evaluate() works out one element's next state from its
 * entry's tables. resetAutomaton() and clockAutomaton() are fixed sequences of forced states,
 * settles and datapath steps. They change the given ProjectState in place, so the order of steps
 * matters: each settle starts from what the last one left.
 */
#include "testkit/reference_engine.h"

#include <algorithm>

#include "model/datapath_step.h"

namespace reference {

namespace {

// Counts from the state are clamped, so a negative or oversized one cannot lead a loop outside the
// arrays.
int elementCount(const ProjectState& s) { return std::clamp<int>(s.elementCount, 0, kElementCapacity); }
int linkCount(const ProjectState& s) { return std::clamp<int>(s.linkCount, 0, kLinkCapacity); }

// An element whose library index is outside the table acts as an entry without pins or steps.
const LibraryElement* entryOf(const ProjectState& s, const CircuitElement& e) {
    const int count = std::clamp<int>(s.libraryCount, 0, kLibraryCapacity);
    return e.libraryIndex >= 0 && e.libraryIndex < count ? &s.library[e.libraryIndex] : nullptr;
}
int inputCountOf(const LibraryElement* entry) { return entry ? entry->usedInputCount() : 0; }
int outputCountOf(const LibraryElement* entry) { return entry ? entry->usedOutputCount() : 0; }
bool connected(const ProjectState& s, std::int16_t slot) { return slot >= 0 && slot < linkCount(s); }

// Works in int and cuts the result to 16 bits, so sums wrap: 0xFFFF + 1 gives 0. An unknown code
// leaves the word as it is.
std::uint16_t apply(std::uint8_t code, std::int16_t p, std::uint16_t w) {
    const auto sw = static_cast<std::int16_t>(w);
    switch (code) {
        case '&': return static_cast<std::uint16_t>(w & p);
        case '|': return static_cast<std::uint16_t>(w | p);
        case '^': return static_cast<std::uint16_t>(w ^ p);
        case '~': return static_cast<std::uint16_t>(~w);
        case '+': return static_cast<std::uint16_t>(w + p);
        case '-': return static_cast<std::uint16_t>(w - p);
        // Only the low five bits of the parameter count: 33 shifts by 1, while -1 becomes 31 and
        // gives 0.
        case '<': return (p & 31) >= 16 ? 0 : static_cast<std::uint16_t>(w << (p & 31));
        // The sign bit is copied in: 0x8000 shifted by 1 is 0xC000. From 15 places on, only the
        // sign is left.
        case '>': return (p & 31) >= 15 ? (sw < 0 ? 0xFFFF : 0) : static_cast<std::uint16_t>(sw >> (p & 31));
        case '=': return static_cast<std::uint16_t>(p);
        case 'R': return 0;
        default: return w;
    }
}

// One pass over the circuit. Inputs are taken from the links before any state is computed, and
// links are written after that, so elements react to the previous pass and their order does not
// affect evaluation.
struct Iteration {
    ProjectState& s;
    bool initialising;
    bool track;
    std::vector<std::int16_t>& unstable;

    bool run() {
        const int n = elementCount(s);
        // 1
        for (int e = 0; e < n; ++e) {
            CircuitElement& el = s.elements[e];
            const LibraryElement* entry = entryOf(s, el);
            const std::uint16_t old = el.inputs;
            for (int k = 0; k < inputCountOf(entry); ++k) {
                const std::int16_t link = el.inputLinks[k];
                if (!connected(s, link)) continue;
                if (s.links[link].value != 0)
                    el.inputs |= static_cast<std::uint16_t>(1u << k);
                else
                    el.inputs &= static_cast<std::uint16_t>(~(1u << k));
            }
            if (!initialising) el.inputChanges = el.inputs ^ old;
        }
        // 2
        for (int e = 0; e < n; ++e) {
            CircuitElement& el = s.elements[e];
            const LibraryElement* entry = entryOf(s, el);
            for (int k = 0; k < inputCountOf(entry); ++k) {
                if (connected(s, el.inputLinks[k])) continue;
                // An unconnected input reads as 1 and is marked unchanged, so it never looks like
                // an edge.
                el.inputs |= static_cast<std::uint16_t>(1u << k);
                el.inputChanges &= static_cast<std::uint16_t>(~(1u << k));
            }
            if (initialising) el.inputChanges = 0;
        }
        // 3
        if (s.perDelaySampling) sampleTraces(s);
        // 4
        for (int e = 0; e < n; ++e) {
            CircuitElement& el = s.elements[e];
            const LibraryElement* entry = entryOf(s, el);
            const std::uint16_t old = el.state;
            const std::uint16_t w = entry ? evaluate(*entry, el.state, el.inputs, el.inputChanges) : el.state;
            el.state = w;
            // Initialising passes record no state changes here and no link changes below. Such a
            // settle therefore ends after one pass, unless a link came in with its changed flag
            // still set.
            el.stateChanges = initialising ? 0 : static_cast<std::uint16_t>(w ^ old);
        }
        // 5
        for (int e = 0; e < n; ++e) {
            const CircuitElement& el = s.elements[e];
            const LibraryElement* entry = entryOf(s, el);
            for (int k = 0; k < outputCountOf(entry); ++k) {
                const std::int16_t link = el.outputLinks[k];
                if (!connected(s, link)) continue;
                Link& l = s.links[link];
                const std::int16_t level = (el.state >> k) & 1;
                l.changed = (!initialising && level != l.value) ? 1 : 0;
                l.value = level;
            }
        }
        // Must come before step 6, which clears the flags read here. An element is added once per
        // cause, so duplicates are normal.
        if (track) {
            for (int e = 0; e < n; ++e) {
                const CircuitElement& el = s.elements[e];
                const LibraryElement* entry = entryOf(s, el);
                if (el.stateChanges) unstable.push_back(static_cast<std::int16_t>(e));
                for (int k = 0; k < outputCountOf(entry); ++k)
                    if (connected(s, el.outputLinks[k]) && s.links[el.outputLinks[k]].changed)
                        unstable.push_back(static_cast<std::int16_t>(e));
            }
        }
        // 6
        bool repeat = false;
        for (int l = 0; l < linkCount(s); ++l) {
            if (s.links[l].changed) {
                repeat = true;
                s.links[l].changed = 0;
            }
        }
        // 7
        for (int e = 0; e < n; ++e)
            if (s.elements[e].stateChanges != 0) repeat = true;
        return repeat;
    }
};

void clearRegisters(ProjectState& s) {
    for (int i = 0; i < std::min<int>(s.registerCount, kRegisterCapacity); ++i) s.registers[i].value = 0;
}

}  // namespace

// Priorities run from 0 to 255, and within one priority the inputs go in index order, each
// operation working on the result of the one before. The start word is the entry's constant if
// loadConstant is nonzero, otherwise the current state.
std::uint16_t evaluate(const LibraryElement& entry, std::uint16_t state, std::uint16_t inputs,
                       std::uint16_t inputChanges) {
    std::uint16_t w = entry.loadConstant != 0 ? static_cast<std::uint16_t>(entry.startConstant) : state;
    for (int p = 0; p <= 255; ++p) {
        bool metB = false;
        for (int k = 0; k < entry.usedInputCount() && !metB; ++k) {
            const InputAlgorithm& a = entry.inputAlgorithms[k];
            if (a.priority != p) continue;
            // Index into the input's operations: 0 steady low, 1 steady high, 2 just fallen, 3
            // just risen.
            const int c = ((inputs >> k) & 1) + 2 * ((inputChanges >> k) & 1);
            if (a.operations[c] == 'B') {
                metB = true;
                // Skips the rest of the block of 16 priorities: 18 | 15 is 31, and the loop's ++p
                // goes on at 32. What was applied before stays in w.
                p |= 15;
            } else {
                w = apply(a.operations[c], a.parameters[c], w);
            }
        }
    }
    return w;
}

SettleReport settleCircuit(ProjectState& s, bool initialising, int iterationLimit) {
    SettleReport report;
    std::vector<std::int16_t> unstable;
    int iterations = 0;
    bool repeat = true;
    while (repeat) {
        // A quiet pass at the limit still counts as settled: with limit 3, failure needs a third
        // pass that changed something.
        if (iterations >= iterationLimit) {
            report.settled = false;
            break;
        }
        ++iterations;
        // Tracking covers the last two allowed passes: with a limit of 100, passes 99 and 100.
        Iteration it{s, initialising, iterations > iterationLimit - 2, unstable};
        repeat = it.run();
    }
    if (!s.perDelaySampling) sampleTraces(s);
    if (!report.settled) {
        std::sort(unstable.begin(), unstable.end());
        unstable.erase(std::unique(unstable.begin(), unstable.end()), unstable.end());
        report.unstableElements = unstable;
    }
    return report;
}

SettleReport resetAutomaton(ProjectState& s, int limit) {
    SettleReport r;
    const int n = elementCount(s);
    s.sampleCount = 0;                                  // 1
    r.merge(reference::settleCircuit(s, true, limit));  // 2
    for (int e = 0; e < n; ++e) {                       // 3
        CircuitElement& el = s.elements[e];
        const LibraryElement* entry = entryOf(s, el);
        if (!entry || !entry->hasMemory) continue;
        // The initial state is written to the connected links as well, so that step 6 already
        // feeds it to the elements they lead to.
        el.state = el.initialState;
        el.stateChanges = 0;
        for (int k = 0; k < outputCountOf(entry); ++k)
            if (connected(s, el.outputLinks[k])) s.links[el.outputLinks[k]].value = (el.state >> k) & 1;
    }
    for (int l = 0; l < linkCount(s); ++l) s.links[l].changed = 0;  // 4
    clearRegisters(s);                                              // 5
    r.merge(reference::settleCircuit(s, true, limit));              // 6
    if (s.automatonType != 0) datapathStep(s);                      // 7
    r.merge(reference::settleCircuit(s, true, limit));              // 8
    r.merge(reference::settleCircuit(s, false, limit));             // 9
    s.sampleCount = 0;                                              // 10
    // Only the state is written, here and in steps 14 and 17. The settle that follows compares it
    // with the links, so a differing level reaches them as a change and the receiving inputs as an
    // edge.
    for (int e = 0; e < n; ++e)                                     // 11
        if (s.elements[e].libraryIndex == 1) s.elements[e].state = 0;
    r.merge(reference::settleCircuit(s, false, limit));  // 12
    sampleTraces(s);                                     // 13
    for (int e = 0; e < n; ++e)                          // 14
        if (s.elements[e].libraryIndex == 0) s.elements[e].state = 0;
    r.merge(reference::settleCircuit(s, false, limit));  // 15
    sampleTraces(s);                                     // 16
    for (int e = 0; e < n; ++e)                          // 17
        if (s.elements[e].libraryIndex == 1) s.elements[e].state = 1;
    r.merge(reference::settleCircuit(s, false, limit));  // 18
    clearRegisters(s);                                   // 19
    if (s.automatonType != 0) datapathStep(s);           // 20
    r.merge(reference::settleCircuit(s, false, limit));  // 21
    s.clockGenerator = -1;                               // 22
    // Counting down leaves the lowest element whose library index is 0, or -1 when there is none.
    for (int e = n - 1; e >= 0; --e)
        if (s.elements[e].libraryIndex == 0) s.clockGenerator = static_cast<std::int16_t>(e);
    sampleTraces(s);  // 23
    return r;
}

SettleReport clockAutomaton(ProjectState& s, int limit) {
    SettleReport r;
    const int n = elementCount(s);
    if (s.clockGenerator < 0 || s.clockGenerator >= n) return r;  // 1 (a stale index too)
    CircuitElement& g = s.elements[s.clockGenerator];
    g.state = 1;  // 2
    g.stateChanges = 0;
    r.merge(reference::settleCircuit(s, false, limit));  // 3
    g.state = 0;                                         // 4
    // Both branches step the datapath. For a nonzero type the circuit first settles with the
    // generator at 0; for type 0 the links still hold the levels of the high phase.
    if (s.automatonType != 0) {                          // 5
        r.merge(reference::settleCircuit(s, false, limit));
        datapathStep(s);
    } else {
        datapathStep(s);
    }
    r.merge(reference::settleCircuit(s, false, limit));  // 6
    // 7, bounded so that a stale index with no pulse generator left cannot spin.
    std::int16_t next = s.clockGenerator;
    // Starts after the current element and wraps: with n 5 and current 3 it tries 4, 0, 1, 2 and
    // then 3 itself, so a lone generator is chosen again. The check at the top guarantees that n
    // is at least 1 for the remainder.
    for (int tries = 0; tries < n; ++tries) {
        next = static_cast<std::int16_t>((next + 1) % n);
        if (s.elements[next].libraryIndex == 0) {
            s.clockGenerator = next;
            return r;
        }
    }
    s.clockGenerator = -1;
    return r;
}

}  // namespace reference
