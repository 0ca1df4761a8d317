#include "app/automaton_graph_command.h"

#include <QMenu>
#include <QUndoStack>

#include "app/tform1.h"
#include "app/undo_history.h"
#include "graph/automaton_graph_window.h"

AutomatonGraphCommand::AutomatonGraphCommand(TForm1& window, QMenu& automatonMenu)
    : QObject(&window), window_(window), graphWindow_(new AutomatonGraphWindow(window.state(), &window)) {
    QAction* item = automatonMenu.addAction(tr("Граф переходов"));
    item->setObjectName(QStringLiteral("GraphItem"));
    connect(item, &QAction::triggered, this, &AutomatonGraphCommand::show);

    connect(&window, &TForm1::runModeChanged, this, [this](bool on) {
        if (graphWindow_->isVisible()) graphWindow_->setRunMode(on);
    });
    connect(&window, &TForm1::machineReset, this, [this] {
        if (graphWindow_->isVisible()) graphWindow_->showMachineState();
    });
    connect(&window, &TForm1::machinePulsed, this, [this] {
        if (graphWindow_->isVisible()) graphWindow_->followMachine();
    });
    // An edit, undo or redo, and a project opened change the automaton; the window reads it
    // again while it is open.
    const auto reread = [this] {
        if (graphWindow_->isVisible()) graphWindow_->refresh();
    };
    connect(&window.history().stack(), &QUndoStack::indexChanged, this, reread);
    connect(&window.history(), &UndoHistory::changed, this, reread);
}

void AutomatonGraphCommand::show() {
    graphWindow_->setRunMode(window_.runMode());
    if (!window_.runMode()) graphWindow_->refresh();
    graphWindow_->show();
    graphWindow_->raise();
    graphWindow_->activateWindow();
}
