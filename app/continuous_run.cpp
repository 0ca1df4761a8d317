/*
 * Gives clock pulses in a series, driven by a timer on the event loop rather than by a blocking
 * loop. start() and runPulses() both enter begin(), which resets the counters, opens the series in
 * the run adapter and starts the timer. Each tick() asks the adapter for some pulses and adds up
 * those given, until a stop reason, a used-up count or stop() leads to finish(). Whether a series
 * is on is the adapter's knowledge, asked through running(); this class keeps just the counts, the
 * rate and the condition.
 */
#include "app/continuous_run.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QMenu>
#include <QSettings>

#include "app/run_adapter.h"
#include "app/stop_condition_dialog.h"
#include "platform/text_codec.h"
#include "platform/user_settings.h"

namespace {

constexpr int kMaxPulseCount = 1000000;
// A batch gives up the event loop this often, so that Стоп and the window stay alive.
constexpr auto kBatchSlice = std::chrono::milliseconds(30);
// At the fastest rate: pulses for about half a frame, then one drawing, once a frame.
constexpr auto kFastSlice = std::chrono::milliseconds(8);
constexpr int kFrameMs = 16;
// The count and rate in the status bar change no faster than can be read.
constexpr auto kProgressEvery = std::chrono::milliseconds(250);
constexpr int kRunMessageMs = 10000;
const char* const kRateKey = "run/rate";

// A stored number that matches no rate falls back to ten a second, the same rate as when nothing
// is stored.
ContinuousRun::Rate rateFromSetting(int value) {
    switch (value) {
        case 1: return ContinuousRun::Rate::One;
        case 100: return ContinuousRun::Rate::Hundred;
        case 0: return ContinuousRun::Rate::AsFastAsRedrawn;
        default: return ContinuousRun::Rate::Ten;
    }
}

}  // namespace

ContinuousRun::ContinuousRun(RunAdapter& run, QWidget& window, QMenu& automatonMenu, QAction* before)
    : QObject(&window), run_(run), window_(window), settings_(openUserSettings()) {
    askPulseCount = [](QWidget* parent, int last) -> std::optional<int> {
        QInputDialog dialog(parent);
        dialog.setWindowTitle(tr("Выполнить тактов"));
        dialog.setLabelText(tr("Число тактов:"));
        dialog.setInputMode(QInputDialog::IntInput);
        // The range is set before the value, because a spin box clamps a value to the range it has
        // at that moment.
        dialog.setIntRange(1, kMaxPulseCount);
        dialog.setIntValue(last);
        dialog.setCancelButtonText(tr("Отмена"));
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.intValue();
    };
    askCondition = [this](QWidget* parent, const RegisterStopCondition& current) {
        return askStopCondition(parent, run_.state(), current);
    };
    rate_ = rateFromSetting(settings_->value(QString::fromLatin1(kRateKey), 10).toInt());

    timer_.setSingleShot(false);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &ContinuousRun::tick);

    // Everything is inserted before the same action, so the items stand in the menu in the order
    // they are added here.
    automatonMenu.insertSeparator(before);
    auto add = [&](const QString& text, const char* name) {
        auto* a = new QAction(text, &automatonMenu);
        a->setObjectName(QString::fromLatin1(name));
        automatonMenu.insertAction(before, a);
        return a;
    };
    start_ = add(tr("Пуск"), "RunStart");
    stop_ = add(tr("Стоп"), "RunStop");
    pulses_ = add(tr("Выполнить тактов..."), "RunPulses");
    connect(start_, &QAction::triggered, this, &ContinuousRun::start);
    connect(stop_, &QAction::triggered, this, &ContinuousRun::stop);
    connect(pulses_, &QAction::triggered, this, &ContinuousRun::askAndRunPulses);

    auto* rateMenu = new QMenu(tr("Скорость пуска"), &automatonMenu);
    rateMenu->setObjectName(QStringLiteral("RunRateMenu"));
    automatonMenu.insertMenu(before, rateMenu);
    rates_ = new QActionGroup(rateMenu);
    const struct {
        Rate rate;
        QString text;
        const char* name;
    } rates[] = {{Rate::One, tr("1 такт в секунду"), "RunRate1"},
                 {Rate::Ten, tr("10 тактов в секунду"), "RunRate10"},
                 {Rate::Hundred, tr("100 тактов в секунду"), "RunRate100"},
                 {Rate::AsFastAsRedrawn, tr("Как можно быстрее"), "RunRateMax"}};
    for (const auto& r : rates) {
        QAction* a = rateMenu->addAction(r.text);
        a->setObjectName(QString::fromLatin1(r.name));
        a->setCheckable(true);
        a->setData(static_cast<int>(r.rate));
        a->setChecked(r.rate == rate_);
        rates_->addAction(a);
        // The lambda needs its own copy: the table of rates is local and gone by the time an item
        // is clicked.
        const Rate rate = r.rate;
        connect(a, &QAction::triggered, this, [this, rate] { setRate(rate); });
    }
    QAction* condition = add(tr("Условие остановки..."), "RunStopCondition");
    connect(condition, &QAction::triggered, this, &ContinuousRun::chooseStopCondition);
    automatonMenu.insertSeparator(before);

    // Leaving run mode ends a series still going. If the adapter has already ended it, stop()
    // returns at once and the timer has to be stopped separately.
    connect(&run_, &RunAdapter::activeChanged, this, [this](bool on) {
        if (!on) {
            stop();
            timer_.stop();  // the adapter may have ended the series itself
        }
        updateActions();
    });
    updateActions();
}

