#include "app/tform1.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QResizeEvent>
#include <QSplitterHandle>

#include "app/command_lock.h"
#include "app/continuous_run.h"
#include "app/keyboard_commands.h"
#include "app/link_hover.h"
#include "app/picture_commands.h"
#include "app/pulse_history_commands.h"
#include "app/run_adapter.h"
#include "app/status_line.h"
#include "app/status_messages.h"
#include "app/tool_glyphs.h"
#include "app/undo_history.h"
#include "app/zoom_controller.h"
#include "datapath/datapath_tooltips.h"
#include "datapath/datapath_view.h"
#include "diagrams/vcd_export.h"
#include "editor/schematic_render.h"
#include "model/project_model.h"
#include "platform/failure_box.h"
#include "platform/text_codec.h"
#include "ui_tform1.h"

namespace {

// Client area at design size; the menu bar comes on top of it.
constexpr int kClientWidth = 800;
constexpr int kClientHeight = 600;
constexpr int kRightPaneWidth = 190;
// Image2 is kept this much smaller than its scroll box, the box's frame.
constexpr int kPaneFrameAllowance = 4;

}  // namespace

TForm1::TForm1(ProjectState& state, DialogTransfer& transfer, QWidget* parent)
    : QMainWindow(parent),
      ui_(std::make_unique<Ui::TForm1>()),
      state_(state),
      transfer_(transfer),
      run_(new RunAdapter(state, this)),
      history_(std::make_unique<UndoHistory>(state)) {
    ui_->setupUi(this);
    setUpControls();
    datapathView_ = std::make_unique<DatapathView>(state_, transfer_, *this, *ui_->Image2, *ui_->ScrollBox2);
    connectCommands();

    initProjectState(state_);
    transfer_.chosenShowInputs = true;
    transfer_.chosenShowOutputs = true;

    ui_->N19->setEnabled(false);
    ui_->BitBtn1->setEnabled(false);
    ui_->BitBtn2->setEnabled(false);
    ui_->N16->setEnabled(false);  // Сброс and Такт of the menu follow their buttons
    ui_->N17->setEnabled(false);

    ui_->Image1->setImageSize(state_.imageWidth, state_.imageHeight);
    Canvas& c1 = ui_->Image1->canvas();
    c1.setBrushColor(canvas_colors::kWhite);
    c1.setPenColor(canvas_colors::kBlue);
    c1.setPenMode(PenMode::NotXor);
    c1.setPenWidth(1);
    ui_->Image1->refresh();
    ui_->Image2->canvas().setBrushColor(canvas_colors::kWhite);
    ui_->Image2->refresh();

    ui_->SpeedButton1->setChecked(true);
    ui_->SpeedButton6->setChecked(true);
    ui_->SpeedButton7->setChecked(false);

    redrawSchematic();
    drawDatapathView();
    updateUndoItems();
}

TForm1::~TForm1() = default;

QAction& TForm1::saveItem() { return *ui_->SaveItem; }
QMenu& TForm1::recentFilesMenu() { return *ui_->RecentFilesMenu; }
QMenu& TForm1::viewMenu() { return zoom_->viewMenu(); }

