/*
 * Writes the project's traces to a file the user picks. Triggering the menu action runs the
 * exporter, which asks for a path, builds the whole dump in memory and only then hands its bytes
 * to the atomic writer, whose outcome passes through reportFailure.
 */
#include "diagrams/vcd_export.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <filesystem>
#include <span>

#include "model/atomic_file.h"
#include "model/vcd_writer.h"
#include "platform/failure_box.h"
#include "platform/file_path.h"

QString chooseVcdFile(QWidget* parent) {
    QFileDialog dialog(parent, VcdExport::tr("Экспорт в VCD"), QString(),
                       VcdExport::tr("Временные диаграммы VCD (*.vcd)"));
    dialog.setObjectName(QStringLiteral("VcdSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Added when the typed name has no extension: "run1" becomes "run1.vcd".
    dialog.setDefaultSuffix(QStringLiteral("vcd"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

VcdExport::VcdExport(const ProjectState& state, QWidget* dialogParent, QObject* parent)
    : QObject(parent), state_(state), dialogParent_(dialogParent) {
    setObjectName(QStringLiteral("VcdExport"));
}

bool VcdExport::run() {
    // A chooseFile set to nothing counts as a cancelled dialog, so run() returns false without
    // writing.
    const QString file = chooseFile ? chooseFile(dialogParent_) : QString();
    if (file.isEmpty()) return false;
    const std::string text = writeVcd(state_);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    // The message names the file and the reason.
    return reportFailure(
        dialogParent_, writeFileAtomically(toFilesystemPath(file), std::span<const std::uint8_t>(bytes, text.size())));
}

QAction* addVcdExportAction(QMenu* menu, const ProjectState& state, QWidget* dialogParent) {
    QAction* action = menu->addAction(VcdExport::tr("Экспорт в VCD..."));
    action->setObjectName(QStringLiteral("N22"));
    // The action owns the exporter, which keeps only a reference to the state, so the state must
    // outlive the action.
    auto* exporter = new VcdExport(state, dialogParent, action);
    QObject::connect(action, &QAction::triggered, exporter, &VcdExport::run);
    return action;
}
