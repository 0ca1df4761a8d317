#pragma once
// One element definition: how a library element looks and what each of its inputs does to
// its 16-bit state. The 494-byte image is the record format of elements.lib.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "model/byte_io.h"
#include "model/fixed_text.h"

constexpr std::size_t kLibraryElementSize = 494;
constexpr std::size_t kInputAlgorithmSize = 14;
constexpr int kMaxPins = 16;

// Index into InputAlgorithm::operations / parameters: level + 2 × changed.
enum InputCondition : std::uint8_t {
    LowLevel = 0,
    HighLevel = 1,
    FallingEdge = 2,
    RisingEdge = 3,
};

// Stored operation codes; any other byte does nothing.
enum ElementOperation : std::uint8_t {
    OpNone = 0x00,
    OpAnd = '&',
    OpOr = '|',
    OpXor = '^',
    OpNot = '~',
    OpShiftLeft = '<',
    OpShiftRight = '>',
    OpAdd = '+',
    OpSubtract = '-',
    OpAssign = '=',
    OpNextGroup = 'B',
    OpReset = 'R',
};

// Purely graphical pin marks.
enum PinSymbol : std::uint8_t {
    SymbolNone = 0,
    SymbolInversion = 1,
    SymbolFallingEdge = 2,
    SymbolRisingEdge = 3,
};

struct InputAlgorithm {
    std::array<std::uint8_t, 4> operations{};  // ElementOperation per InputCondition
    std::array<std::int16_t, 4> parameters{};
    std::uint8_t priority = 0;  // group × 16 + priority within the group
    std::uint8_t reserved = 0;  // carried along unchanged

    bool operator==(const InputAlgorithm&) const = default;
};

struct LibraryElement {
    FixedText<32> name;
    FixedText<4> displayName;
    std::uint8_t inputCount = 0;
    std::uint8_t outputCount = 0;
    std::uint8_t width = 0;
    std::uint8_t height = 0;
    std::uint8_t leftField = 0;
    std::uint8_t rightField = 0;
    std::array<FixedText<2>, kMaxPins> inputLabels{};
    std::array<FixedText<4>, kMaxPins> inputNames{};
    std::array<FixedText<2>, kMaxPins> outputLabels{};
    std::array<FixedText<4>, kMaxPins> outputNames{};
    std::array<std::uint8_t, kMaxPins> inputSymbols{};
    std::array<std::uint8_t, kMaxPins> outputSymbols{};
    std::int16_t startConstant = 0;
    std::uint8_t loadConstant = 0;
    std::uint8_t hasMemory = 0;
    std::array<InputAlgorithm, kMaxPins> inputAlgorithms{};

    // Pin counts as every use takes them: a record read from a file may claim more than 16
    // pins; its bytes stay as read, but nothing looks beyond the 16 slots.
    int usedInputCount() const { return std::min<int>(inputCount, kMaxPins); }
    int usedOutputCount() const { return std::min<int>(outputCount, kMaxPins); }

    bool operator==(const LibraryElement&) const = default;
};

// The initial state a new placement starts with: an inverted output (its name begins with "~",
// such as ~Q) at 1, every other output at 0.
std::uint16_t defaultInitialState(const LibraryElement& element);

void writeLibraryElement(ByteWriter& out, const LibraryElement& element);
LibraryElement readLibraryElement(ByteReader& in);
