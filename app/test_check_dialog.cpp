/*
 * Runs the cases of a test set on a worker thread against a private copy of the project, and
 * replays a chosen failure in the live window. startCheck prepares the shared data and starts the
 * worker, which stores results by index and reports back through queued calls. finish, on the
 * dialog's thread, joins the worker before the table is filled from the results. A joinable worker
 * means a check is running, and the slots that would replace or replay its data return at once in
 * that state.
 */
#include "app/test_check_dialog.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/continuous_run.h"
#include "app/run_adapter.h"
#include "app/undo_history.h"
#include "app/window_parts.h"
#include "datapath/datapath_view.h"
#include "model/run_history.h"
#include "model/test_rules.h"
#include "platform/failure_box.h"
#include "platform/file_path.h"
#include "platform/user_settings.h"
#include "translations/language.h"

namespace {

enum Column { CaseColumn, ConstantsColumn, VerdictColumn, StepColumn, WhatColumn, ExpectedColumn, ActualColumn };

// Step 0 is the state after the reset, before any pulse, so it is shown as a word; later steps
// show their number.
QString stepText(long long step) { return step == 0 ? TestCheckDialog::tr("сброс") : QString::number(step); }

// A red frame on the datapath view around what the next pulse makes differ: the register's
// box, or the signal row of a micro-operation. Drawn over the view's picture, so the next
// drawing takes it away with the step it belonged to.
void markOnDatapathView(ReviewWindow& window, int value) {
    // Values below kRegisterCapacity are register indexes and those from it upwards are
    // micro-operations; a negative value has no place on the view.
    if (!window.controls().datapathViewShown() || value < 0) return;
    const ProjectState& state = window.state();
    QRect frame;
    if (value < kRegisterCapacity) {
        const DatapathRegister& r = state.registers[static_cast<std::size_t>(value)];
        if (!r.shown) return;
        // The frame lies 3 pixels outside the box: centre 100 and width 40 give a left edge of 100
        // - 20 - 3 = 77 and a width of 46.
        frame = QRect(r.boxCenterX - r.boxWidth / 2 - 3, r.boxTop - 3, r.boxWidth + 6, r.boxHeight + 6);
    } else {
        const int k = value - kRegisterCapacity;
        // Signal rows are 15 pixels apart: k = 3 gives a top of 15 * 3 + 11 = 56. The width stops
        // at the left edge of the widest box when that box is centred on the view.
        frame = QRect(1, 15 * k + 11, (kDatapathViewWidth - window.datapathView().widestBox()) / 2, 17);
    }
    QPainter painter(&window.image2().image());
    painter.setPen(QPen(QColor(220, 0, 0), 2));
    painter.drawRect(frame);
    // Ends the painting before refresh is called on the picture.
    painter.end();
    window.image2().refresh();
}

// kAbsent marks a side that has no value to compare, so it gets a word instead of its number.
QString valueText(int value) { return value == kAbsent ? TestCheckDialog::tr("нет") : QString::number(value); }

}  // namespace

