/*
 * Compiles a project's library, elements and links into index tables. Each library entry becomes
 * an ordered list of steps and, where its operations allow, a lookup table; each link gets the
 * pins that read it and the pins that drive it. compileCircuit runs the passes in a fixed order,
 * since they share one CompiledCircuit and later passes read what earlier ones filled in: pins are
 * collected, grouped by link and merged per element, and only then are links classified by what
 * their readers do. Elements point at their compiled entries, so the list of entries must be
 * complete before pins are collected and must not move afterwards.
 */
#include "model/compiled_circuit.h"

#include <algorithm>
#include <memory>

#include "model/project_tables.h"

namespace engine_detail {

// True when the operation leaves any state word as it is. AND needs all bits set, which is −1 as a
// signed parameter. Shifts count only the low five bits of the parameter, so a shift by 32 is an
// identity too. DNextGroup falls under the default, and computeStable tests for it first.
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
    // Such an evaluation starts from the constant and not from the current state, so it cannot be
    // said to keep that state.
    if (e.loadConstant) return false;
    // One place more than there are steps: the last index stands for the end of the evaluation.
    // Jumps only go forward, so a single pass in step order meets every reachable step.
    std::array<bool, kMaxPins + 1> reachable{};
    reachable[0] = true;
    for (unsigned j = 0; j < e.stepCount; ++j) {
        if (!reachable[j]) continue;
        const CompiledStep& step = e.steps[j];
        const bool edge = step.input == changed;
        // The four cases of a step are low, high, changed to 0 and changed to 1. The changed input
        // has one known case, 2 + level; the level of any other input is unknown, so both of its
        // level cases are followed.
        const unsigned first = edge ? 2u + static_cast<unsigned>(level) : unsigned{LowLevel};
        const unsigned last = edge ? first : unsigned{HighLevel};
        for (unsigned c = first; c <= last; ++c) {
            if (step.op[c] == DNextGroup)
                reachable[step.skipTo] = true;
            else if (isIdentity(step.op[c], step.param[c]))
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
        case DNone:
            mask = 0xFFFF;
            bits = 0;
            return true;
        case DAnd:
            mask = up;
            bits = 0;
            return true;
        case DOr:
            // OR clears the bits of p and then flips them on. With w = 5 and p = 3: 5 AND NOT 3 is
            // 4, and 4 XOR 3 is 7, the same as 5 OR 3.
            mask = static_cast<std::uint16_t>(~up);
            bits = up;
            return true;
        case DXor:
            mask = 0xFFFF;
            bits = up;
            return true;
        case DNot:
            mask = 0xFFFF;
            bits = 0xFFFF;
            return true;
        case DAssign:
            mask = 0;
            bits = up;
            return true;
        case DReset:
            mask = 0;
            bits = 0;
            return true;
        // Addition, subtraction and shifts carry bits from one position to another, which a mask
        // and an XOR cannot express.
        default: return false;
    }
}

// Fills e.table when every operation the entry can reach is bitwise; leaves it empty otherwise.
void tabulate(CompiledEntry& e) {
    if (e.inputCount > kTabulatedInputs) return;
    // Filled as a local copy, so that giving up halfway leaves the entry without a partial table.
    std::array<std::uint32_t, 256> table{};
    // An index holds the input levels in its low bits and, kTabulatedInputs higher, one bit for
    // each input that has changed. With three inputs, used is 7, and an index with any bit outside
    // those two groups of three is skipped.
    const unsigned used = (1u << e.inputCount) - 1u;
    for (unsigned index = 0; index < table.size(); ++index) {
        if ((index & ~(used | used << kTabulatedInputs)) != 0) continue;  // inputs beyond the entry's
        std::uint16_t mask = 0xFFFF, bits = 0;
        for (unsigned j = 0; j < e.stepCount;) {
            const CompiledStep& step = e.steps[j];
            // Builds the case number from the level (bit 0) and the change (bit 1): an input that
            // has just gone to 1 gives 3, one resting at 1 gives 1.
            const unsigned c = ((index >> step.input) & 1u) | (((index >> (kTabulatedInputs + step.input)) & 1u) << 1);
            if (step.op[c] == DNextGroup) {
                // skipTo lies beyond j, so the loop ends. Steps jumped over do not have to be
                // bitwise for this index.
                j = step.skipTo;
                continue;
            }
            std::uint16_t m, b;
            if (!bitwiseForm(step.op[c], step.param[c], m, b)) return;
            // Folds the step into the pair so far. OR 3 gives mask 0xFFFC and bits 3; a following
            // AND 6 makes them 4 and 2. For w = 5 that yields (5 AND 4) XOR 2 = 6, equal to (5 OR
            // 3) AND 6. The mask line may come first, as the bits line uses only m and b.
            mask = static_cast<std::uint16_t>(mask & m);
            bits = static_cast<std::uint16_t>((bits & m) ^ b);
            ++j;
        }
        if (e.loadConstant) {  // the start is fixed: the result is a constant
            bits = static_cast<std::uint16_t>((e.startConstant & mask) ^ bits);
            mask = 0;
        }
        // Mask in the low half, bits in the high half.
        table[index] = mask | (static_cast<std::uint32_t>(bits) << 16);
    }
    e.table = table;
    e.tabulated = true;
    e.tableInputs = static_cast<std::uint8_t>(used);
}

}  // namespace

