#pragma once
// The main window: the schematic (Image1) on the left, the datapath view or the timing
// diagrams (Image2) on the right, the tool bar and the menu. Its controls hold the
// user-interface state: the current tool is the pressed button of ToolGroup
// (SpeedButton1–5), run mode is SpeedButton7 down, the right-hand view the pressed button
// of ViewGroup (SpeedButton6 datapath, SpeedButton8 diagrams).
//
// The dialogs are created after this window and shown on its dialogRequested; until a
// dialog answers, its command does nothing. What start-up builds around the window (the
// dialogs, the document session, the schematic editing) answers its signals, wired in main.cpp; the
// helpers reach the window through the narrow parts of window_parts.h. Pressing a tool
// button from code (setChecked) changes only its down state; the *Click slots are the click
// actions.
#include <QMainWindow>
#include <QScrollArea>
#include <functional>
#include <memory>

#include "app/window_parts.h"
#include "diagrams/diagram_view.h"
#include "editor/schematic_levels.h"
#include "model/element_library.h"
#include "model/project_state.h"
#include "model/transfer_values.h"
#include "platform/image_widget.h"
#include "platform/window_controls.h"

namespace Ui {
class TForm1;
}
class CommandLock;
class ContinuousRun;
class DatapathView;
class RunAdapter;
class StatusLine;
class PictureCommands;
class PulseHistoryCommands;
class QAbstractButton;
class QMenu;
class UndoHistory;
class ZoomController;

class TForm1 : public QMainWindow,
               public WindowControls,
               public PictureSource,
               public DocumentWindow,
               public EditingWindow,
               public ReviewWindow {
    Q_OBJECT
public:
    using Dialog = WindowDialog;

    TForm1(ProjectState& state, DialogTransfer& transfer, QWidget* parent = nullptr);
    ~TForm1() override;

    QWidget& widget() override { return *this; }
    WindowControls& controls() override { return *this; }
    ImageWidget& image1() override;
    ImageWidget& image2() override;
    QScrollArea& scrollBox2() override;
    DatapathView& datapathView() override { return *datapathView_; }
    DiagramSettings& diagramSettings() override { return diagramSettings_; }
    ProjectState& state() override { return state_; }
    DialogTransfer& transfer() override { return transfer_; }
    UndoHistory& history() override { return *history_; }
    // "Сохранить" and "Последние файлы", served by the document session.
    QAction& saveItem() override;
    QMenu& recentFilesMenu() override;
    ZoomController& zoom() { return *zoom_; }
    // "Вид", for the items start-up adds.
    QMenu& viewMenu();
    ContinuousRun& continuousRun() { return *continuousRun_; }
    PictureCommands& pictureCommands() { return *pictureCommands_; }
    PulseHistoryCommands& pulseHistory() { return *pulseHistory_; }

    // "Открыть..." after its dialog and question: `open` loads and returns true when a file
    // was chosen (whether or not it could be read); then run mode ends and all is redrawn.
    // Recent files, a dropped file and the command line open through this too.
    void openProjectWith(const std::function<bool()>& open) override;

    // "Редактор элементов..." is unlocked by the About dialog.
    void setLibraryEditorEnabled(bool enabled);
    // A command's own enabled state. While a run of many pulses locks the command, the state
    // is kept for the run's end.
    void setCommandEnabled(QObject& command, bool enabled) override;
    // The library's load status, shown in the status bar (empty: nothing to say).
    void setLibraryStatusMessage(const QString& message);
    // The library file was rewritten from the table: what the start-up said of it is past.
    void libraryFileWritten();
    QString statusText() const;
    // A short note in the status bar (why a click did nothing, how a run ended) that goes
    // away after `milliseconds`; the status text returns then.
    void showStatusHint(const QString& text, int milliseconds = kStatusHintMs) override;
    QString statusHint() const;

    // The project file last opened or saved; empty for a new project.
    QString projectFileName() const override;

    // WindowControls
    EditingTool currentTool() const override;
    bool runMode() const override;
    bool datapathViewShown() const override;
    void pressPropertiesTool() override;
    void aboutToChange(const QString& stepText) override;

    bool pulsesRunning() const override;

    // Drawing commands the views and dialogs may ask for.
    void eraseGhost() override;
    void redrawSchematic() override;
    void drawDatapathView() override;
    // The diagrams on Image2 at its size.
    void drawDiagramsView() override;
    // The datapath view when SpeedButton6 is down, otherwise the diagrams.
    void drawRightPane() override;

    RunAdapter& run() override { return *run_; }

signals:
    // SpeedButton7's click action has switched the mode.
    void runModeChanged(bool runMode);
    // Run mode is being entered, before the reset.
    void runModeEntering();
    // "Открыть...": a slot shows the dialog and opens, and sets `chosen` once a file was
    // chosen (whether or not it could be read). Connected directly: read as the signal returns.
    void openRequested(bool& chosen);
    // "Сохранить...".
    void saveAsRequested();
    // Before "Новый" replaces the project: a slot sets `keep` when the user cancelled.
    void discardAsked(bool& keep);
    // The element ghost of the mouse editing must go before a redraw or a tool change.
    void ghostEraseRequested();
    // A command shows its dialog: a slot shows it modally and returns when it is closed; the
    // window does the rest of the command (presets before, follow-up after).
    void dialogRequested(WindowDialog dialog);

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
    void redrawAfterPulse();
    void leaveRunMode();
    void purgeOrphanLinksAsStep();
    void projectRestored();
    void updateUndoItems();

    std::unique_ptr<Ui::TForm1> ui_;
    ProjectState& state_;
    DialogTransfer& transfer_;
    RunAdapter* run_ = nullptr;  // child of the window
    std::unique_ptr<DatapathView> datapathView_;
    SchematicLevels schematicLevels_;  // what the schematic shows, for the redraw after a pulse
    DiagramSettings diagramSettings_;
    std::unique_ptr<UndoHistory> history_;

    std::unique_ptr<ZoomController> zoom_;
    ContinuousRun* continuousRun_ = nullptr;      // child of the window
    PictureCommands* pictureCommands_ = nullptr;  // child of the window
    PulseHistoryCommands* pulseHistory_ = nullptr;  // child of the window
    CommandLock* lock_ = nullptr;  // what a run of many pulses locks; child of the window

    // The report lasts only while it is true: it goes when run mode is left, at every step of
    // the undo history and after the library editor.
    StatusLine* status_ = nullptr;  // child of the status bar
};