ContinuousRun::~ContinuousRun() = default;

bool ContinuousRun::running() const { return run_.running(); }

int ContinuousRun::interval() const {
    // A batch ignores the rate: with 0 the timer fires whenever the event loop has nothing else to
    // do. Otherwise One gives 1000 ms, Ten 100 and Hundred 10. AsFastAsRedrawn has the value 0 and
    // must be taken out before the division.
    if (batch_) return 0;
    if (rate_ == Rate::AsFastAsRedrawn) return kFrameMs;
    return 1000 / static_cast<int>(rate_);
}

void ContinuousRun::setRate(Rate rate) {
    rate_ = rate;
    settings_->setValue(QString::fromLatin1(kRateKey), static_cast<int>(rate));
    // The marks are set here and not left to the click, so they also follow a rate set from code.
    for (QAction* a : rates_->actions()) a->setChecked(a->data().toInt() == static_cast<int>(rate));
    // A new rate takes effect in the series under way; a batch keeps its interval of 0.
    if (running()) timer_.setInterval(interval());
}

void ContinuousRun::setStopCondition(const RegisterStopCondition& condition) {
    // The copy kept here is handed to the next series by begin() and names the register and value
    // in the message of finish().
    condition_ = condition;
    run_.setStopCondition(condition_);
}

void ContinuousRun::chooseStopCondition() {
    if (const auto chosen = askCondition(&window_, condition_)) setStopCondition(*chosen);
}

void ContinuousRun::start() { begin(false, 0); }

void ContinuousRun::runPulses(int count) {
    if (count < 1) return;
    begin(true, count);
}

void ContinuousRun::askAndRunPulses() {
    // Checked before the dialog so that it does not open in vain. begin() checks again, because
    // the dialog runs its own event loop and things may change under it.
    if (!run_.active() || running()) return;
    const auto count = askPulseCount(&window_, lastCount_);
    if (!count) return;
    // Offered as the starting value next time; a cancelled dialog leaves the earlier count.
    lastCount_ = *count;
    runPulses(*count);
}

