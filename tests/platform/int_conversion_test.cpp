/*
 * Pins down which texts convert to an int, the message the others raise, and the guard around
 * handlers. A refused text throws a ConversionError, which the guard turns into a call of the
 * error box handler.
 */
#include <gtest/gtest.h>

#include <QString>
#include <climits>
#include <stdexcept>
#include <vector>

#include "platform/int_conversion.h"

TEST(StrToInt, AcceptsIntegersAsTheToolkitDoes) {
    const struct { const char* text; int value; } cases[] = {
        {"0", 0},           {"42", 42},         {"-7", -7},       {"+5", 5},
        {"  12 ", 12},      {"$1F", 31},        {"0x10", 16},     {"-0x10", -16},
        {"2147483647", INT_MAX}, {"-2147483648", INT_MIN}, {"007", 7},
    };
    for (const auto& c : cases) EXPECT_EQ(strToInt(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(StrToInt, RefusesAnythingElseWithTheToolkitMessage) {
    // The two long numbers lie one beyond INT_MAX and INT_MIN. The message must quote the text as
    // given, spaces included.
    const char* const refused[] = {"", " ", "abc", "12a", "1.5", "--1", "2147483648", "-2147483649", "1 2", "$", "0x"};
    for (const char* text : refused) {
        try {
            strToInt(QString::fromLatin1(text));
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' is not a valid integer value").arg(QString::fromLatin1(text)));
        }
    }
}

TEST(StrToInt, GuardedHandlerShowsTheErrorBoxInsteadOfThrowing) {
    std::vector<QString> shown;
    setErrorBoxHandler([&](const QString& m) { shown.push_back(m); });
    bool after = false;
    guardHandler(nullptr, [&] {
        // The second character is a capital letter O, not a zero, so this throws and the next
        // statement is skipped.
        strToInt(QStringLiteral("1O"));
        after = true;
    });
    guardHandler(nullptr, [&] { strToInt(QStringLiteral("10")); });
    // The handler refers to the local `shown`, so it is taken out before that list goes.
    setErrorBoxHandler({});
    EXPECT_FALSE(after);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], QStringLiteral("'1O' is not a valid integer value"));
}

TEST(StrToInt, OtherErrorsPassTheGuard) {
    EXPECT_THROW(guardHandler(nullptr, [] { throw std::logic_error("bug"); }), std::logic_error);
}
