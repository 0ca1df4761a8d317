#pragma once
// The start the main window's tests share: a window over its own state in an empty working
// folder (without elements.lib, so with only the two built-in generators, unless the suite
// writes one), the user's settings cleared (the test programs keep a settings folder of their
// own), the error box and the questions replaced by lists of their texts, and the window's
// controls found by their object names. What start-up builds around the window, and the
// test's answers to its dialogs, are parts a suite switches on when it opens the window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "app/document_session.h"
#include "app/library_location.h"
#include "app/project_file_commands.h"
#include "app/schematic_editing.h"
#include "app/tform1.h"
#include "app/undo_history.h"
#include "datapath/datapath_view.h"
#include "datapath/tform5.h"
#include "model/byte_io.h"
#include "model/library_element.h"
#include "model/project_file.h"
#include "model/project_model.h"
#include "platform/failure_box.h"
#include "platform/user_settings.h"
#include "testkit/test_entries.h"
#include "tests/support/file_bytes.h"
#include "tests/support/named_child.h"
#include "tests/support/qt_printing.h"

// What openWindow builds around the window.
struct WindowParts {
    bool editing = false;       // the schematic's mouse editing
    bool projectFiles = false;  // TForm5 and the project files; the file dialogs return openChoice / saveChoice
    bool session = false;       // the document session, which runs Open and Save (needs projectFiles),
                                // its settings in settings.ini
    // The dialogs played by the test: Add element picks the inverter (kInverter), Add link
    // gives linkToChoose, the properties, control signals and diagram dialogs run
    // properties, controlSignals and diagramSettings.
    bool dialogsAnswered = false;
    bool shown = false;  // at 800 × 600
};

// Everything start-up builds, with every dialog answered, shown.
inline constexpr WindowParts kWholeWindow{
    .editing = true, .projectFiles = true, .session = true, .dialogsAnswered = true, .shown = true};

