#pragma once
// "Автомат → Граф переходов": opens the graph window and keeps it with the project and the run.
#include <QObject>

class AutomatonGraphWindow;
class QMenu;
class ReviewWindow;
class UndoHistory;

class AutomatonGraphCommand : public QObject {
    Q_OBJECT
public:
    // Adds its item at the end of `automatonMenu`. Every edit, undo or redo in `history`
    // changes the automaton: the open window reads it again.
    AutomatonGraphCommand(ReviewWindow& window, UndoHistory& history, QMenu& automatonMenu);

    AutomatonGraphWindow& graphWindow() { return *graphWindow_; }

public slots:
    void show();
    // The window's mode has switched.
    void setRunMode(bool on);
    // After a reset, pulses or a move in the run's history: one pulse on from what the window
    // showed is an edge taken; anything else is a state reached some other way.
    void follow();

private:
    ReviewWindow& window_;
    long long shownPulse_ = -1;          // the pulse the marks stand at
    AutomatonGraphWindow* graphWindow_;  // child of the main window, a window of its own
};