void TForm1::setUpControls() {
    const struct {
        QAbstractButton* button;
        ToolGlyph glyph;
    } glyphs[] = {
        {ui_->SpeedButton1, ToolGlyph::PointingHand},   {ui_->SpeedButton2, ToolGlyph::Pencil},
        {ui_->SpeedButton3, ToolGlyph::WasteBin},       {ui_->SpeedButton4, ToolGlyph::ArrowIntoSheet},
        {ui_->SpeedButton5, ToolGlyph::ScissorsOnSheet}, {ui_->SpeedButton7, ToolGlyph::Tools},
        {ui_->BitBtn1, ToolGlyph::RedButton},           {ui_->BitBtn2, ToolGlyph::RightTriangle},
        {ui_->SpeedButton6, ToolGlyph::Sigma},          {ui_->SpeedButton8, ToolGlyph::TwoTraceChart},
    };
    for (const auto& g : glyphs) g.button->setIcon(glyphIcon(g.glyph));

    // The right pane keeps its width when the window is resized; the schematic takes the rest.
    ui_->Splitter1->setStretchFactor(0, 1);
    ui_->Splitter1->setStretchFactor(1, 0);
    ui_->Splitter1->setSizes({kClientWidth - ui_->Panel1->maximumWidth() - ui_->Splitter1->handleWidth() -
                                  kRightPaneWidth,
                              kRightPaneWidth});
    ui_->Splitter1->handle(1)->setCursor(Qt::SizeHorCursor);
    ui_->ScrollBox2->installEventFilter(this);
    zoom_ = std::make_unique<ZoomController>(ZoomController::PaneWidgets{*ui_->Image1, *ui_->ScrollBox1},
                                             ZoomController::PaneWidgets{*ui_->Image2, *ui_->ScrollBox2},
                                             *ui_->MainMenu1, ui_->N15->menuAction());

    ui_->Image1->setToolTip(QString());
    ui_->Image1->setAttribute(Qt::WA_AlwaysShowToolTips, false);

    status_ = new StatusLine(*ui_->StatusBar1);
    // While pulses run on their own: mode, reset and clock, the project's replacement and every
    // editing command (the diagrams' parameters are a step too).
    lock_ = new CommandLock({ui_->SpeedButton7, ui_->BitBtn1, ui_->BitBtn2, ui_->N2, ui_->N3, ui_->N7, ui_->N8,
                             ui_->N10, ui_->N11, ui_->N14, ui_->N16, ui_->N17, ui_->N18, ui_->N19,
                             ui_->RecentFilesMenu},
                            this);

    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
}

void TForm1::connectCommands() {
    connect(ui_->SpeedButton1, &QAbstractButton::clicked, this, &TForm1::SpeedButton1Click);
    connect(ui_->SpeedButton2, &QAbstractButton::clicked, this, &TForm1::SpeedButton2Click);
    connect(ui_->SpeedButton3, &QAbstractButton::clicked, this, &TForm1::SpeedButton3Click);
    connect(ui_->SpeedButton4, &QAbstractButton::clicked, this, &TForm1::SpeedButton4Click);
    connect(ui_->SpeedButton5, &QAbstractButton::clicked, this, &TForm1::SpeedButton5Click);
    connect(ui_->SpeedButton6, &QAbstractButton::clicked, this, &TForm1::SpeedButton6Click);
    connect(ui_->SpeedButton7, &QAbstractButton::clicked, this, &TForm1::SpeedButton7Click);
    connect(ui_->SpeedButton8, &QAbstractButton::clicked, this, &TForm1::SpeedButton8Click);
    connect(ui_->BitBtn1, &QAbstractButton::clicked, this, &TForm1::BitBtn1Click);
    connect(ui_->BitBtn2, &QAbstractButton::clicked, this, &TForm1::BitBtn2Click);

    connect(ui_->N2, &QAction::triggered, this, &TForm1::N2Click);
    connect(ui_->N3, &QAction::triggered, this, &TForm1::N3Click);
    connect(ui_->N4, &QAction::triggered, this, &TForm1::N4Click);
    connect(ui_->N5, &QAction::triggered, this, &TForm1::N5Click);
    connect(ui_->N7, &QAction::triggered, this, &TForm1::N7Click);
    connect(ui_->N8, &QAction::triggered, this, &TForm1::N8Click);
    connect(ui_->N10, &QAction::triggered, this, &TForm1::N10Click);
    connect(ui_->N11, &QAction::triggered, this, &TForm1::N11Click);
    connect(ui_->N13, &QAction::triggered, this, &TForm1::N13Click);
    connect(ui_->N14, &QAction::triggered, this, &TForm1::N14Click);
    addVcdExportAction(ui_->N12, state_, this);  // "Экспорт в VCD..." after "Параметры..."
    connect(ui_->N16, &QAction::triggered, this, &TForm1::N16Click);
    connect(ui_->N17, &QAction::triggered, this, &TForm1::N17Click);
    connect(ui_->N18, &QAction::triggered, this, &TForm1::N18Click);
    connect(ui_->N19, &QAction::triggered, this, &TForm1::N19Click);
    connect(ui_->N20, &QAction::triggered, this, &TForm1::N20Click);
    connect(ui_->N21, &QAction::triggered, this, &TForm1::N21Click);

    connect(ui_->UndoItem, &QAction::triggered, this, &TForm1::UndoItemClick);
    connect(ui_->RedoItem, &QAction::triggered, this, &TForm1::RedoItemClick);
    connect(history_.get(), &UndoHistory::changed, this, &TForm1::updateUndoItems);
    connect(history_.get(), &UndoHistory::restored, this, &TForm1::projectRestored);
    connect(history_.get(), &UndoHistory::restoreFailed, this, [this](const QString& m) { showErrorBox(this, m); });
    connect(ui_->SpeedButton7, &QAbstractButton::toggled, this, &TForm1::updateUndoItems);
    // Every edit of the project is a step: a new step, undo or redo may have changed what the
    // settle report was about.
    connect(&history_->stack(), &QUndoStack::indexChanged, status_, &StatusLine::dropSettleReport);

    connect(ui_->Image2, &ImageWidget::mouseMoved, this, [this](int x, int y) { datapathView_->mouseMove(x, y); });
    connect(ui_->Image2, &ImageWidget::clicked, this, [this] {
        datapathView_->click();
        // The Edit menu's link tools bind here even in run mode; the edit ends with the click.
        history_->closeStep();
    });
    ui_->Image2->setToolTipProvider([this](int x, int y) {
        return datapathViewShown() ? datapathToolTip(state_, *datapathView_, runMode(), x, y) : QString();
    });

    pictureCommands_ = new PictureCommands(*this, *ui_->N1, ui_->N19);
    connect(run_, &RunAdapter::reportChanged, status_, &StatusLine::showSettleReport);
    connect(run_, &RunAdapter::pulsesShown, this, &TForm1::redrawAfterPulse);
    // A reset may change anything: both pictures are drawn whole.
    connect(run_, &RunAdapter::resetDone, this, [this] {
        redrawSchematic();
        drawRightPane();
    });
    connect(run_, &RunAdapter::runningChanged, lock_, &CommandLock::setLocked);
    continuousRun_ = new ContinuousRun(*run_, *this, *ui_->N15, ui_->N18);
    connect(continuousRun_, &ContinuousRun::hint, this, &TForm1::showStatusHint);
    pulseHistory_ = new PulseHistoryCommands(*this, *ui_->N15, ui_->N17, *ui_->N12);
    new LinkHover(*this);
    // Last: it gives the keys to the commands made above.
    new KeyboardCommands(*this, *ui_->N15, *ui_->SpeedButton7, *ui_->N9);
    // Its mode item is the mode button's, locked with it.
    if (auto* modeItem = findChild<QAction*>(QStringLiteral("ModeItem"))) lock_->add(*modeItem);
}

