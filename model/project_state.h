#pragma once
// All project data of the bench: library, placed elements, links, datapath records, traces
// and the few settings the engine and the drawing need. One instance lives for the whole
// run of the program; everything takes it by reference.
#include <array>
#include <cstddef>
#include <cstdint>

#include "model/datapath_records.h"
#include "model/fixed_text.h"
#include "model/library_element.h"

constexpr int kLibraryCapacity = 256;
// Entries 0 and 1 are the built-in generators; the entries of elements.lib start here.
inline constexpr int kFirstFileEntry = 2;
constexpr int kFileEntryCapacity = kLibraryCapacity - kFirstFileEntry;  // records elements.lib can contribute
constexpr int kElementCapacity = 256;
constexpr int kLinkCapacity = 256;
constexpr int kTraceCapacity = 128;
constexpr int kSampleCapacity = 512;

constexpr std::size_t kCircuitElementSize = 114;
constexpr std::size_t kLinkSize = 8;
constexpr std::size_t kDiagramTraceSize = 518;

constexpr std::int16_t kPulseGeneratorIndex = 0;
constexpr std::int16_t kSetSignalGeneratorIndex = 1;

constexpr std::uint8_t kAutomatonMealy = 0;
constexpr std::uint8_t kAutomatonMoore = 1;

enum TraceKind : std::uint8_t { TraceLink = 0, TraceElementInput = 1, TraceElementOutput = 2 };

struct CircuitElement {
    std::int16_t libraryIndex = 0;
    FixedText<32> typeName;  // only meaningful between saving and loading a project
    std::uint16_t inputs = 0;
    std::uint16_t state = 0;
    std::uint16_t initialState = 0;
    std::uint16_t inputChanges = 0;
    std::uint16_t stateChanges = 0;
    std::array<std::int16_t, kMaxPins> inputLinks{};
    std::array<std::int16_t, kMaxPins> outputLinks{};
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::uint8_t showInputs = 0;
    std::uint8_t showOutputs = 0;

    bool operator==(const CircuitElement&) const = default;
};

struct Link {
    FixedText<4> name;
    std::int16_t value = 0;
    std::uint8_t changed = 0;
    std::uint8_t reserved = 0;

    bool operator==(const Link&) const = default;
};

// What a trace shows. Its samples are kept apart, in ProjectState::sampleRows.
struct DiagramTrace {
    std::uint8_t kind = TraceLink;
    std::uint8_t reserved = 0;
    std::int16_t element = 0;
    std::int16_t index = 0;

    bool operator==(const DiagramTrace&) const = default;
};

// A trace as the file holds it: what it shows and its samples, oldest first.
struct DiagramTraceRecord {
    DiagramTrace trace;
    std::array<std::uint8_t, kSampleCapacity> samples{};

    bool operator==(const DiagramTraceRecord&) const = default;
};

// One sample of every trace, trace t at [t]: a sample of all the traces is one row, so that
// taking it copies the previous row and writes only the traces whose signal changed.
using SampleRow = std::array<std::uint8_t, kTraceCapacity>;

void writeCircuitElement(ByteWriter& out, const CircuitElement& e);
CircuitElement readCircuitElement(ByteReader& in);
void writeLink(ByteWriter& out, const Link& l);
Link readLink(ByteReader& in);
void writeDiagramTrace(ByteWriter& out, const DiagramTraceRecord& t);
DiagramTraceRecord readDiagramTrace(ByteReader& in);

struct ProjectState {
    // Element library: entries 0 and 1 are the built-in generators, 2.. come from elements.lib.
    std::array<LibraryElement, kLibraryCapacity> library{};
    std::int16_t libraryCount = 0;
    // Set when elements.lib held more records than the table takes; rewriting it would
    // silently drop the surplus, so writeLibraryFile refuses.
    bool libraryFileOverCapacity = false;

    std::array<CircuitElement, kElementCapacity> elements{};
    std::int16_t elementCount = 0;
    std::array<Link, kLinkCapacity> links{};
    std::int16_t linkCount = 0;

    std::array<DatapathRegister, kRegisterCapacity> registers{};
    std::array<MicroOperation, kMicroOperationCapacity> microOperations{};
    std::array<LogicCondition, kLogicConditionCapacity> logicConditions{};
    std::uint8_t registerCount = kRegisterCapacity;
    std::uint8_t microOperationCount = kMicroOperationCapacity;
    std::uint8_t logicConditionCount = kLogicConditionCapacity;

    std::array<DiagramTrace, kTraceCapacity> traces{};
    std::int16_t traceCount = 0;
    std::int16_t sampleCount = 0;
    // Every sample ever taken, wrapping; not stored. A run's history tells by it how many
    // samples a pulse took once the window of 512 slides.
    std::uint32_t samplesTaken = 0;
    // The traces' samples form a ring, so that a sample is appended in constant time: sample j
    // (0 the oldest) of every trace is in row (sampleStart + j) mod 512. Read through
    // traceSample; the file holds them trace by trace, oldest first.
    std::int16_t sampleStart = 0;
    std::array<SampleRow, kSampleCapacity> sampleRows{};

    std::uint8_t automatonType = kAutomatonMoore;
    std::int16_t clockGenerator = -1;
    bool perDelaySampling = false;  // process setting, not stored in the project file

    std::int16_t columnWidth = 110;
    std::int16_t imageWidth = 1024;
    std::int16_t imageHeight = 768;
};
