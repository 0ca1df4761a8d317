/*
 * Builds the main window's helpers, wires them together and carries out the changes that concern
 * several of them: the mode switch, opening a project, undo and redraws. Most other methods
 * forward to a helper or read a button, and the checked state of SpeedButton7 is itself the mode,
 * with no second copy to keep in step. The constructor's order matters, because later helpers
 * reach earlier ones through this object and some slots must run in the order they were connected.
 * Signals carry news outwards, such as the request to erase the ghost, which start-up connects to
 * the mouse editing.
 */
#include "app/main_window_parts.h"

#include <QCoreApplication>
#include <QMainWindow>

#include "app/automaton_graph_command.h"
#include "app/command_lock.h"
#include "app/continuous_run.h"
#include "app/keyboard_commands.h"
#include "app/link_hover.h"
#include "app/picture_commands.h"
#include "app/pulse_history_commands.h"
#include "app/run_adapter.h"
#include "app/status_line.h"
#include "app/status_messages.h"
#include "app/test_check_dialog.h"
#include "app/undo_history.h"
#include "app/window_panes.h"
#include "app/zoom_controller.h"
#include "datapath/datapath_tooltips.h"
#include "datapath/datapath_view.h"
#include "model/project_model.h"
#include "platform/failure_box.h"
#include "ui_tform1.h"

// The texts below are the window's menu items and steps: they keep its translation context.

MainWindowParts::MainWindowParts(QMainWindow& window, Ui::TForm1& ui, ProjectState& state, DialogTransfer& transfer)
    : window_(window),
      ui_(ui),
      state_(state),
      transfer_(transfer),
      run_(new RunAdapter(state, &window)),
      history_(std::make_unique<UndoHistory>(state)) {
    // run_ and history_ already exist from the initializer list. datapathView(), diagramSettings()
    // and the drawing methods go through panes_, so nothing may call them before this line.
    panes_ = std::make_unique<WindowPanes>(
        state_, transfer_, *this, *run_,
        WindowPanes::Widgets{*ui_.Image1, *ui_.Image2, *ui_.ScrollBox2, *ui_.SpeedButton8});
    // viewMenu() is answered by zoom_, so it too works only from here on.
    zoom_ = std::make_unique<ZoomController>(ZoomController::PaneWidgets{*ui_.Image1, *ui_.ScrollBox1},
                                             ZoomController::PaneWidgets{*ui_.Image2, *ui_.ScrollBox2}, *ui_.MainMenu1,
                                             ui_.N15->menuAction());
    status_ = new StatusLine(*ui_.StatusBar1);
    // While pulses run on their own: mode, reset and clock, the project's replacement and every
    // editing command (the diagrams' parameters are a step too).
    lock_ = new CommandLock({ui_.SpeedButton7, ui_.BitBtn1, ui_.BitBtn2, ui_.N2, ui_.N3, ui_.N7, ui_.N8, ui_.N10,
                             ui_.N11, ui_.N14, ui_.N16, ui_.N17, ui_.N18, ui_.N19, ui_.RecentFilesMenu},
                            &window);

    connect(history_.get(), &UndoHistory::changed, this, &MainWindowParts::updateUndoItems);
    connect(history_.get(), &UndoHistory::restored, this, &MainWindowParts::projectRestored);
    connect(history_.get(), &UndoHistory::restoreFailed, this, [this](const QString& m) { showErrorBox(&window_, m); });
    // The undo items depend on the mode as well as on the history, so a toggle of the mode button
    // must refresh them even though no step was made.
    connect(ui_.SpeedButton7, &QAbstractButton::toggled, this, &MainWindowParts::updateUndoItems);
    // Every edit of the project is a step: a new step, undo or redo may have changed what the
    // settle report was about.
    connect(&history_->stack(), &QUndoStack::indexChanged, status_, &StatusLine::dropSettleReport);

    connect(ui_.Image2, &ImageWidget::mouseMoved, this, [this](int x, int y) { datapathView().mouseMove(x, y); });
    connect(ui_.Image2, &ImageWidget::clicked, this, [this] {
        datapathView().click();
        // The Edit menu's link tools bind here even in run mode; the edit ends with the click.
        history_->closeStep();
    });
    // While the diagrams fill the right pane the provider returns an empty text, since the
    // datapath's positions mean nothing there.
    ui_.Image2->setToolTipProvider([this](int x, int y) {
        return datapathViewShown() ? datapathToolTip(state_, datapathView(), runMode(), x, y) : QString();
    });

    pictureCommands_ = new PictureCommands(*this, *ui_.N1, ui_.N19);
    connect(run_, &RunAdapter::reportChanged, status_, &StatusLine::showSettleReport);
    // This connection must come before LinkHover is made. Slots run in the order of connection, so
    // the pane is redrawn first and the highlight is then drawn on top of it.
    connect(run_, &RunAdapter::pulsesShown, panes_.get(), &WindowPanes::redrawAfterPulse);
    // A reset may change anything: both pictures are drawn whole.
    connect(run_, &RunAdapter::resetDone, this, [this] {
        redrawSchematic();
        drawRightPane();
    });
    // lock_ is driven by the run's signal alone, so the commands are locked and released however
    // the run was started or ended.
    connect(run_, &RunAdapter::runningChanged, lock_, &CommandLock::setLocked);
    continuousRun_ = new ContinuousRun(*run_, window_, *ui_.N15, ui_.N18);
    connect(continuousRun_, &ContinuousRun::hint, this,
            [this](const QString& text, int ms) { showStatusHint(text, ms); });
    // The history commands are made before the graph, which follows the position they show.
    pulseHistory_ = new PulseHistoryCommands(*this, *ui_.N15, ui_.N17, *ui_.N12);
    // It comes after the redraw connections above for both pulsesShown and resetDone; made
    // earlier, its highlight would be painted over. The window's widget owns it, so no pointer is
    // kept.
    new LinkHover(*this);
    new TestCheckDialog(*this, *history_, *continuousRun_, *ui_.N15, ui_.N18);
    auto* graph = new AutomatonGraphCommand(*this, *history_, *ui_.N15);
    connect(this, &MainWindowParts::runModeChanged, graph, &AutomatonGraphCommand::setRunMode);
    connect(pulseHistory_, &PulseHistoryCommands::positionShown, graph, &AutomatonGraphCommand::follow);
    // Last: it gives the keys to the commands made above.
    new KeyboardCommands(window_, *ui_.N15, *ui_.SpeedButton7, *ui_.N9);
    // Its mode item is the mode button's, locked with it.
    if (auto* modeItem = window_.findChild<QAction*>(QStringLiteral("ModeItem"))) lock_->add(*modeItem);
    // No signal has fired yet, so the first state of the undo items is set by hand.
    updateUndoItems();
}