ImageWidget& TForm1::image1() { return *ui_->Image1; }
ImageWidget& TForm1::image2() { return *ui_->Image2; }
QScrollArea& TForm1::scrollBox2() { return *ui_->ScrollBox2; }

void TForm1::setLibraryEditorEnabled(bool enabled) { setCommandEnabled(*ui_->N19, enabled); }

void TForm1::setCommandEnabled(QObject& command, bool enabled) {
    lock_->setEnabled(command, enabled);
}

void TForm1::setLibraryStatusMessage(const QString& message) {
    status_->setLibraryMessage(message);
}

void TForm1::libraryFileWritten() { setLibraryStatusMessage(libraryStatusMessage(libraryStatusAfterWrite(state_))); }

QString TForm1::projectFileName() const { return history_->documentFile(); }

QString TForm1::statusText() const { return status_->text(); }

void TForm1::showStatusHint(const QString& text, int milliseconds) {
    ui_->StatusBar1->showMessage(text, milliseconds);
}

QString TForm1::statusHint() const { return ui_->StatusBar1->currentMessage(); }


// --- WindowControls ---------------------------------------------------------------------

EditingTool TForm1::currentTool() const {
    if (ui_->SpeedButton2->isChecked()) return EditingTool::AddElement;
    if (ui_->SpeedButton3->isChecked()) return EditingTool::DeleteElement;
    if (ui_->SpeedButton4->isChecked()) return EditingTool::AddLink;
    if (ui_->SpeedButton5->isChecked()) return EditingTool::DeleteLink;
    return EditingTool::Properties;
}

bool TForm1::runMode() const { return ui_->SpeedButton7->isChecked(); }
bool TForm1::datapathViewShown() const { return ui_->SpeedButton6->isChecked(); }
void TForm1::pressPropertiesTool() { ui_->SpeedButton1->setChecked(true); }
void TForm1::aboutToChange(const QString& stepText) { history_->aboutToChange(stepText); }

// --- drawing ----------------------------------------------------------------------------

void TForm1::eraseGhost() { emit ghostEraseRequested(); }

bool TForm1::pulsesRunning() const { return continuousRun_->running(); }