class WindowFixture : public ::testing::Test {
public:  // the step tables of table-driven suites reach the helpers from outside
    static constexpr std::int16_t kInverter = 2;  // the inverter's library index, after the two generators

    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        savedFolder_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        openUserSettings()->clear();
        setErrorBoxHandler([this](const QString& m) { errors.push_back(m); });
    }
    void TearDown() override {
        closeWindow();
        setErrorBoxHandler({});
        openUserSettings()->clear();
        QDir::setCurrent(savedFolder_);
    }

    // The working folder's elements.lib is read as at start-up: write the library before
    // opening the window.
    TForm1& openWindow(const WindowParts& parts = {}) {
        parts_ = parts;
        window = std::make_unique<TForm1>(*state, transfer);
        dialogRunners_ = {};
        QObject::connect(window.get(), &TForm1::dialogRequested, window.get(), [this](WindowDialog dialog) {
            if (const auto& run = dialogRunners_[static_cast<std::size_t>(dialog)]) run();
        });
        window->parts().setLibraryStatusMessage(loadChosenLibrary(
            *state, LibraryChoice{LibrarySource::WorkingFolder, path(QStringLiteral("elements.lib")), {}}));
        if (parts.editing) {
            editing = std::make_unique<SchematicEditing>(window->parts());
            // As main.cpp wires them: the real dialogs, unless the test answers them.
            QObject::connect(window.get(), &TForm1::ghostEraseRequested, &editing->mouse(),
                             &SchematicMouse::eraseGhost);
            setDialogRunner(WindowDialog::AddElement, [this] { editing->form2().exec(); });
            setDialogRunner(WindowDialog::AddLink, [this] { editing->form3().exec(); });
        }
        if (parts.dialogsAnswered) answerDialogs();
        if (parts.projectFiles) openProjectFiles();
        if (parts.session) openSession();
        if (parts.shown) {
            window->resize(800, 600);
            window->show();
        }
        return *window;
    }
    // What openWindow built goes, the window last; the state stays.
    void closeWindow() {
        session.reset();
        settings.reset();
        files.reset();
        form5.reset();
        editing.reset();
        window.reset();
    }
    // A second start in the same folder, with the same parts.
    TForm1& reopenWindow() {
        closeWindow();
        return openWindow(parts_);
    }

    // Plays a dialog of the window: `run` stands for showing it; an empty one leaves the
    // command without a dialog, as before start-up plugs them in.
    void setDialogRunner(WindowDialog dialog, std::function<void()> run) {
        dialogRunners_[static_cast<std::size_t>(dialog)] = std::move(run);
    }

    QString folder() const { return dir_.path(); }
    // A name in the working folder; a whole path stays as it is.
    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }
    QString recoveryFolder() const { return path(QStringLiteral("recovery")); }
    void writeLibrary(const std::vector<LibraryElement>& entries) {
        ByteWriter out;
        for (const auto& e : entries) writeLibraryElement(out, e);
        writeFile(path(QStringLiteral("elements.lib")), out.bytes());
    }

    template <class T>
    T* find(const char* name) {
        return namedChild<T>(*window, name);
    }
    QAbstractButton* button(const char* name) { return find<QAbstractButton>(name); }
    QAction* action(const char* name) { return find<QAction>(name); }
    UndoHistory& history() { return window->parts().history(); }
    Bytes bytes() { return encodeProject(*state); }

    // --- a project set up directly, without steps ------------------------------------------
    static int columnX(int column) { return 110 * column + 55; }
    // An inverter at column `column`, y, every pin unconnected and its names shown; the
    // inverter's entry is added to the library unless it is there.
    CircuitElement& placeInverter(int column, int y) {
        if (state->libraryCount <= kInverter) {
            state->library[kInverter] = test_circuit::inverter();
            state->libraryCount = kInverter + 1;
        }
        const auto e = placeElement(*state, kInverter, static_cast<std::int16_t>(columnX(column)),
                                    static_cast<std::int16_t>(y), 0, true, true);
        EXPECT_TRUE(e);
        return state->elements[static_cast<std::size_t>(e.value_or(0))];
    }
    std::int16_t addLink(const char* name) {
        const auto l = createLink(*state, name);
        EXPECT_TRUE(l) << name;
        return l.value_or(-1);
    }
    // other.kfq: the project as it is with two inverters more.
    void writeOther() {
        auto other = std::make_unique<ProjectState>(*state);
        placeElement(*other, kInverter, 275, 300, 0, true, true);
        placeElement(*other, kInverter, 385, 300, 0, true, true);
        writeFile(path(QStringLiteral("other.kfq")), encodeProject(*other));
    }

    // --- what a student does, through the real handlers (editing and dialogsAnswered) --------
    // Back in the event loop after a mouse edit, as after every real click.
    static void settle() { QCoreApplication::processEvents(); }
    void clickTool(const char* name) { button(name)->click(); }
    // The inverter placed with the mouse in a free cell (column, y).
    void place(int column, int y) {
        clickTool("SpeedButton2");
        editing->mouse().mouseMove(columnX(column), y);
        editing->mouse().click();
        settle();
    }
    void clickBody(const char* tool, int element) {
        clickTool(tool);
        const CircuitElement& e = state->elements[static_cast<std::size_t>(element)];
        editing->mouse().mouseMove(e.x, e.y + 5);
        editing->mouse().click();
        settle();
    }
    // The inverter's input pin (its only one) or its output pin.
    void clickPin(const char* tool, int element, bool output) {
        clickTool(tool);
        const CircuitElement& e = state->elements[static_cast<std::size_t>(element)];
        editing->mouse().mouseMove(e.x + (output ? 20 : -20), e.y + 10);
        editing->mouse().click();
        settle();
    }
    void clickDatapath(const char* tool, int x, int y) {
        clickTool(tool);
        window->parts().drawDatapathView();
        window->parts().datapathView().mouseMove(x, y);
        window->parts().datapathView().click();
        settle();
    }
    // Save as and Open with the dialog giving `file` (a name in the working folder or a whole
    // path); an empty one is the dialog cancelled.
    void saveAs(const QString& file) {
        saveChoice = file.isEmpty() ? QString() : path(file);
        window->N4Click();
    }
    void openFile(const QString& file) {
        openChoice = file.isEmpty() ? QString() : path(file);
        window->N3Click();
    }

    std::unique_ptr<ProjectState> state = std::make_unique<ProjectState>();
    DialogTransfer transfer;
    std::unique_ptr<TForm1> window;
    std::unique_ptr<SchematicEditing> editing;
    std::unique_ptr<TForm5> form5;
    std::unique_ptr<ProjectFileCommands> files;
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<DocumentSession> session;

    std::vector<QString> errors;  // the error boxes' texts
    QStringList questions;        // every question asked, in turn
    // The answers.
    QString openChoice;
    QString saveChoice;
    int fileDialogs = 0;  // how many file dialogs were shown
    bool missingTypesAnswer = false;
    DocumentSession::SaveAnswer saveAnswer = DocumentSession::SaveAnswer::Cancel;
    bool recoveryAnswer = false;
    std::function<std::int16_t()> linkToChoose;
    std::function<void()> properties;
    std::function<void()> controlSignals;
    std::function<void()> diagramSettings;

private:
    void answerDialogs() {
        setDialogRunner(TForm1::Dialog::AddElement, [this] { transfer.chosenLibraryIndex = kInverter; });
        setDialogRunner(TForm1::Dialog::AddLink, [this] { transfer.chosenLink = linkToChoose ? linkToChoose() : -1; });
        setDialogRunner(TForm1::Dialog::ControlSignals, [this] {
            if (controlSignals) controlSignals();
        });
        setDialogRunner(TForm1::Dialog::DiagramSettings, [this] {
            if (diagramSettings) diagramSettings();
        });
        if (editing)
            editing->mouse().setDialogRunner([this](TForm2&) {
                if (properties) properties();
            });
    }
    void openProjectFiles() {
        form5 = std::make_unique<TForm5>(*state, window.get());
        files = std::make_unique<ProjectFileCommands>(*state, *form5, window.get());
        files->setOpenDialog([this] {
            ++fileDialogs;
            return openChoice;
        });
        files->setSaveDialog([this] {
            ++fileDialogs;
            return saveChoice;
        });
        files->setMissingTypesQuestion([this](const QString& q) {
            questions << q;
            return missingTypesAnswer;
        });
    }
    void openSession() {
        settings = std::make_unique<QSettings>(path(QStringLiteral("settings.ini")), QSettings::IniFormat);
        session = std::make_unique<DocumentSession>(window->parts(), *files, *settings, recoveryFolder());
        session->setSaveQuestion([this](const QString& q) {
            questions << q;
            return saveAnswer;
        });
        session->setRecoveryQuestion([this](const QString& q) {
            questions << q;
            return recoveryAnswer;
        });
        window->connectDocumentSession(*session);
    }

    std::array<std::function<void()>, 6> dialogRunners_;
    QTemporaryDir dir_;
    QString savedFolder_;
    WindowParts parts_;
};
