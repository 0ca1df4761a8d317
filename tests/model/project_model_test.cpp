#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "model/project_model.h"

namespace {

constexpr std::int16_t kGate = 2;  // a library entry with two inputs and two outputs

class ProjectModel : public ::testing::Test {
protected:
    void SetUp() override {
        s = std::make_unique<ProjectState>();
        initProjectState(*s);
        s->library[0].outputCount = 1;
        s->library[1].outputCount = 1;
        s->library[kGate].inputCount = 2;
        s->library[kGate].outputCount = 2;
        s->libraryCount = 3;
    }
    std::int16_t place(std::int16_t lib = kGate) {
        auto e = placeElement(*s, lib, 10, 20, 0, true, false);
        EXPECT_TRUE(e);
        return e.value_or(-1);
    }
    std::int16_t link(const std::string& name) {
        auto l = createLink(*s, name);
        EXPECT_TRUE(l);
        return l.value_or(-1);
    }
    std::string linkNames() const {
        std::string out;
        for (int i = 0; i < s->linkCount; ++i) out += (i ? "," : "") + s->links[i].name.str();
        return out;
    }
    std::unique_ptr<ProjectState> s;
};

}  // namespace

TEST_F(ProjectModel, PlaceElementStartsClean) {
    CircuitElement& slot = s->elements[0];
    slot.inputs = slot.state = slot.inputChanges = slot.stateChanges = 0xFFFF;
    slot.inputLinks.fill(7);
    auto e = placeElement(*s, kGate, 55, 66, 0x0003, false, true);
    ASSERT_EQ(e, 0);
    const CircuitElement& el = s->elements[0];
    EXPECT_EQ(el.libraryIndex, kGate);
    EXPECT_EQ(el.x, 55);
    EXPECT_EQ(el.y, 66);
    EXPECT_EQ(el.initialState, 3);
    EXPECT_EQ(el.showInputs, 0);
    EXPECT_EQ(el.showOutputs, 1);
    EXPECT_EQ(el.inputs | el.state | el.inputChanges | el.stateChanges, 0);
    for (int k = 0; k < kMaxPins; ++k) {
        EXPECT_EQ(el.inputLinks[k], -1);
        EXPECT_EQ(el.outputLinks[k], -1);
    }
    EXPECT_EQ(s->elementCount, 1);
}

TEST_F(ProjectModel, CapacitiesAndBadArgumentsAreRefused) {
    for (int i = 0; i < kElementCapacity; ++i) ASSERT_TRUE(placeElement(*s, 0, 0, 0, 0, false, false));
    EXPECT_FALSE(placeElement(*s, 0, 0, 0, 0, false, false));
    EXPECT_EQ(s->elementCount, kElementCapacity);

    for (int i = 0; i < kLinkCapacity; ++i) ASSERT_TRUE(createLink(*s, std::to_string(i)));
    EXPECT_FALSE(createLink(*s, "X"));
    EXPECT_EQ(s->linkCount, kLinkCapacity);

    for (int i = 0; i < kTraceCapacity; ++i) ASSERT_TRUE(addTrace(*s, TraceLink, 0, 0));
    EXPECT_FALSE(addTrace(*s, TraceLink, 0, 0));
    EXPECT_EQ(s->traceCount, kTraceCapacity);
}

