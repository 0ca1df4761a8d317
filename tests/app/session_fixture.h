#pragma once
// The main window wired as at start-up (mouse editing, project files, the document session),
// in an empty working folder holding a library with the inverter, with every dialog and
// question answered by the test: the add-element dialog picks the inverter, the add-link
// dialog gives `linkToChoose`, the properties dialog runs `properties`, the save question
// answers `answer`, the file dialogs return `openChoice` / `saveChoice`.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "app/document_session.h"
#include "app/project_file_commands.h"
#include "app/schematic_editing.h"
#include "app/tform1.h"
#include "app/undo_history.h"
#include "datapath/datapath_view.h"
#include "datapath/tform5.h"
#include "model/byte_io.h"
#include "model/project_file.h"
#include "model/project_model.h"
#include "platform/int_conversion.h"
#include "tests/support/test_entries.h"

using Bytes = std::vector<std::uint8_t>;
using test_circuit::inverter;

inline Bytes readBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = f.readAll();
    return Bytes(data.begin(), data.end());
}

class SessionFixture : public ::testing::Test {
public:  // the step tables reach the helpers from outside
    static constexpr int kInverter = 2;  // its library index

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        savedDir = QDir::currentPath();
        QDir::setCurrent(dir.path());
        writeLibrary();
        setErrorBoxHandler([this](const QString& m) { errors.push_back(m); });
        build();
    }
    void TearDown() override {
        tearDownWindow();
        setErrorBoxHandler({});
        QDir::setCurrent(savedDir);
    }

    // A second start in the same folder uses this too.
    void build() {
        window = std::make_unique<TForm1>(*state, transfer);
        editing = std::make_unique<SchematicEditing>(*window);
        form5 = std::make_unique<TForm5>(*state, window.get());
        window->setDialogRunner(TForm1::Dialog::AddElement, [this] { transfer.chosenLibraryIndex = kInverter; });
        window->setDialogRunner(TForm1::Dialog::AddLink, [this] { transfer.chosenLink = linkToChoose ? linkToChoose() : -1; });
        window->setDialogRunner(TForm1::Dialog::ControlSignals, [this] { if (controlSignals) controlSignals(); });
        window->setDialogRunner(TForm1::Dialog::DiagramSettings, [this] { if (diagramSettings) diagramSettings(); });
        editing->mouse().setDialogRunner([this](TForm2&) { if (properties) properties(); });
        files = std::make_unique<ProjectFileCommands>(*state, *form5, window.get());
        files->setOpenDialog([this] {
            ++fileDialogs;
            return openChoice;
        });
        files->setSaveDialog([this] {
            ++fileDialogs;
            return saveChoice;
        });
        files->attachTo(*window);
        settings = std::make_unique<QSettings>(path("settings.ini"), QSettings::IniFormat);
        session = std::make_unique<DocumentSession>(*window, *files, *settings, recoveryFolder());
        session->setSaveQuestion([this](const QString& q) {
            questions << q;
            return answer;
        });
        session->setRecoveryQuestion([this](const QString& q) {
            questions << q;
            return recoverAnswer;
        });
        window->resize(800, 600);
        window->show();
    }
    void tearDownWindow() {
        session.reset();
        settings.reset();
        files.reset();
        form5.reset();
        editing.reset();
        window.reset();
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    QString recoveryFolder() const { return dir.filePath(QStringLiteral("recovery")); }
    UndoHistory& history() { return window->history(); }
    QAbstractButton* button(const char* name) { return window->findChild<QAbstractButton*>(QString::fromLatin1(name)); }
    QAction* action(const char* name) { return window->findChild<QAction*>(QString::fromLatin1(name)); }
    Bytes bytes() { return encodeProject(*state); }

    // --- what a student does, through the real handlers ---------------------------------
    // Back in the event loop after a mouse edit, as after every real click.
    static void settle() { QCoreApplication::processEvents(); }
    static int columnX(int column) { return 110 * column + 55; }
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
        window->drawDatapathView();
        window->datapathView().mouseMove(x, y);
        window->datapathView().click();
        settle();
    }
    void saveAs(const QString& name) {
        saveChoice = path(name);
        window->N4Click();
    }
    void openFile(const QString& name) {
        openChoice = path(name);
        window->N3Click();
    }

    // --- a project set up directly, without steps -------------------------------------------
    CircuitElement& putInverter(int column, int y) {
        placeElement(*state, kInverter, static_cast<std::int16_t>(columnX(column)), static_cast<std::int16_t>(y), 0, true,
                     true);
        return state->elements[static_cast<std::size_t>(state->elementCount - 1)];
    }
    std::int16_t putLink(const char* name) { return *createLink(*state, name); }

    QTemporaryDir dir;
    QString savedDir;
    std::unique_ptr<ProjectState> state = std::make_unique<ProjectState>();
    DialogTransfer transfer;
    std::unique_ptr<TForm1> window;
    std::unique_ptr<SchematicEditing> editing;
    std::unique_ptr<TForm5> form5;
    std::unique_ptr<ProjectFileCommands> files;
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<DocumentSession> session;

    std::function<std::int16_t()> linkToChoose;
    std::function<void()> properties;
    std::function<void()> controlSignals;
    std::function<void()> diagramSettings;
    QString openChoice;
    QString saveChoice;
    int fileDialogs = 0;
    DocumentSession::SaveAnswer answer = DocumentSession::SaveAnswer::Cancel;
    bool recoverAnswer = false;
    QStringList questions;
    std::vector<QString> errors;

private:
    void writeLibrary() {
        ByteWriter out;
        writeLibraryElement(out, inverter());
        QFile f(dir.filePath(QStringLiteral("elements.lib")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(out.bytes().data()), static_cast<qsizetype>(out.bytes().size()));
    }
};
