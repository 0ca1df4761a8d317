/*
 * Checks the operations that edit a project's wiring in memory, above all that indices stay
 * consistent. Elements, links and traces sit in arrays and refer to each other by position, with
 * -1 for no link, so a removal must renumber the references to whatever moves down. placeElement
 * and createLink hand out the indices that connectPin and addTrace take; deleteElement also drops
 * links left without a user, and purgeOrphanLinks does that on its own. Tests write to the state
 * directly where they need a situation that these calls do not produce.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "model/project_model.h"
#include "model/project_tables.h"

namespace {

constexpr std::int16_t kGate = 2;  // a library entry with two inputs and two outputs

// SetUp runs before each test, so no test sees another's state. With libraryCount at 3, library
// index 3 is the first to be refused. Entries 0 and 1 get one output, kGate two inputs and two
// outputs.
class ProjectModel : public ::testing::Test {
protected:
    void SetUp() override {
        state = std::make_unique<ProjectState>();
        initProjectState(*state);
        state->library[0].outputCount = 1;
        state->library[1].outputCount = 1;
        state->library[kGate].inputCount = 2;
        state->library[kGate].outputCount = 2;
        state->libraryCount = 3;
    }
    std::int16_t place(std::int16_t lib = kGate) {
        auto e = placeElement(*state, lib, 10, 20, 0, true, false);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that has to return one.
        EXPECT_TRUE(e);
        return e.value_or(-1);
    }
    std::int16_t link(const std::string& name) {
        auto l = createLink(*state, name);
        EXPECT_TRUE(l);
        return l.value_or(-1);
    }
    std::string linkNames() const {
        std::string out;
        for (int i = 0; i < state->linkCount; ++i) out += (i ? "," : "") + state->links[i].name.str();
        return out;
    }
    std::unique_ptr<ProjectState> state;
};

}  // namespace

TEST_F(ProjectModel, PlaceElementStartsClean) {
    CircuitElement& slot = state->elements[0];
    // Leftovers in a free slot: elementCount is 0, so placeElement takes slot 0 and has to
    // overwrite them instead of counting on a zeroed slot.
    slot.inputs = slot.state = slot.inputChanges = slot.stateChanges = 0xFFFF;
    slot.inputLinks.fill(7);
    auto e = placeElement(*state, kGate, 55, 66, 0x0003, false, true);
    ASSERT_EQ(e, 0);
    const CircuitElement& el = state->elements[0];
    EXPECT_EQ(el.libraryIndex, kGate);
    EXPECT_EQ(el.x, 55);
    EXPECT_EQ(el.y, 66);
    EXPECT_EQ(el.initialState, 3);
    EXPECT_EQ(el.showInputs, 0);
    EXPECT_EQ(el.showOutputs, 1);
    // The OR of the four fields is zero only if each of them is.
    EXPECT_EQ(el.inputs | el.state | el.inputChanges | el.stateChanges, 0);
    for (int k = 0; k < kMaxPins; ++k) {
        EXPECT_EQ(el.inputLinks[k], -1);
        EXPECT_EQ(el.outputLinks[k], -1);
    }
    EXPECT_EQ(state->elementCount, 1);
}

TEST_F(ProjectModel, CapacitiesAndBadArgumentsAreRefused) {
    for (int i = 0; i < kElementCapacity; ++i) ASSERT_TRUE(placeElement(*state, 0, 0, 0, 0, false, false));
    EXPECT_FALSE(placeElement(*state, 0, 0, 0, 0, false, false));
    EXPECT_EQ(state->elementCount, kElementCapacity);

    // A name of four characters is refused, as ABCD shows in the next test, so plain numbers serve
    // as names only up to 999.
    for (int i = 0; i < kLinkCapacity; ++i) ASSERT_TRUE(createLink(*state, std::to_string(i)));
    EXPECT_FALSE(createLink(*state, "X"));
    EXPECT_EQ(state->linkCount, kLinkCapacity);

    // Traces may repeat, so one link fills the whole list. It has to exist first, since a trace on
    // a missing link is refused.
    for (int i = 0; i < kTraceCapacity; ++i) ASSERT_TRUE(addTrace(*state, TraceLink, 0, 0));
    EXPECT_FALSE(addTrace(*state, TraceLink, 0, 0));
    EXPECT_EQ(state->traceCount, kTraceCapacity);
}

TEST_F(ProjectModel, InvalidReferencesAreRefused) {
    place();
    link("A");
    EXPECT_FALSE(placeElement(*state, 3, 0, 0, 0, false, false));  // beyond libraryCount
    EXPECT_FALSE(placeElement(*state, -1, 0, 0, 0, false, false));
    EXPECT_FALSE(createLink(*state, ""));
    EXPECT_FALSE(createLink(*state, "ABCD"));
    EXPECT_FALSE(connectPin(*state, 0, PinKind::Input, 2, 0));   // the entry has two inputs
    EXPECT_FALSE(connectPin(*state, 0, PinKind::Output, 0, 1));  // no link 1
    EXPECT_FALSE(connectPin(*state, 1, PinKind::Input, 0, 0));   // no element 1
    EXPECT_FALSE(addTrace(*state, TraceLink, 0, 1));
    EXPECT_FALSE(addTrace(*state, TraceElementInput, 1, 0));
    EXPECT_FALSE(addTrace(*state, TraceElementOutput, 0, 16));
    EXPECT_FALSE(addTrace(*state, 3, 0, 0));
    EXPECT_EQ(state->elementCount, 1);
    EXPECT_EQ(state->linkCount, 1);
    EXPECT_EQ(state->traceCount, 0);
}

TEST_F(ProjectModel, OneDriverPerLink) {
    std::int16_t a = place(), b = place();
    std::int16_t l = link("L");
    ASSERT_TRUE(connectPin(*state, a, PinKind::Output, 1, l));
    EXPECT_FALSE(connectPin(*state, b, PinKind::Output, 0, l));
    // The pin itself already counts as the link's driver, so repeating the call is refused rather
    // than ignored, and the slot keeps its link.
    EXPECT_FALSE(connectPin(*state, a, PinKind::Output, 1, l));  // the same pin again
    EXPECT_EQ(state->elements[b].outputLinks[0], -1);
    EXPECT_EQ(state->elements[a].outputLinks[1], l);
    EXPECT_TRUE(connectPin(*state, b, PinKind::Input, 0, l));
    EXPECT_TRUE(connectPin(*state, a, PinKind::Input, 1, l));
    // A slot beyond the entry's outputs does not drive: it is never read.
    state->elements[a].outputLinks[1] = -1;
    state->elements[a].outputLinks[5] = l;
    EXPECT_TRUE(connectPin(*state, b, PinKind::Output, 0, l));
}

TEST_F(ProjectModel, ReplacingAPinLinkLeavesTheOldOneToThePurge) {
    std::int16_t e = place();
    std::int16_t l1 = link("L1"), l2 = link("L2");
    ASSERT_TRUE(connectPin(*state, e, PinKind::Input, 0, l1));
    ASSERT_TRUE(connectPin(*state, e, PinKind::Input, 0, l2));
    EXPECT_EQ(state->elements[e].inputLinks[0], l2);
    EXPECT_EQ(state->linkCount, 2);
    // L1 has no user left, but only the purge removes it. L2 then moves from index 1 to 0, and the
    // input slot must follow.
    purgeOrphanLinks(*state);
    EXPECT_EQ(linkNames(), "L2");
    EXPECT_EQ(state->elements[e].inputLinks[0], 0);
}

TEST_F(ProjectModel, DeleteRenumbersEveryReference) {
    std::int16_t e0 = place(), e1 = place();
    std::int16_t a = link("A"), b = link("B"), c = link("C"), d = link("D");
    ASSERT_TRUE(connectPin(*state, e0, PinKind::Input, 0, a));
    ASSERT_TRUE(connectPin(*state, e0, PinKind::Output, 0, b));
    ASSERT_TRUE(connectPin(*state, e1, PinKind::Output, 1, d));
    state->microOperations[4].link = c;
    ASSERT_TRUE(addTrace(*state, TraceLink, 0, a));
    ASSERT_TRUE(addTrace(*state, TraceElementInput, e0, 0));
    ASSERT_TRUE(addTrace(*state, TraceLink, 0, c));
    ASSERT_TRUE(addTrace(*state, TraceElementOutput, e1, 1));
    ASSERT_TRUE(addTrace(*state, TraceLink, 0, b));

    // Links A and B were used only by e0 and go with it; being traced does not keep a link alive,
    // so their traces go too, as does the one on e0's input. C and D move from 2 and 3 to 0 and 1,
    // and e1 becomes element 0, which its trace must name from now on.
    deleteElement(*state, e0);

    EXPECT_EQ(state->elementCount, 1);
    EXPECT_EQ(linkNames(), "C,D");
    EXPECT_EQ(state->microOperations[4].link, 0);  // C dropped by two
    EXPECT_EQ(state->elements[0].outputLinks[1], 1);
    ASSERT_EQ(state->traceCount, 2);
    EXPECT_EQ(state->traces[0].kind, TraceLink);
    EXPECT_EQ(state->traces[0].index, 0);
    EXPECT_EQ(state->traces[1].kind, TraceElementOutput);
    EXPECT_EQ(state->traces[1].element, 0);
    EXPECT_EQ(state->traces[1].index, 1);
}

TEST_F(ProjectModel, PurgeAndLogicConditions) {
    std::int16_t a = link("A"), b = link("B"), c = link("C"), d = link("D");
    LogicCondition& disabledOnA = state->logicConditions[0];
    disabledOnA.link = a;
    LogicCondition& enabledOnB = state->logicConditions[1];
    enabledOnB.enabled = 1;
    enabledOnB.link = b;
    LogicCondition& disabledOnD = state->logicConditions[2];
    disabledOnD.link = d;
    state->microOperations[0].link = c;

    // Only an enabled condition counts as a user, so A and D go, B moves from 1 to 0 and C from 2
    // to 1. The disabled conditions are not renumbered: disabledOnD still says 3 when two links
    // remain, so such a link must not be used as an index.
    purgeOrphanLinks(*state);

    EXPECT_EQ(linkNames(), "B,C");
    EXPECT_EQ(enabledOnB.link, 0);
    EXPECT_EQ(state->microOperations[0].link, 1);
    EXPECT_EQ(disabledOnA.link, a);  // a disabled condition keeps its link as it stands
    EXPECT_EQ(disabledOnD.link, d);
}

TEST_F(ProjectModel, PurgeCountsEverySlotWhateverThePinCounts) {
    std::int16_t e = place(0);  // one output, no inputs
    link("A");
    link("B");
    // connectPin would refuse this slot, as the entry has no inputs. The purge still lets it keep
    // B alive and renumbers it, unlike the check for a second driver, which stops at the entry's
    // outputs.
    state->elements[e].inputLinks[9] = 1;
    purgeOrphanLinks(*state);
    EXPECT_EQ(linkNames(), "B");
    EXPECT_EQ(state->elements[e].inputLinks[9], 0);
}

TEST_F(ProjectModel, DisconnectThenPurge) {
    std::int16_t e = place();
    std::int16_t l = link("Q");
    ASSERT_TRUE(connectPin(*state, e, PinKind::Output, 0, l));
    disconnectPin(*state, e, PinKind::Output, 0);
    EXPECT_EQ(state->elements[e].outputLinks[0], -1);
    purgeOrphanLinks(*state);
    EXPECT_EQ(state->linkCount, 0);
}

TEST_F(ProjectModel, RemoveTraceShiftsTheLaterOnesWithTheirSamples) {
    std::int16_t e = place();
    ASSERT_TRUE(addTrace(*state, TraceElementInput, e, 0));
    ASSERT_TRUE(addTrace(*state, TraceElementInput, e, 1));
    ASSERT_TRUE(addTrace(*state, TraceElementOutput, e, 1));
    // The ring starts away from row 0, so the samples are not in plain row order. Their values
    // tell the traces apart: 0 to 2 for the first, 10 to 12 for the second, 20 to 22 for the
    // third.
    state->sampleStart = 7;
    for (int t = 0; t < 3; ++t)
        for (int j = 0; j < kSampleCapacity; ++j)
            setTraceSample(*state, t, j, static_cast<std::uint8_t>(10 * t + j % 3));
    removeTrace(*state, 1);
    ASSERT_EQ(state->traceCount, 2);
    EXPECT_EQ(state->traces[1].kind, TraceElementOutput);
    for (int j = 0; j < kSampleCapacity; ++j) {
        ASSERT_EQ(traceSample(*state, 0, j), j % 3) << j;
        ASSERT_EQ(traceSample(*state, 1, j), 20 + j % 3) << j;
    }
    // An index past the last trace is ignored.
    removeTrace(*state, 5);
    EXPECT_EQ(state->traceCount, 2);
    // A trace added in place of a removed one does not show the samples it left behind.
    ASSERT_TRUE(addTrace(*state, TraceElementOutput, e, 0));
    for (int j = 0; j < kSampleCapacity; ++j) ASSERT_EQ(traceSample(*state, 2, j), 0) << j;
}

TEST_F(ProjectModel, NewProjectEmptiesTheWiringOnly) {
    std::int16_t e = place();
    link("A");
    ASSERT_TRUE(connectPin(*state, e, PinKind::Input, 0, 0));
    state->microOperations[2].link = 0;
    // The nines sit in the two fields that newProject leaves alone; the enabled flag and the two
    // values before the last field go back to 0, link and register to -1.
    state->logicConditions[3] = {1, 9, 0, 2, 0x13, 0x11, 9};
    state->registers[RegRGB].value = 7;
    state->registers[RegRGB].constant = 5;
    state->registers[RegRGB].shown = 1;
    state->automatonType = kAutomatonMealy;
    state->sampleCount = 12;

    newProject(*state);

    EXPECT_EQ(state->elementCount, 0);
    EXPECT_EQ(state->linkCount, 0);
    EXPECT_EQ(state->traceCount, 0);
    EXPECT_EQ(state->microOperations[2].link, -1);
    EXPECT_EQ(state->logicConditions[3], (LogicCondition{0, 9, -1, -1, 0, 0, 9}));
    // Of a register only the constant and the shown flag are cleared. Its value stays, as do the
    // automaton type, the sample count and the library.
    EXPECT_EQ(state->registers[RegRGB].value, 7);
    EXPECT_EQ(state->registers[RegRGB].constant, 0);
    EXPECT_EQ(state->registers[RegRGB].shown, 0);
    EXPECT_EQ(state->automatonType, kAutomatonMealy);
    EXPECT_EQ(state->sampleCount, 12);
    EXPECT_EQ(state->libraryCount, 3);
}
