/*
 * Adds the menu item that opens the transition graph window and keeps that window in step with the
 * program. Resets and shown pulses go to follow(), edits refresh the window, and a mode switch
 * goes to setRunMode(). They pass over a hidden window, since show() brings it up to date.
 * shownPulse_ holds the pulse count last shown.
 */
#include "app/automaton_graph_command.h"

#include <QMenu>
#include <QUndoStack>

#include "app/run_adapter.h"
#include "app/undo_history.h"
#include "app/window_parts.h"
#include "graph/automaton_graph_window.h"

AutomatonGraphCommand::AutomatonGraphCommand(ReviewWindow& window, UndoHistory& history, QMenu& automatonMenu)
    : QObject(&window.widget()),
      window_(window),
      graphWindow_(new AutomatonGraphWindow(window.state(), &window.widget())) {
    QAction* item = automatonMenu.addAction(tr("Граф переходов"));
    item->setObjectName(QStringLiteral("GraphItem"));
    connect(item, &QAction::triggered, this, &AutomatonGraphCommand::show);

    connect(&window.run(), &RunAdapter::resetDone, this, &AutomatonGraphCommand::follow);
    connect(&window.run(), &RunAdapter::pulsesShown, this, &AutomatonGraphCommand::follow);
    // An edit, undo or redo, and a project opened change the automaton; the window reads it
    // again while it is open.
    const auto reread = [this] {
        if (graphWindow_->isVisible()) graphWindow_->refresh();
    };
    connect(&history.stack(), &QUndoStack::indexChanged, this, reread);
    connect(&history, &UndoHistory::changed, this, reread);
}

void AutomatonGraphCommand::setRunMode(bool on) {
    if (!graphWindow_->isVisible()) return;
    graphWindow_->setRunMode(on);
    // Counting restarts here, so a first count of 1 is followed as a step.
    shownPulse_ = 0;
}

void AutomatonGraphCommand::follow() {
    const Run* run = window_.run().run();
    if (!graphWindow_->isVisible() || run == nullptr) return;
    const long long now = run->pulseCount();
    // With 7 shown, a count of 8 is one step along an edge; 7, 3 or 107 (a batch drawn once) is
    // shown as a state.
    if (now == shownPulse_ + 1)
        graphWindow_->followMachine();
    else
        graphWindow_->showMachineState();
    shownPulse_ = now;
}

void AutomatonGraphCommand::show() {
    const Run* run = window_.run().run();
    shownPulse_ = run != nullptr ? run->pulseCount() : -1;
    graphWindow_->setRunMode(window_.controls().runMode());
    if (!window_.controls().runMode()) graphWindow_->refresh();
    graphWindow_->show();
    graphWindow_->raise();
    graphWindow_->activateWindow();
}
