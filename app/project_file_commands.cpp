/*
 * Opens and saves the project file on behalf of the window and tells the user when that fails.
 * Opening reads the bytes once, decodes them into the shared ProjectState and, if element types
 * are missing, may ask the user and decode the same bytes a second time under a looser rule. After
 * a successful load the control signals form is brought in line with the new state. The dialogs
 * and the question are replaceable functions; choosing a file and opening or saving it are
 * separate calls, so the caller can act in between.
 */
#include "app/project_file_commands.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <filesystem>

#include "datapath/tform5.h"
#include "model/project_file.h"
#include "platform/failure_box.h"
#include "platform/file_path.h"
#include "translations/language.h"

namespace {

QString runFileDialog(QWidget* parent, const QString& objectName, const QString& title, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, title, QString(), ProjectFileCommands::tr("Файлы проекта (*.kfq)"));
    dialog.setObjectName(objectName);
    dialog.setAcceptMode(mode);
    // Opening demands a file that exists; saving also accepts a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QString::fromLatin1(kProjectExtension));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

// Each missing type with its elements and what their stored index points to, then the question.
QString missingTypesQuestionText(const std::vector<MissingElementType>& missing) {
    QString text = missing.size() == 1
                       ? ProjectFileCommands::tr("В библиотеке элементов нет типа, который использует проект:")
                       : ProjectFileCommands::tr("В библиотеке элементов нет типов, которые использует проект:");
    for (const MissingElementType& m : missing)
        text += QStringLiteral("\n• ") + translated(describeMissingType(m)) + QLatin1Char('.');
    return text + QStringLiteral("\n\n") + ProjectFileCommands::tr("Открыть, заменив их этими элементами?");
}

}  // namespace

bool askToReplaceMissingTypes(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, ProjectFileCommands::tr("Ровелан"), text, QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("MissingTypesQuestion"));
    QPushButton* yes = box.addButton(ProjectFileCommands::tr("Да"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(ProjectFileCommands::tr("Нет"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    // Escape and closing the box count as "Нет", so replacing types always takes a click on "Да".
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

QString chooseProjectFileToOpen(QWidget* parent) {
    return runFileDialog(parent, QStringLiteral("OpenDialog1"), ProjectFileCommands::tr("Открытие файла"),
                         QFileDialog::AcceptOpen);
}

QString chooseProjectFileToSave(QWidget* parent) {
    return runFileDialog(parent, QStringLiteral("SaveDialog1"), ProjectFileCommands::tr("Сохранение файла"),
                         QFileDialog::AcceptSave);
}

// The lambdas capture the parent so that the stored choosers need no arguments and can be swapped
// through the setters.
ProjectFileCommands::ProjectFileCommands(ProjectState& state, TForm5& controlSignals, QWidget* parent)
    : state_(state),
      controlSignals_(controlSignals),
      parent_(parent),
      openDialog_([parent] { return chooseProjectFileToOpen(parent); }),
      saveDialog_([parent] { return chooseProjectFileToSave(parent); }),
      missingTypesQuestion_([parent](const QString& text) { return askToReplaceMissingTypes(parent, text); }) {}

// False covers three cases: the file could not be read, its content was refused, or the user
// declined to replace types. The last shows no error box, since the question has already named the
// problem.
bool ProjectFileCommands::openFile(const QString& file, const QString& failureNote) {
    // True, with the error box shown, for a failed result.
    const auto refused = [&](const auto& result) {
        if (result) return false;
        showErrorBox(parent_, translated(result.message()) + failureNote);
        return true;
    };
    const Result<FileContents> read = readProjectFile(toFilesystemPath(file));
    if (refused(read)) return false;
    // The strict attempt comes first; a project whose types are all known never raises the
    // question.
    Status opened = decodeProject(state_, read->bytes);
    if (!opened) {
        const std::vector<MissingElementType> missing = missingElementTypes(state_, read->bytes);
        // When no type is missing, or the missing ones cannot be replaced, `opened` keeps the
        // first failure and its message is shown below.
        if (!missing.empty() && missingTypesReplaceable(missing)) {
            if (!missingTypesQuestion_(missingTypesQuestionText(missing))) return false;
            // Overwrites the first result, so a second failure is reported with its own reason.
            opened = decodeProject(state_, read->bytes, MissingTypes::TakeStoredIndex);
        }
    }
    if (refused(opened)) return false;
    // Runs after a successful decode only; a refused file must not move the form away from the
    // project still loaded.
    followLoadedProject();
    return true;
}

void ProjectFileCommands::followLoadedProject() { controlSignals_.followAutomatonType(state_.automatonType); }

bool ProjectFileCommands::saveFile(const QString& file) {
    return reportFailure(parent_, saveProjectFile(state_, toFilesystemPath(file)));
}
