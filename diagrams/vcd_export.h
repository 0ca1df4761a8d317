#pragma once
// "Экспорт в VCD...": writes the traces' samples as a value change dump that waveform
// viewers open, through a save dialog and atomically.
#include <QObject>
#include <QString>
#include <functional>

#include "model/project_state.h"

class QAction;
class QMenu;
class QWidget;

// Asks for the file to write; an empty text means cancelled.
using VcdFileChooser = std::function<QString(QWidget* parent)>;
// The standard save dialog, filtered to *.vcd.
QString chooseVcdFile(QWidget* parent);

class VcdExport : public QObject {
    Q_OBJECT
public:
    VcdExport(const ProjectState& state, QWidget* dialogParent, QObject* parent = nullptr);

    // Replaceable so tests need no modal dialog.
    VcdFileChooser chooseFile = chooseVcdFile;

public slots:
    // True when a file was written. A failed write says so and leaves any previous file as it was.
    bool run();

private:
    const ProjectState& state_;
    QWidget* dialogParent_;
};

// Appends the item "Экспорт в VCD..." (object name N22) to the menu; its VcdExport is a
// child of the action, found by findChild<VcdExport*>().
QAction* addVcdExportAction(QMenu* menu, const ProjectState& state, QWidget* dialogParent);
