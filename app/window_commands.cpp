#include "app/window_commands.h"

#include <QCoreApplication>

#include "app/main_window_parts.h"
#include "app/run_adapter.h"
#include "app/status_line.h"
#include "app/undo_history.h"
#include "model/project_model.h"
#include "platform/text_codec.h"
#include "ui_tform1.h"

// The steps and notes are the window's: they keep its translation context.

WindowCommands::WindowCommands(MainWindowParts& parts, Ui::TForm1& ui) : parts_(parts), ui_(ui) {}

void WindowCommands::addElementTool() {
    parts_.toolPressed();
    DialogTransfer& transfer = parts_.transfer();
    transfer.chosenLibraryIndex = 0;
    transfer.propertiesMode = false;
    transfer.chosenInitialState = 0;
    emit dialogRequested(WindowDialog::AddElement);
    if (transfer.chosenLibraryIndex == -1) parts_.pressPropertiesTool();
}

void WindowCommands::addLinkTool() {
    parts_.toolPressed();
    const DialogTransfer& transfer = parts_.transfer();
    {
        // The dialog creates the link when a new name is typed.
        UndoHistory::Step step(parts_.history(), QCoreApplication::translate("TForm1", "создание связи"));
        emit dialogRequested(WindowDialog::AddLink);
        const ProjectState& state = parts_.state();
        const int link = transfer.chosenLink;
        if (link >= 0 && link < state.linkCount)
            step.setText(QCoreApplication::translate("TForm1", "создание связи %1")
                             .arg(fromCp1251(state.links[static_cast<std::size_t>(link)].name.str())));
    }
    if (transfer.chosenLink == -1) parts_.pressPropertiesTool();
}

void WindowCommands::newProject() {
    bool keep = false;
    emit discardAsked(keep);
    if (keep) return;
    parts_.eraseGhost();
    parts_.pressPropertiesTool();
    parts_.leaveRunMode();
    UndoHistory& history = parts_.history();
    const bool replacedSaved = history.saved();
    {
        UndoHistory::Step step(history, QCoreApplication::translate("TForm1", "новый проект"));
        ::newProject(parts_.state());
        step.replaceDocument(QString());
    }
    history.markSaved(replacedSaved);
    parts_.statusLine().dropSettleReport();  // the elements it named are gone
    parts_.redrawSchematic();
    ui_.SpeedButton6->setChecked(true);
    parts_.drawDatapathView();
}

void WindowCommands::open() {
    parts_.openProjectWith([this] {
        bool chosen = false;
        emit openRequested(chosen);
        return chosen;
    });
}

void WindowCommands::saveAs() {
    parts_.eraseGhost();
    emit saveAsRequested();
}

void WindowCommands::about() {
    const bool locked = !ui_.N19->isEnabled();
    emit dialogRequested(WindowDialog::About);
    // Nothing on the About dialog shows the unlock.
    if (locked && ui_.N19->isEnabled())
        parts_.showStatusHint(
            QCoreApplication::translate("TForm1", "Код доступа принят: «Файл → Редактор элементов...» доступен."),
            6000);
}

void WindowCommands::diagramParameters() {
    // The traces shown are no part of the circuit: a report about it still holds after them.
    const QString report = parts_.statusLine().reportText();
    {
        UndoHistory::Step step(parts_.history(), QCoreApplication::translate("TForm1", "изменение временных диаграмм"));
        emit dialogRequested(WindowDialog::DiagramSettings);
    }
    parts_.statusLine().setReportText(report);
}

void WindowCommands::controlSignals() {
    {
        UndoHistory::Step step(parts_.history(),
                               QCoreApplication::translate("TForm1", "изменение логических условий и констант"));
        emit dialogRequested(WindowDialog::ControlSignals);
    }
    if (parts_.datapathViewShown()) parts_.drawDatapathView();
}

void WindowCommands::libraryEditor() {
    emit dialogRequested(WindowDialog::LibraryEditor);
    // Its commands insert, replace and remove entries, moving placed elements' library indices;
    // they are no steps, so the report of the circuit as it was goes here.
    parts_.run().rebuild();
    parts_.statusLine().dropSettleReport();
}
