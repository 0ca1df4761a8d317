#pragma once
// The teacher's test bench: one library record, alone in a small project of its own, placed as
// an element with a link on every pin and run by the engine exactly as on a schematic. Without
// memory it gives the truth table (every combination of the inputs, each held from a fresh
// placement); with memory it runs a sequence of input levels from a reset. It also flags what
// the author most likely did not mean: combinations in which the element never comes to rest,
// outputs that never change, inputs that change nothing.
#include <cstdint>
#include <vector>

#include "model/library_element.h"

// One element alone either comes to rest within a few iterations or cycles for ever; the bound
// only has to tell the two apart, without the wait of a whole circuit's bound per table row.
constexpr int kBenchIterationLimit = 1000;

struct BenchRow {
    std::uint16_t inputs = 0;  // bit k: level of input k
    std::uint16_t state = 0;   // after the settle; bit k is output k
    bool settled = true;       // false: the settle hit the iteration bound

    bool operator==(const BenchRow&) const = default;
};

struct TruthTable {
    int inputCount = 0;
    int outputCount = 0;
    std::vector<BenchRow> rows;  // row r holds the inputs r
};

// Every combination of the record's inputs (2^inputCount rows, at most 65536).
TruthTable truthTable(const LibraryElement& entry, int iterationLimit = kBenchIterationLimit);

// What the teacher fills for an element with memory: the state reset gives it, the input levels
// during the reset, then the input levels of each step.
struct SequencePlan {
    std::uint16_t initialState = 0;
    std::uint16_t resetInputs = 0;
    std::vector<std::uint16_t> steps;

    bool operator==(const SequencePlan&) const = default;
};

struct SequenceRun {
    int inputCount = 0;
    int outputCount = 0;
    std::vector<BenchRow> rows;  // row 0 after the reset, row k after step k
};

// Each step changes the input links to its levels as the elements driving them would, then
// settles; inputs beyond the record's input count are ignored.
SequenceRun runSequence(const LibraryElement& entry, const SequencePlan& plan,
                        int iterationLimit = kBenchIterationLimit);

// From the default initial state, reset with every input at 0, then each input in turn raised
// alone and lowered again; then every input at 1 and each in turn lowered alone and raised again.
// Every input thus shows both its edges from both resting levels. Then, for an element of at
// most kEveryPairInputs inputs, every combination followed by every other one (a few hundred
// steps at most), so that each combination also comes from every state another one leaves.
constexpr int kEveryPairInputs = 4;
SequencePlan defaultSequence(const LibraryElement& entry);

struct BenchFlags {
    std::vector<int> unsettledRows;    // rows whose settle hit the bound, ascending
    std::vector<int> constantOutputs;  // outputs at one level in every row (tables of two rows or more)
    std::vector<int> unreadInputs;     // inputs whose change alters no row's outputs (and state)
};

// An input is unread when flipping it in any row leaves that row's outputs and settling as they
// are.
BenchFlags truthTableFlags(const TruthTable& table);
// An input is unread when flipping it in any single row, the reset included, leaves the state,
// the outputs and the settling of every row as they are.
BenchFlags sequenceFlags(const LibraryElement& entry, const SequencePlan& plan,
                         int iterationLimit = kBenchIterationLimit);

// The sequence and its flags together, from one run of the plan: what the bench shows.
struct SequenceBench {
    SequenceRun run;
    BenchFlags flags;
};
SequenceBench benchSequence(const LibraryElement& entry, const SequencePlan& plan,
                            int iterationLimit = kBenchIterationLimit);
