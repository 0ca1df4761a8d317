/*
 * Gives many clock pulses in a row from one repeating QTimer. begin() checks that a run is
 * possible, sets the counters, locks the window and starts the timer. Each timeout enters tick(),
 * which calls pulse() once for a paced run, or again and again within a time slice for a batch.
 * Each way a run can end goes through finish(), which stops the timer, unlocks the window and
 * emits finished. The actions follow running_ and the window's run mode through updateActions().
 */
#include "app/continuous_run.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QMenu>
#include <QSettings>

#include "app/stop_condition_dialog.h"
#include "app/tform1.h"
#include "platform/text_codec.h"
#include "platform/user_settings.h"

namespace {

constexpr int kMaxPulseCount = 1000000;
// A batch gives up the event loop this often, so that Стоп and the window stay alive.
constexpr int kBatchSliceMs = 30;
constexpr int kRunMessageMs = 10000;
const char* const kRateKey = "run/rate";

// A stored number that matches no rate, such as 50, falls back to ten pulses a second, which is
// also the default when nothing is stored.
ContinuousRun::Rate rateFromSetting(int value) {
    switch (value) {
        case 1: return ContinuousRun::Rate::One;
        case 100: return ContinuousRun::Rate::Hundred;
        case 0: return ContinuousRun::Rate::AsFastAsRedrawn;
        default: return ContinuousRun::Rate::Ten;
    }
}

}  // namespace

ContinuousRun::ContinuousRun(TForm1& window, QMenu& automatonMenu, QAction* before)
    : QObject(&window), window_(window), settings_(openUserSettings()) {
    askPulseCount = [](QWidget* parent, int last) -> std::optional<int> {
        QInputDialog dialog(parent);
        dialog.setWindowTitle(tr("Выполнить тактов"));
        dialog.setLabelText(tr("Число тактов:"));
        dialog.setInputMode(QInputDialog::IntInput);
        dialog.setIntRange(1, kMaxPulseCount);
        dialog.setIntValue(last);
        dialog.setCancelButtonText(tr("Отмена"));
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.intValue();
    };
    askCondition = [this](QWidget* parent, const RegisterStopCondition& current) {
        return askStopCondition(parent, window_.state(), current);
    };
    // Read before the rate menu is built below, because the menu sets its check mark from rate_.
    rate_ = rateFromSetting(settings_->value(QString::fromLatin1(kRateKey), 10).toInt());

    timer_.setSingleShot(false);
    connect(&timer_, &QTimer::timeout, this, &ContinuousRun::tick);

    automatonMenu.insertSeparator(before);
    // Each item goes in directly before the same action, so the items appear in the menu in the
    // order of the calls.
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
        const Rate rate = r.rate;
        connect(a, &QAction::triggered, this, [this, rate] { setRate(rate); });
    }
    QAction* condition = add(tr("Условие остановки..."), "RunStopCondition");
    connect(condition, &QAction::triggered, this, &ContinuousRun::chooseStopCondition);
    automatonMenu.insertSeparator(before);

    // Leaving run mode ends a run in progress; stop() returns at once when there is none. The
    // actions are updated in both directions, since entering run mode is what enables Пуск.
    connect(&window_, &TForm1::runModeChanged, this, [this](bool on) {
        if (!on) stop();
        updateActions();
    });
    updateActions();
}

ContinuousRun::~ContinuousRun() = default;

int ContinuousRun::interval() const {
    // An interval of 0 fires as soon as the event loop has handled what is waiting. Otherwise the
    // rate's own value is the divisor: Ten gives 1000 / 10 = 100 ms, Hundred gives 10 ms.
    // AsFastAsRedrawn has the value 0, so it must be caught here before the division.
    if (batch_ || rate_ == Rate::AsFastAsRedrawn) return 0;
    return 1000 / static_cast<int>(rate_);
}

void ContinuousRun::setRate(Rate rate) {
    rate_ = rate;
    settings_->setValue(QString::fromLatin1(kRateKey), static_cast<int>(rate));
    for (QAction* a : rates_->actions()) a->setChecked(a->data().toInt() == static_cast<int>(rate));
    // A paced run changes speed at once. During a batch interval() stays 0, so the new rate shows
    // only in later runs.
    if (running_) timer_.setInterval(interval());
}

