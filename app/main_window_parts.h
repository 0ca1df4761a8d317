#pragma once
// What the main window's helpers reach of it, in one place: it implements every part of
// window_parts.h over the window's controls, owns the helpers and the run, and switches the
// mode. The window itself keeps the form and its command slots.
#include <QObject>
#include <QScrollArea>
#include <functional>
#include <memory>

#include "app/window_parts.h"
#include "platform/image_widget.h"

namespace Ui {
class TForm1;
}
class CommandLock;
class ContinuousRun;
class PictureCommands;
class PulseHistoryCommands;
class QMainWindow;
class StatusLine;
class WindowPanes;
class ZoomController;

class MainWindowParts : public QObject,
                        public WindowControls,
                        public PictureSource,
                        public DocumentWindow,
                        public EditingWindow,
                        public ReviewWindow {
    Q_OBJECT
public:
    MainWindowParts(QMainWindow& window, Ui::TForm1& ui, ProjectState& state, DialogTransfer& transfer);
    ~MainWindowParts() override;

    QWidget& widget() override;
    WindowControls& controls() override { return *this; }
    ImageWidget& image1() override;
    ImageWidget& image2() override;
    QScrollArea& scrollBox2() override;
    DatapathView& datapathView() override;
    DiagramSettings& diagramSettings() override;
    ProjectState& state() override { return state_; }
    DialogTransfer& transfer() override { return transfer_; }
    UndoHistory& history() override { return *history_; }
    // "Сохранить" and "Последние файлы", served by the document session.
    QAction& saveItem() override;
    QMenu& recentFilesMenu() override;
    RunAdapter& run() override { return *run_; }
    ZoomController& zoom() { return *zoom_; }
    // "Вид", for the items start-up adds.
    QMenu& viewMenu();
    ContinuousRun& continuousRun() { return *continuousRun_; }
    PictureCommands& pictureCommands() { return *pictureCommands_; }
    PulseHistoryCommands& pulseHistory() { return *pulseHistory_; }
    StatusLine& statusLine() { return *status_; }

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
    void drawDiagramsView() override;
    void drawRightPane() override;

    // SpeedButton7's click action: the mode follows its down state.
    void switchMode();
    void leaveRunMode();
    // A tool button's click: the links nothing uses go, as one step, and so does the ghost.
    void toolPressed();

signals:
    // The mode has switched.
    void runModeChanged(bool runMode);
    // Run mode is being entered, before the reset.
    void runModeEntering();
    // The element ghost of the mouse editing must go before a redraw or a tool change.
    void ghostEraseRequested();

private:
    void projectRestored();
    void updateUndoItems();

    QMainWindow& window_;
    Ui::TForm1& ui_;
    ProjectState& state_;
    DialogTransfer& transfer_;
    RunAdapter* run_;  // child of the window
    std::unique_ptr<UndoHistory> history_;
    std::unique_ptr<WindowPanes> panes_;
    std::unique_ptr<ZoomController> zoom_;
    ContinuousRun* continuousRun_ = nullptr;        // child of the window
    PictureCommands* pictureCommands_ = nullptr;    // child of the window
    PulseHistoryCommands* pulseHistory_ = nullptr;  // child of the window
    CommandLock* lock_ = nullptr;                   // what a run of many pulses locks; child of the window
    // The report lasts only while it is true: it goes when run mode is left, at every step of
    // the undo history and after the library editor.
    StatusLine* status_ = nullptr;  // child of the status bar
};
