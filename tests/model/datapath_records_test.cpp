// The datapath records are part of the project file: fields at their offsets, and a byte
// image read and written back unchanged, reserved bytes included.
#include <gtest/gtest.h>

#include <vector>

#include "model/datapath_records.h"
#include "tests/record_image.h"

// The name fills bytes 0 to 5, four single-byte fields follow, and the 16-bit box fields start at
// 10.
TEST(DatapathRecords, RegisterLayoutAndRoundTrip) {
    auto b = patternedImage(kDatapathRegisterSize);
    auto r = roundTrip<DatapathRegister>(b, readDatapathRegister, writeDatapathRegister);
    // Checking the last name byte, next to shown at 6, pins the width of the name.
    EXPECT_EQ(r.name.bytes[5], b[5]);
    EXPECT_EQ(r.shown, b[6]);
    EXPECT_EQ(r.bitCount, b[7]);
    EXPECT_EQ(r.value, b[8]);
    EXPECT_EQ(r.constant, b[9]);
    EXPECT_EQ(r.boxWidth, i16At(b, 10));
    EXPECT_EQ(r.boxHeight, i16At(b, 12));
    EXPECT_EQ(r.boxCenterX, i16At(b, 14));
    EXPECT_EQ(r.boxTop, i16At(b, 16));
}

// The text takes 20 bytes, and involves holds one byte per register at 22 to 26.
TEST(DatapathRecords, MicroOperationLayoutAndRoundTrip) {
    auto b = patternedImage(kMicroOperationSize);
    auto m = roundTrip<MicroOperation>(b, readMicroOperation, writeMicroOperation);
    EXPECT_EQ(m.text.bytes[19], b[19]);
    EXPECT_EQ(m.link, i16At(b, 20));
    EXPECT_EQ(m.involves[0], b[22]);
    EXPECT_EQ(m.involves[4], b[26]);
    // The reserved byte is kept as read, so that saving a file does not alter it.
    EXPECT_EQ(m.reserved, b[27]);
}

TEST(DatapathRecords, LogicConditionLayoutAndRoundTrip) {
    auto b = patternedImage(kLogicConditionSize);
    auto c = roundTrip<LogicCondition>(b, readLogicCondition, writeLogicCondition);
    EXPECT_EQ(c.enabled, b[0]);
    EXPECT_EQ(c.reserved1, b[1]);
    EXPECT_EQ(c.link, i16At(b, 2));
    // The index is signed: a stored FF must read as -1, which stands for no register.
    EXPECT_EQ(c.registerIndex, static_cast<std::int8_t>(b[4]));
    EXPECT_EQ(c.mask, b[5]);
    EXPECT_EQ(c.expected, b[6]);
    EXPECT_EQ(c.reserved2, b[7]);
}
