#pragma once
// "Открыть..." and "Сохранить...": the file dialogs, the project file, and the message box
// when a file is refused or cannot be written. The window's N3Click / N4Click run these
// between their own steps (removing the ghost before, leaving run mode and redrawing after).
#include <QString>
#include <functional>

#include "model/project_state.h"

class QWidget;
class TForm1;
class TForm5;

class ProjectFileCommands {
public:
    // Shows a file dialog and returns the chosen file; an empty string means cancelled.
    // Tests replace the dialogs so that nothing blocks.
    using FileChooser = std::function<QString()>;

    ProjectFileCommands(ProjectState& state, TForm5& controlSignals, QWidget* parent);

    // True once a file was chosen, whether or not it could be read. A refused file shows
    // what is wrong and leaves the project as it was.
    bool openProject();
    // A file that cannot be written shows why; the previous file stays intact.
    void saveProject();

    // Makes the window's N3Click / N4Click run these.
    void attachTo(TForm1& window);

    void setOpenDialog(FileChooser chooser) { openDialog_ = std::move(chooser); }
    void setSaveDialog(FileChooser chooser) { saveDialog_ = std::move(chooser); }

private:
    ProjectState& state_;
    TForm5& controlSignals_;
    QWidget* parent_;
    FileChooser openDialog_;
    FileChooser saveDialog_;
    QString doneFile_;  // the file the last command read or wrote; empty when it did not
};

// The real dialogs: OpenDialog1 "Открытие файла" and SaveDialog1 "Сохранение файла", both
// filtered to project files; the save dialog appends the extension when none is typed.
QString chooseProjectFileToOpen(QWidget* parent);
QString chooseProjectFileToSave(QWidget* parent);
