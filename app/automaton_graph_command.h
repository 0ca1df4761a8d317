#pragma once
// "Автомат → Граф переходов": opens the graph window and keeps it with the project and the run.
#include <QObject>

class AutomatonGraphWindow;
class QMenu;
class MainWindowParts;

class AutomatonGraphCommand : public QObject {
    Q_OBJECT
public:
    // Adds its item at the end of `automatonMenu`.
    AutomatonGraphCommand(MainWindowParts& window, QMenu& automatonMenu);

    AutomatonGraphWindow& graphWindow() { return *graphWindow_; }

public slots:
    void show();

private:
    // After a reset, pulses or a move in the run's history: one pulse on from what the window
    // showed is an edge taken; anything else is a state reached some other way.
    void follow();

    MainWindowParts& window_;
    long long shownPulse_ = -1;          // the pulse the marks stand at
    AutomatonGraphWindow* graphWindow_;  // child of the main window, a window of its own
};