TEST_F(ProjectModel, InvalidReferencesAreRefused) {
    place();
    link("A");
    EXPECT_FALSE(placeElement(*s, 3, 0, 0, 0, false, false));  // beyond libraryCount
    EXPECT_FALSE(placeElement(*s, -1, 0, 0, 0, false, false));
    EXPECT_FALSE(createLink(*s, ""));
    EXPECT_FALSE(createLink(*s, "ABCD"));
    EXPECT_FALSE(connectPin(*s, 0, PinKind::Input, 2, 0));   // the entry has two inputs
    EXPECT_FALSE(connectPin(*s, 0, PinKind::Output, 0, 1));  // no link 1
    EXPECT_FALSE(connectPin(*s, 1, PinKind::Input, 0, 0));   // no element 1
    EXPECT_FALSE(addTrace(*s, TraceLink, 0, 1));
    EXPECT_FALSE(addTrace(*s, TraceElementInput, 1, 0));
    EXPECT_FALSE(addTrace(*s, TraceElementOutput, 0, 16));
    EXPECT_FALSE(addTrace(*s, 3, 0, 0));
    EXPECT_EQ(s->elementCount, 1);
    EXPECT_EQ(s->linkCount, 1);
    EXPECT_EQ(s->traceCount, 0);
}

TEST_F(ProjectModel, OneDriverPerLink) {
    std::int16_t a = place(), b = place();
    std::int16_t l = link("L");
    ASSERT_TRUE(connectPin(*s, a, PinKind::Output, 1, l));
    EXPECT_FALSE(connectPin(*s, b, PinKind::Output, 0, l));
    EXPECT_FALSE(connectPin(*s, a, PinKind::Output, 1, l));  // the same pin again
    EXPECT_EQ(s->elements[b].outputLinks[0], -1);
    EXPECT_EQ(s->elements[a].outputLinks[1], l);
    EXPECT_TRUE(connectPin(*s, b, PinKind::Input, 0, l));
    EXPECT_TRUE(connectPin(*s, a, PinKind::Input, 1, l));
    // A slot beyond the entry's outputs does not drive: it is never read.
    s->elements[a].outputLinks[1] = -1;
    s->elements[a].outputLinks[5] = l;
    EXPECT_TRUE(connectPin(*s, b, PinKind::Output, 0, l));
}

TEST_F(ProjectModel, ReplacingAPinLinkLeavesTheOldOneToThePurge) {
    std::int16_t e = place();
    std::int16_t l1 = link("L1"), l2 = link("L2");
    ASSERT_TRUE(connectPin(*s, e, PinKind::Input, 0, l1));
    ASSERT_TRUE(connectPin(*s, e, PinKind::Input, 0, l2));
    EXPECT_EQ(s->elements[e].inputLinks[0], l2);
    EXPECT_EQ(s->linkCount, 2);
    purgeOrphanLinks(*s);
    EXPECT_EQ(linkNames(), "L2");
    EXPECT_EQ(s->elements[e].inputLinks[0], 0);
}

TEST_F(ProjectModel, DeleteRenumbersEveryReference) {
    std::int16_t e0 = place(), e1 = place();
    std::int16_t a = link("A"), b = link("B"), c = link("C"), d = link("D");
    ASSERT_TRUE(connectPin(*s, e0, PinKind::Input, 0, a));
    ASSERT_TRUE(connectPin(*s, e0, PinKind::Output, 0, b));
    ASSERT_TRUE(connectPin(*s, e1, PinKind::Output, 1, d));
    s->microOperations[4].link = c;
    ASSERT_TRUE(addTrace(*s, TraceLink, 0, a));
    ASSERT_TRUE(addTrace(*s, TraceElementInput, e0, 0));
    ASSERT_TRUE(addTrace(*s, TraceLink, 0, c));
    ASSERT_TRUE(addTrace(*s, TraceElementOutput, e1, 1));
    ASSERT_TRUE(addTrace(*s, TraceLink, 0, b));

    deleteElement(*s, e0);

    EXPECT_EQ(s->elementCount, 1);
    EXPECT_EQ(linkNames(), "C,D");
    EXPECT_EQ(s->microOperations[4].link, 0);  // C dropped by two
    EXPECT_EQ(s->elements[0].outputLinks[1], 1);
    ASSERT_EQ(s->traceCount, 2);
    EXPECT_EQ(s->traces[0].kind, TraceLink);
    EXPECT_EQ(s->traces[0].index, 0);
    EXPECT_EQ(s->traces[1].kind, TraceElementOutput);
    EXPECT_EQ(s->traces[1].element, 0);
    EXPECT_EQ(s->traces[1].index, 1);
}