CompiledEntry compileEntry(const LibraryElement& entry) {
    CompiledEntry e;
    e.startConstant = static_cast<std::uint16_t>(entry.startConstant);
    e.loadConstant = entry.loadConstant != 0;
    e.inputCount = static_cast<std::uint8_t>(entry.usedInputCount());
    e.outputCount = static_cast<std::uint8_t>(entry.usedOutputCount());

    // Input numbers in the order they are evaluated, lowest priority value first.
    std::array<std::uint8_t, kMaxPins> order{};
    for (int k = 0; k < e.inputCount; ++k) order[k] = static_cast<std::uint8_t>(k);
    // Stable: inputs of one priority keep their ascending order.
    std::stable_sort(order.begin(), order.begin() + e.inputCount, [&](std::uint8_t a, std::uint8_t b) {
        return entry.inputAlgorithms[a].priority < entry.inputAlgorithms[b].priority;
    });
    e.stepCount = e.inputCount;
    for (int j = 0; j < e.stepCount; ++j) {
        const InputAlgorithm& a = entry.inputAlgorithms[order[j]];
        CompiledStep& step = e.steps[j];
        step.input = order[j];
        step.bit = static_cast<std::uint16_t>(1u << order[j]);
        for (int c = 0; c < 4; ++c) {
            step.op[c] = denseOp(a.operations[c]);
            step.param[c] = a.parameters[c];
        }
    }
    for (int j = 0; j < e.stepCount; ++j) {
        // Priorities form groups of 16, and OR with 15 gives the last one of a group: priority 18
        // belongs to 16–31 and ends at 31. As the steps are sorted, the first one above that limit
        // starts the next group. If there is none, skipTo equals stepCount and the evaluation
        // ends.
        const int groupEnd = entry.inputAlgorithms[order[j]].priority | 15;
        int next = j + 1;
        while (next < e.stepCount && entry.inputAlgorithms[order[next]].priority <= groupEnd) ++next;
        e.steps[j].skipTo = static_cast<std::uint8_t>(next);
    }
    // This and the stability checks follow the jumps, so every skipTo must be set by now.
    tabulate(e);
    e.levelStable = computeStable(e, -1, 0);
    // Bit k of edgeStable[level] says that input k changing alone to that level leaves the state
    // as it is.
    for (int k = 0; k < e.inputCount; ++k)
        for (int level = 0; level < 2; ++level)
            if (computeStable(e, k, level)) e.edgeStable[level] |= static_cast<std::uint16_t>(1u << k);
    return e;
}

