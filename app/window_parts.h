#pragma once
// What the window's helpers may reach of the main window, each helper its own narrow part.
// The helpers include this instead of the window, so the window includes them without a
// circle; the main window implements every part, and main.cpp wires their signals.
#include <QString>
#include <functional>

#include "diagrams/diagram_view.h"
#include "model/project_state.h"
#include "model/transfer_values.h"
#include "platform/window_controls.h"

class DatapathView;
class ImageWidget;
class QAction;
class QMenu;
class QObject;
class QScrollArea;
class QWidget;
class RunAdapter;
class UndoHistory;

// How long a status-bar note stays unless its sender says otherwise.
constexpr int kStatusHintMs = 4000;

// The modal dialogs the window's commands show.
enum class WindowDialog {
    AddElement,       // TForm2, SpeedButton2 / N7
    AddLink,          // TForm3, SpeedButton4 / N8
    DiagramSettings,  // TForm4, N14
    ControlSignals,   // TForm5, N18
    About,            // TForm6, N13
    LibraryEditor,    // TForm7, N19
};

// The pictures of the export, print and PDF commands: the bitmaps as drawn, and what the
// right pane would draw when it shows the other view.
class PictureSource {
public:
    virtual ~PictureSource() = default;
    virtual QWidget& widget() = 0;  // the parent of their dialogs and boxes
    virtual ImageWidget& image1() = 0;
    virtual ImageWidget& image2() = 0;
    virtual ProjectState& state() = 0;
    virtual DialogTransfer& transfer() = 0;
    virtual DiagramSettings& diagramSettings() = 0;
    virtual WindowControls& controls() = 0;
    virtual QString projectFileName() const = 0;
    virtual void eraseGhost() = 0;
};

// The document session's window: its title, close and drop events, the save and recent-files
// items, and the opening of a project with everything the window does around it.
class DocumentWindow {
public:
    virtual ~DocumentWindow() = default;
    virtual QWidget& widget() = 0;
    virtual ProjectState& state() = 0;
    virtual UndoHistory& history() = 0;
    virtual QAction& saveItem() = 0;
    virtual QMenu& recentFilesMenu() = 0;
    // See TForm1::setCommandEnabled: a command locked by a run keeps the state for its end.
    virtual void setCommandEnabled(QObject& command, bool enabled) = 0;
    virtual void eraseGhost() = 0;
    // `open` loads and returns true when a file was chosen; then run mode ends and all is redrawn.
    virtual void openProjectWith(const std::function<bool()>& open) = 0;
    virtual void showStatusHint(const QString& text, int milliseconds) = 0;
    // Pulses run on their own: opening is locked.
    virtual bool pulsesRunning() const = 0;
};

// The schematic editing's window: Image1, the owner of its dialogs, and the status bar.
class EditingWindow {
public:
    virtual ~EditingWindow() = default;
    virtual QWidget& widget() = 0;
    virtual ProjectState& state() = 0;
    virtual DialogTransfer& transfer() = 0;
    virtual WindowControls& controls() = 0;
    virtual ImageWidget& image1() = 0;
    virtual void showStatusHint(const QString& text, int milliseconds) = 0;
};

// The review of a run (Шаг назад, the look back, the diagrams' scroll, zoom and export) and
// the highlight of the link under the mouse: both panes and their drawings, the run, the
// status bar.
class ReviewWindow {
public:
    virtual ~ReviewWindow() = default;
    virtual QWidget& widget() = 0;
    virtual ProjectState& state() = 0;
    virtual WindowControls& controls() = 0;
    virtual ImageWidget& image1() = 0;
    virtual ImageWidget& image2() = 0;
    virtual QScrollArea& scrollBox2() = 0;
    virtual DiagramSettings& diagramSettings() = 0;
    virtual DatapathView& datapathView() = 0;
    virtual RunAdapter& run() = 0;
    virtual void redrawSchematic() = 0;
    virtual void drawDatapathView() = 0;
    virtual void drawDiagramsView() = 0;
    virtual void drawRightPane() = 0;
    virtual void showStatusHint(const QString& text, int milliseconds) = 0;
    virtual bool pulsesRunning() const = 0;
};
