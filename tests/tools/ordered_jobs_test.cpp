// Work spread over threads comes back in the list's order, stops where it is told to, and a
// failure in a worker comes back to the caller instead of aborting the program.
#include "tools/runner/ordered_jobs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Later items finish first, so that an emission in finishing order would show.
int slowSquare(std::size_t i, std::size_t count) {
    std::this_thread::sleep_for(std::chrono::microseconds(50 * (count - i)));
    return static_cast<int>(i * i);
}

}  // namespace

TEST(OrderedJobs, DeliversEveryResultInTheListsOrderOnAnyNumberOfThreads) {
    constexpr std::size_t kCount = 40;
    for (int jobs : {0, 1, 2, 4, 64}) {
        std::vector<std::size_t> order;
        std::vector<int> results;
        runInOrder(
            kCount, jobs, [](std::size_t i, int) { return slowSquare(i, kCount); },
            [&](std::size_t i, int r) {
                order.push_back(i);
                results.push_back(r);
                return true;
            });
        ASSERT_EQ(order.size(), kCount) << jobs << " jobs";
        for (std::size_t i = 0; i < kCount; ++i) {
            EXPECT_EQ(order[i], i) << jobs << " jobs";
            EXPECT_EQ(results[i], static_cast<int>(i * i)) << jobs << " jobs";
        }
    }
}

TEST(OrderedJobs, ADeliverSayingNoEndsTheRunThere) {
    for (int jobs : {1, 4}) {
        std::vector<std::size_t> delivered;
        runInOrder(
            100, jobs, [](std::size_t i, int) { return slowSquare(i, 100); },
            [&](std::size_t i, int) {
                delivered.push_back(i);
                return i < 3;
            });
        EXPECT_EQ(delivered, (std::vector<std::size_t>{0, 1, 2, 3})) << jobs << " jobs";
    }
}

// Thrown from a worker thread, an exception would end the program at once.
TEST(OrderedJobs, WhatAWorkOrADeliverThrowsReachesTheCallerAfterTheItemsBeforeIt) {
    for (int jobs : {1, 4}) {
        for (const bool inDeliver : {false, true}) {
            std::vector<std::size_t> delivered;
            EXPECT_THROW(runInOrder(
                             30, jobs,
                             [&](std::size_t i, int) {
                                 if (!inDeliver && i == 7) throw std::runtime_error("work");
                                 return slowSquare(i, 30);
                             },
                             [&](std::size_t i, int) {
                                 if (inDeliver && i == 7) throw std::runtime_error("deliver");
                                 delivered.push_back(i);
                                 return true;
                             }),
                         std::runtime_error)
                << jobs << " jobs";
            EXPECT_EQ(delivered, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6})) << jobs << " jobs";
        }
    }
}