TestCheckDialog::TestCheckDialog(ReviewWindow& window, UndoHistory& history, ContinuousRun& continuousRun,
                                 QMenu& automatonMenu, QAction* before)
    : QDialog(&window.widget()), window_(window), history_(history), continuousRun_(continuousRun) {
    setObjectName(QStringLiteral("TestCheckDialog"));
    setWindowTitle(tr("Проверка по тестам"));
    resize(720, 460);

    // The action's parent is the dialog, not the menu, so it leaves the menu when the dialog is
    // destroyed.
    auto* item = new QAction(tr("Проверить по тестам..."), this);
    item->setObjectName(QStringLiteral("TestCheckItem"));
    automatonMenu.insertAction(before, item);
    connect(item, &QAction::triggered, this, &TestCheckDialog::open);

    setName_ = new QLabel(this);
    setName_->setObjectName(QStringLiteral("TestSetName"));
    choose_ = new QPushButton(tr("Выбрать набор..."), this);
    choose_->setObjectName(QStringLiteral("ChooseTestSet"));
    check_ = new QPushButton(tr("Проверить"), this);
    check_->setObjectName(QStringLiteral("StartCheck"));
    cancel_ = new QPushButton(tr("Прервать"), this);
    cancel_->setObjectName(QStringLiteral("CancelCheck"));
    cancel_->setEnabled(false);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("CheckProgress"));
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("CheckSummary"));
    table_ = new QTableWidget(0, 7, this);
    table_->setObjectName(QStringLiteral("CaseTable"));
    table_->setHorizontalHeaderLabels(
        {tr("Случай"), tr("Константы"), tr("Итог"), tr("Шаг"), tr("Что"), tr("Ожидалось"), tr("Получено")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    auto* hint = new QLabel(tr("Двойной щелчок по непройденному случаю показывает его в окне: такт, который "
                               "последует, даёт первое различие."),
                            this);
    hint->setWordWrap(true);

    auto* top = new QHBoxLayout;
    top->addWidget(setName_, 1);
    top->addWidget(choose_);
    top->addWidget(check_);
    top->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(progress_);
    layout->addWidget(summary_);
    layout->addWidget(table_, 1);
    layout->addWidget(hint);

    // The default chooser is the system's file dialog. getOpenFileName returns an empty string on
    // cancel, which chooseTestSet takes as no choice.
    askTestSetFile = [](QWidget* parent, const QString& last) {
        return QFileDialog::getOpenFileName(parent, tr("Набор тестов"), last,
                                            tr("Наборы тестов (*.rvt);;Все файлы (*)"));
    };
    connect(choose_, &QPushButton::clicked, this, &TestCheckDialog::chooseTestSet);
    connect(check_, &QPushButton::clicked, this, &TestCheckDialog::startCheck);
    connect(cancel_, &QPushButton::clicked, this, &TestCheckDialog::cancelCheck);
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { showCase(row); });
}

TestCheckDialog::~TestCheckDialog() {
    // The flag is set before the join so that the worker stops after the case in hand instead of
    // running the whole set. The join is required: destroying a joinable std::thread ends the
    // program. Calls still queued for the dialog are discarded by Qt along with it.
    cancelled_ = true;
    if (worker_.joinable()) worker_.join();
}

QString TestCheckDialog::settingsKey() const {
    const QString project = history_.documentFile();
    if (project.isEmpty()) return {};
    // QSettings treats slashes in a key as group separators, so the path is written as the hex of
    // its UTF-8 bytes: "/a" becomes "2f61". The absolute path keeps the key independent of the
    // working directory.
    return QStringLiteral("TestSets/") + QString::fromLatin1(QFileInfo(project).absoluteFilePath().toUtf8().toHex());
}

QString TestCheckDialog::testSetFile() const {
    const QString key = settingsKey();
    // An empty key means the project has no file yet; the choice is then held in memory, and
    // rememberTestSet makes the same split when writing.
    if (key.isEmpty()) return unsavedProjectSet_;
    return openUserSettings()->value(key).toString();
}

void TestCheckDialog::rememberTestSet(const QString& file) {
    const QString key = settingsKey();
    if (key.isEmpty())
        unsavedProjectSet_ = file;
    else
        openUserSettings()->setValue(key, file);
}

void TestCheckDialog::open() {
    show();
    raise();
    // With a set already remembered the check starts straight away; if one is still running,
    // startCheck returns and the dialog is merely brought to the front.
    if (testSetFile().isEmpty()) {
        chooseTestSet();
        return;
    }
    startCheck();
}

void TestCheckDialog::chooseTestSet() {
    if (running()) return;
    const QString file = askTestSetFile(this, testSetFile());
    if (file.isEmpty()) return;
    // Stored first, because startCheck takes no argument and reads the file name back through
    // testSetFile.
    rememberTestSet(file);
    startCheck();
}

