#pragma once
// "Автомат → Пуск / Стоп / Выполнить тактов...": many clock pulses in a row, in run mode.
// Пуск gives pulses at a chosen rate until Стоп, drawn after each one as the clock command
// does; at "Как можно быстрее" it gives as many as fit in a few milliseconds and draws once,
// every frame, so the window keeps answering. "Выполнить тактов..." gives N pulses and draws
// once at the end. Both stop by themselves when a settle hits its bound (the status bar then
// names the elements still switching) or when the chosen register condition becomes true;
// the run's rules for that are the model's (Run::pulses). While pulses run, the status bar
// shows their count and rate, and the window locks what would change the project (it follows
// RunAdapter::runningChanged).
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "model/run.h"
#include "model/stop_condition.h"

class QAction;
class QActionGroup;
class QMenu;
class QSettings;
class QWidget;
class RunAdapter;

class ContinuousRun : public QObject {
    Q_OBJECT
public:
    // Pulses a second; AsFastAsRedrawn gives the next pulse as soon as the window is idle.
    enum class Rate { One = 1, Ten = 10, Hundred = 100, AsFastAsRedrawn = 0 };

    // Adds its items to `automatonMenu` before `before`; its dialogs open over `window`.
    ContinuousRun(RunAdapter& run, QWidget& window, QMenu& automatonMenu, QAction* before);
    ~ContinuousRun() override;

    bool running() const;
    long long pulsesDone() const { return done_; }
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
    // For the status bar: a note that goes after `milliseconds` (0: stays until the next).
    void hint(const QString& text, int milliseconds);

private:
    void begin(bool batch, int count);
    void tick();
    void finish(RunStop why);
    void showProgress();
    void updateActions();
    int interval() const;

    RunAdapter& run_;
    QWidget& window_;
    QTimer timer_;
    std::unique_ptr<QSettings> settings_;
    bool batch_ = false;
    long long remaining_ = 0;
    long long done_ = 0;
    Run::Clock::time_point startedAt_;
    Run::Clock::time_point progressShownAt_;
    int lastCount_ = 100;
    Rate rate_ = Rate::Ten;
    RegisterStopCondition condition_;

    QAction* start_ = nullptr;
    QAction* stop_ = nullptr;
    QAction* pulses_ = nullptr;
    QActionGroup* rates_ = nullptr;
};