// Defined here because the header only declares the types held by unique_ptr, and deleting them
// needs their full definitions.
MainWindowParts::~MainWindowParts() = default;

QWidget& MainWindowParts::widget() { return window_; }
ImageWidget& MainWindowParts::image1() { return *ui_.Image1; }
ImageWidget& MainWindowParts::image2() { return *ui_.Image2; }
QScrollArea& MainWindowParts::scrollBox2() { return *ui_.ScrollBox2; }
DatapathView& MainWindowParts::datapathView() { return panes_->datapathView(); }
DiagramSettings& MainWindowParts::diagramSettings() { return panes_->diagramSettings(); }
QAction& MainWindowParts::saveItem() { return *ui_.SaveItem; }
QMenu& MainWindowParts::recentFilesMenu() { return *ui_.RecentFilesMenu; }
QMenu& MainWindowParts::viewMenu() { return zoom_->viewMenu(); }

void MainWindowParts::setLibraryEditorEnabled(bool enabled) { setCommandEnabled(*ui_.N19, enabled); }

void MainWindowParts::setCommandEnabled(QObject& command, bool enabled) { lock_->setEnabled(command, enabled); }

void MainWindowParts::setLibraryStatusMessage(const QString& message) { status_->setLibraryMessage(message); }

void MainWindowParts::libraryFileWritten() {
    // The text is worked out anew from the state, so it replaces whatever loading or a failed copy
    // had put there at the start.
    setLibraryStatusMessage(libraryStatusMessage(libraryStatusAfterWrite(state_)));
}

QString MainWindowParts::projectFileName() const { return history_->documentFile(); }

QString MainWindowParts::statusText() const { return status_->text(); }

void MainWindowParts::showStatusHint(const QString& text, int milliseconds) {
    ui_.StatusBar1->showMessage(text, milliseconds);
}

QString MainWindowParts::statusHint() const { return ui_.StatusBar1->currentMessage(); }

// --- WindowControls ---------------------------------------------------------------------

EditingTool MainWindowParts::currentTool() const {
    // The buttons are asked in turn and Properties is the fallback, so the answer is valid even
    // when none of these four is checked.
    if (ui_.SpeedButton2->isChecked()) return EditingTool::AddElement;
    if (ui_.SpeedButton3->isChecked()) return EditingTool::DeleteElement;
    if (ui_.SpeedButton4->isChecked()) return EditingTool::AddLink;
    if (ui_.SpeedButton5->isChecked()) return EditingTool::DeleteLink;
    return EditingTool::Properties;
}

bool MainWindowParts::runMode() const { return ui_.SpeedButton7->isChecked(); }
bool MainWindowParts::datapathViewShown() const { return ui_.SpeedButton6->isChecked(); }
// setChecked does not emit clicked, so slots bound to a click of the tool button do not run.
void MainWindowParts::pressPropertiesTool() { ui_.SpeedButton1->setChecked(true); }
void MainWindowParts::aboutToChange(const QString& stepText) { history_->aboutToChange(stepText); }

