#pragma once
// Going back in a run: "Автомат → Шаг назад" (beside "Такт автомата" on the tool bar, Ctrl+
// Backspace) returns the machine to the pulse before, exactly; a click on a pulse in the
// diagrams shows the whole machine at that pulse (a look back, said in the status bar) and
// Left/Right move from pulse to pulse; "Такт" from there continues and drops the later pulses.
// The diagrams' own commands live here too: the horizontal scroll bar over the kept history,
// Ctrl + wheel for the time scale, "Вписать" and "Экспорт данных..." (CSV).
#include <QObject>
#include <QString>
#include <functional>

#include "datapath/datapath_view.h"

class QAction;
class QKeyEvent;
class QWheelEvent;
class QLabel;
class QMenu;
class QScrollBar;
class QToolButton;
class Run;
class ReviewWindow;

class PulseHistoryCommands : public QObject {
    Q_OBJECT
public:
    // Adds "Шаг назад" to `automatonMenu` after `after`, and its items to `diagramsMenu`.
    PulseHistoryCommands(ReviewWindow& window, QMenu& automatonMenu, QAction* after, QMenu& diagramsMenu);

    // Asks for the CSV file to write; an empty text means cancelled. Replaceable for tests.
    std::function<QString(QWidget* parent)> chooseCsvFile;

    // The pulse the window shows, and whether it is an earlier one than the run's newest.
    bool lookingBack() const;

public slots:
    void stepBack();
    // Shows pulse `pulse` of the kept history (the cursor goes there).
    void goToPulse(int pulse);
    void moveCursor(int by);
    void fitToPane();
    bool exportCsv();

signals:
    // The machine stands at another kept pulse (a step back or a look back).
    void positionShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addStepBackButton();
    DatapathView::RunMarks runMarks() const;
    bool diagramWheel(const QWheelEvent& wheel);
    bool diagramKey(const QKeyEvent& key);
    void runModeChanged(bool on);
    // The run of run mode keeps its pulses, and tells this object of each.
    void keepHistory();
    Run* run() const;
    // After every command of the run: the step back's enabled state, the look back's message.
    void runStepped();
    void updateScrollBar();
    void redrawDiagrams();
    void zoomTime(int notches);

    ReviewWindow& window_;
    QAction* stepBack_ = nullptr;
    QToolButton* stepBackButton_ = nullptr;
    QScrollBar* scroll_ = nullptr;
    QLabel* lookBackLabel_ = nullptr;
    int wheelAngle_ = 0;
    bool updatingScroll_ = false;
    bool scrollUpdatePending_ = false;
};
