// Pictures for the lab report: PNG export as drawn or doubled, printing and PDF with the
// schematic and the right pane's view on two pages.
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <vector>

#include "app/document_session.h"
#include "app/picture_commands.h"
#include "app/picture_print.h"
#include "app/project_file_commands.h"
#include "datapath/tform5.h"
#include "platform/failure_box.h"
#include "tests/support/window_fixture.h"

namespace {

// Fixture with an open window, a small schematic and a scratch folder for the exported files. The
// dialogs are function members of PictureCommands, which the tests replace with lambdas, so no
// export waits for a user.
class Pictures : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        openWindow({.editing = true});
        ASSERT_TRUE(out.isValid());
        // A schematic with something on it: an inverter whose input and output carry links.
        placeInverter(1, 100);
        // The link drives both panes: it is on the inverter's output in the schematic and bound to
        // y1 in the datapath. The two redraws below bring the images up to date, since these lines
        // change the state directly.
        const std::int16_t a = *createLink(*state, "A");
        ASSERT_TRUE(connectPin(*state, 0, PinKind::Output, 0, a));
        state->microOperations[0].link = a;
        window->parts().redrawSchematic();
        window->parts().drawDatapathView();
    }
    PictureCommands& commands() { return window->parts().pictureCommands(); }
    // The next export writes `file` as `picture` at `factor`.
    void answer(Picture picture, int factor, const QString& file) {
        // Both lambdas capture by value because they are called after answer() has returned. They
        // stay in place until replaced, so later exports get the same answers.
        commands().choosePicture = [=](QWidget*, Picture) { return PictureChoice{picture, factor}; };
        commands().chooseFile = [=](QWidget*, const QString&, const QString&, const QString&) { return file; };
    }
    // QImage's comparison treats images of different pixel formats as different, and a PNG may
    // load in another format than the window's image has, so both sides are brought to RGB32. A
    // file that cannot be read gives a null image, which fails the comparison.
    static QImage load(const QString& file) {
        QImage image(file);
        return image.convertToFormat(QImage::Format_RGB32);
    }
    // Counts the page objects in the PDF's raw bytes. The lookahead skips "/Type /Pages", the node
    // of the page tree, which would otherwise add to the count. Latin-1 maps each byte to one
    // character, so binary data in the file does no harm. The -1 for an unreadable file cannot be
    // mistaken for a page count.
    static int pageCount(const QString& pdf) {
        QFile f(pdf);
        if (!f.open(QIODevice::ReadOnly)) return -1;
        const QString text = QString::fromLatin1(f.readAll());
        return static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
    }

    QTemporaryDir out;
};

}  // namespace

TEST_F(Pictures, ThePngHoldsTheDrawnPixelsOrEveryPixelDoubled) {
    const QString one = out.filePath(QStringLiteral("schematic.png"));
    answer(Picture::Schematic, 1, one);
    ASSERT_TRUE(commands().exportPicture());
    EXPECT_EQ(load(one), window->parts().image1().image());

    const QString two = out.filePath(QStringLiteral("schematic2.png"));
    answer(Picture::Schematic, 2, two);
    ASSERT_TRUE(commands().exportPicture());
    const QImage doubled = load(two);
    const QImage& drawn = window->parts().image1().image();
    // The sizes must agree before the pixels are compared, or x / 2 and y / 2 could fall outside
    // the drawn image.
    ASSERT_EQ(doubled.size(), drawn.size() * 2);
    bool same = true;
    // Each drawn pixel becomes a 2 by 2 block: doubled pixels (6, 4), (7, 4), (6, 5) and (7, 5)
    // all come from drawn pixel (3, 2). The loops end at the first difference, which gives one
    // failure instead of thousands.
    for (int y = 0; y < doubled.height() && same; ++y)
        for (int x = 0; x < doubled.width() && same; ++x) same = doubled.pixel(x, y) == drawn.pixel(x / 2, y / 2);
    EXPECT_TRUE(same);
    EXPECT_TRUE(errors.empty());
}

