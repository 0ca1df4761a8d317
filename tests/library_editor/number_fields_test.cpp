/*
 * Checks the conversions behind the editor's number fields and operation lists: text to integer
 * and back, and list position to stored operation code and back. The tests call the functions
 * directly and need no form.
 */
#include <gtest/gtest.h>

#include "library_editor/number_fields.h"
#include "model/library_element.h"
#include "platform/int_conversion.h"

TEST(ParseNumber, DigitsLettersAndSkippedCharacters) {
    struct Case {
        const char* text;
        int value;
    };
    // A hexadecimal letter or an h anywhere makes the whole text hexadecimal, so 1F is 31 and H10
    // is 16, while 35 stays decimal. Other characters are skipped: 2-3 reads as 23.
    const Case cases[] = {
        {"", 0},
        {"1F", 31},
        {"10h", 16},
        {"h", 0},
        {"a", 10},
        {"-5", 5},
        {"2-3", 23},
        {"35", 35},
        {"300", 300},
        {"FFh", 255},
        {"0h", 0},
        {"1 2", 12},
        {"xyz7", 7},
        {"H10", 16},
        {"ff", 255},
        // Hexadecimal digits go into 32 bits: eight F are −1, a ninth digit pushes the first out.
        {"FFFFFFFFh", -1},
        {"1FFFFFFFFh", -1},
        {"8000h", 0x8000},
    };
    for (const Case& c : cases) EXPECT_EQ(parseNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(ParseNumber, NoDigitToReadIsAConversionError) {
    // Empty text is 0, but text without a digit is an error, and so is a decimal number too large
    // for 32 bits. The message quotes the text as typed.
    for (const char* text : {"-", " ", "x-", "99999999999"}) {
        try {
            parseNumber(QString::fromLatin1(text));
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' is not a valid integer value").arg(QString::fromLatin1(text)));
        }
    }
}

TEST(FormatNumber, HexadecimalWithTrailingHAndDecimal) {
    struct Case {
        int value;
        bool hex;
        const char* text;
    };
    const Case cases[] = {
        {0, true, "0h"},         {255, true, "FFh"}, {-1, true, "FFFFFFFFh"}, {std::int16_t(-32768), true, "FFFF8000h"},
        {0x1234, true, "1234h"}, {35, false, "35"},  {0, false, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatNumber(c.value, c.hex), QString::fromLatin1(c.text)) << c.value;
}

TEST(FormatNumber, HexTextReadsBackToTheSame16BitValue) {
    for (int v : {0, 1, 255, 0x7FFF, -1, -2, -32768, 12345}) {
        const auto p = static_cast<std::int16_t>(v);
        // A negative value is written with 32 bits, -2 as FFFFFFFEh, so the result is narrowed
        // before comparing.
        EXPECT_EQ(static_cast<std::int16_t>(parseNumber(formatNumber(p, true))), p) << v;
    }
}

TEST(OperationLists, PositionsAndCodes) {
    const std::uint8_t codes[] = {OpNone, '&', '|', '^', '~', '<', '>', '+', '-', '=', 'B', 'R'};
    for (int i = 0; i < kOperationListSize; ++i) {
        EXPECT_EQ(opCodeFromIndex(i), codes[i]) << i;
        EXPECT_EQ(opIndexFromCode(codes[i]), i) << i;
    }
    EXPECT_EQ(opIndexFromCode('Q'), -1);
    // An unknown code has no position and gives -1.
    EXPECT_EQ(opIndexFromCode(0xFF), -1);
    EXPECT_EQ(opCodeFromIndex(-1), OpNone);
}