// continuousRun_ is null until the constructor makes it, so helpers built before it must not ask
// this while they are being constructed.
bool MainWindowParts::pulsesRunning() const { return continuousRun_->running(); }

// --- drawing ----------------------------------------------------------------------------

void MainWindowParts::eraseGhost() { emit ghostEraseRequested(); }
void MainWindowParts::redrawSchematic() { panes_->redrawSchematic(); }
void MainWindowParts::drawDatapathView() { panes_->drawDatapathView(); }
void MainWindowParts::drawDiagramsView() { panes_->drawDiagramsView(); }
void MainWindowParts::drawRightPane() { panes_->drawRightPane(); }

// --- mode and document ------------------------------------------------------------------

void MainWindowParts::switchMode() {
    // The ghost goes first, while the schematic it was drawn on is still unchanged.
    eraseGhost();
    // The states are flipped, not set: the reset and clock buttons go one way and the five tools
    // the other. The method must therefore run exactly once for each change of SpeedButton7; a
    // second call would enable the tools in run mode.
    for (QWidget* w : std::initializer_list<QWidget*>{ui_.BitBtn1, ui_.BitBtn2, ui_.SpeedButton1, ui_.SpeedButton2,
                                                      ui_.SpeedButton3, ui_.SpeedButton4, ui_.SpeedButton5})
        w->setEnabled(!w->isEnabled());
    // The menu items copy their buttons' new states, so these lines must follow the flip.
    ui_.N16->setEnabled(ui_.BitBtn1->isEnabled());
    ui_.N17->setEnabled(ui_.BitBtn2->isEnabled());
    pressPropertiesTool();
    // The button is already down here, so a listener that asks runMode() gets true although the
    // run has not begun.
    if (runMode()) emit runModeEntering();
    // The run draws what its reset left; editing draws the schematic without levels.
    if (runMode()) {
        run_->begin();
    } else {
        run_->end();
        redrawSchematic();
        // Only the datapath view is redrawn on return to editing; diagrams in the right pane stay
        // as they are.
        if (datapathViewShown()) drawDatapathView();
    }
    // Sent last, so listeners find the controls, the run and the pictures already in the new mode.
    emit runModeChanged(runMode());
}

void MainWindowParts::leaveRunMode() {
    // This guard makes the call harmless in setup mode, where switchMode() would flip the controls
    // the wrong way.
    if (!runMode()) return;
    // Unchecking by code emits toggled but not clicked, so switchMode() is called by hand. It
    // reads the new mode from the button, which is why the button changes first.
    ui_.SpeedButton7->setChecked(false);
    switchMode();
}

void MainWindowParts::toolPressed() {
    {
        // The inner braces end the Step right after the purge, so the erasing of the ghost lies
        // outside it.
        UndoHistory::Step step(*history_, QCoreApplication::translate("TForm1", "удаление неиспользуемых связей"));
        purgeOrphanLinks(state_);
    }
    eraseGhost();
}

void MainWindowParts::openProjectWith(const std::function<bool()>& open) {
    eraseGhost();
    // An empty function counts as nothing chosen. Since open() has already loaded the project when
    // it returns true, run mode is left with the new content in place.
    const bool chosen = open && open();
    if (chosen) {
        leaveRunMode();
        status_->dropSettleReport();
    }
    // Done after a cancelled choice too. After leaving run mode it repeats switchMode()'s redraw,
    // but in setup mode leaveRunMode() draws nothing and this is what shows the new project.
    redrawSchematic();
    if (datapathViewShown()) drawDatapathView();
}

void MainWindowParts::projectRestored() {
    status_->dropSettleReport();  // it named elements of another content
    redrawSchematic();
    // The right pane is drawn whatever it shows, because a restored project can change the
    // diagrams as well as the datapath.
    drawRightPane();
}

void MainWindowParts::updateUndoItems() {
    // Undo works in setup mode: a run's levels and samples are not steps.
    const bool editing = !runMode();
    const bool canUndo = history_->canUndo();
    const bool canRedo = history_->canRedo();
    // In run mode the items are greyed but keep the step's name, since the text depends on the
    // history alone.
    ui_.UndoItem->setEnabled(editing && canUndo);
    ui_.RedoItem->setEnabled(editing && canRedo);
    // With a step the text is "Отменить: " and its name, without one the bare word. The list of
    // keys cuts at that colon, so its row reads the same in both cases.
    ui_.UndoItem->setText(canUndo ? QCoreApplication::translate("TForm1", "Отменить: %1").arg(history_->undoText())
                                  : QCoreApplication::translate("TForm1", "Отменить"));
    ui_.RedoItem->setText(canRedo ? QCoreApplication::translate("TForm1", "Повторить: %1").arg(history_->redoText())
                                  : QCoreApplication::translate("TForm1", "Повторить"));
}
