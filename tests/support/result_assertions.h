#pragma once
// EXPECT_TRUE(succeeded(result)): a failed result shows its message in the test's output.
#include <gtest/gtest.h>

#include "model/result.h"

template <class T>
::testing::AssertionResult succeeded(const Result<T>& result) {
    if (result) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "failed: " << result.message().str();
}