void TestCheckDialog::startCheck() {
    // The worker reads set_ and copy_ and writes results_ without a lock. This return is what
    // keeps them from being replaced under it.
    if (running()) return;
    const QString file = testSetFile();
    setName_->setText(file.isEmpty() ? tr("Набор тестов не выбран")
                                     : tr("Набор тестов: %1").arg(QFileInfo(file).fileName()));
    if (file.isEmpty()) return;
    Result<TestSet> read = readTestSetFile(toFilesystemPath(file));
    if (!reportFailure(this, read)) {
        summary_->setText(translated(read.message()));
        return;
    }
    set_ = std::move(*read);
    // The copy is taken now: later edits of the project do not reach this check.
    copy_ = std::make_unique<ProjectState>(window_.state());
    brokenRules_ = brokenRules(*copy_, set_.rules);
    // Sized in full before the worker starts, so that it assigns to existing elements and the
    // vector does not reallocate during the run.
    results_.assign(set_.cases.size(), {});
    table_->setRowCount(0);
    done_ = 0;
    // Clears a cancellation left from the previous check, which would otherwise end the new one
    // before its first case.
    cancelled_ = false;
    progress_->setRange(0, static_cast<int>(set_.cases.size()));
    progress_->setValue(0);
    summary_->setText(tr("Проверка..."));
    check_->setEnabled(false);
    choose_->setEnabled(false);
    cancel_->setEnabled(true);
    // When the project breaks a rule of the set no thread is started. finish copes with that, as
    // it joins only a joinable worker, and the table stays without rows.
    if (!brokenRules_.empty()) {
        finish();
        return;
    }
    // Widgets may be touched only on the GUI thread, so the worker reaches them through queued
    // calls alone. The cancel flag is looked at between cases; a case once begun runs to its end.
    worker_ = std::thread([this] {
        CaseRunner runner(*copy_);
        for (std::size_t i = 0; i < set_.cases.size() && !cancelled_; ++i) {
            results_[i] = runner.run(set_, set_.cases[i]);
            // Raised after the result is stored, so the first done_ entries of results_ are
            // complete ones. The queued call reads the counter when it runs, so the bar may jump
            // by several cases at once.
            ++done_;
            QMetaObject::invokeMethod(
                this, [this] { progress_->setValue(done_); }, Qt::QueuedConnection);
        }
        // Posted after a cancelled loop too, so the buttons come back either way. It has to be
        // queued: finish joins this thread, and a thread cannot join itself.
        QMetaObject::invokeMethod(
            this, [this] { finish(); }, Qt::QueuedConnection);
    });
}

// Only raises the flag; the buttons change and the partial table appears when the worker's finish
// call arrives.
void TestCheckDialog::cancelCheck() { cancelled_ = true; }

void TestCheckDialog::finish() {
    // After the join running() is false and the results belong to this thread alone. The signal
    // goes out last, so its receivers find the table filled and may start another check.
    if (worker_.joinable()) worker_.join();
    check_->setEnabled(true);
    choose_->setEnabled(true);
    cancel_->setEnabled(false);
    fillTable();
    emit checkFinished();
}

void TestCheckDialog::fillTable() {
    const int total = static_cast<int>(set_.cases.size());
    if (!brokenRules_.empty()) {
        QStringList rules;
        for (const Message& m : brokenRules_) rules << translated(m);
        summary_->setText(
            tr("Нарушены правила набора, случаи не выполнялись: %1").arg(rules.join(QStringLiteral("; "))));
        return;
    }
    // After a cancellation this is less than the total. Cases run in order, so rows 0 to ran - 1
    // match the indexes of both set_.cases and results_, which showCase relies on; sorting the
    // table would break that.
    const int ran = done_;
    int passed = 0;
    table_->setRowCount(ran);
    for (int row = 0; row < ran; ++row) {
        const TestCase& tc = set_.cases[static_cast<std::size_t>(row)];
        const CaseResult& r = results_[static_cast<std::size_t>(row)];
        QString verdict = tr("пройден"), step, what, expected, actual;
        if (r.verdict == CaseVerdict::Passed) {
            ++passed;
        } else if (r.verdict == CaseVerdict::NotSettled) {
            verdict = tr("не установилась");
            step = stepText(r.unsettledStep);
            QStringList elements;
            // Element indexes count from zero and the names from one: index 4 is shown as D5.
            for (std::int16_t e : r.unstableElements) elements << QStringLiteral("D%1").arg(e + 1);
            what = elements.join(QStringLiteral(", "));
        } else {
            verdict = tr("не пройден");
            const CaseDifference& d = r.difference;
            step = stepText(d.step);
            // Here the case ended on another step than expected, so both numbers are steps rather
            // than values of a register or signal.
            if (d.value == kStopValue) {
                what = tr("конец случая");
                expected = tr("на шаге %1").arg(d.expected);
                actual = tr("на шаге %1").arg(d.actual);
            } else {
                what = QString::fromStdString(observedName(d.value));
                expected = valueText(d.expected);
                actual = valueText(d.actual);
            }
        }
        const QString cells[] = {QString::fromStdString(tc.name),
                                 QString::fromStdString(caseConstantsText(tc)),
                                 verdict,
                                 step,
                                 what,
                                 expected,
                                 actual};
        // The order of the cells has to match the header labels set in the constructor.
        for (int c = 0; c < 7; ++c) table_->setItem(row, c, new QTableWidgetItem(cells[c]));
    }
    table_->resizeColumnsToContents();
    // With 10 cases, cancelled after 4 of which 3 passed, the text gives 3 of 4 run and 10 in all.
    // A cancellation that comes during the last case leaves ran equal to total and gives the
    // ordinary summary.
    summary_->setText(
        ran < total
            ? tr("Проверка прервана: пройдено %1 из %2 выполненных (всего случаев %3)").arg(passed).arg(ran).arg(total)
            : tr("Пройдено %1 из %2").arg(passed).arg(total));
}

