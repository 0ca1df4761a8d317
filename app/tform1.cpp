/*
 * Builds the main window from its form and routes every tool button and menu item to parts_ or
 * commands_. The constructor goes from the controls to their connections, then the two helpers,
 * the starting project state and the first drawing, since each stage uses what the earlier ones
 * made. Requests from the helpers are passed on as the window's own signals, and
 * connectDocumentSession() links some of these to the session. Menu items that stand for a tool
 * press its button first and then call the same click slot, so both ways end in one place.
 */
#include "app/tform1.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>
#include <QSplitterHandle>

#include "app/document_session.h"
#include "app/run_adapter.h"
#include "app/tool_glyphs.h"
#include "app/undo_history.h"
#include "app/window_commands.h"
#include "diagrams/vcd_export.h"
#include "model/project_model.h"
#include "platform/image_widget.h"
#include "ui_tform1.h"

namespace {

// Client area at design size; the menu bar comes on top of it.
constexpr int kClientWidth = 800;
constexpr int kClientHeight = 600;
// Starting width only: the user can drag the splitter afterwards, and nothing here puts it back.
constexpr int kRightPaneWidth = 190;

// Needs setupUi() to have run, because every pointer it takes from the form is created there.
void setUpControls(Ui::TForm1& ui) {
    const struct {
        QAbstractButton* button;
        ToolGlyph glyph;
    } glyphs[] = {
        {ui.SpeedButton1, ToolGlyph::PointingHand},
        {ui.SpeedButton2, ToolGlyph::Pencil},
        {ui.SpeedButton3, ToolGlyph::WasteBin},
        {ui.SpeedButton4, ToolGlyph::ArrowIntoSheet},
        {ui.SpeedButton5, ToolGlyph::ScissorsOnSheet},
        {ui.SpeedButton7, ToolGlyph::Tools},
        {ui.BitBtn1, ToolGlyph::RedButton},
        {ui.BitBtn2, ToolGlyph::RightTriangle},
        {ui.SpeedButton6, ToolGlyph::Sigma},
        {ui.SpeedButton8, ToolGlyph::TwoTraceChart},
    };
    for (const auto& g : glyphs) g.button->setIcon(glyphIcon(g.glyph));

    // The right pane keeps its width when the window is resized; the schematic takes the rest.
    ui.Splitter1->setStretchFactor(0, 1);
    ui.Splitter1->setStretchFactor(1, 0);
    // The schematic gets what is left of the design width. With a panel of 30 and a handle of 5,
    // for example, that is 800 - 30 - 5 - 190 = 575.
    ui.Splitter1->setSizes(
        {kClientWidth - ui.Panel1->maximumWidth() - ui.Splitter1->handleWidth() - kRightPaneWidth, kRightPaneWidth});
    // Handle 1 is the one between the two panes; Qt keeps handle 0, left of the first pane,
    // hidden.
    ui.Splitter1->handle(1)->setCursor(Qt::SizeHorCursor);

    ui.Image1->setToolTip(QString());
    ui.Image1->setAttribute(Qt::WA_AlwaysShowToolTips, false);
}

}  // namespace

TForm1::TForm1(ProjectState& state, DialogTransfer& transfer, QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::TForm1>()) {
    // Must come first: it creates the widgets and actions that all the lines below dereference.
    ui_->setupUi(this);
    setUpControls(*ui_);

    // The slots hang on clicked, which setChecked() does not emit, so code can change a button's
    // state without starting its action.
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
    addVcdExportAction(ui_->N12, state, this);  // "Экспорт в VCD..." after "Параметры..."
    connect(ui_->N16, &QAction::triggered, this, &TForm1::N16Click);
    connect(ui_->N17, &QAction::triggered, this, &TForm1::N17Click);
    connect(ui_->N18, &QAction::triggered, this, &TForm1::N18Click);
    connect(ui_->N19, &QAction::triggered, this, &TForm1::N19Click);
    connect(ui_->N20, &QAction::triggered, this, &TForm1::N20Click);
    connect(ui_->N21, &QAction::triggered, this, &TForm1::N21Click);
    connect(ui_->UndoItem, &QAction::triggered, this, &TForm1::UndoItemClick);
    connect(ui_->RedoItem, &QAction::triggered, this, &TForm1::RedoItemClick);

    // Signals are chained to signals here. Within one thread such a chain runs at once, so whoever
    // answers runModeEntering or ghostEraseRequested has finished before the helper that emitted
    // it goes on.
    parts_ = std::make_unique<MainWindowParts>(*this, *ui_, state, transfer);
    connect(parts_.get(), &MainWindowParts::runModeChanged, this, &TForm1::runModeChanged);
    connect(parts_.get(), &MainWindowParts::runModeEntering, this, &TForm1::runModeEntering);
    connect(parts_.get(), &MainWindowParts::ghostEraseRequested, this, &TForm1::ghostEraseRequested);
    // Takes references to the parts and the form, so it is built after them. Being the last member
    // declared, it is also destroyed first.
    commands_ = std::make_unique<WindowCommands>(*parts_, *ui_);
    // openRequested and discardAsked carry a bool by reference. The answer written by the final
    // slot reaches the emitter through both signals, which works only while the connections stay
    // direct.
    connect(commands_.get(), &WindowCommands::openRequested, this, &TForm1::openRequested);
    connect(commands_.get(), &WindowCommands::saveAsRequested, this, &TForm1::saveAsRequested);
    connect(commands_.get(), &WindowCommands::discardAsked, this, &TForm1::discardAsked);
    connect(commands_.get(), &WindowCommands::dialogRequested, this, &TForm1::dialogRequested);
    // The menu bar lies inside the window's own height, so its height is added: with a bar of 22
    // the window becomes 800 by 622 and the area below it stays 600 high.
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());

    // Runs before the image size is read from the state and before the first drawing, so that both
    // work from the initialised project.
    initProjectState(state);
    transfer.chosenShowInputs = true;
    transfer.chosenShowOutputs = true;

    ui_->N19->setEnabled(false);
    // The window starts outside run mode, where reset and clock pulse have nothing to act on. No
    // slot of this class enables these controls again.
    ui_->BitBtn1->setEnabled(false);
    ui_->BitBtn2->setEnabled(false);
    ui_->N16->setEnabled(false);  // Сброс and Такт of the menu follow their buttons
    ui_->N17->setEnabled(false);

    ui_->Image1->setImageSize(state.imageWidth, state.imageHeight);
    Canvas& c1 = ui_->Image1->canvas();
    c1.setBrushColor(canvas_colors::kWhite);
    c1.setPenColor(canvas_colors::kBlue);
    // Each pixel becomes NOT (pen XOR pixel), so drawing the same line twice restores what was
    // below. A pen of 0000FF on white FFFFFF gives 0000FF; drawn again, it gives FFFFFF.
    c1.setPenMode(PenMode::NotXor);
    c1.setPenWidth(1);
    ui_->Image1->refresh();
    ui_->Image2->canvas().setBrushColor(canvas_colors::kWhite);
    ui_->Image2->refresh();

    // Sets the starting tool, view and mode. No click slot runs from this, which is why the two
    // pictures are drawn explicitly below.
    ui_->SpeedButton1->setChecked(true);
    ui_->SpeedButton6->setChecked(true);
    ui_->SpeedButton7->setChecked(false);

    parts_->redrawSchematic();
    parts_->drawDatapathView();
}