void ContinuousRun::begin(bool batch, int count) {
    if (!run_.active() || running()) return;
    // A pulse with no generator to drive changes nothing: a run would only count.
    if (!run_.run()->hasPulseGenerator()) {
        emit hint(tr("В схеме нет генератора импульсов: такты ничего не изменят"), 4000);
        return;
    }
    // batch_ has to be set before the timer starts, as interval() reads it. The series is opened
    // before updateActions(), which asks running(). The first pulse comes one interval after the
    // start, at One a second later.
    batch_ = batch;
    remaining_ = count;
    done_ = 0;
    startedAt_ = progressShownAt_ = Run::Clock::now();
    run_.startSeries(condition_);
    updateActions();
    showProgress();
    timer_.start(interval());
}

void ContinuousRun::stop() {
    if (!running()) return;
    finish(RunStop::Stopped);
}

void ContinuousRun::tick() {
    // A modal dialog (a file dialog, the About box) waits with its own event loop: the project
    // stands still under it.
    if (!running()) {
        timer_.stop();
        return;
    }
    // The timer is left running, so the series goes on by itself at the first tick after the
    // dialog closes.
    if (QApplication::activeModalWidget()) return;
    const auto now = Run::Clock::now();
    PulsesOutcome outcome;
    if (batch_) {
        // Asks for all that is left but with a deadline: if 1000 remain and 400 are given within
        // the slice, 600 wait for the next tick. Nothing is drawn here between slices.
        outcome = run_.pulses(remaining_, now + kBatchSlice);
        remaining_ -= outcome.given;
    } else {
        const bool fast = rate_ == Rate::AsFastAsRedrawn;
        // The fastest rate is bounded by its deadline; the others ask for exactly one pulse
        // without a deadline, since the timer sets their pace.
        outcome = run_.pulses(fast ? -1 : 1, fast ? std::optional(now + kFastSlice) : std::nullopt);
        run_.show();
    }
    // Added before the check below, because finish() prints the total. A slice that merely ran out
    // of time passes the check and the next tick carries on.
    done_ += outcome.given;
    if (outcome.stop == RunStop::NotSettled || outcome.stop == RunStop::ConditionMet || (batch_ && remaining_ <= 0)) {
        finish(outcome.stop);
        return;
    }
    if (Run::Clock::now() - progressShownAt_ >= kProgressEvery) showProgress();
}

void ContinuousRun::showProgress() {
    progressShownAt_ = Run::Clock::now();
    const double seconds = std::chrono::duration<double>(progressShownAt_ - startedAt_).count();
    // The rate is the average since the start, cut to a whole number: 500 pulses in 2 seconds show
    // as 250. With no time elapsed a dash stands in for the division.
    const QString rate = seconds > 0 ? QString::number(static_cast<long long>(static_cast<double>(done_) / seconds))
                                     : QStringLiteral("—");
    emit hint(tr("Выполняется: тактов %1, %2 тактов/с").arg(done_).arg(rate), 0);
}

void ContinuousRun::finish(RunStop why) {
    timer_.stop();
    batch_ = false;
    QString message;
    switch (why) {
        case RunStop::NotSettled: break;  // the status bar names the elements; a message over it would hide them
        case RunStop::ConditionMet: {
            const auto& reg = run_.state().registers[static_cast<std::size_t>(condition_.registerIndex)];
            message = tr("Остановлено: %1 = %2, выполнено тактов: %3")
                          .arg(fromCp1251(reg.name.str()))
                          .arg(condition_.value)
                          .arg(done_);
            break;
        }
        case RunStop::CountDone: message = tr("Выполнено тактов: %1").arg(done_); break;
        default: message = tr("Остановлено, выполнено тактов: %1").arg(done_); break;
    }
    // The series is ended before updateActions(), which asks running(). finished() goes out last,
    // when the actions already match the new state.
    run_.endSeries(why);
    updateActions();
    emit hint(message, message.isEmpty() ? 0 : kRunMessageMs);
    emit finished(message);
}

void ContinuousRun::updateActions() {
    const bool runMode = run_.active();
    start_->setEnabled(runMode && !running());
    pulses_->setEnabled(runMode && !running());
    stop_->setEnabled(running());
}
