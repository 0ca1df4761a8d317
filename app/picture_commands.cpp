/*
 * Adds export and print items to a menu and runs each command in one order: erase the outline of
 * an element being placed, ask the user, then build the images and write or print them. The
 * dialogs are std::function members called from the command bodies, and a cancelled one ends the
 * command with false before any picture is built. PDF export and printing share pages() and
 * header(), so both give the same sheets.
 */
#include "app/picture_commands.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "app/picture_print.h"
#include "app/window_parts.h"
#include "platform/failure_box.h"
#include "platform/image_widget.h"

namespace {

QString runSaveDialog(QWidget* parent, const QString& title, const QString& filter, const QString& suffix) {
    QFileDialog dialog(parent, title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

bool runPrintDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

// The window's widget is the QObject parent, so the commands live as long as the window they refer
// to. choosePicture and now keep the defaults given in the class; the file and print dialogs are
// set here because their functions are local to this file.
PictureCommands::PictureCommands(PictureSource& window, QMenu& fileMenu, QAction* before)
    : QObject(&window.widget()), chooseFile(runSaveDialog), choosePrinter(runPrintDialog), window_(window) {
    // The menu owns each action. Every insertion goes directly before `before`, so the items
    // appear in the order of the calls below, between the two separators.
    auto add = [&](const QString& text, const char* name, bool (PictureCommands::*command)()) {
        auto* a = new QAction(text, &fileMenu);
        a->setObjectName(QString::fromLatin1(name));
        fileMenu.insertAction(before, a);
        connect(a, &QAction::triggered, this, command);
    };
    fileMenu.insertSeparator(before);
    add(tr("Экспорт изображения..."), "ExportPicture", &PictureCommands::exportPicture);
    add(tr("Печать..."), "PrintPictures", &PictureCommands::print);
    add(tr("Экспорт в PDF..."), "ExportPdf", &PictureCommands::exportPdf);
    fileMenu.insertSeparator(before);
}

// Takes the right pane as it stands, whichever view it shows; unlike exportPicture(), nothing is
// drawn afresh.
std::vector<QImage> PictureCommands::pages() const {
    // The right pane's bitmap is far larger than the datapath drawn in it: its page gets the drawing.
    return {window_.image1().image().copy(), drawnPart(window_.image2().image())};
}

QString PictureCommands::header() const { return printHeader(window_.projectFileName(), now()); }

bool PictureCommands::exportPicture() {
    window_.eraseGhost();  // the outline of an element being placed is no part of the picture
    const auto choice = choosePicture(&window_.widget(), Picture::Schematic);
    if (!choice) return false;
    const QString file =
        chooseFile(&window_.widget(), tr("Экспорт изображения"), tr("Изображения PNG (*.png)"), QStringLiteral("png"));
    if (file.isEmpty()) return false;
    return reportFailure(&window_.widget(),
                         writePng(enlargedPicture(drawnPicture(window_, choice->picture), choice->factor), file));
}

bool PictureCommands::exportPdf() {
    window_.eraseGhost();
    const QString file =
        chooseFile(&window_.widget(), tr("Экспорт в PDF"), tr("Документы PDF (*.pdf)"), QStringLiteral("pdf"));
    if (file.isEmpty()) return false;
    return reportFailure(&window_.widget(), writePdf(file, header(), pages()));
}

bool PictureCommands::print() {
    window_.eraseGhost();
    QPrinter printer(QPrinter::HighResolution);
    // The dialog makes its file name of the document's name, in the working folder: named as
    // the project, and with no printer to choose (a file is then all there is) in its folder.
    const QString pdf = suggestedPdfFile(window_.projectFileName());
    // completeBaseName() drops just the last suffix: project "a.b.kfq" gives the PDF "a.b.pdf" and
    // the document name "a.b".
    printer.setDocName(QFileInfo(pdf).completeBaseName());
    if (QPrinterInfo::availablePrinterNames().isEmpty()) printer.setOutputFileName(pdf);
    if (!choosePrinter(printer, &window_.widget())) return false;
    // Reached after the user has accepted the dialog, so false here means a device that could not
    // be painted on, not a cancel, and needs a message.
    if (!paintPages(printer, header(), pages())) {
        showErrorBox(&window_.widget(), tr("Не удалось напечатать: принтер недоступен."));
        return false;
    }
    return true;
}
