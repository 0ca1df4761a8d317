#pragma once
// "Автомат → Пуск / Стоп / Выполнить тактов...": many clock pulses in a row, in run mode.
// Пуск gives pulses at a chosen rate until Стоп, redrawing after each one as the clock
// command does; "Выполнить тактов..." gives N pulses and redraws once at the end. Both go
// through the window's own clock command and stop by themselves when a settle hits its
// bound (the status bar then names the elements still switching) or when the chosen
// register condition becomes true. While pulses run, the window's commands that would
// change the project or leave run mode are disabled; the others stay.
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "model/stop_condition.h"

class QAction;
class QActionGroup;
class QMenu;
class QSettings;
class QWidget;
class TForm1;

class ContinuousRun : public QObject {
    Q_OBJECT
public:
    // Pulses a second; AsFastAsRedrawn gives the next pulse as soon as the window is idle.
    enum class Rate { One = 1, Ten = 10, Hundred = 100, AsFastAsRedrawn = 0 };

    // Adds its items to `automatonMenu` before `before`.
    ContinuousRun(TForm1& window, QMenu& automatonMenu, QAction* before);
    ~ContinuousRun() override;

    bool running() const { return running_; }
    int pulsesDone() const { return done_; }
    Rate rate() const { return rate_; }
    void setRate(Rate rate);
    const RegisterStopCondition& stopCondition() const { return condition_; }
    void setStopCondition(const RegisterStopCondition& condition);

    // Replaceable so tests need no modal dialog.
    std::function<std::optional<int>(QWidget* parent, int last)> askPulseCount;
    std::function<std::optional<RegisterStopCondition>(QWidget* parent, const RegisterStopCondition& current)>
        askCondition;

public slots:
    void start();  // Пуск
    void stop();   // Стоп
    void runPulses(int count);
    void askAndRunPulses();  // Выполнить тактов...
    void chooseStopCondition();

signals:
    // A run ended; `message` is what the status bar was told (empty: it names the
    // elements of a circuit that does not settle).
    void finished(const QString& message);

private:
    void begin(bool batch, int count);
    void tick();
    bool pulse();  // false when the run has ended
    void finish(const QString& message);
    void updateActions();
    int interval() const;

    TForm1& window_;
    QTimer timer_;
    std::unique_ptr<QSettings> settings_;
    bool running_ = false;
    bool batch_ = false;
    int remaining_ = 0;
    int done_ = 0;
    int lastCount_ = 100;
    Rate rate_ = Rate::Ten;
    RegisterStopCondition condition_;
    std::optional<StopConditionWatch> watch_;

    QAction* start_ = nullptr;
    QAction* stop_ = nullptr;
    QAction* pulses_ = nullptr;
    QActionGroup* rates_ = nullptr;
};
