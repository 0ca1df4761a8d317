#include "app/project_file_commands.h"

#include <QFile>
#include <QFileDialog>
#include <filesystem>

#include "app/tform1.h"
#include "datapath/tform5.h"
#include "model/project_file.h"
#include "platform/int_conversion.h"

namespace {

const QString kProjectFilter = QStringLiteral("Файлы проекта (*.kfq)");

std::filesystem::path toPath(const QString& file) {
#ifdef _WIN32
    return std::filesystem::path(file.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(file).toStdString());
#endif
}

QString runFileDialog(QWidget* parent, const QString& objectName, const QString& title, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, title, QString(), kProjectFilter);
    dialog.setObjectName(objectName);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QString::fromLatin1(kProjectExtension));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

}  // namespace

QString chooseProjectFileToOpen(QWidget* parent) {
    return runFileDialog(parent, QStringLiteral("OpenDialog1"), QStringLiteral("Открытие файла"),
                         QFileDialog::AcceptOpen);
}

QString chooseProjectFileToSave(QWidget* parent) {
    return runFileDialog(parent, QStringLiteral("SaveDialog1"), QStringLiteral("Сохранение файла"),
                         QFileDialog::AcceptSave);
}

ProjectFileCommands::ProjectFileCommands(ProjectState& state, TForm5& controlSignals, QWidget* parent)
    : state_(state),
      controlSignals_(controlSignals),
      parent_(parent),
      openDialog_([parent] { return chooseProjectFileToOpen(parent); }),
      saveDialog_([parent] { return chooseProjectFileToSave(parent); }) {}

bool ProjectFileCommands::openProject() {
    doneFile_.clear();
    const QString file = openDialog_();
    if (file.isEmpty()) return false;
    const ProjectLoadResult result = openProjectFile(state_, toPath(file));
    if (!result.ok) {
        showErrorBox(parent_, QString::fromStdString(result.message));
        return true;
    }
    controlSignals_.followAutomatonType(state_.automatonType);
    doneFile_ = file;
    return true;
}

void ProjectFileCommands::saveProject() {
    doneFile_.clear();
    const QString file = saveDialog_();
    if (file.isEmpty()) return;
    const std::string failure = saveProjectFile(state_, toPath(file));
    if (!failure.empty()) {
        showErrorBox(parent_, QString::fromStdString(failure));
        return;
    }
    doneFile_ = file;
}

void ProjectFileCommands::attachTo(TForm1& window) {
    // The window names the file in its printed header; a refused file leaves the name as it was.
    window.setOpenProjectHandler([this, &window] {
        const bool chosen = openProject();
        if (!doneFile_.isEmpty()) window.setProjectFileName(doneFile_);
        return chosen;
    });
    window.setSaveProjectHandler([this, &window] {
        saveProject();
        if (!doneFile_.isEmpty()) window.setProjectFileName(doneFile_);
    });
}