TEST_F(ProjectModel, PurgeAndLogicConditions) {
    std::int16_t a = link("A"), b = link("B"), c = link("C"), d = link("D");
    LogicCondition& disabledOnA = s->logicConditions[0];
    disabledOnA.link = a;
    LogicCondition& enabledOnB = s->logicConditions[1];
    enabledOnB.enabled = 1;
    enabledOnB.link = b;
    LogicCondition& disabledOnD = s->logicConditions[2];
    disabledOnD.link = d;
    s->microOperations[0].link = c;

    purgeOrphanLinks(*s);

    EXPECT_EQ(linkNames(), "B,C");
    EXPECT_EQ(enabledOnB.link, 0);
    EXPECT_EQ(s->microOperations[0].link, 1);
    EXPECT_EQ(disabledOnA.link, a);  // a disabled condition keeps its link as it stands
    EXPECT_EQ(disabledOnD.link, d);
}

TEST_F(ProjectModel, PurgeCountsEverySlotWhateverThePinCounts) {
    std::int16_t e = place(0);  // one output, no inputs
    link("A");
    link("B");
    s->elements[e].inputLinks[9] = 1;
    purgeOrphanLinks(*s);
    EXPECT_EQ(linkNames(), "B");
    EXPECT_EQ(s->elements[e].inputLinks[9], 0);
}

TEST_F(ProjectModel, DisconnectThenPurge) {
    std::int16_t e = place();
    std::int16_t l = link("Q");
    ASSERT_TRUE(connectPin(*s, e, PinKind::Output, 0, l));
    disconnectPin(*s, e, PinKind::Output, 0);
    EXPECT_EQ(s->elements[e].outputLinks[0], -1);
    purgeOrphanLinks(*s);
    EXPECT_EQ(s->linkCount, 0);
}

TEST_F(ProjectModel, RemoveTraceShiftsTheLaterOnes) {
    std::int16_t e = place();
    ASSERT_TRUE(addTrace(*s, TraceElementInput, e, 0));
    ASSERT_TRUE(addTrace(*s, TraceElementInput, e, 1));
    ASSERT_TRUE(addTrace(*s, TraceElementOutput, e, 1));
    removeTrace(*s, 1);
    ASSERT_EQ(s->traceCount, 2);
    EXPECT_EQ(s->traces[1].kind, TraceElementOutput);
    removeTrace(*s, 5);
    EXPECT_EQ(s->traceCount, 2);
}

TEST_F(ProjectModel, NewProjectEmptiesTheWiringOnly) {
    std::int16_t e = place();
    link("A");
    ASSERT_TRUE(connectPin(*s, e, PinKind::Input, 0, 0));
    s->microOperations[2].link = 0;
    s->logicConditions[3] = {1, 9, 0, 2, 0x13, 0x11, 9};
    s->registers[RegRGB].value = 7;
    s->registers[RegRGB].constant = 5;
    s->registers[RegRGB].shown = 1;
    s->automatonType = kAutomatonMealy;
    s->sampleCount = 12;

    newProject(*s);

    EXPECT_EQ(s->elementCount, 0);
    EXPECT_EQ(s->linkCount, 0);
    EXPECT_EQ(s->traceCount, 0);
    EXPECT_EQ(s->microOperations[2].link, -1);
    EXPECT_EQ(s->logicConditions[3], (LogicCondition{0, 9, -1, -1, 0, 0, 9}));
    EXPECT_EQ(s->registers[RegRGB].value, 7);
    EXPECT_EQ(s->registers[RegRGB].constant, 0);
    EXPECT_EQ(s->registers[RegRGB].shown, 0);
    EXPECT_EQ(s->automatonType, kAutomatonMealy);
    EXPECT_EQ(s->sampleCount, 12);
    EXPECT_EQ(s->libraryCount, 3);
}