void TestCheckDialog::showCase(int row) {
    // The bound is the table's row count, not the size of results_, which also holds entries for
    // cases that were not run.
    if (running() || row < 0 || row >= table_->rowCount()) return;
    const CaseResult& r = results_[static_cast<std::size_t>(row)];
    if (r.verdict == CaseVerdict::Passed) return;
    const TestCase& tc = set_.cases[static_cast<std::size_t>(row)];
    // A continuous run would go on sending pulses and carry the machine past the step to be shown.
    continuousRun_.stop();
    auto* mode = window_.widget().findChild<QAbstractButton*>(QStringLiteral("SpeedButton7"));
    // Run mode is left first, so that the click after the constants are set enters it anew and
    // starts from a reset.
    if (window_.controls().runMode()) mode->click();
    {
        // The inner block closes the undo step before run mode is entered, so the step covers the
        // constants alone.
        UndoHistory::Step step(history_, tr("константы случая %1").arg(QString::fromStdString(tc.name)));
        applyCaseConstants(window_.state(), tc);
    }
    mode->click();  // run mode: the reset is step 0
    // The two verdicts keep their step in different fields.
    const long long differs = r.verdict == CaseVerdict::NotSettled ? r.unsettledStep : r.difference.step;
    // The pulses up to the step before, as one series: drawn once, at its end.
    if (differs > 1) {
        RunAdapter& run = window_.run();
        run.startSeries(RegisterStopCondition{});
        // For a difference at step 5 this sends 4 pulses and the user's next one is the fifth. At
        // step 1 the reset state is already the one before, and at step 0 the difference is there
        // after the reset, so neither sends any.
        run.pulses(differs - 1, std::nullopt);
        run.endSeries(RunStop::CountDone);
    }
    // Comes after the series, whose drawing would wipe the frame. A case that did not settle has
    // elements to name, not a register or signal to frame.
    if (r.verdict == CaseVerdict::Failed) markOnDatapathView(window_, r.difference.value);
    // The diagrams put their cursor on the pulse shown: every lane's value there, beside the line.
    if (const RunHistory* history = window_.diagramSettings().window.history; history && !history->empty()) {
        // The cursor is set whichever view is shown, while the diagrams are redrawn only when the
        // datapath view is not.
        window_.diagramSettings().window.cursor = history->newest();
        if (!window_.controls().datapathViewShown()) window_.drawDiagramsView();
    }
    QString what;
    if (r.verdict == CaseVerdict::NotSettled)
        what = tr("схема не устанавливается");
    else if (r.difference.value == kStopValue)
        what = tr("случай кончается не на том шаге");
    else
        what = tr("%1 = %2, ожидалось %3")
                   .arg(QString::fromStdString(observedName(r.difference.value)), valueText(r.difference.actual),
                        valueText(r.difference.expected));
    // At step 0 the fault is already visible, so the hint speaks of the reset; otherwise it
    // announces the next pulse with its number.
    window_.showStatusHint(
        differs == 0
            ? tr("Случай %1: уже после сброса %2").arg(QString::fromStdString(tc.name), what)
            : tr("Случай %1: на следующем такте (%2) %3").arg(QString::fromStdString(tc.name), stepText(differs), what),
        15000);
}
