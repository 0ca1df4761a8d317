#pragma once
// "Автомат → Граф переходов": opens the graph window and keeps it with the project and the run.
#include <QObject>

class AutomatonGraphWindow;
class QMenu;
class TForm1;

class AutomatonGraphCommand : public QObject {
    Q_OBJECT
public:
    // Adds its item at the end of `automatonMenu`.
    AutomatonGraphCommand(TForm1& window, QMenu& automatonMenu);

    AutomatonGraphWindow& graphWindow() { return *graphWindow_; }

public slots:
    void show();

private:
    TForm1& window_;
    AutomatonGraphWindow* graphWindow_;  // child of the main window, a window of its own
};