CompiledEntry emptyEntry() {
    CompiledEntry e;
    // This entry does not pass through computeStable, so the flag is set here.
    e.levelStable = true;
    return e;
}

}  // namespace engine_detail

namespace {

using namespace engine_detail;

// A negative link number, or one past the last link, means the pin is unconnected.
bool validLink(std::int16_t slot, int linkCount) { return slot >= 0 && slot < linkCount; }

// Each library entry once, then the entry that elements with an index outside the table use.
void compileEntries(const ProjectState& state, CompiledCircuit& circuit) {
    const auto library = libraryEntries(state);
    circuit.entries.reserve(library.size() + 1);
    for (const LibraryElement& entry : library) circuit.entries.push_back(compileEntry(entry));
    // It lands at index libraryCount, where collectPins looks for it.
    circuit.entries.push_back(emptyEntry());
}

// Each element's entry and its pins on valid links, in pin order; counts the readers and
// drivers of every link.
void collectPins(const ProjectState& state, CompiledCircuit& circuit, std::vector<std::uint32_t>& readerCount,
                 std::vector<std::uint32_t>& driverCount) {
    const int links = circuit.linkCount;
    circuit.wiring.assign(static_cast<std::size_t>(circuit.elementCount), ElementWiring{});
    for (int e = 0; e < circuit.elementCount; ++e) {
        const CircuitElement& el = state.elements[static_cast<std::size_t>(e)];
        ElementWiring& w = circuit.wiring[static_cast<std::size_t>(e)];
        const bool known = libraryEntryOf(state, el) != nullptr;
        // Points into circuit.entries; adding an entry after this could move the list and leave
        // the pointer dangling.
        w.entry = &circuit.entries[static_cast<std::size_t>(known ? el.libraryIndex : circuit.libraryCount)];
        circuit.entryOf[static_cast<std::size_t>(e)] = w.entry;
        // The pins of all elements share one list, and each element keeps the begin and end of its
        // own stretch. An element without linked inputs has begin equal to end.
        w.inputBegin = static_cast<std::uint16_t>(circuit.inputPins.size());
        for (int k = 0; k < w.entry->inputCount; ++k) {
            const auto bit = static_cast<std::uint16_t>(1u << k);
            const std::int16_t link = el.inputLinks[static_cast<std::size_t>(k)];
            if (validLink(link, links)) {
                circuit.inputPins.push_back({bit, link});
                ++readerCount[static_cast<std::size_t>(link)];
            } else {
                // Unconnected inputs get no place in the pin list, only their bit in this mask.
                // With pins 0 and 2 unconnected the mask is 5.
                w.unconnectedMask |= bit;
            }
        }
        w.inputEnd = static_cast<std::uint16_t>(circuit.inputPins.size());
        w.allOutputBegin = static_cast<std::uint16_t>(circuit.allOutputPins.size());
        for (int k = 0; k < w.entry->outputCount; ++k) {
            const std::int16_t link = el.outputLinks[static_cast<std::size_t>(k)];
            if (!validLink(link, links)) continue;
            // All linked outputs go in here. Which links have a single driver is known only after
            // the last element, so buildFanOut picks those out later. Two outputs of one element
            // on the same link count as two drivers.
            circuit.allOutputPins.push_back({static_cast<std::uint16_t>(1u << k), link});
            ++driverCount[static_cast<std::size_t>(link)];
        }
        w.allOutputEnd = static_cast<std::uint16_t>(circuit.allOutputPins.size());
    }
}

// Per link, its readers and drivers in element order; the pins of singly driven links, which
// an element writes only when their bit changed.
void buildFanOut(CompiledCircuit& circuit, const std::vector<std::uint32_t>& readerCount,
                 const std::vector<std::uint32_t>& driverCount) {
    const auto links = static_cast<std::size_t>(circuit.linkCount);
    // Turns counts into start positions: counts 2, 0, 3 give 0, 2, 2, 5. Link l then owns the
    // places from begin[l] up to begin[l + 1], and the last value is the total.
    auto prefix = [links](std::vector<std::uint32_t>& begin, const std::vector<std::uint32_t>& count) {
        begin.assign(links + 1, 0);
        for (std::size_t l = 0; l < links; ++l) begin[l + 1] = begin[l] + count[l];
    };
    prefix(circuit.readerBegin, readerCount);
    prefix(circuit.driverBegin, driverCount);
    circuit.readers.assign(circuit.readerBegin[links], {});
    circuit.drivers.assign(circuit.driverBegin[links], {});
    // Write positions, one per link, that move on as places are filled, while readerBegin itself
    // stays intact. Going through the elements in ascending order leaves each link's readers in
    // that order, which mergeReaderMasks depends on.
    std::vector<std::uint32_t> readerFill(circuit.readerBegin.begin(), circuit.readerBegin.end() - 1);
    std::vector<std::uint32_t> driverFill(circuit.driverBegin.begin(), circuit.driverBegin.end() - 1);
    for (int e = 0; e < circuit.elementCount; ++e) {
        ElementWiring& w = circuit.wiring[static_cast<std::size_t>(e)];
        const auto element = static_cast<std::int16_t>(e);
        for (unsigned i = w.inputBegin; i < w.inputEnd; ++i) {
            const PinLink pin = circuit.inputPins[i];
            // The third value is the element's byte offset in an array of CircuitElement; drivers
            // are given 0 there.
            circuit.readers[readerFill[static_cast<std::size_t>(pin.link)]++] = {
                element, pin.bit, static_cast<std::uint16_t>(static_cast<std::size_t>(e) * sizeof(CircuitElement))};
        }
        w.outputBegin = static_cast<std::uint16_t>(circuit.outputPins.size());
        for (unsigned i = w.allOutputBegin; i < w.allOutputEnd; ++i) {
            const PinLink pin = circuit.allOutputPins[i];
            circuit.drivers[driverFill[static_cast<std::size_t>(pin.link)]++] = {element, pin.bit, 0};
            if (driverCount[static_cast<std::size_t>(pin.link)] == 1) circuit.outputPins.push_back(pin);
        }
        w.outputEnd = static_cast<std::uint16_t>(circuit.outputPins.size());
    }
}

// One reader entry per element and link: the pins reading the link become one mask.
void mergeReaderMasks(CompiledCircuit& circuit) {
    std::size_t kept = 0;
    for (std::size_t l = 0; l < static_cast<std::size_t>(circuit.linkCount); ++l) {
        // Both bounds are read before readerBegin[l] is overwritten, and readerBegin[l + 1] still
        // holds its old value at this point. The list is compacted in place: kept never passes i,
        // so no entry is lost before it is read.
        const std::uint32_t begin = circuit.readerBegin[l], end = circuit.readerBegin[l + 1];
        circuit.readerBegin[l] = static_cast<std::uint32_t>(kept);
        for (std::uint32_t i = begin; i < end; ++i) {
            // Entries of one element are adjacent. The first condition keeps a link's first reader
            // from being merged into the last one of the link before. An element reading the link
            // on pins 0 and 2 ends up as one entry with mask 5.
            if (kept > circuit.readerBegin[l] && circuit.readers[kept - 1].element == circuit.readers[i].element)
                circuit.readers[kept - 1].bit |= circuit.readers[i].bit;
            else
                circuit.readers[kept++] = circuit.readers[i];
        }
    }
    circuit.readerBegin[static_cast<std::size_t>(circuit.linkCount)] = static_cast<std::uint32_t>(kept);
    circuit.readers.resize(kept);
}

// The links whose readers all keep their state when the link alone changes to a level.
void markReadersKeepingState(CompiledCircuit& circuit) {
    circuit.readersKeepState.assign(static_cast<std::size_t>(circuit.linkCount), 0);
    for (int l = 0; l < circuit.linkCount; ++l) {
        // One bit per level, cleared as soon as a reader might change state. A link without
        // readers keeps both.
        std::uint8_t keep = 3;
        for (const PinOfElement* r = circuit.readersBegin(l); r != circuit.readersEnd(l); ++r) {
            const CompiledEntry& entry = *circuit.entryOf[static_cast<std::size_t>(r->element)];
            // A mask with one bit becomes 0 here: 4 AND 3 is 0, but 5 AND 4 is 4. edgeStable
            // covers one changed input only, so an element reading the link on several pins counts
            // as not keeping its state.
            const bool onePin = (r->bit & (r->bit - 1)) == 0;
            for (int level = 0; level < 2; ++level)
                if (!onePin || !entry.levelStable || !(entry.edgeStable[static_cast<std::size_t>(level)] & r->bit))
                    keep = static_cast<std::uint8_t>(keep & ~(1u << level));
        }
        circuit.readersKeepState[static_cast<std::size_t>(l)] = keep;
    }
}

// The links whose readers all evaluate by one table.
void markSharedReaderTables(CompiledCircuit& circuit) {
    circuit.sharedTabulatedEntry.assign(static_cast<std::size_t>(circuit.linkCount), nullptr);
    for (int l = 0; l < circuit.linkCount; ++l) {
        const PinOfElement* r = circuit.readersBegin(l);
        if (r == circuit.readersEnd(l)) continue;
        // Each library entry is compiled once, so equal pointers mean the same entry. One
        // differing reader clears shared, which also ends the loop.
        const CompiledEntry* shared = circuit.entryOf[static_cast<std::size_t>(r->element)];
        for (; r != circuit.readersEnd(l) && shared; ++r)
            if (circuit.entryOf[static_cast<std::size_t>(r->element)] != shared) shared = nullptr;
        if (shared && shared->tabulated) circuit.sharedTabulatedEntry[static_cast<std::size_t>(l)] = shared;
    }
}

// Held lines, in link order: a reader already held by an earlier line keeps a later line out.
void markHeldLines(CompiledCircuit& circuit) {
    circuit.heldLineOfLink.assign(static_cast<std::size_t>(circuit.linkCount), -1);
    circuit.heldLineOfElement.fill(-1);
    circuit.feedsHeldReaders.assign(static_cast<std::size_t>(circuit.linkCount), 0);
    for (int l = 0; l < circuit.linkCount; ++l) {
        const CompiledEntry* shared = circuit.sharedTabulatedEntry[static_cast<std::size_t>(l)];
        // A line is worth holding only with enough readers, all sharing one table, and with an
        // entry that keeps its state while no input changes.
        if (!shared || !shared->levelStable || circuit.readersEnd(l) - circuit.readersBegin(l) < kHeldLineReaders)
            continue;
        // All readers are checked before anything is recorded, so a refused link leaves no traces.
        // Each must read the link on one pin and belong to no line yet, so an element has at most
        // one held line.
        bool held = true;
        for (const PinOfElement* r = circuit.readersBegin(l); r != circuit.readersEnd(l) && held; ++r)
            held = (r->bit & (r->bit - 1)) == 0 && circuit.heldLineOfElement[static_cast<std::size_t>(r->element)] < 0;
        if (!held) continue;
        // heldLines maps a line to its link and heldLineOfLink maps back; links that are not held
        // keep −1.
        const auto line = static_cast<std::int16_t>(circuit.heldLines.size());
        circuit.heldLines.push_back(static_cast<std::int16_t>(l));
        circuit.heldLineOfLink[static_cast<std::size_t>(l)] = line;
        for (const PinOfElement* r = circuit.readersBegin(l); r != circuit.readersEnd(l); ++r) {
            circuit.heldLineOfElement[static_cast<std::size_t>(r->element)] = line;
            circuit.heldBit[static_cast<std::size_t>(r->element)] = r->bit;
            // The pointer starts where the index bit "this pin has changed" is already set, so the
            // input levels alone complete the index. The masks split the entry's inputs into the
            // others and this pin: with three inputs and r->bit = 2 they are 5 and 2.
            circuit.heldReaders[static_cast<std::size_t>(r->element)] = {
                shared->table.data() + (unsigned{r->bit} << kTabulatedInputs),
                static_cast<std::uint16_t>(~r->bit & shared->tableInputs),
                static_cast<std::uint16_t>(r->bit & shared->tableInputs)};
        }
    }
    // A second pass, because a link may feed an element held by a line with a higher link number.
    // Marked are links that are not held themselves but have a held reader, whose other inputs
    // they can change.
    for (int l = 0; l < circuit.linkCount; ++l)
        for (const PinOfElement* r = circuit.readersBegin(l); r != circuit.readersEnd(l); ++r)
            if (circuit.heldLineOfElement[static_cast<std::size_t>(r->element)] >= 0 &&
                circuit.heldLineOfLink[static_cast<std::size_t>(l)] < 0)
                circuit.feedsHeldReaders[static_cast<std::size_t>(l)] = 1;
}

// The elements the commands address by kind: links with several drivers, pulse generators,
// elements that reset gives their initial state.
void listSpecialElements(const ProjectState& state, CompiledCircuit& circuit) {
    for (int l = 0; l < circuit.linkCount; ++l)
        if (circuit.driverCount(l) > 1) circuit.multiDrivenLinks.push_back(static_cast<std::int16_t>(l));
    for (int e = 0; e < circuit.elementCount; ++e) {
        const CircuitElement& el = state.elements[static_cast<std::size_t>(e)];
        if (el.libraryIndex == kPulseGeneratorIndex) circuit.pulseGenerators.push_back(static_cast<std::int16_t>(e));
        const LibraryElement* entry = libraryEntryOf(state, el);
        if (entry && entry->hasMemory != 0) circuit.memoryElements.push_back(static_cast<std::int16_t>(e));
    }
    const std::vector<std::int16_t>& generators = circuit.pulseGenerators;
    for (int e = 0; e < circuit.elementCount; ++e) {
        // The next generator after element e, wrapping round to the first. With generators 3 and
        // 8, elements 0 to 2 get 3, elements 3 to 7 get 8, and from 8 on it is 3 again; a lone
        // generator follows itself. The search needs the ascending order in which the loop above
        // adds them.
        const auto after = std::upper_bound(generators.begin(), generators.end(), e);
        circuit.pulseGeneratorAfter.push_back(after != generators.end() ? *after
                                              : generators.empty()      ? std::int16_t{-1}
                                                                        : generators.front());
    }
}

}  // namespace

std::unique_ptr<const CompiledCircuit> compileCircuit(const ProjectState& state) {
    auto circuit = std::make_unique<CompiledCircuit>();
    circuit->elementCount = static_cast<int>(elements(state).size());
    circuit->linkCount = static_cast<int>(links(state).size());
    circuit->libraryCount = static_cast<int>(libraryEntries(state).size());
    compileEntries(state, *circuit);
    // The extra place stays 0 and gives the vectors a size of at least one, even without links.
    std::vector<std::uint32_t> readerCount(static_cast<std::size_t>(circuit->linkCount) + 1, 0);
    std::vector<std::uint32_t> driverCount(static_cast<std::size_t>(circuit->linkCount) + 1, 0);
    collectPins(state, *circuit, readerCount, driverCount);
    buildFanOut(*circuit, readerCount, driverCount);
    // The passes below test for readers with a single pin, so the pins of one element must be
    // merged before them. markHeldLines also needs the shared tables from the pass just before it.
    mergeReaderMasks(*circuit);
    markReadersKeepingState(*circuit);
    markSharedReaderTables(*circuit);
    markHeldLines(*circuit);
    listSpecialElements(state, *circuit);
    return circuit;
}
