#pragma once
// What a run compiles from the circuit when it starts (see Machine): each library entry becomes
// its ordered list of (priority, input) steps, each element its resolved pin lists, each link
// its readers and drivers. It is built once and never compared with ProjectState again; in run
// mode nothing changes the structure but the library editor, which has the run compile anew.
// Nothing here may change a result of the plain settle loop; it only lets the engine skip work
// that would compute the same values again.
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "model/project_state.h"

namespace engine_detail {

// Operation codes renumbered densely so that evaluation is one jump table.
enum DenseOp : std::uint8_t {
    DNone,
    DAnd,
    DOr,
    DXor,
    DNot,
    DShiftLeft,
    DShiftRight,
    DAdd,
    DSubtract,
    DAssign,
    DNextGroup,
    DReset,
};

constexpr DenseOp denseOp(std::uint8_t code) {
    switch (code) {
        case OpAnd: return DAnd;
        case OpOr: return DOr;
        case OpXor: return DXor;
        case OpNot: return DNot;
        case OpShiftLeft: return DShiftLeft;
        case OpShiftRight: return DShiftRight;
        case OpAdd: return DAdd;
        case OpSubtract: return DSubtract;
        case OpAssign: return DAssign;
        case OpNextGroup: return DNextGroup;
        case OpReset: return DReset;
        default: return DNone;  // OpNone and every unknown code
    }
}

// The one definition of what an operation does to the working value (16 bits, wrapping).
inline std::uint16_t applyDense(DenseOp op, std::int16_t p, std::uint16_t w) {
    const auto up = static_cast<std::uint16_t>(p);
    switch (op) {
        case DAnd: return static_cast<std::uint16_t>(w & up);
        case DOr: return static_cast<std::uint16_t>(w | up);
        case DXor: return static_cast<std::uint16_t>(w ^ up);
        case DNot: return static_cast<std::uint16_t>(~w);
        case DShiftLeft: {
            const int n = p & 31;
            return n >= 16 ? 0 : static_cast<std::uint16_t>(w << n);
        }
        case DShiftRight: {
            const int n = p & 31;
            const auto s = static_cast<std::int16_t>(w);
            if (n >= 15) return s < 0 ? 0xFFFF : 0;
            return static_cast<std::uint16_t>(s >> n);
        }
        case DAdd: return static_cast<std::uint16_t>(w + up);
        case DSubtract: return static_cast<std::uint16_t>(w - up);
        case DAssign: return up;
        case DReset: return 0;
        case DNone:
        case DNextGroup: return w;
    }
    return w;
}

// True when the operation leaves every working value as it is.
bool isIdentity(DenseOp op, std::int16_t p);

struct CompiledStep {
    std::uint16_t bit = 0;  // 1 << input
    std::uint8_t input = 0;
    std::uint8_t skipTo = 0;  // first step after this step's priority group ('B')
    std::array<DenseOp, 4> op{};
    std::array<std::int16_t, 4> param{};
};

struct CompiledEntry {
    std::uint16_t startConstant = 0;
    bool loadConstant = false;
    // Under level conditions only (no input changed) the evaluation leaves any state as it
    // is, whatever the levels: an edge-triggered element whose edge has passed.
    bool levelStable = false;
    // Bit k of edgeStable[level]: with input k alone changed, to that level, the evaluation
    // leaves any state as it is (a flip-flop on its inactive clock edge).
    std::array<std::uint16_t, 2> edgeStable{};
    std::uint8_t inputCount = 0;
    std::uint8_t outputCount = 0;
    std::uint8_t stepCount = 0;
    // Entries of at most kTabulatedInputs inputs whose operations are all bitwise (and, or,
    // xor, not, assign, reset) compose, for each combination of input conditions, into
    // w := (state AND mask) XOR bits; `table` holds mask | bits << 16, indexed by the input
    // levels in bits 0-3 and the input changes in bits 4-7; `tableInputs` masks the inputs.
    bool tabulated = false;
    std::uint8_t tableInputs = 0;
    std::array<CompiledStep, kMaxPins> steps{};
    std::array<std::uint32_t, 256> table{};
};

constexpr int kTabulatedInputs = 4;
// Fewer readers are cheaper to tell on each edge than to keep track of.
constexpr int kHeldLineReaders = 8;

// Steps in priority order, then input order; 'B' skips to the next group of 16 priorities.
CompiledEntry compileEntry(const LibraryElement& entry);
// The entry an element with a library index outside the table behaves as: no pins, no steps.
CompiledEntry emptyEntry();

inline std::uint16_t evaluateTable(const CompiledEntry& entry, std::uint16_t state, std::uint16_t inputs,
                                   std::uint16_t changes) {
    const unsigned used = entry.tableInputs;
    const std::uint32_t t = entry.table[(inputs & used) | ((changes & used) << kTabulatedInputs)];
    return static_cast<std::uint16_t>((state & t) ^ (t >> 16));
}

inline std::uint16_t evaluateSteps(const CompiledEntry& entry, std::uint16_t state, std::uint16_t inputs,
                                   std::uint16_t changes) {
    std::uint16_t w = entry.loadConstant ? entry.startConstant : state;
    for (unsigned j = 0; j < entry.stepCount;) {
        const CompiledStep& step = entry.steps[j];
        const unsigned c = ((inputs & step.bit) ? 1u : 0u) | ((changes & step.bit) ? 2u : 0u);
        const DenseOp op = step.op[c];
        if (op == DNextGroup) {
            j = step.skipTo;
            continue;
        }
        w = applyDense(op, step.param[c], w);
        ++j;
    }
    return w;
}

inline std::uint16_t evaluateCompiled(const CompiledEntry& entry, std::uint16_t state, std::uint16_t inputs,
                                      std::uint16_t changes) {
    return entry.tabulated ? evaluateTable(entry, state, inputs, changes)
                           : evaluateSteps(entry, state, inputs, changes);
}

struct PinLink {
    std::uint16_t bit;
    std::int16_t link;
};

struct PinOfElement {
    std::int16_t element;
    std::uint16_t bit;  // for readers: every pin of the element that reads the link
    // Where the element's record starts in ProjectState::elements, in bytes: the loops over a
    // clock line's readers reach its fields without a multiplication.
    std::uint16_t recordOffset;
};
static_assert(kElementCapacity * sizeof(CircuitElement) <= 0x10000, "record offsets fit 16 bits");

struct ElementWiring {
    const CompiledEntry* entry = nullptr;
    std::uint16_t unconnectedMask = 0;                   // inputs below inputCount without a valid link
    std::uint16_t inputBegin = 0, inputEnd = 0;          // into CompiledCircuit::inputPins
    std::uint16_t outputBegin = 0, outputEnd = 0;        // into outputPins: singly driven links only
    std::uint16_t allOutputBegin = 0, allOutputEnd = 0;  // into allOutputPins: every valid link
};

// A held line's reader as an edge of the line looks it up: the row of its entry's table for a
// change of the held pin, and the masks that pick its other inputs and the pin out of its input
// bits (both within the table's inputs).
struct HeldReader {
    const std::uint32_t* row = nullptr;
    std::uint16_t others = 0;
    std::uint16_t pin = 0;
};

// A list of element indices without allocation in the loop: each element at most once.
struct ElementList {
    std::vector<std::int16_t> items = std::vector<std::int16_t>(kElementCapacity);
    int count = 0;
    void push(std::int16_t e) { items[static_cast<std::size_t>(count++)] = e; }
    const std::int16_t* begin() const { return items.data(); }
    const std::int16_t* end() const { return items.data() + count; }
    // Every iteration swaps two lists: the buffers trade places, nothing is moved.
    friend void swap(ElementList& a, ElementList& b) noexcept {
        a.items.swap(b.items);
        std::swap(a.count, b.count);
    }
};

}  // namespace engine_detail

