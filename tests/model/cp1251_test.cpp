/*
 * Checks conversion between Windows-1251 and UTF-8 in both directions, including input that has no
 * counterpart.
 */
#include <gtest/gtest.h>

#include "model/cp1251.h"

TEST(Cp1251, RoundTripsEveryAssignedByte) {
    for (int b = 0; b < 256; ++b) {
        // Windows-1251 leaves this byte unassigned, so it has no round trip.
        if (b == 0x98) continue;
        std::string one(1, static_cast<char>(b));
        auto back = utf8ToCp1251(cp1251ToUtf8(one));
        ASSERT_TRUE(back.has_value()) << b;
        EXPECT_EQ(*back, one) << b;
    }
}

TEST(Cp1251, KnownLetters) {
    struct Case {
        const char* utf8;
        std::string bytes;
    };
    const Case cases[] = {
        {"ГИ", "\xC3\xC8"},
        {"Ёё", "\xA8\xB8"},
        {"№", "\xB9"},
        {"OUT", "OUT"},
    };
    for (const auto& c : cases) EXPECT_EQ(cp1251(c.utf8), c.bytes) << c.utf8;
}

TEST(Cp1251, RefusesWhatItCannotHold) {
    EXPECT_FALSE(utf8ToCp1251("日本").has_value());
    // C3 opens a two-byte sequence whose second byte is absent.
    EXPECT_FALSE(utf8ToCp1251("\xC3").has_value());  // truncated UTF-8
    // The expected bytes are U+FFFD, the replacement character.
    EXPECT_EQ(cp1251ToUtf8("\x98"), "\xEF\xBF\xBD");
}