TEST_F(Pictures, TheViewTheRightPaneDoesNotShowIsDrawnAfresh) {
    // One diagram row tracing link 0, with six samples that alternate 0, 1, 0, 1, 0, 1, so that
    // the diagram has something to draw.
    state->traces[0] = DiagramTrace{};
    state->traces[0].kind = TraceLink;
    state->traces[0].index = 0;
    state->traceCount = 1;
    state->sampleCount = 6;
    for (int i = 0; i < 6; ++i) state->sampleRows[static_cast<std::size_t>(i)][0] = static_cast<std::uint8_t>(i % 2);

    // With the datapath view shown: the datapath picture is the pane's, the diagrams are
    // drawn as the diagrams view would show them.
    const QString datapath = out.filePath(QStringLiteral("datapath.png"));
    answer(Picture::DatapathView, 1, datapath);
    ASSERT_TRUE(commands().exportPicture());
    EXPECT_EQ(load(datapath), window->parts().image2().image());
    // Taken between the two exports: drawing the diagrams must not go through the pane's own
    // image.
    const QImage paneBefore = window->parts().image2().image().copy();
    const QString diagrams = out.filePath(QStringLiteral("diagrams.png"));
    answer(Picture::Diagrams, 1, diagrams);
    ASSERT_TRUE(commands().exportPicture());
    EXPECT_EQ(window->parts().image2().image(), paneBefore);  // the pane keeps its picture
    // Switches the right pane to the diagrams. The file was written before the switch, so equality
    // shows that the separate drawing matches what the pane draws for itself.
    button("SpeedButton8")->click();
    EXPECT_EQ(load(diagrams), window->parts().image2().image());
}

TEST_F(Pictures, AFileThatCannotBeWrittenSaysSoAndKeepsTheOldOne) {
    const QString file = out.filePath(QStringLiteral("kept.png"));
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // A directory where the file should go, a file in a folder that does not exist, and a
    // file its owner made read-only.
    ASSERT_TRUE(QDir(out.path()).mkdir(QStringLiteral("taken.png")));
    const QString readOnly = out.filePath(QStringLiteral("read-only.png"));
    // The copy has to come before the permissions change, and it gives the read-only file the
    // contents "old" that are checked at the end.
    ASSERT_TRUE(QFile::copy(file, readOnly));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner));
    // On Unix, replacing a file by renaming another over it needs a writable folder, not a
    // writable file. The read-only target therefore also covers an export that writes a temporary
    // file first.
    for (const QString& target :
         {out.filePath(QStringLiteral("taken.png")), out.filePath(QStringLiteral("no/such.png")), readOnly}) {
        errors.clear();
        answer(Picture::Schematic, 1, target);
        EXPECT_FALSE(commands().exportPicture()) << target.toStdString();
        ASSERT_EQ(errors.size(), 1u) << target.toStdString();
        EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Не удалось записать файл"))) << errors[0].toStdString();
    }
    // Unchanged bytes in the read-only file show that the refused export neither truncated nor
    // replaced it.
    for (const QString& kept : {file, readOnly}) {
        QFile old(kept);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("old")) << kept.toStdString();
    }
    // Cancelled dialogs write nothing and say nothing.
    errors.clear();
    // No picture chosen ends the export: it returns false like a failure, but without a message.
    commands().choosePicture = [](QWidget*, Picture) { return std::nullopt; };
    EXPECT_FALSE(commands().exportPicture());
    EXPECT_TRUE(errors.empty());
}

TEST_F(Pictures, ThePdfHasTheSchematicAndTheRightPaneOnTwoPages) {
    const QString pdf = out.filePath(QStringLiteral("report.pdf"));
    commands().chooseFile = [&](QWidget*, const QString&, const QString& filter, const QString& suffix) {
        EXPECT_TRUE(filter.contains(QStringLiteral("*.pdf")));
        EXPECT_EQ(suffix, QStringLiteral("pdf"));
        return pdf;
    };
    ASSERT_TRUE(commands().exportPdf());
    EXPECT_EQ(pageCount(pdf), 2);

    // Printing paints the same pages; a printer writing PDF shows them.
    const QString printed = out.filePath(QStringLiteral("printed.pdf"));
    // Stands in for the print dialog. Sending the output to a PDF file needs no real printer and
    // lets pageCount look at the result. Returning true means the user accepted, and false, as
    // below, that the dialog was cancelled.
    commands().choosePrinter = [&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return true;
    };
    ASSERT_TRUE(commands().print());
    EXPECT_EQ(pageCount(printed), 2);
    commands().choosePrinter = [](QPrinter&, QWidget*) { return false; };
    EXPECT_FALSE(commands().print());
    EXPECT_TRUE(errors.empty());
}