void TForm1::redrawSchematic() {
    Canvas& canvas = ui_->Image1->canvas();
    ::redrawSchematic(state_, canvas, runMode());
    if (runMode())
        schematicLevels_.remember(state_, canvas);
    else
        schematicLevels_.forget();
    ui_->Image1->refresh();
}

void TForm1::drawDatapathView() {
    datapathView_->draw();
    ui_->Image2->refresh();
}

void TForm1::drawDiagramsView() {
    ImageWidget& image = *ui_->Image2;
    diagramSettings_.window.history = run_->active() ? run_->run()->history() : nullptr;
    drawDiagrams(state_, diagramSettings_, image.canvas(), image.imageWidth(), image.imageHeight());
    image.refresh();
}

void TForm1::drawRightPane() {
    if (datapathViewShown()) drawDatapathView();
    else drawDiagramsView();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->ScrollBox2 && event->type() == QEvent::Resize) {
        // The bitmap follows the pane at any zoom: a zoomed pane shows the same picture larger.
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        ui_->Image2->setImageSize(size.width() - kPaneFrameAllowance, size.height() - kPaneFrameAllowance);
        if (ui_->SpeedButton8->isChecked()) drawDiagramsView();
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- tool buttons -----------------------------------------------------------------------

void TForm1::purgeOrphanLinksAsStep() {
    UndoHistory::Step step(*history_, tr("удаление неиспользуемых связей"));
    purgeOrphanLinks(state_);
}

void TForm1::SpeedButton1Click() {
    purgeOrphanLinksAsStep();
    eraseGhost();
}

void TForm1::SpeedButton2Click() {
    purgeOrphanLinksAsStep();
    eraseGhost();
    transfer_.chosenLibraryIndex = 0;
    transfer_.propertiesMode = false;
    transfer_.chosenInitialState = 0;
    emit dialogRequested(Dialog::AddElement);
    if (transfer_.chosenLibraryIndex == -1) pressPropertiesTool();
}

void TForm1::SpeedButton3Click() {
    purgeOrphanLinksAsStep();
    eraseGhost();
}

void TForm1::SpeedButton4Click() {
    purgeOrphanLinksAsStep();
    eraseGhost();
    {
        // The dialog creates the link when a new name is typed.
        UndoHistory::Step step(*history_, tr("создание связи"));
        emit dialogRequested(Dialog::AddLink);
        const int link = transfer_.chosenLink;
        if (link >= 0 && link < state_.linkCount)
            step.setText(tr("создание связи %1").arg(fromCp1251(state_.links[static_cast<std::size_t>(link)].name.str())));
    }
    if (transfer_.chosenLink == -1) pressPropertiesTool();
}

void TForm1::SpeedButton5Click() {
    purgeOrphanLinksAsStep();
    eraseGhost();
}

void TForm1::SpeedButton6Click() { drawDatapathView(); }

void TForm1::SpeedButton7Click() {
    eraseGhost();
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->BitBtn1, ui_->BitBtn2, ui_->SpeedButton1, ui_->SpeedButton2,
                                                      ui_->SpeedButton3, ui_->SpeedButton4, ui_->SpeedButton5})
        w->setEnabled(!w->isEnabled());
    ui_->N16->setEnabled(ui_->BitBtn1->isEnabled());
    ui_->N17->setEnabled(ui_->BitBtn2->isEnabled());
    pressPropertiesTool();
    if (runMode()) emit runModeEntering();
    // The run draws what its reset left; editing draws the schematic without levels.
    if (runMode()) {
        run_->begin();
    } else {
        run_->end();
        redrawSchematic();
        if (datapathViewShown()) drawDatapathView();
    }
    emit runModeChanged(runMode());
}

void TForm1::SpeedButton8Click() {
    if (ui_->SpeedButton8->isChecked()) drawDiagramsView();
}

void TForm1::BitBtn1Click() { run_->reset(); }

void TForm1::BitBtn2Click() { run_->pulse(); }

void TForm1::redrawAfterPulse() {
    // A pulse changes only level boxes on the schematic and register bits in the datapath view.
    if (schematicLevels_.redrawChanged(state_, ui_->Image1->canvas()))
        ui_->Image1->refresh();
    else
        redrawSchematic();
    if (!datapathViewShown() || !datapathView_->redrawChangedBits()) drawRightPane();
}

// --- menu -------------------------------------------------------------------------------

