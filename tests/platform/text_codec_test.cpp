/*
 * Checks the conversion between QString and Windows-1251 bytes in both directions. Decoding
 * replaces a byte it cannot map, while encoding gives no value at all for a text with a character
 * it cannot represent.
 */
#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "platform/text_codec.h"

TEST(TextCodec, RussianTextCrossesBothWays) {
    const QString text = QStringLiteral("Генератор Импульсов ГИ ёЁ №");
    const auto bytes = toCp1251(text);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(static_cast<unsigned char>((*bytes)[0]), 0xC3);  // Г
    EXPECT_EQ(bytes->size(), static_cast<std::size_t>(text.size()));
    EXPECT_EQ(fromCp1251(*bytes), text);
}

TEST(TextCodec, EveryAssignedByteRoundTrips) {
    std::string all;
    // Leaves out 0 and 0x98. The latter decodes to U+FFFD, which encoding refuses, so it could not
    // come back.
    for (int b = 1; b < 256; ++b)
        if (b != 0x98) all += static_cast<char>(b);
    const QString text = fromCp1251(all);
    EXPECT_EQ(text.size(), static_cast<qsizetype>(all.size()));
    EXPECT_EQ(toCp1251(text), all);
}

TEST(TextCodec, UnassignedByteShowsAsReplacementCharacter) {
    EXPECT_EQ(fromCp1251("a\x98z"), QStringLiteral("a\uFFFDz"));
}

TEST(TextCodec, CharactersOutsideWindows1251AreRefused) {
    const QString refused[] = {QStringLiteral("日本"), QStringLiteral("a\u00E9"), QStringLiteral("\U0001F600"),
                               QStringLiteral("\uFFFD")};
    for (const QString& t : refused) {
        EXPECT_FALSE(toCp1251(t).has_value()) << t.toStdString();
        EXPECT_FALSE(representableInCp1251(t)) << t.toStdString();
    }
    EXPECT_TRUE(representableInCp1251(QStringLiteral("RGA + y1 €")));
    // A null string is an empty result, not a refusal.
    EXPECT_EQ(toCp1251(QString()), std::string());
}
