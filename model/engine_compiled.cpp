/*
 * Translates the editable circuit into flat tables for the engine. Library entries become steps
 * sorted by priority, with a lookup table where possible and flags telling when an evaluation
 * cannot change the state. compiledCircuit then joins them with the wiring: pin ranges per
 * element, readers and drivers per link. The result is cached in the state and rebuilt when the
 * structure revision or one of the counts differs. Wiring points into the entry list, so that list
 * must be complete before any wiring is made.
 */
#include "model/engine_compiled.h"

#include <algorithm>
#include <memory>

namespace engine_detail {

// True only when the operation leaves every value of w unchanged. AND needs all ones, which is -1
// in 16 bits; shifts look at the low five bits of the parameter, so 32 counts as a shift by 0.
// Operations not listed count as changing w.
bool isIdentity(DenseOp op, std::int16_t p) {
    switch (op) {
        case DNone: return true;
        case DAnd: return p == -1;
        case DOr:
        case DXor:
        case DAdd:
        case DSubtract: return p == 0;
        case DShiftLeft:
        case DShiftRight: return (p & 31) == 0;
        default: return false;
    }
}

namespace {

// Follows every path the evaluation can take when input `changed` alone (or, with -1, no
// input) has changed, to `level`: stable when each step met on such a path is a 'B' or leaves
// w as it is, so the evaluation returns the state it started from.
bool computeStable(const CompiledEntry& e, int changed, int level) {
    // The evaluation starts from the constant here, not from the present state, so it cannot be
    // relied on to return that state.
    if (e.loadConstant) return false;
    // reachable[j] means the evaluation may arrive at step j; the extra slot stands for the end.
    // One forward pass is enough because both ways onward lead to a later step.
    std::array<bool, kMaxPins + 1> reachable{};
    reachable[0] = true;
    for (unsigned j = 0; j < e.stepCount; ++j) {
        if (!reachable[j]) continue;
        const CompiledStep& s = e.steps[j];
        const bool edge = s.input == changed;
        // Columns 2 and 3 belong to an input that has just changed to level 0 or 1, so the changed
        // input has one possible column. Any other input may be at either level, and both columns
        // are tried. With changed = -1 no step matches.
        const unsigned first = edge ? 2u + static_cast<unsigned>(level) : unsigned{LowLevel};
        const unsigned last = edge ? first : unsigned{HighLevel};
        for (unsigned c = first; c <= last; ++c) {
            if (s.op[c] == DNextGroup)
                reachable[s.skipTo] = true;
            else if (isIdentity(s.op[c], s.param[c]))
                reachable[j + 1] = true;
            else
                return false;
        }
    }
    return true;
}

// The (mask, bits) form of a bitwise operation: w := (w AND mask) XOR bits.
bool bitwiseForm(DenseOp op, std::int16_t p, std::uint16_t& mask, std::uint16_t& bits) {
    const auto up = static_cast<std::uint16_t>(p);
    switch (op) {
        case DNone: mask = 0xFFFF; bits = 0; return true;
        case DAnd: mask = up; bits = 0; return true;
        // With p = 0x0F the mask is 0xFFF0 and the bits 0x000F: w = 0x35 becomes 0x30 XOR 0x0F =
        // 0x3F, the same as the OR.
        case DOr: mask = static_cast<std::uint16_t>(~up); bits = up; return true;
        case DXor: mask = 0xFFFF; bits = up; return true;
        case DNot: mask = 0xFFFF; bits = 0xFFFF; return true;
        case DAssign: mask = 0; bits = up; return true;
        case DReset: mask = 0; bits = 0; return true;
        default: return false;
    }
}

// Fills e.table when every operation the entry can reach is bitwise; leaves it empty otherwise.
void tabulate(CompiledEntry& e) {
    // Evaluates the steps symbolically for each combination of inputs. The low kTabulatedInputs
    // bits of the index are the levels, the bits above them tell which inputs changed.
    if (e.inputCount > kTabulatedInputs) return;
    std::array<std::uint32_t, 256> table{};
    const unsigned used = (1u << e.inputCount) - 1u;
    for (unsigned index = 0; index < table.size(); ++index) {
        // These slots stay zero, so a lookup must keep to the inputs recorded in tableInputs.
        if ((index & ~(used | used << kTabulatedInputs)) != 0) continue;  // inputs beyond the entry's
        // Starts as the identity: w AND all ones, XOR zero.
        std::uint16_t mask = 0xFFFF, bits = 0;
        for (unsigned j = 0; j < e.stepCount;) {
            const CompiledStep& s = e.steps[j];
            const unsigned c = ((index >> s.input) & 1u) | (((index >> (kTabulatedInputs + s.input)) & 1u) << 1);
            if (s.op[c] == DNextGroup) {
                j = s.skipTo;
                continue;
            }
            std::uint16_t m, b;
            // Leaving here discards the partial table, because the entry receives it only after
            // the whole loop has succeeded.
            if (!bitwiseForm(s.op[c], s.param[c], m, b)) return;
            mask = static_cast<std::uint16_t>(mask & m);
            // Folds the new step into the pair so far. OR 0x0F followed by AND 0x3C gives mask
            // 0x30 and bits 0x0C; w = 0x55 then yields 0x1C, as the two steps do one after the
            // other.
            bits = static_cast<std::uint16_t>((bits & m) ^ b);
            ++j;
        }
        if (e.loadConstant) {  // the start is fixed: the result is a constant
            bits = static_cast<std::uint16_t>((e.startConstant & mask) ^ bits);
            mask = 0;
        }
        // The low half holds the mask, the high half the bits.
        table[index] = mask | (static_cast<std::uint32_t>(bits) << 16);
    }
    e.table = table;
    e.tabulated = true;
    e.tableInputs = static_cast<std::uint8_t>(used);
}

int clampCount(int value, int capacity) { return std::clamp(value, 0, capacity); }

// Negative and too large link numbers alike count as not connected.
bool validLink(std::int16_t slot, int linkCount) { return slot >= 0 && slot < linkCount; }

}  // namespace

// Sorts the used inputs by priority, copies their operations into steps, then sets the jump
// targets. The table and the stability flags come last because they walk the finished steps.
CompiledEntry compileEntry(const LibraryElement& entry) {
    CompiledEntry e;
    e.startConstant = static_cast<std::uint16_t>(entry.startConstant);
    e.loadConstant = entry.loadConstant != 0;
    e.inputCount = static_cast<std::uint8_t>(entry.usedInputCount());
    e.outputCount = static_cast<std::uint8_t>(entry.usedOutputCount());

    std::array<std::uint8_t, kMaxPins> order{};
    for (int k = 0; k < e.inputCount; ++k) order[k] = static_cast<std::uint8_t>(k);
    // Stable: inputs of one priority keep their ascending order.
    std::stable_sort(order.begin(), order.begin() + e.inputCount, [&](std::uint8_t a, std::uint8_t b) {
        return entry.inputAlgorithms[a].priority < entry.inputAlgorithms[b].priority;
    });
    e.stepCount = e.inputCount;
    for (int j = 0; j < e.stepCount; ++j) {
        const InputAlgorithm& a = entry.inputAlgorithms[order[j]];
        CompiledStep& s = e.steps[j];
        s.input = order[j];
        s.bit = static_cast<std::uint16_t>(1u << order[j]);
        for (int c = 0; c < 4; ++c) {
            s.op[c] = denseOp(a.operations[c]);
            s.param[c] = a.parameters[c];
        }
    }
    for (int j = 0; j < e.stepCount; ++j) {
        // Priorities form groups of sixteen, and OR with 15 gives the last of the group: 18 leads
        // to 31, so the jump passes all later steps up to priority 31. Sorting makes them
        // adjacent; a target equal to stepCount ends the evaluation.
        const int groupEnd = entry.inputAlgorithms[order[j]].priority | 15;
        int next = j + 1;
        while (next < e.stepCount && entry.inputAlgorithms[order[next]].priority <= groupEnd) ++next;
        e.steps[j].skipTo = static_cast<std::uint8_t>(next);
    }
    tabulate(e);
    e.levelStable = computeStable(e, -1, 0);
    // Bit k of edgeStable[level] says that input k alone changing to that level leaves the state
    // as it is.
    for (int k = 0; k < e.inputCount; ++k)
        for (int level = 0; level < 2; ++level)
            if (computeStable(e, k, level)) e.edgeStable[level] |= static_cast<std::uint16_t>(1u << k);
    return e;
}

// Serves elements whose library index names no entry, so their wiring still has something to point
// at.
CompiledEntry emptyEntry() {
    CompiledEntry e;
    e.levelStable = true;
    return e;
}

// Returns the cached form while it matches. A structural edit that moves neither structureRevision
// nor a count goes unnoticed here. A rebuild refills the same object, so pointers taken into its
// lists before are no longer valid.
CompiledCircuit& compiledCircuit(ProjectState& state) {
    std::shared_ptr<CompiledCircuit>& slot = state.engineCache.compiled;
    const int elementCount = clampCount(state.elementCount, kElementCapacity);
    const int linkCount = clampCount(state.linkCount, kLinkCapacity);
    const int libraryCount = clampCount(state.libraryCount, kLibraryCapacity);
    if (slot && slot->revision == state.structureRevision && slot->elementCount == elementCount &&
        slot->linkCount == linkCount && slot->libraryCount == libraryCount)
        return *slot;
    if (!slot) slot = std::make_shared<CompiledCircuit>();
    CompiledCircuit& cc = *slot;
    cc.revision = state.structureRevision;
    cc.elementCount = elementCount;
    cc.linkCount = linkCount;
    cc.libraryCount = libraryCount;

    cc.entries.clear();
    for (int i = 0; i < libraryCount; ++i) cc.entries.push_back(compileEntry(state.library[i]));
    // The extra entry sits at index libraryCount, where unknown library indices are sent below.
    cc.entries.push_back(emptyEntry());

    std::vector<std::uint32_t> readerCount(linkCount + 1, 0), driverCount(linkCount + 1, 0);
    cc.wiring.assign(elementCount, ElementWiring{});
    cc.inputPins.clear();
    cc.allOutputPins.clear();
    // First pass: pins are appended element by element, so each element owns one contiguous range,
    // while the counts per link are gathered for sizing the lists.
    for (int e = 0; e < elementCount; ++e) {
        const CircuitElement& el = state.elements[e];
        ElementWiring& w = cc.wiring[e];
        const bool known = el.libraryIndex >= 0 && el.libraryIndex < libraryCount;
        w.entry = &cc.entries[known ? el.libraryIndex : libraryCount];
        cc.entryOf[e] = w.entry;
        w.inputBegin = static_cast<std::uint16_t>(cc.inputPins.size());
        for (int k = 0; k < w.entry->inputCount; ++k) {
            const auto bit = static_cast<std::uint16_t>(1u << k);
            const std::int16_t link = el.inputLinks[k];
            if (validLink(link, linkCount)) {
                cc.inputPins.push_back({bit, link});
                ++readerCount[link];
            } else {
                w.unconnectedMask |= bit;
            }
        }
        w.inputEnd = static_cast<std::uint16_t>(cc.inputPins.size());
        w.allOutputBegin = static_cast<std::uint16_t>(cc.allOutputPins.size());
        for (int k = 0; k < w.entry->outputCount; ++k) {
            const std::int16_t link = el.outputLinks[k];
            if (!validLink(link, linkCount)) continue;
            cc.allOutputPins.push_back({static_cast<std::uint16_t>(1u << k), link});
            ++driverCount[link];
        }
        w.allOutputEnd = static_cast<std::uint16_t>(cc.allOutputPins.size());
    }

    // Running sums turn counts into start positions: 2, 0, 3 become 0, 2, 2, 5. The last value is
    // the total.
    auto prefix = [linkCount](std::vector<std::uint32_t>& begin, const std::vector<std::uint32_t>& count) {
        begin.assign(linkCount + 1, 0);
        for (int l = 0; l < linkCount; ++l) begin[l + 1] = begin[l] + count[l];
    };
    prefix(cc.readerBegin, readerCount);
    prefix(cc.driverBegin, driverCount);
    cc.readers.assign(cc.readerBegin[linkCount], {});
    cc.drivers.assign(cc.driverBegin[linkCount], {});
    // Separate write cursors, so the start positions stay intact while the lists are filled.
    std::vector<std::uint32_t> readerFill(cc.readerBegin.begin(), cc.readerBegin.end() - 1);
    std::vector<std::uint32_t> driverFill(cc.driverBegin.begin(), cc.driverBegin.end() - 1);
    cc.outputPins.clear();
    // Second pass, in ascending element order. Pins of one element reading the same link therefore
    // end up side by side, which the merging below depends on.
    for (int e = 0; e < elementCount; ++e) {
        ElementWiring& w = cc.wiring[e];
        const auto element = static_cast<std::int16_t>(e);
        for (unsigned i = w.inputBegin; i < w.inputEnd; ++i)
            cc.readers[readerFill[cc.inputPins[i].link]++] = {element, cc.inputPins[i].bit};
        w.outputBegin = static_cast<std::uint16_t>(cc.outputPins.size());
        for (unsigned i = w.allOutputBegin; i < w.allOutputEnd; ++i) {
            const PinLink pin = cc.allOutputPins[i];
            cc.drivers[driverFill[pin.link]++] = {element, pin.bit};
            // Only links with a single driving pin go into outputPins; the others are listed in
            // multiDrivenLinks. Two outputs of one element on the same link count as two drivers.
            if (driverCount[pin.link] == 1) cc.outputPins.push_back(pin);
        }
        w.outputEnd = static_cast<std::uint16_t>(cc.outputPins.size());
    }
    // One reader entry per element and link: the pins reading the link become one mask.
    std::size_t kept = 0;
    // Compacts in place: kept cannot overtake i, and the old end is read before the next round
    // overwrites it. An element reading a link with pins 0 and 2 is left with one entry of mask 5.
    for (int l = 0; l < linkCount; ++l) {
        const std::uint32_t begin = cc.readerBegin[l], end = cc.readerBegin[l + 1];
        cc.readerBegin[l] = static_cast<std::uint32_t>(kept);
        for (std::uint32_t i = begin; i < end; ++i) {
            if (kept > cc.readerBegin[l] && cc.readers[kept - 1].element == cc.readers[i].element)
                cc.readers[kept - 1].bit |= cc.readers[i].bit;
            else
                cc.readers[kept++] = cc.readers[i];
        }
    }
    cc.readerBegin[linkCount] = static_cast<std::uint32_t>(kept);
    cc.readers.resize(kept);

    cc.readersKeepState.assign(linkCount, 0);
    for (int l = 0; l < linkCount; ++l) {
        // Bit 0 stands for a change to low, bit 1 for a change to high. Both start set, so a link
        // without readers keeps them.
        std::uint8_t keep = 3;
        for (std::uint32_t i = cc.readerBegin[l]; i < cc.readerBegin[l + 1]; ++i) {
            const PinOfElement r = cc.readers[i];
            const CompiledEntry& entry = *cc.wiring[r.element].entry;
            // edgeStable describes one input changing alone, so it says nothing about an element
            // that reads the link on several pins.
            const bool onePin = (r.bit & (r.bit - 1)) == 0;
            for (int level = 0; level < 2; ++level)
                if (!onePin || !entry.levelStable || !(entry.edgeStable[level] & r.bit))
                    keep = static_cast<std::uint8_t>(keep & ~(1u << level));
        }
        cc.readersKeepState[l] = keep;
    }

    cc.multiDrivenLinks.clear();
    for (int l = 0; l < linkCount; ++l)
        if (driverCount[l] > 1) cc.multiDrivenLinks.push_back(static_cast<std::int16_t>(l));

    cc.pulseGenerators.clear();
    for (int e = 0; e < elementCount; ++e)
        if (state.elements[e].libraryIndex == kPulseGeneratorIndex)
            cc.pulseGenerators.push_back(static_cast<std::int16_t>(e));

    // Pending work recorded for the previous structure may name elements or links that have moved,
    // so it is dropped and a full iteration is requested instead.
    cc.needFullIteration = true;
    cc.pending.count = 0;
    cc.pendingLinks.clear();
    cc.externalElements.clear();
    cc.externalLinks.clear();
    return cc;
}

}  // namespace engine_detail

// Gives a fresh mark, so older marks in the three arrays go out of date without being cleared.
// When the counter wraps, the arrays are zeroed because old marks could match new stamps, and
// counting resumes at 1; 0 is not handed out.
std::uint32_t CompiledCircuit::nextStamp() {
    if (++stamp == 0) {
        currentStamp.fill(0);
        writeStamp.fill(0);
        maskStamp.fill(0);
        stamp = 1;
    }
    return stamp;
}