// The structure of one circuit as the settle loop walks it. Entries hold pointers into
// `entries`, so a compiled circuit stays where it was built.
struct CompiledCircuit {
    using CompiledEntry = engine_detail::CompiledEntry;
    using ElementWiring = engine_detail::ElementWiring;
    using PinLink = engine_detail::PinLink;
    using PinOfElement = engine_detail::PinOfElement;

    CompiledCircuit() = default;
    CompiledCircuit(const CompiledCircuit&) = delete;
    CompiledCircuit& operator=(const CompiledCircuit&) = delete;

    // The counts as built, clamped to the tables' capacities.
    int elementCount = 0;
    int linkCount = 0;
    int libraryCount = 0;

    std::vector<CompiledEntry> entries;  // by library index, then the empty entry
    std::vector<ElementWiring> wiring;   // by element
    std::array<const CompiledEntry*, kElementCapacity> entryOf{};
    std::vector<PinLink> inputPins;
    std::vector<PinLink> outputPins;
    std::vector<PinLink> allOutputPins;

    // Per link, as ranges into readers / drivers (index linkCount ends the last range).
    std::vector<std::uint32_t> readerBegin;
    std::vector<PinOfElement> readers;  // one entry per element and link: all its pins on it
    std::vector<std::uint32_t> driverBegin;
    std::vector<PinOfElement> drivers;  // in element order, then pin order
    std::vector<std::int16_t> multiDrivenLinks;
    // Per link, bit `level`: every reader reads the link on one pin and keeps its state when
    // that pin alone changes to `level` (a clock line on its flip-flops' inactive edge), and
    // ignores steady levels, so it needs no second evaluation either.
    std::vector<std::uint8_t> readersKeepState;
    // Per link: the entry every reader has, when they all have the same tabulated one (a clock
    // line of one kind of flip-flop), else null.
    std::vector<const CompiledEntry*> sharedTabulatedEntry;
    // Held lines: links of at least kHeldLineReaders readers that share one tabulated entry
    // ignoring steady levels, each reading it on one pin and no other held line (a clock line
    // of flip-flops). Within a command their readers' pin bits are implied by the level the
    // readers were last told (see SettleActivity), and an edge evaluates only the readers it
    // would change.
    std::vector<std::int16_t> heldLines;
    std::vector<std::int16_t> heldLineOfLink;                               // index into heldLines, or -1
    std::array<std::int16_t, kElementCapacity> heldLineOfElement{};         // the held line it reads, or -1
    std::array<std::uint16_t, kElementCapacity> heldBit{};                  // its pin on that line
    std::array<engine_detail::HeldReader, kElementCapacity> heldReaders{};  // by element, for its held line
    // Per link: a reader that reads a held line elsewhere: its other inputs change here.
    std::vector<std::uint8_t> feedsHeldReaders;
    std::vector<std::int16_t> pulseGenerators;  // elements with library index 0, ascending
    // Per element: the first pulse generator after it, or the first of all after the last; -1
    // without any. The clock pulse's choice of the next generator in turn.
    std::vector<std::int16_t> pulseGeneratorAfter;
    std::vector<std::int16_t> memoryElements;  // elements whose entry has hasMemory, ascending

    const PinOfElement* readersBegin(int link) const {
        return readers.data() + readerBegin[static_cast<std::size_t>(link)];
    }
    const PinOfElement* readersEnd(int link) const {
        return readers.data() + readerBegin[static_cast<std::size_t>(link) + 1];
    }
    std::uint32_t driverCount(int link) const {
        return driverBegin[static_cast<std::size_t>(link) + 1] - driverBegin[static_cast<std::size_t>(link)];
    }
};

// The circuit of the state as it stands.
std::unique_ptr<const CompiledCircuit> compileCircuit(const ProjectState& state);
