/*
 * Lets the user look back through a run: step back a pulse, jump to one by clicking the diagrams,
 * move with the arrow keys, zoom and scroll time, and export the data as CSV. The position lives
 * in the Run, while cursor, first sample, sample width and scroll bar reserve live in the window's
 * DiagramSettings, which the drawing reads. When a run becomes active its history is switched on
 * first and then linked to the diagrams. Changes of position end in runStepped(), which refreshes
 * the action, the status label and, a little later, the scroll bar.
 */
#include "app/pulse_history_commands.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QTransform>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <span>

#include "app/run_adapter.h"
#include "app/shortcuts.h"
#include "app/tool_glyphs.h"
#include "app/window_parts.h"
#include "datapath/datapath_view.h"
#include "diagrams/diagram_csv.h"
#include "diagrams/diagram_timeline.h"
#include "model/atomic_file.h"
#include "model/run.h"
#include "platform/failure_box.h"
#include "platform/file_path.h"

namespace {

// Qt gives wheel angles in eighths of a degree, and a common mouse wheel turns 15 degrees a notch:
// 15 × 8 = 120.
constexpr int kWheelNotch = 120;
constexpr double kZoomStep = 1.25;
// Widths are pixels per sample, so the limits run from 64 pixels for one sample to 64 samples in
// one pixel.
constexpr double kWidestSample = 64;
constexpr double kNarrowestSample = 1.0 / 64;
// The tool bar's buttons below "Такт автомата" move down by one button to make room.
constexpr int kButtonStep = 32;

QString chooseCsv(QWidget* parent) {
    QFileDialog dialog(parent, PulseHistoryCommands::tr("Экспорт данных"), QString(),
                       PulseHistoryCommands::tr("Данные диаграмм CSV (*.csv)"));
    dialog.setObjectName(QStringLiteral("CsvSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

}  // namespace

PulseHistoryCommands::PulseHistoryCommands(ReviewWindow& window, QMenu& automatonMenu, QAction* after,
                                           QMenu& diagramsMenu)
    : QObject(&window.widget()), chooseCsvFile(chooseCsv), window_(window) {
    setObjectName(QStringLiteral("PulseHistoryCommands"));
    QIcon back;
    // The glyph set is asked for its right-pointing triangle and the pixmap is mirrored to point
    // left, once for each icon size.
    for (const QSize size : {QSize(16, 16), QSize(32, 32)})
        back.addPixmap(glyphIcon(ToolGlyph::RightTriangle).pixmap(size).transformed(QTransform().scale(-1, 1)));
    stepBack_ = new QAction(back, tr("Шаг назад"), &automatonMenu);
    stepBack_->setObjectName(QStringLiteral("StepBack"));
    stepBack_->setEnabled(false);
    const QList<QAction*> actions = automatonMenu.actions();
    const qsizetype at = actions.indexOf(after);
    // QMenu inserts before an action, so "after" means before its successor. When `after` is the
    // last action or is not in the menu, nullptr appends the item at the end.
    automatonMenu.insertAction(at >= 0 && at + 1 < actions.size() ? actions[at + 1] : nullptr, stepBack_);
    connect(stepBack_, &QAction::triggered, this, &PulseHistoryCommands::stepBack);

    addStepBackButton();

    QAction* fit = diagramsMenu.addAction(tr("Вписать"));
    fit->setObjectName(QStringLiteral("DiagramFit"));
    connect(fit, &QAction::triggered, this, &PulseHistoryCommands::fitToPane);
    QAction* csv = diagramsMenu.addAction(tr("Экспорт данных..."));
    csv->setObjectName(QStringLiteral("DiagramCsvExport"));
    connect(csv, &QAction::triggered, this, &PulseHistoryCommands::exportCsv);

    // A child of the scroll box without a layout: updateScrollBar() places it by hand and decides
    // when it shows.
    scroll_ = new QScrollBar(Qt::Horizontal, &window.scrollBox2());
    scroll_->setObjectName(QStringLiteral("DiagramScrollBar"));
    scroll_->hide();
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
        // Changes made by updateScrollBar() also emit valueChanged; without this check they would
        // be taken for the user's and overwrite firstSample.
        if (updatingScroll_) return;
        // The far right end means "follow the newest" and is stored as -1, so the view keeps
        // moving with new pulses; any other value pins the first sample.
        window_.diagramSettings().window.firstSample = value >= scroll_->maximum() ? -1 : value;
        redrawDiagrams();
    });

    auto* statusBar = window.widget().findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
    lookBackLabel_ = new QLabel(statusBar);
    lookBackLabel_->setObjectName(QStringLiteral("LookBackText"));
    // A permanent widget is not covered by the status bar's temporary messages, so the two can
    // show together.
    if (statusBar) statusBar->addPermanentWidget(lookBackLabel_);
    lookBackLabel_->hide();

    ImageWidget& image = window.image2();
    // A click gives the image keyboard focus, without which Left and Right would not reach the
    // event filter.
    image.setFocusPolicy(Qt::ClickFocus);
    image.installEventFilter(this);
    window.scrollBox2().installEventFilter(this);
    connect(&image, &ImageWidget::pressed, this, [this](int x, int) {
        Run* r = run();
        if (window_.controls().datapathViewShown() || !r || !r->history()) return;
        const DiagramSettings& settings = window_.diagramSettings();
        // The geometry is worked out anew from the current settings, so the click is matched to
        // the samples as zoomed and scrolled now. A point outside them gives a negative index and
        // is ignored.
        const DiagramTimeline timeline(window_.state(), settings.lanes, r->history());
        const ImageWidget& img = window_.image2();
        const DiagramGeometry g = diagramGeometry(timeline, settings, img.imageWidth(), img.imageHeight());
        const int j = g.draws ? g.sampleAt(x) : -1;
        if (j >= 0) goToPulse(timeline.pulseOfSample(j));
    });
    for (const char* name : {"SpeedButton6", "SpeedButton8"})
        if (auto* b = window.widget().findChild<QAbstractButton*>(QString::fromLatin1(name)))
            connect(b, &QAbstractButton::toggled, this, [this] { updateScrollBar(); });
    // The view gets a function rather than a value, so the marks are computed from the run and
    // pulse current at the time of the call.
    window.datapathView().setRunMarks([this] { return runMarks(); });
    // Before its reset: the history starts with it.
    connect(&window.run(), &RunAdapter::activeChanged, this, [this](bool active) {
        // Has to precede runModeChanged(), which hands the run's history to the diagrams.
        if (active) keepHistory();
        runModeChanged(active);
    });
    // The observer stays quiet while a series of pulses runs, so its end is picked up here.
    connect(&window.run(), &RunAdapter::runningChanged, this, [this] { runStepped(); });
}

// The tool button under "Такт автомата"; the view buttons below it move down to make room.
void PulseHistoryCommands::addStepBackButton() {
    auto* panel = window_.widget().findChild<QWidget*>(QStringLiteral("Panel1"));
    // Without the panel there is no button, but the menu action still works.
    if (!panel) return;
    stepBackButton_ = new QToolButton(panel);
    stepBackButton_->setObjectName(QStringLiteral("StepBackButton"));
    // The button mirrors the action's icon and enabled state, so runStepped() has to update the
    // action alone.
    stepBackButton_->setDefaultAction(stepBack_);
    // Clicking the button leaves the focus where it was, so the arrow keys go on working in the
    // diagrams.
    stepBackButton_->setFocusPolicy(Qt::NoFocus);
    stepBackButton_->setIconSize(QSize(16, 16));
    // The keys from their one table, so the tip cannot name a key that does nothing. The tip
    // is the action's: the button takes its default action's anew whenever the action changes.
    stepBack_->setToolTip(QStringLiteral("%1 (%2)").arg(stepBack_->text(), keysText(shortcutsOf("StepBack"))));
    // With the clock button at y = 100 the new button goes to 132, and the listed buttons at 132
    // or lower move down by 32; one at 90 stays. Without a clock button the limit is 0.
    int below = 0;
    if (auto* clock = window_.widget().findChild<QWidget*>(QStringLiteral("BitBtn2"))) {
        stepBackButton_->setGeometry(clock->x(), clock->y() + kButtonStep, clock->width(), clock->height());
        below = clock->y() + kButtonStep;
    }
    for (const char* name : {"SpeedButton6", "SpeedButton8"})
        if (auto* b = window_.widget().findChild<QWidget*>(QString::fromLatin1(name)); b && b->y() >= below)
            b->move(b->x(), b->y() + kButtonStep);
}

// What the pulse on show did, for the datapath view's marks.
DatapathView::RunMarks PulseHistoryCommands::runMarks() const {
    DatapathView::RunMarks marks;
    const Run* r = run();
    const RunHistory* history = r ? r->history() : nullptr;
    const int p = r ? static_cast<int>(r->pulseCount()) : -1;
    // No run, no history, or a pulse the history does not hold: the marks stay empty.
    if (!history || !history->holds(p)) return marks;
    const PulseFrame& f = history->frame(p);
    marks.fired = f.fired;
    // The oldest pulse held has no predecessor to compare with, so it gets its `fired` mark but no
    // changed registers.
    if (history->holds(p - 1)) {
        const PulseFrame& before = history->frame(p - 1);
        // Bit k stands for register k: going from {3, 5, 7} to {3, 6, 7} sets bit 1, a mask of 2.
        // The shorter list bounds the loop.
        for (std::size_t k = 0; k < f.registers.size() && k < before.registers.size(); ++k)
            if (f.registers[k] != before.registers[k]) marks.changedRegisters |= 1u << k;
    }
    return marks;
}

// True while the run stands before the newest pulse it holds: at 5 of 8, but not at 8 of 8.
// empty() is tested before newest() is asked.
bool PulseHistoryCommands::lookingBack() const {
    const Run* r = run();
    return r && r->history() && !r->history()->empty() && r->pulseCount() < r->history()->newest();
}

// Clears what belongs to one run: the cursor is hidden, the view follows the newest sample and the
// history pointer is replaced, or set to null when the mode ends. The sample width is left alone,
// so the zoom carries over to the next run.
void PulseHistoryCommands::runModeChanged(bool on) {
    DiagramWindow& view = window_.diagramSettings().window;
    view.cursor = -1;
    view.firstSample = -1;
    view.history = on && run() ? run()->history() : nullptr;
    runStepped();
}

// Called at each activation, since both the history and the observer are set on the Run object
// current at that time.
void PulseHistoryCommands::keepHistory() {
    Run* current = run();
    if (!current) return;
    current->keepHistory();
    current->setObserver([this](const RunStep& step) {
        const Run* r = run();
        // A reset is no pulse and gives no hint. For a pulse the hint names the one it was given
        // from: step.pulse 4 means that pulse 3 was on view.
        if (!step.reset && r && r->droppedByLastPulse() > 0)
            window_.showStatusHint(tr("Такт дан от просмотренного такта %1; более поздние такты (%2) отброшены.")
                                       .arg(step.pulse - 1)
                                       .arg(r->droppedByLastPulse()),
                                   6000);
        // A series tells once, when it ends (runningChanged).
        if (!window_.pulsesRunning()) runStepped();
    });
}

Run* PulseHistoryCommands::run() const { return window_.run().run(); }

void PulseHistoryCommands::runStepped() {
    Run* r = run();
    // Disabled during a series as well, matching the check in stepBack().
    stepBack_->setEnabled(r && r->canStepBack() && !window_.pulsesRunning());
    DiagramWindow& view = window_.diagramSettings().window;
    // A visible cursor follows the run; -1 means hidden and stays so.
    if (r && view.cursor >= 0) view.cursor = static_cast<int>(r->pulseCount());
    if (lookingBack()) {
        lookBackLabel_->setText(tr("Такт %1 из %2: просмотр").arg(r->pulseCount()).arg(r->history()->newest()));
        lookBackLabel_->show();
    } else {
        lookBackLabel_->clear();
        lookBackLabel_->hide();
    }
    // Many pulses may come between two frames: the scroll bar follows once, when they are drawn.
    if (!scrollUpdatePending_) {
        scrollUpdatePending_ = true;
        // The flag is cleared before the update, so a step that arrives from then on can queue
        // another one. With `this` as context the call is dropped if the object is destroyed
        // first.
        QTimer::singleShot(0, this, [this] {
            scrollUpdatePending_ = false;
            updateScrollBar();
        });
    }
}

void PulseHistoryCommands::stepBack() {
    Run* r = run();
    // The run's own stepBack() is tested last because it moves the position; when an earlier test
    // fails nothing has changed.
    if (!r || window_.pulsesRunning() || !r->stepBack()) return;
    DiagramWindow& view = window_.diagramSettings().window;
    // Stepping back moves a cursor already shown but does not bring one up, unlike goToPulse().
    if (view.cursor >= 0) view.cursor = static_cast<int>(r->pulseCount());
    window_.redrawSchematic();
    window_.drawRightPane();
    runStepped();
    emit positionShown();
}

void PulseHistoryCommands::goToPulse(int pulse) {
    Run* r = run();
    // If the run refuses the pulse, the cursor and both pictures stay as they were.
    if (!r || window_.pulsesRunning() || !r->goTo(pulse)) return;
    window_.diagramSettings().window.cursor = pulse;
    window_.redrawSchematic();
    window_.drawRightPane();
    runStepped();
    emit positionShown();
}

// Counts from the run's position, not from the cursor, so the first key press works while the
// cursor is still hidden. The range is not checked here: goToPulse() drops a pulse the run does
// not accept.
void PulseHistoryCommands::moveCursor(int by) {
    const Run* r = run();
    if (!r) return;
    goToPulse(static_cast<int>(r->pulseCount()) + by);
}

void PulseHistoryCommands::fitToPane() {
    DiagramWindow& view = window_.diagramSettings().window;
    const int room = std::max(window_.image2().imageWidth() - 10, 1);
    // A cycle takes two samples: an 810 pixel image leaves 800, and with 10 visible cycles each
    // sample is 800 / 20 = 40 pixels wide. The lower limit of 1 on `room` keeps the width positive
    // in a very narrow pane.
    view.sampleWidth = static_cast<double>(room) / (2.0 * window_.diagramSettings().visibleCycles);
    view.firstSample = -1;
    redrawDiagrams();
    updateScrollBar();
}

void PulseHistoryCommands::zoomTime(int notches) {
    DiagramSettings& settings = window_.diagramSettings();
    const Run* r = run();
    const DiagramTimeline timeline(window_.state(), settings.lanes, r ? r->history() : nullptr);
    const ImageWidget& img = window_.image2();
    const DiagramGeometry g = diagramGeometry(timeline, settings, img.imageWidth(), img.imageHeight());
    if (!g.draws) return;
    // Starts from the width the geometry really uses. Two notches in multiply it by 1.25² =
    // 1.5625, so 8 becomes 12.5; negative notches shrink it.
    const double width = std::clamp(g.sampleWidth * std::pow(kZoomStep, notches), kNarrowestSample, kWidestSample);
    // The sample in the middle stays in the middle, unless the view follows the newest.
    if (settings.window.firstSample >= 0) {
        // Example with a 410 pixel image: first 100, 40 shown at 10 pixels, so the middle is 120.
        // One notch in makes the width 12.5, 400 / 12.5 = 32 fit, and the new first sample is 120
        // - 16 = 104.
        const int middle = g.first + g.shown / 2;
        const int shown = static_cast<int>(std::floor((img.imageWidth() - 10) / width));
        // The limit of 0 matters beyond the range: a negative value would read as "follow the
        // newest".
        settings.window.firstSample = std::max(0, middle - shown / 2);
    }
    settings.window.sampleWidth = width;
    redrawDiagrams();
    updateScrollBar();
}

// Shows the bar when the diagrams are on view and hold more samples than fit, and sets its range,
// page and position from the current geometry. The bar lies over the bottom of the pane, so its
// height is stored as bottomReserve for the drawing.
void PulseHistoryCommands::updateScrollBar() {
    DiagramSettings& settings = window_.diagramSettings();
    const int before = settings.window.bottomReserve;
    bool visible = false;
    if (!window_.controls().datapathViewShown()) {
        const Run* r = run();
        const DiagramTimeline timeline(window_.state(), settings.lanes, r ? r->history() : nullptr);
        const ImageWidget& img = window_.image2();
        const DiagramGeometry g = diagramGeometry(timeline, settings, img.imageWidth(), img.imageHeight());
        visible = g.draws && g.total > g.shown;
        if (visible) {
            updatingScroll_ = true;
            // The range counts first samples, not all samples: with 500 in total and 120 shown it
            // is 0 to 380, and a single step is 120 / 20 = 6.
            scroll_->setRange(0, g.total - g.shown);
            scroll_->setPageStep(g.shown);
            scroll_->setSingleStep(std::max(1, g.shown / 20));
            scroll_->setValue(g.first);
            updatingScroll_ = false;
        }
    }
    const QWidget& box = window_.scrollBox2();
    const int h = scroll_->sizeHint().height();
    scroll_->setGeometry(2, box.height() - h - 2, box.width() - 4, h);
    scroll_->setVisible(visible);
    if (visible) scroll_->raise();
    settings.window.bottomReserve = visible ? h : 0;
    // The redraw is needed when the bar appears or goes. As this method runs after each step, an
    // unconditional redraw would draw the diagrams twice.
    if (settings.window.bottomReserve != before) redrawDiagrams();
}

void PulseHistoryCommands::redrawDiagrams() {
    // The right pane is shared, so with the datapath view on show drawing the diagrams would
    // replace it.
    if (!window_.controls().datapathViewShown()) window_.drawDiagramsView();
}

bool PulseHistoryCommands::exportCsv() {
    // A chooser that was set to nothing counts as a cancel; calling an empty std::function would
    // throw.
    const QString file = chooseCsvFile ? chooseCsvFile(&window_.widget()) : QString();
    if (file.isEmpty()) return false;
    const Run* r = run();
    // Built from the state, the lanes and the history alone, so zoom and scroll position have no
    // effect on the exported data. Without a run the timeline gets no history.
    const DiagramTimeline timeline(window_.state(), window_.diagramSettings().lanes, r ? r->history() : nullptr);
    const std::string text = diagramCsv(timeline);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return reportFailure(&window_.widget(), writeFileAtomically(toFilesystemPath(file),
                                                                std::span<const std::uint8_t>(bytes, text.size())));
}

bool PulseHistoryCommands::eventFilter(QObject* watched, QEvent* event) {
    // Only the events handled here look at the window: others come while it is torn down.
    const QEvent::Type type = event->type();
    if (type != QEvent::Resize && type != QEvent::Wheel && type != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    if (watched == &window_.scrollBox2() && type == QEvent::Resize) {
        // The filter sees the event before the box handles it, so the bar is placed on the next
        // pass of the event loop.
        QTimer::singleShot(0, this, &PulseHistoryCommands::updateScrollBar);
    } else if (watched == &window_.image2() && !window_.controls().datapathViewShown()) {
        // Returning true keeps a handled event from the image; an event that the helper declines
        // goes on as usual.
        if (type == QEvent::Wheel && diagramWheel(*static_cast<QWheelEvent*>(event))) return true;
        if (type == QEvent::KeyPress && diagramKey(*static_cast<QKeyEvent*>(event))) return true;
    }
    return QObject::eventFilter(watched, event);
}

// Ctrl + wheel over the diagrams scales time, not the pane; a plain wheel scrolls them.
bool PulseHistoryCommands::diagramWheel(const QWheelEvent& wheel) {
    if (wheel.modifiers() & Qt::ControlModifier) {
        // Fine wheels and touchpads send less than a notch at a time, so the angle is summed: 50 +
        // 50 + 50 = 150 gives one notch and leaves 30. Division truncates toward zero, so turning
        // back works alike: -150 gives -1 and leaves -30.
        wheelAngle_ += wheel.angleDelta().y();
        const int notches = wheelAngle_ / kWheelNotch;
        wheelAngle_ -= notches * kWheelNotch;
        if (notches != 0) zoomTime(notches);
        // Taken even when no full notch has come together, or the pane would react to the small
        // movements in between.
        return true;
    }
    if (!scroll_->isVisible()) return false;
    const int delta = wheel.angleDelta().x() != 0 ? wheel.angleDelta().x() : wheel.angleDelta().y();
    // Turning the wheel up goes to earlier samples: at 380 with a single step of 6, one notch
    // leads to 374. setValue() keeps within the range and emits valueChanged, which stores the
    // position and redraws.
    scroll_->setValue(scroll_->value() - delta / kWheelNotch * scroll_->singleStep());
    return true;
}

// Left and Right move the cursor a pulse.
bool PulseHistoryCommands::diagramKey(const QKeyEvent& key) {
    if (key.key() != Qt::Key_Left && key.key() != Qt::Key_Right) return false;
    // The key counts as handled even if the cursor cannot move further, so it does not start
    // scrolling the pane at the end of the history.
    moveCursor(key.key() == Qt::Key_Left ? -1 : 1);
    return true;
}