TEST_F(Pictures, TheRightPanesPageGetsTheDrawingAndThePrintFileIsNamedAsTheProject) {
    QImage pane(300, 200, QImage::Format_RGB32);
    pane.fill(Qt::white);
    pane.setPixel(40, 30, qRgb(0, 0, 0));
    pane.setPixel(90, 50, qRgb(0, 0, 255));
    // The two marks span x 40 to 90 and y 30 to 50, both ends included, so 51 by 21 pixels. The
    // border adds 8 on each side, which gives 67 by 37.
    EXPECT_EQ(drawnPart(pane).size(), QSize(51 + 16, 21 + 16)) << "the drawing and a border of 8";
    QImage blank(30, 20, QImage::Format_RGB32);
    blank.fill(Qt::white);
    // With no mark there are no bounds to cut to, so the whole image is kept.
    EXPECT_EQ(drawnPart(blank).size(), blank.size());

    // The root is a drive's on Windows.
    EXPECT_EQ(suggestedPdfFile(QDir::rootPath() + QStringLiteral("home/s/labs/shift_left.kfq")),
              QDir::rootPath() + QStringLiteral("home/s/labs/shift_left.pdf"));
    // A project without a file name gets a default name in the current folder.
    EXPECT_EQ(suggestedPdfFile(QString()), QDir::current().absoluteFilePath(QStringLiteral("проект.pdf")));
    QString docName;
    // The document name has to be set before the dialog is shown, so it can be read here.
    // Returning false then ends the command without printing.
    commands().choosePrinter = [&](QPrinter& printer, QWidget*) {
        docName = printer.docName();
        return false;
    };
    commands().print();
    EXPECT_EQ(docName, QStringLiteral("проект")) << "a whole file name, not the page header";
}

TEST_F(Pictures, TheHeaderNamesTheProjectFileAndTheDate) {
    const QDateTime when(QDate(2025, 3, 5), QTime(14, 30));
    // The header shows the file name without its folder, then the day and the month, each padded
    // to two digits.
    EXPECT_EQ(printHeader(QStringLiteral("/home/s/labs/shift_left.kfq"), when),
              QStringLiteral("shift_left.kfq — 05.03.2025 14:30"));
    EXPECT_EQ(printHeader(QString(), when), QStringLiteral("проект не сохранён — 05.03.2025 14:30"));

    // The window's file is the one last saved or opened, and none after "Новый".
    TForm5 datapathForm(*state, window.get());
    ProjectFileCommands fileCommands(*state, datapathForm, window.get());
    // An INI file in the scratch folder keeps the test out of the user's own settings.
    QSettings sessionSettings(out.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    DocumentSession documentSession(window->parts(), fileCommands, sessionSettings,
                                    out.path());  // it keeps the open file's name
    window->connectDocumentSession(documentSession);
    const QString saved = out.filePath(QStringLiteral("lab1.kfq"));
    fileCommands.setSaveDialog([&] { return saved; });
    action("N4")->trigger();
    EXPECT_EQ(window->parts().projectFileName(), saved);
    fileCommands.setSaveDialog([&] { return out.filePath(QStringLiteral("no/such.kfq")); });  // fails: the name stays
    action("N4")->trigger();
    EXPECT_EQ(window->parts().projectFileName(), saved);
    action("N2")->trigger();
    EXPECT_EQ(window->parts().projectFileName(), QString());
    // Reopening must bring the name back after "Новый" has cleared it, so the name comes from the
    // opened file and not from the earlier save.
    fileCommands.setOpenDialog([&] { return saved; });
    action("N3")->trigger();
    EXPECT_EQ(window->parts().projectFileName(), saved);
    // Replacing the clock makes the header's time predictable.
    commands().now = [&] { return when; };
    EXPECT_EQ(printHeader(window->parts().projectFileName(), commands().now()),
              QStringLiteral("lab1.kfq — 05.03.2025 14:30"));
}
