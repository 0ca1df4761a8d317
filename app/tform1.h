#pragma once
// The main window: the schematic (Image1) on the left, the datapath view or the timing
// diagrams (Image2) on the right, the tool bar and the menu. Its controls hold the
// user-interface state: the current tool is the pressed button of ToolGroup
// (SpeedButton1–5), run mode is SpeedButton7 down, the right-hand view the pressed button
// of ViewGroup (SpeedButton6 datapath, SpeedButton8 diagrams).
//
// The dialogs are created after this window; each is plugged in through setDialogRunner,
// and until then its command does nothing. Pressing a tool button from code (setChecked)
// changes only its down state; the *Click slots are the click actions.
#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "diagrams/diagram_view.h"
#include "model/element_library.h"
#include "model/engine.h"
#include "model/machine.h"
#include "model/project_state.h"
#include "model/transfer_values.h"
#include "platform/image_widget.h"
#include "platform/window_controls.h"

namespace Ui {
class TForm1;
}
class ContinuousRun;
class DatapathView;
class ElidedLabel;
class PictureCommands;
class QAbstractButton;
class QMenu;
class UndoHistory;
class ZoomController;

class TForm1 : public QMainWindow, public WindowControls {
    Q_OBJECT
public:
    // The modal dialogs the window's commands show.
    enum class Dialog {
        AddElement,       // TForm2, SpeedButton2 / N7
        AddLink,          // TForm3, SpeedButton4 / N8
        DiagramSettings,  // TForm4, N14
        ControlSignals,   // TForm5, N18
        About,            // TForm6, N13
        LibraryEditor,    // TForm7, N19
    };

    TForm1(ProjectState& state, DialogTransfer& transfer, QWidget* parent = nullptr);
    ~TForm1() override;

    ImageWidget& image1();
    ImageWidget& image2();
    QScrollArea& scrollBox2();
    DatapathView& datapathView() { return *datapathView_; }
    DiagramSettings& diagramSettings() { return diagramSettings_; }
    ProjectState& state() { return state_; }
    DialogTransfer& transfer() { return transfer_; }
    UndoHistory& history() { return *history_; }
    // "Сохранить" and "Последние файлы", served by the document session.
    QAction& saveItem();
    QMenu& recentFilesMenu();
    ZoomController& zoom() { return *zoom_; }
    // "Вид", for the items start-up adds.
    QMenu& viewMenu();
    ContinuousRun& continuousRun() { return *continuousRun_; }
    PictureCommands& pictureCommands() { return *pictureCommands_; }

    // Plugs a dialog in: `run` shows it modally and returns when it is closed; the window
    // does the rest of the command (presets before, follow-up after).
    void setDialogRunner(Dialog dialog, std::function<void()> run);
    // Removes the element ghost; set by the mouse editing of the schematic.
    void setEraseGhostHook(std::function<void()> hook) { eraseGhostHook_ = std::move(hook); }
    // Open: shows the open dialog and loads; returns true when a file was chosen (whether or
    // not it could be read). Save: shows the save dialog and writes.
    void setOpenProjectHandler(std::function<bool()> handler) { openProject_ = std::move(handler); }
    void setSaveProjectHandler(std::function<void()> handler) { saveProject_ = std::move(handler); }
    // Asked before "Новый" replaces the project; false keeps it (the user cancelled).
    void setDiscardQuestion(std::function<bool()> question) { mayDiscard_ = std::move(question); }
    // Runs when run mode is entered, before the reset.
    void setRunModeEntryHook(std::function<void()> hook) { runModeEntryHook_ = std::move(hook); }

    // "Открыть..." after its dialog and question: `open` loads and returns true when a file
    // was chosen (whether or not it could be read); then run mode ends and all is redrawn.
    // Recent files, a dropped file and the command line open through this too.
    void openProjectWith(const std::function<bool()>& open);

