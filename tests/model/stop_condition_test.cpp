/*
 * Checks stop conditions on a register against a datapath state that is built anew for each test.
 * The first test evaluates single conditions, the second feeds register values to a watch one
 * pulse at a time, and the watch must report the change from false to true.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/datapath_step.h"
#include "model/stop_condition.h"

namespace {

struct Registers : ::testing::Test {
    void SetUp() override { initDatapathDefaults(s); }
    std::unique_ptr<ProjectState> owned = std::make_unique<ProjectState>();
    // Bound to `*owned`, so `owned` has to stay declared above it: members are initialised in that
    // order.
    ProjectState& s = *owned;
};

}  // namespace

TEST_F(Registers, ConditionComparesTheShownBits) {
    struct Case {
        int reg;
        std::uint8_t value;
        unsigned shown;
    };
    // After a step a register may hold bits above its width (a carry, a wrap of CT2).
    const Case cases[] = {{RegCT2, 0, 0}, {RegCT2, 16, 0}, {RegCT2, 255, 15}, {RegRGC, 17, 1}, {RegTP, 0x11, 1}};
    for (const Case& c : cases) {
        s.registers[static_cast<std::size_t>(c.reg)].value = c.value;
        EXPECT_EQ(shownRegisterValue(s, c.reg), c.shown) << c.reg << " " << int(c.value);
        const RegisterStopCondition condition{true, c.reg, c.shown};
        EXPECT_TRUE(stopConditionHolds(s, condition));
    }
    EXPECT_FALSE(stopConditionHolds(s, RegisterStopCondition{false, RegCT2, 15}));
    // An index of -1 or kRegisterCapacity gives false even though the condition is enabled.
    EXPECT_FALSE(stopConditionHolds(s, RegisterStopCondition{true, -1, 0}));
    EXPECT_FALSE(stopConditionHolds(s, RegisterStopCondition{true, kRegisterCapacity, 0}));
}

TEST_F(Registers, WatchStopsWhenTheConditionBecomesTrue) {
    struct Case {
        const char* what;
        std::uint8_t start;
        std::vector<std::uint8_t> afterPulses;
        int stopsAfter;  // 1-based pulse, 0 = never
    };
    const Case cases[] = {
        {"counting down to zero", 3, {2, 1, 0, 15}, 3},
        {"holds at the start: waits until it has been false", 0, {0, 0, 4, 3, 0}, 5},
        {"never reaches it", 5, {6, 7, 8}, 0},
        {"wraps past 15 to 16, shown as 0", 15, {16}, 1},
    };
    for (const Case& c : cases) {
        s.registers[RegCT2].value = c.start;
        // Built after the start value is stored. In the second case it already holds at 0, so
        // pulses 1 and 2 do not stop, 4 and 3 make it false, and pulse 5 stops.
        StopConditionWatch watch(s, RegisterStopCondition{true, RegCT2, 0});
        int stopped = 0;
        for (std::size_t i = 0; i < c.afterPulses.size() && stopped == 0; ++i) {
            s.registers[RegCT2].value = c.afterPulses[i];
            if (watch.becameTrue()) stopped = static_cast<int>(i) + 1;
        }
        EXPECT_EQ(stopped, c.stopsAfter) << c.what;
    }
}