void TForm1::leaveRunMode() {
    if (!runMode()) return;
    ui_->SpeedButton7->setChecked(false);
    SpeedButton7Click();
}

void TForm1::N2Click() {
    bool keep = false;
    emit discardAsked(keep);
    if (keep) return;
    eraseGhost();
    pressPropertiesTool();
    leaveRunMode();
    const bool replacedSaved = history_->saved();
    {
        UndoHistory::Step step(*history_, tr("новый проект"));
        newProject(state_);
        step.replaceDocument(QString());
    }
    history_->markSaved(replacedSaved);
    status_->dropSettleReport();  // the elements it named are gone
    redrawSchematic();
    ui_->SpeedButton6->setChecked(true);
    SpeedButton6Click();
}

void TForm1::N3Click() {
    openProjectWith([this] {
        bool chosen = false;
        emit openRequested(chosen);
        return chosen;
    });
}

void TForm1::openProjectWith(const std::function<bool()>& open) {
    eraseGhost();
    const bool chosen = open && open();
    if (chosen) {
        leaveRunMode();
        status_->dropSettleReport();
    }
    redrawSchematic();
    if (datapathViewShown()) drawDatapathView();
}

void TForm1::N4Click() {
    eraseGhost();
    emit saveAsRequested();
}

void TForm1::N5Click() { close(); }

void TForm1::N7Click() {
    ui_->SpeedButton2->setChecked(true);
    SpeedButton2Click();
}

void TForm1::N8Click() {
    ui_->SpeedButton4->setChecked(true);
    SpeedButton4Click();
}

void TForm1::N10Click() {
    ui_->SpeedButton3->setChecked(true);
    SpeedButton3Click();
}

void TForm1::N11Click() {
    ui_->SpeedButton5->setChecked(true);
    SpeedButton5Click();
}

void TForm1::N13Click() {
    const bool locked = !ui_->N19->isEnabled();
    emit dialogRequested(Dialog::About);
    // Nothing on the About dialog shows the unlock.
    if (locked && ui_->N19->isEnabled())
        showStatusHint(tr("Код доступа принят: «Файл → Редактор элементов...» доступен."), 6000);
}

void TForm1::N14Click() {
    // The traces shown are no part of the circuit: a report about it still holds after them.
    const QString report = status_->reportText();
    {
        UndoHistory::Step step(*history_, tr("изменение временных диаграмм"));
        emit dialogRequested(Dialog::DiagramSettings);
    }
    status_->setReportText(report);
}

void TForm1::N16Click() {
    if (runMode()) BitBtn1Click();
}

void TForm1::N17Click() {
    if (runMode()) BitBtn2Click();
}

void TForm1::N18Click() {
    {
        UndoHistory::Step step(*history_, tr("изменение логических условий и констант"));
        emit dialogRequested(Dialog::ControlSignals);
    }
    if (datapathViewShown()) drawDatapathView();
}

void TForm1::N19Click() {
    emit dialogRequested(Dialog::LibraryEditor);
    // Its commands insert, replace and remove entries, moving placed elements' library indices;
    // they are no steps, so the report of the circuit as it was goes here.
    run_->rebuild();
    status_->dropSettleReport();
}

void TForm1::N20Click() { QGuiApplication::clipboard()->setImage(ui_->Image1->image()); }

void TForm1::N21Click() { QGuiApplication::clipboard()->setImage(ui_->Image2->image()); }

// --- undo -------------------------------------------------------------------------------

void TForm1::UndoItemClick() {
    if (runMode()) return;
    eraseGhost();
    history_->undo();
}

void TForm1::RedoItemClick() {
    if (runMode()) return;
    eraseGhost();
    history_->redo();
}

void TForm1::projectRestored() {
    status_->dropSettleReport();  // it named elements of another content
    redrawSchematic();
    drawRightPane();
}

void TForm1::updateUndoItems() {
    // Undo works in setup mode: a run's levels and samples are not steps.
    const bool editing = !runMode();
    const bool canUndo = history_->canUndo();
    const bool canRedo = history_->canRedo();
    ui_->UndoItem->setEnabled(editing && canUndo);
    ui_->RedoItem->setEnabled(editing && canRedo);
    ui_->UndoItem->setText(canUndo ? tr("Отменить: %1").arg(history_->undoText()) : tr("Отменить"));
    ui_->RedoItem->setText(canRedo ? tr("Повторить: %1").arg(history_->redoText()) : tr("Повторить"));
}
