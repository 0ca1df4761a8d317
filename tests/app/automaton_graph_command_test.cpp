// Автомат → Граф переходов in the window: the graph window follows the clock and reset buttons.
#include <QTest>
#include <functional>

#include "app/pulse_history_commands.h"

#include "graph/automaton_graph_window.h"
#include "tests/support/window_fixture.h"

namespace {

class GraphCommand : public WindowFixture {
protected:
    // Under the generator D1: a D flip-flop toggling at every pulse, its ~Q feeding its D.
    void addTogglingFlipFlop() {
        const auto entry = state->libraryCount;
        state->library[static_cast<std::size_t>(entry)] = test_circuit::dFlipFlop();
        ++state->libraryCount;
        ASSERT_TRUE(placeElement(*state, entry, 55, 100, 2, true, true));
        const std::int16_t c = *createLink(*state, "C"), nq = *createLink(*state, "NQ");
        ASSERT_TRUE(connectPin(*state, 0, PinKind::Output, 0, c));
        ASSERT_TRUE(connectPin(*state, 1, PinKind::Input, 0, c));
        ASSERT_TRUE(connectPin(*state, 1, PinKind::Output, 1, nq));
        ASSERT_TRUE(connectPin(*state, 1, PinKind::Input, 1, nq));
    }
};

TEST_F(GraphCommand, TheMarksFollowTheClockAndTheReset) {
    openWindow({.shown = true});
    ASSERT_TRUE(placeElement(*state, kPulseGeneratorIndex, 55, 20, 0, true, true));
    ASSERT_NO_FATAL_FAILURE(addTogglingFlipFlop());

    button("SpeedButton7")->click();
    action("GraphItem")->trigger();
    auto* graph = window->findChild<AutomatonGraphWindow*>();
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(graph->isVisible());
    ASSERT_EQ(graph->graph().states.size(), 2u);

    // A step back or a look back shows where the machine stands; a move one pulse on from
    // there is the edge that pulse took.
    const auto clock = [&] { button("BitBtn2")->click(); };
    struct Step {
        const char* what;
        std::function<void()> act;
        int state;
        int transition;
    };
    const Step steps[] = {
        {"run mode", nullptr, 0, -1},
        {"Такт", clock, 1, 0},
        {"Такт", clock, 0, 1},
        {"Шаг назад", [&] { window->parts().pulseHistory().stepBack(); }, 1, -1},
        {"look at pulse 2", [&] { window->parts().pulseHistory().goToPulse(2); }, 0, 1},
        {"Такт", clock, 1, 0},
        {"Сброс", [&] { button("BitBtn1")->click(); }, 0, -1},
    };
    for (const Step& s : steps) {
        if (s.act) s.act();
        EXPECT_EQ(graph->marks().state, s.state) << s.what;
        EXPECT_EQ(graph->marks().transition, s.transition) << s.what;
    }
    button("SpeedButton7")->click();
    EXPECT_EQ(graph->marks().state, -1) << "setup mode marks nothing";
}

TEST_F(GraphCommand, AnEditIsReadAgain) {
    openWindow({.shown = true});
    ASSERT_TRUE(placeElement(*state, kPulseGeneratorIndex, 55, 20, 0, true, true));
    action("GraphItem")->trigger();
    auto* graph = window->findChild<AutomatonGraphWindow*>();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->graph().states.size(), 1u);
    {
        UndoHistory::Step step(window->parts().history(), QStringLiteral("flip-flop"));
        ASSERT_NO_FATAL_FAILURE(addTogglingFlipFlop());
    }
    EXPECT_EQ(graph->graph().states.size(), 2u);
    window->UndoItemClick();
    EXPECT_EQ(graph->graph().states.size(), 1u);
}

}  // namespace