    // "Редактор элементов..." is unlocked by the About dialog.
    void setLibraryEditorEnabled(bool enabled);
    // A command's own enabled state. While a run of many pulses locks the command, the state
    // is kept for the run's end.
    void setCommandEnabled(QObject& command, bool enabled);
    // The library's load status, shown in the status bar (empty: nothing to say).
    void setLibraryStatusMessage(const QString& message);
    // The library file was rewritten from the table: what the start-up said of it is past.
    void libraryFileWritten();
    QString statusText() const;
    // A short note in the status bar (why a click did nothing, how a run ended) that goes
    // away after `milliseconds`; the status text returns then.
    void showStatusHint(const QString& text, int milliseconds = 4000);
    QString statusHint() const;

    // The project file last opened or saved; empty for a new project.
    QString projectFileName() const;

    // WindowControls
    EditingTool currentTool() const override;
    bool runMode() const override;
    bool datapathViewShown() const override;
    void pressPropertiesTool() override;
    void aboutToChange(const QString& stepText) override;

    // Drawing commands the views and dialogs may ask for.
    void eraseGhost();
    void redrawSchematic();
    void drawDatapathView();
    // The diagrams on Image2 at its size; a visible-cycles text that is not a number shows
    // the error box.
    void drawDiagramsView();
    // The datapath view when SpeedButton6 is down, otherwise the diagrams.
    void drawRightPane();

    // The clock command in two halves, for runs of many pulses: the pulse with its status
    // report, and the redraws that follow it.
    SettleReport clockPulse();
    void redrawAfterPulse();
    // While pulses run on their own, the commands that would change the project or leave
    // run mode are disabled; unlocking gives them back the state they had.
    void lockForContinuousRun(bool locked);

signals:
    // SpeedButton7's click action has switched the mode.
    void runModeChanged(bool runMode);
    // The machine of run mode has been reset, or has taken one clock pulse (before any redraw).
    void machineReset();
    void machinePulsed();

public slots:
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void BitBtn1Click();
    void BitBtn2Click();

    void N2Click();   // Новый
    void N3Click();   // Открыть...
    void N4Click();   // Сохранить...
    void N5Click();   // Выход
    void N7Click();   // Добавить элемент...
    void N8Click();   // Добавить связь...
    void N10Click();  // Удалить элемент
    void N11Click();  // Удалить связь
    void N13Click();  // О программе...
    void N14Click();  // Параметры... (диаграммы)
    void N16Click();  // Сброс
    void N17Click();  // Такт
    void N18Click();  // Свойства... (автомат)
    void N19Click();  // Редактор элементов...
    void N20Click();  // Копировать УА
    void N21Click();  // Копировать ОА/Диаграммы
    void UndoItemClick();  // Отменить
    void RedoItemClick();  // Повторить

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpControls();
    void connectCommands();
    void runDialog(Dialog dialog);
    void showSettleReport(const SettleReport& report);
    // A report lasts only while it is true: it goes when run mode is left, at every step of
    // the undo history and after the library editor.
    void dropSettleReport();
    void updateStatusText();
    void leaveRunMode();
    void purgeOrphanLinksAsStep();
    void projectRestored();
    void updateUndoItems();

    std::unique_ptr<Ui::TForm1> ui_;
    ProjectState& state_;
    DialogTransfer& transfer_;
    std::unique_ptr<Machine> run_;  // while run mode is on
    std::unique_ptr<DatapathView> datapathView_;
    DiagramSettings diagramSettings_;
    std::unique_ptr<UndoHistory> history_;

    std::array<std::function<void()>, 6> dialogRunners_;
    std::function<void()> eraseGhostHook_;
    std::function<bool()> openProject_;
    std::function<void()> saveProject_;
    std::function<bool()> mayDiscard_;
    std::function<void()> runModeEntryHook_;

    std::unique_ptr<ZoomController> zoom_;
    ContinuousRun* continuousRun_ = nullptr;      // child of the window
    PictureCommands* pictureCommands_ = nullptr;  // child of the window
    // Enabled states of the commands locked during a run of many pulses.
    std::vector<std::pair<QObject*, bool>> lockedCommands_;

    ElidedLabel* statusLabel_ = nullptr;
    QString libraryMessage_;
    QString settleMessage_;
};
