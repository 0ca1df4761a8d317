/*
 * Drives opening and saving of project files through the main window and checks three results
 * together: the project state, the window's mode and drawing, and the messages shown. The fixture
 * answers the file dialogs with names set by the test and collects errors and questions in lists,
 * which the tests clear before a new attempt. Whether a project was left alone is judged by
 * comparing encodeProject before and after. The tests of the real dialogs start a timer first,
 * because a modal dialog blocks the caller until something inside its event loop closes it.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "app/project_file_commands.h"
#include "app/tform1.h"
#include "datapath/tform5.h"
#include "model/library_maintenance.h"
#include "model/project_file.h"
#include "model/project_model.h"
#include "platform/failure_box.h"
#include "tests/support/result_assertions.h"
#include "tests/support/test_circuit.h"
#include "tests/support/window_fixture.h"

using test_circuit::inverter;

namespace {

// The main window wired as at start-up, in an empty working folder, with the file dialogs
// replaced by the names the test picks and the error box by a list of messages. The document
// session runs Open and Save.
class ProjectFiles : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        openWindow({.projectFiles = true, .session = true, .shown = true});
    }
    // The button is clicked as a user would, and the assertion makes sure that the click led into
    // run mode, not out of it. The tests call this again after an open has left run mode.
    void enterRunMode() {
        QTest::mouseClick(button("SpeedButton7"), Qt::LeftButton);
        ASSERT_TRUE(window->parts().runMode());
    }
    // The top byte of a pixel is the alpha value, which carries no meaning in an image without
    // transparency. Setting it to 0xFF makes the value comparable with the opaque colour
    // constants.
    QRgb image2(int x, int y) { return window->parts().image2().image().pixel(x, y) | 0xFF000000u; }
};

TEST_F(ProjectFiles, CancelledOpenStillRedrawsAndKeepsRunMode) {
    enterRunMode();
    // Painting both images red makes a redraw visible: any pixel checked below that is no longer
    // red was drawn by the cancelled open.
    window->parts().image1().image().fill(Qt::red);
    window->parts().image2().image().fill(Qt::red);
    // An empty name is what a cancelled dialog returns.
    openFile(QString());
    EXPECT_TRUE(window->parts().runMode());
    EXPECT_NE(window->parts().image1().image().pixel(500, 500) | 0xFF000000u, QColor(Qt::red).rgb());
    EXPECT_EQ(image2(26, 25), canvas_colors::kBlue);     // y1's arrow
    EXPECT_EQ(image2(57, 300), canvas_colors::kSilver);  // the frame
    EXPECT_TRUE(errors.empty());
}

TEST_F(ProjectFiles, SavedProjectReopensWithItsBindingsInSetupMode) {
    state->microOperations[14].link = *createLink(*state, "s");  // y15: RGA, RGC, TP shown
    const QString file = path(QStringLiteral("p.kfq"));
    enterRunMode();
    saveAs(file);
    EXPECT_TRUE(window->parts().runMode());  // saving keeps the mode
    // The file holds exactly the encoded project, so the tests can compare files and states byte
    // by byte.
    EXPECT_EQ(readBytes(file), encodeProject(*state));

    window->N2Click();  // New: nothing bound
    ASSERT_EQ(state->microOperations[14].link, -1);
    // Entered again so that the open below has a run mode to leave. The buttons then show the
    // setup state, with BitBtn1 and BitBtn2 disabled and SpeedButton4 enabled.
    enterRunMode();
    openFile(file);
    EXPECT_FALSE(window->parts().runMode());
    EXPECT_FALSE(button("BitBtn1")->isEnabled());
    EXPECT_FALSE(button("BitBtn2")->isEnabled());
    EXPECT_TRUE(button("SpeedButton4")->isEnabled());
    EXPECT_EQ(state->microOperations[14].link, 0);
    EXPECT_EQ(image2(67, 110), canvas_colors::kBlue);  // RGC's box redrawn
    EXPECT_TRUE(errors.empty());
}

TEST_F(ProjectFiles, MealyProjectReopensOnMili) {
    auto* moore = form5->findChild<QRadioButton*>("RadioGroup1Item0");
    auto* mealy = form5->findChild<QRadioButton*>("RadioGroup1Item1");
    form5->show();  // the user picks "Мили" in the dialog
    // The click goes near the left edge because a radio button reacts on its indicator and label,
    // which the centre of a wide widget can miss.
    QTest::mouseClick(mealy, Qt::LeftButton, {}, QPoint(6, 8));
    ASSERT_EQ(state->automatonType, kAutomatonMealy);
    const QString file = path(QStringLiteral("mealy.kfq"));
    saveAs(file);
    EXPECT_EQ(readBytes(file).back(), 0);
    // Back to Moore before opening, so that Mealy can come from nowhere but the file. Both the
    // state and the form's radio button must follow it.
    QTest::mouseClick(moore, Qt::LeftButton, {}, QPoint(6, 8));
    ASSERT_EQ(state->automatonType, kAutomatonMoore);
    form5->close();

    openFile(file);
    EXPECT_EQ(state->automatonType, kAutomatonMealy);
    EXPECT_EQ(form5->automatonTypeItem(), 1);
    EXPECT_TRUE(mealy->isChecked());
}

TEST_F(ProjectFiles, RefusedOrMissingFileSaysWhyAndLeavesTheProject) {
    state->microOperations[0].link = *createLink(*state, "a");
    state->registers[RegRGA].value = 7;
    const QString bad = path(QStringLiteral("bad.kfq"));
    // The length is given explicitly because the data contains zero bytes, at which a plain C
    // string would end.
    writeFile(bad, QByteArray("\x01\x00\x00", 3));  // shorter than the header

    struct Case {
        QString file;
        const char* says;
    };
    const Case cases[] = {{bad, "Файл проекта не открыт"}, {path(QStringLiteral("none.kfq")), "не найден"}};
    for (const Case& c : cases) {
        errors.clear();
        // A failed open has left run mode, so each case has to enter it again.
        enterRunMode();
        state->registers[RegRGA].value = 7;  // entering run mode reset it
        // Taken after entering run mode and setting the register, since both change the state that
        // the refused open must leave alone.
        const Bytes expected = encodeProject(*state);
        openFile(c.file);
        ASSERT_EQ(errors.size(), 1u) << c.says;
        EXPECT_TRUE(errors[0].contains(QString::fromUtf8(c.says))) << errors[0].toStdString();
        EXPECT_EQ(encodeProject(*state), expected) << c.says;
        EXPECT_FALSE(window->parts().runMode()) << c.says;  // a file was chosen: run mode is left
        EXPECT_EQ(form5->automatonTypeItem(), 0);
    }
    // The refused file itself is not touched either.
    EXPECT_EQ(readBytes(bad), Bytes({1, 0, 0}));
    EXPECT_EQ(state->microOperations[0].link, 0);
}

TEST_F(ProjectFiles, FileNamedOnTheCommandLineOpensWithoutADialog) {
    state->automatonType = kAutomatonMealy;
    state->microOperations[2].link = *createLink(*state, "c");
    const QString file = path(QStringLiteral("given.kfq"));
    saveAs(file);
    window->N2Click();
    // Set by hand so that the form's item 1, Mealy, must come from the opened file.
    state->automatonType = kAutomatonMoore;
    // Had the dialog been asked, this name would have been opened instead of the given one, and
    // the checks below would fail.
    openChoice = QStringLiteral("not the dialog's file");

    EXPECT_TRUE(files->openFile(file));
    EXPECT_EQ(state->microOperations[2].link, 0);
    EXPECT_EQ(form5->automatonTypeItem(), 1);
    EXPECT_TRUE(errors.empty());

    const Bytes before = encodeProject(*state);
    EXPECT_FALSE(files->openFile(path(QStringLiteral("none.kfq"))));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(encodeProject(*state), before);
}

// Entries named AND and OR, D1 an AND and D2 an OR, bound to y1 by a link; saved to the file.
void buildAndOrProject(ProjectState& s, const QString& file) {
    // Both entries are inverters in everything but the name, so that types can be told apart by
    // name alone.
    LibraryElement entry = inverter();
    for (const char* name : {"AND", "OR"}) {
        entry.name.assign(name);
        // Inserting at libraryCount appends. AND lands at index 2 and OR at index 3, the indices
        // that the elements placed below refer to.
        insertLibraryEntry(s, s.libraryCount, entry);
    }
    placeElement(s, 2, 10, 20, 0, true, true);
    placeElement(s, 3, 120, 20, 0, true, true);
    const auto link = *createLink(s, "a");
    connectPin(s, 0, PinKind::Output, 0, link);
    s.microOperations[0].link = link;
    ASSERT_TRUE(succeeded(saveProjectFile(s, QFile::encodeName(file).toStdString())));
}

TEST_F(ProjectFiles, BadFilesAreRefusedAndLeaveTheProject) {
    const QString good = path(QStringLiteral("good.kfq"));
    buildAndOrProject(*state, good);
    const Bytes image = readBytes(good);
    // A good project padded with zeros to one byte over the limit: its beginning is valid, so the
    // size is the reason to refuse it.
    QByteArray tooLong(static_cast<qsizetype>(kLargestProjectFile + 1), '\0');
    std::copy(image.begin(), image.end(), tooLong.begin());
    writeFile(path(QStringLiteral("long.kfq")), tooLong);
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("folder.kfq")));
#ifndef _WIN32
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends. A reader
    // that did not check the file type first would hang on the one and read without end on the
    // other.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("fifo.kfq"))).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path(QStringLiteral("zero.kfq"))));
#endif
    window->N2Click();  // the open project differs from every file
    state->microOperations[3].link = *createLink(*state, "z");
    openFile(QString());  // the redraw marks the registers that y4 shows
    // The snapshot has to follow the redraw, which itself changes the state.
    const Bytes before = encodeProject(*state);
    const QString oneType = QStringLiteral("тип «OR» (элемент D2): по сохранённому номеру это теперь «NOR»");

    struct Case {
        const char* file;
        std::function<void()> prepare;  // run before opening
        const char* error;              // part of the error box's text; none when empty
        QString question;               // part of the question; none asked when empty
    };
    // The rows with an error text expect a message and no question. The other rows expect a
    // question, which is answered with no, so the project must stay as it was in every row.
    const Case cases[] = {
        {"long.kfq", [] {}, "слишком велик", {}},
        {"folder.kfq", [] {}, "это папка", {}},
#ifndef _WIN32
        {"fifo.kfq", [] {}, "это не обычный файл", {}},
        {"zero.kfq", [] {}, "это не обычный файл", {}},
#endif
        {"good.kfq", [this] { state->library[3].name.assign("NOR"); }, "", oneType},
        {"good.kfq",
         [this] {
             // With both names gone the question becomes a list, starting with AND for D1.
             state->library[3].name.assign("NOR");
             state->library[2].name.assign("NAND");
         },
         "", QStringLiteral("нет типов, которые использует проект:\n• тип «AND» (элемент D1)")},
        // No entry at the stored index: nothing to offer, the file is refused.
        {"good.kfq",
         [this] {
             state->library[3].name.assign("NOR");
             // A count of 3 leaves indices 0 to 2 valid, so the stored index 3 points past the end
             // of the library.
             state->libraryCount = 3;
         },
         "по сохранённому номеру в библиотеке ничего нет",
         {}},
    };
    for (const Case& c : cases) {
        // Copies taken before prepare() changes the library. They are put back at the end of the
        // row, so that a renamed entry does not carry over into the next one.
        const auto library = state->library;
        const auto libraryCount = state->libraryCount;
        c.prepare();
        errors.clear();
        // Cleared in each row, as the counts below are for one open.
        questions.clear();
        missingTypesAnswer = false;
        openFile(path(QString::fromUtf8(c.file)));
        EXPECT_EQ(encodeProject(*state), before) << c.file << ": the project stays as it was";
        if (*c.error) {
            ASSERT_EQ(errors.size(), 1u) << c.file;
            EXPECT_TRUE(errors[0].contains(QString::fromUtf8(c.error))) << errors[0].toStdString();
        } else {
            EXPECT_TRUE(errors.empty()) << c.file << ": " << (errors.empty() ? "" : errors[0].toStdString());
        }
        if (c.question.isEmpty()) {
            EXPECT_TRUE(questions.empty()) << c.file;
        } else {
            ASSERT_EQ(questions.size(), 1) << c.file;
            EXPECT_TRUE(questions[0].contains(c.question)) << questions[0].toStdString();
            EXPECT_TRUE(questions[0].endsWith(QStringLiteral("\n\nОткрыть, заменив их этими элементами?")))
                << questions[0].toStdString();
        }
        state->library = library;
        state->libraryCount = libraryCount;
    }
}

TEST_F(ProjectFiles, MissingTypesOpenOnlyWhenTheUserAgrees) {
    const QString file = path(QStringLiteral("p.kfq"));
    buildAndOrProject(*state, file);
    window->N2Click();
    // Renames index 3 from OR to NOR, so the file's D2 has no type of its name left while its
    // index is still valid.
    state->library[3].name.assign("NOR");
    openFile(QString());
    const Bytes before = encodeProject(*state);

    // The same file is opened twice with opposite answers. The first open must change nothing,
    // which also means that the second one starts from the same project.
    missingTypesAnswer = false;
    openFile(file);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(encodeProject(*state), before);

    missingTypesAnswer = true;
    openFile(file);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(state->elementCount, 2);
    EXPECT_EQ(state->elements[0].libraryIndex, 2);
    // Index 3 is the entry now named NOR: agreeing keeps the number from the file and accepts
    // whatever element stands there.
    EXPECT_EQ(state->elements[1].libraryIndex, 3) << "the stored index, as agreed";
    EXPECT_EQ(state->microOperations[0].link, 0);
}

TEST_F(ProjectFiles, MissingTypesQuestionOffersDaAndNet) {
    QString title, text;
    QStringList buttons;
    // The timer is started before the box is shown and fires inside the box's own event loop,
    // where the box is the active modal widget. The box blocks the test until the click on its
    // default button ends it.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        title = box->windowTitle();
        text = box->text();
        for (QAbstractButton* b : box->buttons()) buttons << b->text();
        // "Нет" is the default, so pressing Enter without reading does not replace any types.
        // Clicking it is also what makes the call below return false.
        EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("Нет"));
        box->defaultButton()->click();
    });
    EXPECT_FALSE(askToReplaceMissingTypes(window.get(), QStringLiteral("Открыть, заменив их этими элементами?")));
    EXPECT_EQ(title, QStringLiteral("Ровелан"));
    EXPECT_EQ(text, QStringLiteral("Открыть, заменив их этими элементами?"));
    // The order of a message box's buttons depends on the platform, so the texts are sorted before
    // comparing.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Да"), QStringLiteral("Нет")}));
}

TEST_F(ProjectFiles, FailingSaveSaysSoAndKeepsThePreviousFile) {
    // The temporary file beside a name this long exceeds the file name limit, so the write
    // fails before the old file is touched (also for root, whom permissions do not stop).
    const QString file = path(QString(240, QLatin1Char('p')) + QStringLiteral(".kfq"));
    // The name has 240 + 4 = 244 characters. That fits the usual limit of 255, so the old file
    // itself can be created, but it leaves little room for the ending of a temporary name.
    writeFile(file, QByteArray("old"));
    saveAs(file);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Не удалось записать файл"))) << errors[0].toStdString();
    EXPECT_EQ(readBytes(file), Bytes({'o', 'l', 'd'}));

    errors.clear();
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("folder")));
    // The target exists as a folder, so the save must report one error and leave the folder
    // standing.
    saveAs(path(QStringLiteral("folder")));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("folder"))).isDir());
}

TEST_F(ProjectFiles, CancelledSaveWritesNothing) {
    saveAs(QString());
    EXPECT_TRUE(errors.empty());
    // The working folder starts empty, so a file found here would have been left by the cancelled
    // save.
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty());
}

// The real dialogs, closed from the event loop as soon as they are up.
struct DialogSeen {
    QString title, objectName;
    QStringList filters;
    QString suffix;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
};

// Runs a function that shows a file dialog, notes the dialog's properties from inside its event
// loop, and rejects it so that show() can return. The timer must be set before show(), which
// blocks. The result is filled through a reference by the time show() comes back, and an empty
// name confirms the cancelling. Had no file dialog come up, the fields would keep their defaults
// and the caller's comparisons would fail.
DialogSeen inspectAndCancel(const std::function<QString()>& show) {
    DialogSeen seen;
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            // The values follow the order of the fields in DialogSeen: title, object name,
            // filters, suffix and mode.
            seen = {d->windowTitle(), d->objectName(), d->nameFilters(), d->defaultSuffix(), d->acceptMode()};
            d->reject();
        }
    });
    EXPECT_TRUE(show().isEmpty());
    return seen;
}

TEST_F(ProjectFiles, FileDialogsHaveTheirTitlesFilterAndExtension) {
    const DialogSeen opened = inspectAndCancel([this] { return chooseProjectFileToOpen(window.get()); });
    EXPECT_EQ(opened.title, QStringLiteral("Открытие файла"));
    EXPECT_EQ(opened.objectName, QStringLiteral("OpenDialog1"));
    EXPECT_EQ(opened.filters, QStringList{QStringLiteral("Файлы проекта (*.kfq)")});
    EXPECT_EQ(opened.mode, QFileDialog::AcceptOpen);

    const DialogSeen saved = inspectAndCancel([this] { return chooseProjectFileToSave(window.get()); });
    EXPECT_EQ(saved.title, QStringLiteral("Сохранение файла"));
    EXPECT_EQ(saved.objectName, QStringLiteral("SaveDialog1"));
    EXPECT_EQ(saved.filters, QStringList{QStringLiteral("Файлы проекта (*.kfq)")});
    // The default suffix is added by the dialog when the user types a name without an extension.
    EXPECT_EQ(saved.suffix, QStringLiteral("kfq"));
    EXPECT_EQ(saved.mode, QFileDialog::AcceptSave);
}

TEST_F(ProjectFiles, ControlSignalsDialogIsModalAndRedrawsTheDatapathAfterwards) {
    // Shows the form with exec(), so the menu command does not return until the form is closed.
    setDialogRunner(TForm1::Dialog::ControlSignals, [this] { form5->exec(); });
    state->microOperations[3].link = *createLink(*state, "k");  // y4 shows RGA
    // Queued before the menu command, because N18Click blocks in the dialog. The click on Button1
    // has to close the form, or the test would never get past that call.
    QTimer::singleShot(0, [this] {
        ASSERT_TRUE(form5->isVisible());
        QTest::mouseClick(form5->findChild<QAbstractButton*>("CBA2"), Qt::LeftButton);
        QTest::mouseClick(form5->findChild<QAbstractButton*>("Button1"), Qt::LeftButton);
    });
    window->N18Click();
    // CBA2 switches bit 2 of the constant, and 1 << 2 is 4.
    EXPECT_EQ(state->registers[RegRGA].constant, 4);
    EXPECT_EQ(image2(108, 65), canvas_colors::kLightBlue);  // RGA bit 2 lit in setup mode
}

}  // namespace
