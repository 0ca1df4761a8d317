#pragma once
// The window's side of a run: the Run of run mode, with its results as signals. The views
// redraw on pulsesShown, the status bar follows reportChanged, and the commands locked while
// pulses run on their own follow runningChanged, so nobody sets those by hand after a command.
//
// A series is many pulses given on their own (Пуск, "Выполнить тактов..."): it starts with
// startSeries, goes on in slices (pulses), and ends with endSeries. The pulses of a slice are
// not drawn one by one: show() draws what was given since the last drawing.
#include <QObject>
#include <memory>
#include <optional>

#include "model/project_state.h"
#include "model/run.h"

class RunAdapter : public QObject {
    Q_OBJECT
public:
    explicit RunAdapter(ProjectState& state, QObject* parent = nullptr);
    ~RunAdapter() override;

    // Run mode: a Run exists from begin (compiles the circuit and resets) to end.
    void begin();
    void end();
    bool active() const { return run_ != nullptr; }
    bool running() const { return running_; }
    ProjectState& state() { return state_; }
    // The run of run mode; null outside it.
    Run* run() { return run_.get(); }

    // Сброс and Такт. A pulse without a pulse generator settles nothing, so what the last
    // command found still holds: it gives no pulse and leaves the report.
    void reset();
    void pulse();
    // The library editor changed the structure under the run.
    void rebuild();

    void startSeries(const RegisterStopCondition& condition);
    // One slice of a series: see Run::pulses. The report follows at once; the drawing waits
    // for show().
    PulsesOutcome pulses(long long count, std::optional<Run::Clock::time_point> deadline);
    void show();
    void endSeries(RunStop why);
    // A condition chosen while a series runs is watched from now on.
    void setStopCondition(const RegisterStopCondition& condition);

signals:
    void activeChanged(bool active);
    void resetDone();
    // One or more pulses were given since the last drawing.
    void pulsesShown();
    void reportChanged(const SettleReport& report);
    void runningChanged(bool running);
    void seriesEnded(RunStop why);

private:
    ProjectState& state_;
    std::unique_ptr<Run> run_;
    bool running_ = false;
    bool unshown_ = false;
};
