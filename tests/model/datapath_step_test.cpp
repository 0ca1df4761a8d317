/*
 * Runs datapathStep on a prepared project state and compares registers and links afterwards. A
 * test binds micro-operations to links, sets the registers, makes the step and reads the result.
 * The step first cuts the registers to 4 bits and clears TP, then carries out the fired
 * micro-operations, and last evaluates the logic conditions on the uncut results. Links therefore
 * serve both as input, by firing micro-operations, and as output, by receiving condition values.
 * The last test checks the default records instead of a step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/datapath_step.h"
#include "model/project_model.h"

namespace {

// The order is RGA, RGB, RGC, CT2, TP, the same as in the register table, so rows below can be
// read as plain tuples.
struct Regs {
    int a, b, c, t, tp;
};

class DatapathStep : public ::testing::Test {
protected:
    // Also called by hand inside the table loops, where it replaces the whole state so that no
    // binding or link passes from one row to the next.
    void SetUp() override {
        state = std::make_unique<ProjectState>();
        initProjectState(*state);
    }
    // Binds micro-operation k (0-based) to a new link carrying `value`.
    void fire(int k, std::int16_t value = 1) {
        // This just prepares the signal; nothing runs until datapathStep. The link is named by the
        // 1-based number, so k = 4 makes y5.
        auto link = createLink(*state, "y" + std::to_string(k + 1));
        ASSERT_TRUE(link);
        state->links[*link].value = value;
        state->microOperations[k].link = *link;
    }
    // Registers hold 8 bits here, so values wider than 4 bits can be set to test the cut at the
    // start of a step.
    void setRegs(const Regs& r) {
        state->registers[RegRGA].value = static_cast<std::uint8_t>(r.a);
        state->registers[RegRGB].value = static_cast<std::uint8_t>(r.b);
        state->registers[RegRGC].value = static_cast<std::uint8_t>(r.c);
        state->registers[RegCT2].value = static_cast<std::uint8_t>(r.t);
        state->registers[RegTP].value = static_cast<std::uint8_t>(r.tp);
    }
    Regs regs() const {
        return {state->registers[RegRGA].value, state->registers[RegRGB].value, state->registers[RegRGC].value,
                state->registers[RegCT2].value, state->registers[RegTP].value};
    }
    std::int16_t conditionLink(int k, std::int8_t reg, std::uint8_t mask, std::uint8_t expected) {
        auto link = createLink(*state, "x" + std::to_string(k + 1));
        // ASSERT_TRUE cannot be used here, because it returns without a value and this function
        // must return one.
        EXPECT_TRUE(link);
        LogicCondition& c = state->logicConditions[k];
        c.enabled = 1;
        c.link = *link;
        c.registerIndex = reg;
        c.mask = mask;
        c.expected = expected;
        return *link;
    }
    std::unique_ptr<ProjectState> state;
};

void expectRegs(const Regs& got, const Regs& want, const std::string& what) {
    EXPECT_EQ(got.a, want.a) << what;
    EXPECT_EQ(got.b, want.b) << what;
    EXPECT_EQ(got.c, want.c) << what;
    EXPECT_EQ(got.t, want.t) << what;
    EXPECT_EQ(got.tp, want.tp) << what;
}

}  // namespace

// Micro-operations work one after another on the live registers. With y2 and y15, RGA goes from 9
// to 18, and RGC then becomes 18 + 1 = 19.
TEST_F(DatapathStep, MicroOperationsAndCarry) {
    struct Case {
        const char* what;
        Regs before;
        std::vector<int> signals;  // y numbers
        Regs after;
    };
    // TP becomes 1 when a result leaves the range 0 to 15: 9 + 8 = 17 sets it, and 7 − 7 − 1 = −1
    // is stored as 255 and sets it too. Counting on CT2 leaves TP alone. Once set within a step TP
    // stays set, as y14 followed by y15 shows.
    const Case cases[] = {
        {"nothing bound: cut to 4 bits, TP cleared", {0x1F, 0x25, 0xFF, 0x10, 1}, {}, {0xF, 5, 0xF, 0, 0}},
        {"y1", {3, 0, 5, 0, 0}, {1}, {5, 0, 5, 0, 0}},
        {"y2 shifts bit 3 out into bit 4", {9, 0, 0, 0, 0}, {2}, {18, 0, 0, 0, 0}},
        {"y3", {0xF, 0, 0, 0, 0}, {3}, {0x1F, 0, 0, 0, 0}},
        {"y5", {0, 7, 0, 0, 0}, {5}, {0, 0, 0, 0, 0}},
        {"y7", {6, 0, 1, 0, 0}, {7}, {6, 0, 6, 0, 0}},
        {"y8", {0, 6, 1, 0, 0}, {8}, {0, 6, 6, 0, 0}},
        {"y9", {5, 0, 0, 0, 0}, {9}, {5, 0, 10, 0, 0}},
        {"y10", {0, 0xC, 0, 0, 0}, {10}, {0, 0xC, 3, 0, 0}},
        {"y11", {0xC, 0xA, 0, 0, 0}, {11}, {0xC, 0xA, 8, 0, 0}},
        {"y12", {0xC, 0xA, 0, 0, 0}, {12}, {0xC, 0xA, 0xE, 0, 0}},
        {"y13", {0xC, 0xA, 0, 0, 0}, {13}, {0xC, 0xA, 6, 0, 0}},
        {"y14 of 0 borrows", {0, 0, 0, 0, 0}, {14}, {0, 0, 255, 0, 1}},
        {"y15 without carry clears TP", {3, 0, 0, 0, 1}, {15}, {3, 0, 4, 0, 0}},
        {"y15 of 15 carries", {15, 0, 0, 0, 0}, {15}, {15, 0, 16, 0, 1}},
        {"y16 with A = B", {7, 7, 0, 0, 0}, {16}, {7, 7, 255, 0, 1}},
        {"y17", {15, 0, 0, 0, 0}, {17}, {15, 0, 16, 0, 1}},
        {"y18", {8, 0, 0, 0, 0}, {18}, {8, 0, 16, 0, 1}},
        {"y19 9 + 8", {9, 8, 0, 0, 0}, {19}, {9, 8, 17, 0, 1}},
        {"y20 3 - 5 borrows", {3, 5, 0, 0, 0}, {20}, {3, 5, 254, 0, 1}},
        {"y20 5 - 3", {5, 3, 0, 0, 0}, {20}, {5, 3, 2, 0, 0}},
        {"y21", {0, 0, 0, 9, 0}, {21}, {0, 0, 0, 0, 0}},
        {"y23 of 15 gives 16", {0, 0, 0, 15, 0}, {23}, {0, 0, 0, 16, 0}},
        {"y24 of 0 gives 255, TP untouched by CT2", {0, 0, 0, 0, 0}, {24}, {0, 0, 0, 255, 0}},
        {"y2 then y15 sees the shifted RGA uncut", {9, 0, 0, 0, 0}, {2, 15}, {18, 0, 19, 0, 1}},
        {"y1 and y7 together are no swap", {3, 0, 5, 0, 0}, {1, 7}, {5, 0, 5, 0, 0}},
        {"a carry stays when a later carry row has none", {0, 0, 0, 0, 0}, {14, 15}, {0, 0, 1, 0, 1}},
    };
    for (const auto& c : cases) {
        SetUp();
        // The rows give the 1-based y numbers, while fire takes a table index.
        for (int y : c.signals) fire(y - 1);
        setRegs(c.before);
        datapathStep(*state);
        expectRegs(regs(), c.after, c.what);
    }
}

TEST_F(DatapathStep, ConstantsAreLoaded) {
    state->registers[RegRGA].constant = 0xA;
    state->registers[RegRGB].constant = 0xB;
    state->registers[RegCT2].constant = 0x7;
    // Indices 3, 5 and 21 are y4, y6 and y22, which load the constants of RGA, RGB and CT2. A
    // different value in each register reveals a mix-up.
    fire(3);
    fire(5);
    fire(21);
    datapathStep(*state);
    expectRegs(regs(), {0xA, 0xB, 0, 7, 0}, "y4, y6, y22");
}

// The first step leaves RGA = 18, RGC = 19 and TP = 1. The second has nothing bound, so it just
// cuts: 18 becomes 2, 19 becomes 3, and TP is cleared.
TEST_F(DatapathStep, NextStepCutsTheOverflowBits) {
    fire(1);   // y2
    fire(14);  // y15
    setRegs({9, 0, 0, 0, 0});
    datapathStep(*state);
    for (int k = 0; k < kMicroOperationCapacity; ++k) state->microOperations[k].link = -1;
    datapathStep(*state);
    expectRegs(regs(), {2, 0, 3, 0, 0}, "second step");
}

// The value of the link decides. RGB is cleared by a value of 2, while CT2 keeps its 9 because its
// link holds 0, even though changed is set.
TEST_F(DatapathStep, FiresOnAnyNonZeroValueAndIgnoresChanged) {
    fire(4, 2);   // y5 on value 2
    fire(20, 0);  // y21 on value 0 with changed set
    state->links[state->microOperations[20].link].changed = 1;
    setRegs({0, 7, 0, 9, 0});
    datapathStep(*state);
    expectRegs(regs(), {0, 0, 0, 9, 0}, "");
}

TEST_F(DatapathStep, LinkOutsideTheTableFiresNothing) {
    fire(4);
    // An index past the links in use must be treated as not fired. RGB starts at 7, which fits in
    // 4 bits, so the cut cannot account for a difference.
    state->microOperations[4].link = 200;  // beyond linkCount
    setRegs({0, 7, 0, 0, 0});
    datapathStep(*state);
    EXPECT_EQ(state->registers[RegRGB].value, 7);
}

// A condition yields 1 when the register and the mask give the expected bits, otherwise 0.
TEST_F(DatapathStep, LogicConditions) {
    struct Case {
        const char* what;
        Regs before;
        std::vector<int> signals;
        std::int8_t reg;
        std::uint8_t mask, expected;
        // Held by the link before the step; changed must come out as 1 exactly when the new value
        // differs from it.
        std::int16_t oldValue;
        int value, changed;
    };
    // Conditions see the results of the same step uncut: 9 + 8 = 0x11, and with mask 0x10 that
    // gives 0x10, so the condition holds. A starting value of 0x11 is different: it is cut to 1
    // first, so bit 4 reads 0.
    const Case cases[] = {
        {"mask 0 is always 1", {5, 5, 5, 5, 1}, {}, -1, 0, 0, 0, 1, 1},
        {"carry column of RGC after y19", {9, 8, 0, 0, 0}, {19}, RegRGC, 0x10, 0x10, 0, 1, 1},
        {"carry column of CT2 after y24", {0, 0, 0, 0, 0}, {24}, RegCT2, 0x10, 0x10, 0, 1, 1},
        {"masked bits differ", {0, 0, 0, 0, 0}, {}, RegRGA, 0x3, 0x1, 1, 0, 1},
        {"value kept clears changed", {1, 0, 0, 0, 0}, {}, RegRGA, 0x1, 0x1, 1, 1, 0},
        {"sees the register after the cut", {0x11, 0, 0, 0, 0}, {}, RegRGA, 0x10, 0x00, 0, 1, 1},
        {"no register reads 0: expected 0 holds", {0xF, 0, 0, 0, 0}, {}, -1, 0x1, 0x0, 0, 1, 1},
        {"no register reads 0: expected 1 fails", {0xF, 0, 0, 0, 0}, {}, -1, 0x1, 0x1, 1, 0, 1},
        {"register index beyond the table reads 0", {0xF, 0xF, 0xF, 0xF, 1}, {}, 9, 0x1, 0x0, 0, 1, 1},
    };
    for (const auto& c : cases) {
        SetUp();
        for (int y : c.signals) fire(y - 1);
        std::int16_t link = conditionLink(0, c.reg, c.mask, c.expected);
        state->links[link].value = c.oldValue;
        // A step writes 0 or 1 here, so a 7 that survives means the flag was not updated.
        state->links[link].changed = 7;
        setRegs(c.before);
        datapathStep(*state);
        EXPECT_EQ(state->links[link].value, c.value) << c.what;
        EXPECT_EQ(state->links[link].changed, c.changed) << c.what;
    }
}

// Conditions are evaluated in table order and each compares with what the link holds at that
// moment. The first writes 1 and the second writes 0 over it, so changed ends as 1; comparing with
// a starting value of 0 would have given 0.
TEST_F(DatapathStep, SecondConditionOnOneLinkComparesWithTheFirst) {
    std::int16_t link = conditionLink(0, -1, 0, 0);  // writes 1
    LogicCondition& second = state->logicConditions[1];
    // The copy brings along the same link and the enabled flag, so two conditions now write to one
    // place.
    second = state->logicConditions[0];
    second.mask = 1;
    second.expected = 1;  // register -1 reads 0: writes 0
    datapathStep(*state);
    EXPECT_EQ(state->links[link].value, 0);
    EXPECT_EQ(state->links[link].changed, 1);
}

TEST_F(DatapathStep, DisabledOrUnlinkedConditionsWriteNothing) {
    // With mask 0 this condition would write 1 if it ran, so the 0 and the 5 set below survive
    // just when it is skipped.
    std::int16_t link = conditionLink(0, -1, 0, 0);
    state->logicConditions[0].enabled = 0;
    state->logicConditions[1].enabled = 1;  // link -1
    state->logicConditions[2].enabled = 1;
    // Neither -1 nor 300 may be used as an index into the links, even though both conditions are
    // enabled.
    state->logicConditions[2].link = 300;
    state->links[link].value = 0;
    state->links[link].changed = 5;
    datapathStep(*state);
    EXPECT_EQ(state->links[link].value, 0);
    EXPECT_EQ(state->links[link].changed, 5);
}

TEST(DatapathDefaults, RegistersAndMicroOperations) {
    auto state = std::make_unique<ProjectState>();
    // Fills the name with junk beforehand. "TP" needs two bytes, so a zero in the last one shows
    // that the record was cleared and not just overwritten by the new name.
    state->registers[RegTP].name.bytes.fill(0x55);
    initDatapathDefaults(*state);
    const char* names[] = {"RGA", "RGB", "RGC", "CT2", "TP"};
    for (int i = 0; i < kRegisterCapacity; ++i) {
        const auto& r = state->registers[i];
        EXPECT_EQ(r.name.str(), names[i]);
        // TP holds a single carry bit and has a lower box; the other four registers are 4 bits
        // wide.
        EXPECT_EQ(r.bitCount, i == RegTP ? 1 : 4);
        EXPECT_EQ(r.boxHeight, i == RegTP ? 35 : 80);
        EXPECT_EQ(r.boxWidth, 50);
    }
    EXPECT_EQ(state->registers[RegTP].name.bytes[5], 0);  // the whole record starts clean

    struct Row {
        int y;
        const char* text;
        // One flag per register in table order. TP is flagged where the operation can produce a
        // carry, as in y16 and y18, but not for y24, which counts on CT2.
        std::array<std::uint8_t, 5> involves;
    };
    const Row rows[] = {
        {1, "RGA:=RGC", {1, 0, 1, 0, 0}},          {3, "RGA:=RGA(2:0).1", {1, 0, 0, 0, 0}},
        {13, "RGC:=RGA (+) RGB", {1, 1, 1, 0, 0}}, {16, "RGC:=RGA-RGB-1", {1, 1, 1, 0, 1}},
        {18, "RGC:=RGA+RGA", {1, 0, 1, 0, 1}},     {22, "CT2:=const CT2", {0, 0, 0, 1, 0}},
        {24, "CT2:=CT2-1", {0, 0, 0, 1, 0}},
    };
    for (const auto& row : rows) {
        const auto& m = state->microOperations[row.y - 1];
        EXPECT_EQ(m.text.str(), row.text) << row.y;
        EXPECT_EQ(m.involves, row.involves) << row.y;
        // By default no micro-operation is bound, so a step on this state fires nothing.
        EXPECT_EQ(m.link, -1);
    }
    for (const auto& c : state->logicConditions) EXPECT_EQ(c, LogicCondition{});
}
