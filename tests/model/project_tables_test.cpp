// The used part of each table: a count beyond the table or below zero never reaches past it.
#include <gtest/gtest.h>

#include <memory>

#include "model/project_tables.h"

namespace {

// One number goes into four counts at once, so each row shows how the same count meets tables of
// different size. Count 129 still fits the tables of 256, while traces stop at 128.
TEST(ProjectTables, CountsAreClampedToTheTable) {
    struct Case {
        int count;
        std::size_t links, elements, traces, library;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0},           {3, 3, 3, 3, 3},
        {-1, 0, 0, 0, 0},          {-32768, 0, 0, 0, 0},
        {128, 128, 128, 128, 128}, {129, 129, 129, 128, 129},  // traces hold 128
        {256, 256, 256, 128, 256}, {32767, 256, 256, 128, 256},
    };
    auto state = std::make_unique<ProjectState>();
    for (const Case& c : cases) {
        // The count fields are 16-bit and signed, so -32768 and 32767 in the rows are the extremes
        // a count can hold.
        const auto n = static_cast<std::int16_t>(c.count);
        state->linkCount = state->elementCount = state->traceCount = state->libraryCount = n;
        // Reading through a const reference makes elements and libraryEntries accept a read-only
        // project, while links and traces get the mutable one.
        const ProjectState& readOnly = *state;
        EXPECT_EQ(links(*state).size(), c.links) << c.count;
        EXPECT_EQ(elements(readOnly).size(), c.elements) << c.count;
        EXPECT_EQ(traces(*state).size(), c.traces) << c.count;
        EXPECT_EQ(libraryEntries(readOnly).size(), c.library) << c.count;
        // The result must view the project's own table, not a copy, and must start at its first
        // entry even when the count clamps to zero.
        EXPECT_EQ(links(*state).data(), state->links.data());
    }
}

TEST(ProjectTables, DatapathTablesAndSamples) {
    struct Case {
        std::uint8_t count;
        std::size_t registers, microOperations, logicConditions;
    };
    // These counts are unsigned bytes, so only the upper bound matters: 6 is the first count past
    // the 5 registers, and 255 is the largest a byte holds.
    const Case cases[] = {{0, 0, 0, 0}, {5, 5, 5, 5}, {6, 5, 6, 6}, {24, 5, 24, 8}, {255, 5, 24, 8}};
    auto state = std::make_unique<ProjectState>();
    for (const Case& c : cases) {
        state->registerCount = state->microOperationCount = state->logicConditionCount = c.count;
        EXPECT_EQ(registers(*state).size(), c.registers) << int{c.count};
        EXPECT_EQ(microOperations(*state).size(), c.microOperations) << int{c.count};
        EXPECT_EQ(logicConditions(*state).size(), c.logicConditions) << int{c.count};
    }
    // sampleCount is signed and needs both bounds: -5 gives 0 and 600 gives 512.
    for (const auto& [count, used] : {std::pair{-5, 0}, {0, 0}, {511, 511}, {512, 512}, {600, 512}}) {
        state->sampleCount = static_cast<std::int16_t>(count);
        EXPECT_EQ(usedSampleCount(*state), used) << count;
    }
    // Sample j of the ring lies j slots behind its start, modulo the capacity.
    for (int i = 0; i < kSampleCapacity; ++i) state->sampleRows[i][0] = static_cast<std::uint8_t>(i & 0xFF);
    // Start 5 with j 507 makes 512, which wraps to slot 0, as does 511 with 1.
    for (const auto& [start, j, slot] : {std::tuple{0, 0, 0}, {0, 511, 511}, {5, 0, 5}, {5, 507, 0}, {511, 1, 0}}) {
        state->sampleStart = static_cast<std::int16_t>(start);
        // A row's byte holds only the low eight bits of its slot number, so slot 511 reads as 255.
        EXPECT_EQ(traceSample(*state, 0, j), slot & 0xFF) << start << ' ' << j;
    }
}

// Two generators come first in the library. The count is clamped before they are taken off: 300
// becomes 256, then 254. Counts 0 and 1 must give an empty result, not a negative size.
TEST(ProjectTables, FileEntriesStartBehindTheGenerators) {
    auto state = std::make_unique<ProjectState>();
    for (const auto& [count, files] : {std::pair{0, 0}, {1, 0}, {2, 0}, {3, 1}, {256, 254}, {300, 254}}) {
        state->libraryCount = static_cast<std::int16_t>(count);
        EXPECT_EQ(fileEntries(*state).size(), static_cast<std::size_t>(files)) << count;
        if (files > 0) {
            EXPECT_EQ(fileEntries(*state).data(), &state->library[kFirstFileEntry]) << count;
        }
    }
}

TEST(ProjectTables, LibraryEntryOfAPlacedElement) {
    auto state = std::make_unique<ProjectState>();
    state->libraryCount = 3;
    CircuitElement e;
    // Index 3 equals the count and 255 lies within the table's capacity, yet both are unused
    // entries and give null.
    for (const auto& [index, found] : {std::pair{0, true}, {2, true}, {3, false}, {-1, false}, {255, false}}) {
        e.libraryIndex = static_cast<std::int16_t>(index);
        const LibraryElement* entry = libraryEntryOf(*state, e);
        EXPECT_EQ(entry != nullptr, found) << index;
        if (found) {
            EXPECT_EQ(entry, &state->library[static_cast<std::size_t>(index)]);
        }
    }
}

}  // namespace