void ContinuousRun::setStopCondition(const RegisterStopCondition& condition) {
    condition_ = condition;
    // A condition chosen during a run is watched from now on.
    if (running_) watch_.emplace(window_.state(), condition_);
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
    // Checked before the question, so that no dialog opens for a run that could not start. begin()
    // checks the same again, as it is also reached without the dialog.
    if (!window_.runMode() || running_) return;
    const auto count = askPulseCount(&window_, lastCount_);
    if (!count) return;
    lastCount_ = *count;
    runPulses(*count);
}

void ContinuousRun::begin(bool batch, int count) {
    if (!window_.runMode() || running_) return;
    // A pulse with no generator to drive changes nothing: a run would only count.
    if (window_.state().clockGenerator < 0) {
        window_.showStatusHint(tr("В схеме нет генератора импульсов: такты ничего не изменят"));
        return;
    }
    running_ = true;
    batch_ = batch;
    remaining_ = count;
    // Reset here and not in finish(), so pulsesDone() still gives the count of the last run after
    // it has ended.
    done_ = 0;
    // The watch is made before the first pulse, so it starts from the state the run starts with.
    watch_.emplace(window_.state(), condition_);
    window_.lockForContinuousRun(true);
    updateActions();
    timer_.start(interval());
}

void ContinuousRun::stop() {
    if (!running_) return;
    finish(tr("Остановлено, выполнено тактов: %1").arg(done_));
}

void ContinuousRun::tick() {
    // A modal dialog (a file dialog, the About box) waits with its own event loop: the project
    // stands still under it.
    if (!running_ || QApplication::activeModalWidget()) return;
    if (!batch_) {
        pulse();
        return;
    }
    QElapsedTimer slice;
    slice.start();
    // The time is checked after a pulse, so each timeout makes at least one, however slow the
    // circuit. With runPulses(3) remaining_ goes 3, 2, 1, 0, and the third pulse ends the run with
    // done_ at 3.
    do {
        // On false, pulse() has already called finish(); going on would count further and could
        // emit finished a second time.
        if (!pulse()) return;
        if (--remaining_ <= 0) {
            finish(tr("Выполнено тактов: %1").arg(done_));
            return;
        }
    } while (slice.elapsed() < kBatchSliceMs);
}

bool ContinuousRun::pulse() {
    const SettleReport report = window_.clockPulse();
    ++done_;
    if (!batch_) window_.redrawAfterPulse();
    // Tested before the stop condition, so a register value seen in a circuit that has not settled
    // is never reported as the condition coming true.
    if (!report.settled) {
        // The status bar names the elements; a message over it would hide them.
        finish(QString());
        return false;
    }
    if (watch_ && watch_->becameTrue()) {
        const QString name = fromCp1251(window_.state().registers[static_cast<std::size_t>(condition_.registerIndex)].name.str());
        finish(tr("Остановлено: %1 = %2, выполнено тактов: %3").arg(name).arg(condition_.value).arg(done_));
        return false;
    }
    return true;
}

void ContinuousRun::finish(const QString& message) {
    timer_.stop();
    running_ = false;
    watch_.reset();
    // A batch has not been redrawn since it began, so its last state is drawn here. batch_ may be
    // cleared only after this test; a paced run was already redrawn in pulse().
    if (batch_) window_.redrawAfterPulse();
    batch_ = false;
    window_.lockForContinuousRun(false);
    updateActions();
    if (!message.isEmpty()) window_.showStatusHint(message, kRunMessageMs);
    // Emitted last, when the run is fully closed and the window unlocked, so a connected slot may
    // start the next run.
    emit finished(message);
}

void ContinuousRun::updateActions() {
    const bool runMode = window_.runMode();
    start_->setEnabled(runMode && !running_);
    pulses_->setEnabled(runMode && !running_);
    stop_->setEnabled(running_);
}
