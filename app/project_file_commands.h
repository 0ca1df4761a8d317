#pragma once
// "Открыть..." and "Сохранить...": the file dialogs, the project file, and the message box
// when a file is refused or cannot be written. The document session runs these for the
// window's N3Click / N4Click, between its own steps and questions.
#include <QCoreApplication>
#include <QString>
#include <functional>

#include "model/project_state.h"

class QWidget;
class TForm5;

class ProjectFileCommands {
    Q_DECLARE_TR_FUNCTIONS(ProjectFileCommands)

public:
    // Shows a file dialog and returns the chosen file; an empty string means cancelled.
    // Tests replace the dialogs so that nothing blocks.
    using FileChooser = std::function<QString()>;
    // Asks the question in the text; true for "Да". Tests answer it themselves.
    using Question = std::function<bool(const QString& text)>;

    ProjectFileCommands(ProjectState& state, TForm5& controlSignals, QWidget* parent);

    // True when the file was loaded. A refused file shows what is wrong, followed by
    // `failureNote`, and leaves the project as it was. A file whose element types the library
    // lacks opens only when the user agrees that their elements take the entries now at their
    // stored indices.
    bool openFile(const QString& file, const QString& failureNote = {});
    // True when written; a file that cannot be written shows why, the previous file intact.
    bool saveFile(const QString& file);
    QString chooseFileToOpen() { return openDialog_(); }
    QString chooseFileToSave() { return saveDialog_(); }
    // After the project's content was replaced: the automaton type's radio group follows it.
    void followLoadedProject();

    void setOpenDialog(FileChooser chooser) { openDialog_ = std::move(chooser); }
    void setSaveDialog(FileChooser chooser) { saveDialog_ = std::move(chooser); }
    void setMissingTypesQuestion(Question question) { missingTypesQuestion_ = std::move(question); }

private:
    ProjectState& state_;
    TForm5& controlSignals_;
    QWidget* parent_;
    FileChooser openDialog_;
    FileChooser saveDialog_;
    Question missingTypesQuestion_;
};

// The real dialogs: OpenDialog1 "Открытие файла" and SaveDialog1 "Сохранение файла", both
// filtered to project files; the save dialog appends the extension when none is typed.
QString chooseProjectFileToOpen(QWidget* parent);
QString chooseProjectFileToSave(QWidget* parent);
// The question "Открыть, заменив их этими элементами?" with the buttons "Да" and "Нет" ("Нет" the default).
bool askToReplaceMissingTypes(QWidget* parent, const QString& text);
