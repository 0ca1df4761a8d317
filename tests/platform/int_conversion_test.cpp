/*
 * Checks which exceptions guardHandler turns into an error box and which it lets through to the
 * caller.
 */
#include <gtest/gtest.h>

#include <QString>
#include <stdexcept>
#include <vector>

#include "platform/int_conversion.h"

TEST(GuardHandler, ShowsTheErrorBoxInsteadOfThrowing) {
    std::vector<QString> shown;
    setErrorBoxHandler([&](const QString& m) { shown.push_back(m); });
    bool after = false;
    guardHandler(nullptr, [&] {
        throw ConversionError(QStringLiteral("1O"));
        after = true;
    });
    // A body that does not throw shows no box, so the count below stays at 1.
    guardHandler(nullptr, [] {});
    // The handler refers to the local `shown`, so it is replaced before the test ends.
    setErrorBoxHandler({});
    EXPECT_FALSE(after);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], QStringLiteral("'1O' is not a valid integer value"));
}

TEST(GuardHandler, OtherErrorsPassTheGuard) {
    EXPECT_THROW(guardHandler(nullptr, [] { throw std::logic_error("bug"); }), std::logic_error);
}