// Defaulted here and not in the header, because the unique_ptr members need the complete
// Ui::TForm1 and WindowCommands types to delete them, and the header only declares those.
TForm1::~TForm1() = default;

// Call it once per window: connecting a second time would answer each request twice. The session
// is the context object of the lambdas, so Qt drops these connections when it is destroyed.
void TForm1::connectDocumentSession(DocumentSession& session) {
    connect(this, &TForm1::openRequested, &session, [&session](bool& chosen) { chosen = session.chooseAndOpen(); });
    connect(this, &TForm1::saveAsRequested, &session, &DocumentSession::saveAs);
    // The sense is turned round: mayDiscard() returning true leaves `keep` false, and the command
    // may go on.
    connect(this, &TForm1::discardAsked, &session, [&session](bool& keep) { keep = !session.mayDiscard(); });
    connect(this, &TForm1::runModeEntering, &session, &DocumentSession::keepRecovery);
}

// --- tool buttons -----------------------------------------------------------------------

void TForm1::SpeedButton1Click() { parts_->toolPressed(); }
void TForm1::SpeedButton2Click() { commands_->addElementTool(); }
void TForm1::SpeedButton3Click() { parts_->toolPressed(); }
void TForm1::SpeedButton4Click() { commands_->addLinkTool(); }
void TForm1::SpeedButton5Click() { parts_->toolPressed(); }
void TForm1::SpeedButton6Click() { parts_->drawDatapathView(); }
void TForm1::SpeedButton7Click() { parts_->switchMode(); }

void TForm1::SpeedButton8Click() {
    // A click or a direct call that finds the button up draws nothing, so the diagrams do not
    // cover the other view.
    if (ui_->SpeedButton8->isChecked()) parts_->drawDiagramsView();
}

// Neither this slot nor BitBtn2Click tests the mode, so code that calls them checks runMode()
// first, as N16Click and N17Click do.
void TForm1::BitBtn1Click() { parts_->run().reset(); }
void TForm1::BitBtn2Click() { parts_->run().pulse(); }

// --- menu -------------------------------------------------------------------------------

void TForm1::N2Click() { commands_->newProject(); }
void TForm1::N3Click() { commands_->open(); }
void TForm1::N4Click() { commands_->saveAs(); }
// Goes through Qt's close event, which a handler can refuse; quitting the application directly
// would bypass that.
void TForm1::N5Click() { close(); }

// The button is checked before its slot runs, because the pressed button is the current tool and
// the slot should find the new one. The slot is called by hand since setChecked() emits no click.
// N8Click, N10Click and N11Click work the same way.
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

void TForm1::N13Click() { commands_->about(); }
void TForm1::N14Click() { commands_->diagramParameters(); }

// The slot is public and can be called without the menu, so the disabled state of the item alone
// would not keep it out of edit mode.
void TForm1::N16Click() {
    if (parts_->runMode()) BitBtn1Click();
}

void TForm1::N17Click() {
    if (parts_->runMode()) BitBtn2Click();
}

void TForm1::N18Click() { commands_->controlSignals(); }
void TForm1::N19Click() { commands_->libraryEditor(); }
void TForm1::N20Click() { QGuiApplication::clipboard()->setImage(ui_->Image1->image()); }
void TForm1::N21Click() { QGuiApplication::clipboard()->setImage(ui_->Image2->image()); }

// --- undo -------------------------------------------------------------------------------

void TForm1::UndoItemClick() {
    // Undo is an editing command and does nothing in run mode. The ghost is erased first because a
    // successful undo replaces the project and has the window redraw. The result of undo() can be
    // ignored here, as a failure is announced by restoreFailed.
    if (parts_->runMode()) return;
    parts_->eraseGhost();
    parts_->history().undo();
}

void TForm1::RedoItemClick() {
    if (parts_->runMode()) return;
    parts_->eraseGhost();
    parts_->history().redo();
}
