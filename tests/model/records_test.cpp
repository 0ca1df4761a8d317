// Record images are file formats: each record is read from a patterned buffer, its fields
// are checked at their offsets, and writing it back must give the same bytes.
#include <gtest/gtest.h>

#include <vector>

#include "model/library_element.h"
#include "model/project_state.h"
#include "tests/record_image.h"

// Each test fills a buffer of the record's size with a pattern, passes it through roundTrip with
// that record's reader and writer, and compares the decoded fields with the bytes at fixed
// offsets. For arrays mostly the first, second or last item is compared, which pins both the start
// and the stride. Two-byte fields are compared through i16At. The tests share no state, and a
// changed offset here means that stored records no longer read as before.
TEST(Records, LibraryElementLayoutAndRoundTrip) {
    auto b = patternedImage(kLibraryElementSize);
    auto e = roundTrip<LibraryElement>(b, readLibraryElement, writeLibraryElement);
    EXPECT_EQ(e.name.bytes[0], b[0]);
    EXPECT_EQ(e.name.bytes[31], b[31]);
    EXPECT_EQ(e.displayName.bytes[0], b[32]);
    EXPECT_EQ(e.inputCount, b[36]);
    EXPECT_EQ(e.outputCount, b[37]);
    EXPECT_EQ(e.width, b[38]);
    EXPECT_EQ(e.height, b[39]);
    EXPECT_EQ(e.leftField, b[40]);
    EXPECT_EQ(e.rightField, b[41]);
    // Labels take two bytes each from 42, so item 1 starts at 44. Names take four each from 74, so
    // item 1 starts at 78.
    EXPECT_EQ(e.inputLabels[1].bytes[0], b[44]);
    EXPECT_EQ(e.inputNames[1].bytes[0], b[78]);
    EXPECT_EQ(e.outputLabels[1].bytes[1], b[141]);
    EXPECT_EQ(e.outputNames[15].bytes[3], b[233]);
    EXPECT_EQ(e.inputSymbols[0], b[234]);
    EXPECT_EQ(e.outputSymbols[15], b[265]);
    EXPECT_EQ(e.startConstant, i16At(b, 266));
    EXPECT_EQ(e.loadConstant, b[268]);
    EXPECT_EQ(e.hasMemory, b[269]);
    // Algorithm blocks are 14 bytes long and start at 270, so block 3 starts at 312.
    const std::size_t block = 270 + 14 * 3;
    EXPECT_EQ(e.inputAlgorithms[3].operations[2], b[block + 2]);
    EXPECT_EQ(e.inputAlgorithms[3].parameters[1], i16At(b, block + 6));
    EXPECT_EQ(e.inputAlgorithms[3].priority, b[block + 12]);
    // Block 15 starts at 480 and its reserved byte is its last, 13 bytes on.
    EXPECT_EQ(e.inputAlgorithms[15].reserved, b[493]);
}

TEST(Records, CircuitElementLayoutAndRoundTrip) {
    auto b = patternedImage(kCircuitElementSize);
    auto e = roundTrip<CircuitElement>(b, readCircuitElement, writeCircuitElement);
    EXPECT_EQ(e.libraryIndex, i16At(b, 0));
    EXPECT_EQ(e.typeName.bytes[31], b[33]);
    // The cast gives the field the signed form of i16At, so a pattern with the top bit set still
    // compares equal.
    EXPECT_EQ(static_cast<std::int16_t>(e.inputs), i16At(b, 34));
    EXPECT_EQ(static_cast<std::int16_t>(e.state), i16At(b, 36));
    EXPECT_EQ(static_cast<std::int16_t>(e.initialState), i16At(b, 38));
    EXPECT_EQ(static_cast<std::int16_t>(e.inputChanges), i16At(b, 40));
    EXPECT_EQ(static_cast<std::int16_t>(e.stateChanges), i16At(b, 42));
    EXPECT_EQ(e.inputLinks[0], i16At(b, 44));
    // Input links run from 44 in steps of two: 44 + 2 * 15 = 74, directly before the output links
    // at 76.
    EXPECT_EQ(e.inputLinks[15], i16At(b, 74));
    EXPECT_EQ(e.outputLinks[0], i16At(b, 76));
    EXPECT_EQ(e.x, i16At(b, 108));
    EXPECT_EQ(e.y, i16At(b, 110));
    EXPECT_EQ(e.showInputs, b[112]);
    EXPECT_EQ(e.showOutputs, b[113]);
}

TEST(Records, LinkLayoutAndRoundTrip) {
    auto b = patternedImage(kLinkSize);
    auto l = roundTrip<Link>(b, readLink, writeLink);
    EXPECT_EQ(l.name.bytes[3], b[3]);
    EXPECT_EQ(l.value, i16At(b, 4));
    EXPECT_EQ(l.changed, b[6]);
    // Reserved bytes are read into the record as well, so that writing can give them back
    // unchanged.
    EXPECT_EQ(l.reserved, b[7]);
}

TEST(Records, DiagramTraceLayoutAndRoundTrip) {
    auto b = patternedImage(kDiagramTraceSize);
    auto t = roundTrip<DiagramTraceRecord>(b, readDiagramTrace, writeDiagramTrace);
    EXPECT_EQ(t.trace.kind, b[0]);
    EXPECT_EQ(t.trace.reserved, b[1]);
    EXPECT_EQ(t.trace.element, i16At(b, 2));
    EXPECT_EQ(t.trace.index, i16At(b, 4));
    EXPECT_EQ(t.samples[0], b[6]);
    // One byte per sample after the six-byte trace header: 6 + 511 = 517.
    EXPECT_EQ(t.samples[511], b[517]);
}
