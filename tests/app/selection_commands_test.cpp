// Cut, copy and paste through the system clipboard, Delete and the keys, through the window's
// own items, with the saved bytes compared; and a piece copied in one running program and
// pasted in another.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTableWidget>
#include <QToolButton>
#include <cstdio>
#include <set>

#include "app/keyboard_commands.h"
#include "app/shortcuts.h"
#include "editor/fragment_clipboard.h"
#include "model/cp1251.h"
#include "tests/app/clipboard_child.h"
#include "tests/support/window_fixture.h"

namespace {

// Runs the edit commands through the window's actions on a chain of two inverters and compares the
// project's bytes before and after, so a change in content or order shows. The fixture builds the
// chain; its helpers trigger commands and place pastes, and undo checks that a command is one
// step. The same executable also serves as a child program: with this flag runClipboardChild opens
// its own window and either copies and stays running, or pastes and saves. The last test starts
// both children and compares the two files.
const char* const kChildFlag = "--clipboard-child";

// X → D1 → A → D2 → B, links made in the order the pins first hold them, as a paste makes them.
void buildChain(ProjectState& state, WindowFixture& f) {
    f.placeInverter(1, 100);
    f.placeInverter(1, 200);
    // The order matters to the byte comparisons. Walking the pins gives X and A from the first
    // element, A again and then B from the second, so a paste into an empty project makes X, A, B
    // as well. Links made here in another order would give other bytes after a paste.
    const std::int16_t x = f.addLink("X"), a = f.addLink("A"), b = f.addLink("B");
    connectPin(state, 0, PinKind::Input, 0, x);
    connectPin(state, 0, PinKind::Output, 0, a);
    connectPin(state, 1, PinKind::Input, 0, a);
    connectPin(state, 1, PinKind::Output, 0, b);
}

// Every test starts from the chain at column 1, y 100 and 200, with elements 0 and 1 and links X,
// A, B, marked as saved.
class Clipboard : public WindowFixture {
public:
    void SetUp() override {
        WindowFixture::SetUp();
        writeLibrary({test_circuit::inverter()});
        openWindow(kWholeWindow);
        buildChain(*state, *this);
        // connectPin changes the state directly, so the picture is brought up to date by hand.
        window->parts().redrawSchematic();
        history().markSaved();
    }
    void trigger(const char* item) {
        action(item)->trigger();
        settle();
    }
    // The paste's top left at the cell (column, y), then the click.
    void pasteAt(int column, int y) {
        trigger("PasteItem");
        // The paste waits for the mouse after its command. The pointer goes 4 right of and 3 below
        // the cell's corner, yet the piece lands on the corner itself, as the coordinates checked
        // after pasteAt(3, 300) show.
        editing->mouse().mouseMove(columnX(column) + 4, y + 3);
        editing->mouse().click();
        settle();
    }
};

}  // namespace

TEST_F(Clipboard, CopyThenPasteElsewhereAddsTheSameCircuitJoinedByItsLinkNames) {
    trigger("SelectAllItem");
    trigger("CopyItem");
    const Bytes copied = bytes();
    ASSERT_TRUE(fragmentOnClipboard());
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull()) << "the picture for other programs";
    pasteAt(3, 300);
    ASSERT_EQ(state->elementCount, 4);
    // Links are matched by name, so none is added. The pasted inputs join X and A; the pasted
    // outputs stay free, because A and B already have the first chain's outputs as their source.
    EXPECT_EQ(state->linkCount, 3) << "the pasted pins joined X, A and B";
    EXPECT_EQ(state->elements[2].x, columnX(3));
    // The piece keeps its inner spacing: its top element goes to y 300 and the second, 100 lower
    // in the original, to 400.
    EXPECT_EQ(state->elements[3].y, 400);
    EXPECT_EQ(window->parts().statusHint(),
              QStringLiteral("Вставлено элементов: 2; выводы соединены с имеющимися связями X, A; "
                             "выходы не подключены к связям A, B: у связи может быть только один источник"));
    EXPECT_EQ(editing->mouse().selectedElements(), (std::vector<std::int16_t>{2, 3}));
    EXPECT_EQ(history().undoText(), QStringLiteral("вставка элементов: 2"));
    // One undo must take back both elements and their connections together.
    window->UndoItemClick();
    EXPECT_EQ(bytes(), copied);
}

// Cut and paste back where it was: the project's bytes are what they were before the cut.
TEST_F(Clipboard, CutThenPasteInPlaceGivesTheProjectBackByteForByte) {
    const Bytes before = bytes();
    trigger("SelectAllItem");
    trigger("CutItem");
    EXPECT_EQ(state->elementCount, 0);
    EXPECT_EQ(state->linkCount, 0) << "the links went with their pins";
    const Bytes cut = bytes();
    // The cell where buildChain put the first element; any other place would change the saved
    // coordinates.
    pasteAt(1, 100);
    EXPECT_EQ(bytes(), before);
    // Cut and paste are two steps: the first undo returns to the empty project, the second to the
    // full one, and a redo repeats the cut alone.
    window->UndoItemClick();
    EXPECT_EQ(bytes(), cut);
    window->UndoItemClick();
    EXPECT_EQ(bytes(), before);
    window->RedoItemClick();
    EXPECT_EQ(bytes(), cut);
}

// Copied from one project, pasted in "Новый" at the same place: the same file.
TEST_F(Clipboard, APieceMovesBetweenProjectsWithTheSavedBytesTheSame) {
    const Bytes original = bytes();
    trigger("SelectAllItem");
    trigger("CopyItem");
    // The piece must outlive the project it came from: the new project takes nothing over except
    // through the clipboard.
    window->N2Click();
    pasteAt(1, 100);
    saveAs(QStringLiteral("pasted.kfq"));
    EXPECT_EQ(readBytes(path(QStringLiteral("pasted.kfq"))), original);
}

TEST_F(Clipboard, DeleteRemovesTheSelectionAsOneStep) {
    const Bytes before = bytes();
    // Without a selection the command only explains itself in the status line.
    trigger("DeleteSelectionItem");
    EXPECT_EQ(bytes(), before) << "nothing selected";
    EXPECT_EQ(window->parts().statusHint(),
              QStringLiteral("Ничего не выделено: выделите элементы инструментом «Свойства»"));
    trigger("SelectAllItem");
    trigger("DeleteSelectionItem");
    EXPECT_EQ(state->elementCount, 0);
    EXPECT_EQ(history().undoText(), QStringLiteral("удаление элементов: 2"));
    window->UndoItemClick();
    EXPECT_EQ(bytes(), before);
}

TEST_F(Clipboard, WhatCannotBePastedIsRefusedWithTheReasonAndChangesNothing) {
    struct Case {
        const char* what;
        QByteArray data;  // under the piece's type; empty: other data only
        QString hint;
    };
    // A copy of the project whose inverter has another name. A piece encoded from it is well
    // formed but names a type that the window's library does not have; the window's own state is
    // not touched.
    auto otherLibrary = std::make_unique<ProjectState>(*state);
    LibraryElement renamed = test_circuit::inverter();
    // The library keeps names in the cp1251 encoding, so the text is converted first; the hint
    // below must show it decoded again.
    renamed.name.assign(cp1251("Триггер Q"));
    otherLibrary->library[kInverter] = renamed;
    const std::vector<std::uint8_t> foreign = encodeFragment(*otherLibrary, std::vector<std::int16_t>{0});
    const Case cases[] = {
        {"a text", {}, QStringLiteral("В буфере обмена нет элементов схемы: сначала скопируйте их")},
        {"a type this library lacks",
         QByteArray(reinterpret_cast<const char*>(foreign.data()), static_cast<qsizetype>(foreign.size())),
         QStringLiteral("Не вставлено: в этой библиотеке нет элемента «Триггер Q».")},
        {"damaged bytes", QByteArray("\x05\x00", 2), QString()},
    };
    const Bytes before = bytes();
    for (const Case& c : cases) {
        // The clipboard takes ownership in setMimeData, so each case needs a new object and must
        // not delete it.
        auto* data = new QMimeData;
        // Every case carries plain text too, so a refused piece must not be replaced by the text
        // beside it.
        data->setText(QStringLiteral("D1"));
        if (!c.data.isEmpty()) data->setData(QString::fromLatin1(kFragmentMimeType), c.data);
        QGuiApplication::clipboard()->setMimeData(data);
        trigger("PasteItem");
        // A paste left waiting would be placed by the next click on the schematic.
        EXPECT_FALSE(editing->mouse().pasteWaiting()) << c.what;
        // An empty hint marks the damaged piece, for which only the start of the message is fixed.
        if (!c.hint.isEmpty()) {
            EXPECT_EQ(window->parts().statusHint(), c.hint) << c.what;
        } else {
            EXPECT_TRUE(
                window->parts().statusHint().startsWith(QStringLiteral("Не вставлено: в буфере обмена не схема")))
                << c.what;
        }
        EXPECT_EQ(bytes(), before) << c.what;
    }
}

// The keys come from one table: every key the window binds is in it, every row is bound, and
// "Помощь → Клавиши" lists exactly those.
TEST_F(Clipboard, EveryBoundKeyIsInTheTableAndTheHelpListsThem) {
    std::set<QString> rows;
    for (const ShortcutRow& row : shortcutTable()) {
        rows.insert(QString::fromLatin1(row.command));
        QAction* a = action(row.command);
        // Rows whose command is not an action are only recorded in rows; for the others the whole
        // key list must match, including its order.
        if (a) {
            EXPECT_EQ(a->shortcuts(), row.keys) << row.command;
        }
    }
    // The opposite direction: an action with a key but no row of its own would be missing from the
    // help.
    for (QAction* a : window->findChildren<QAction*>())
        if (!a->shortcuts().isEmpty()) {
            EXPECT_TRUE(rows.count(a->objectName()))
                << a->objectName().toStdString() << " binds a key outside the table";
        }
    KeysDialog* dialog = window->findChild<KeysDialog*>(QStringLiteral("KeysDialog"));
    ASSERT_NE(dialog, nullptr);
    // The dialog is never shown here, so its table is filled by hand.
    dialog->fill();
    auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("KeysTable"));
    ASSERT_EQ(table->rowCount(), static_cast<int>(shortcutTable().size()));
    QStringList listed;
    for (int r = 0; r < table->rowCount(); ++r)
        listed << table->item(r, 0)->text() + QStringLiteral(": ") + table->item(r, 1)->text();
    for (const char* expected :
         {"Файл → Новый: Ctrl+N", "Файл → Открыть...: Ctrl+O", "Файл → Выход: Ctrl+Q",
          "Файл → Сохранить...: Ctrl+Shift+S", "Автомат → Такт: F8", "Автомат → Режим: F9", "Правка → Вставить: Ctrl+V",
          "Правка → Удалить выделенное: Del", "Правка → Отменить: Ctrl+Z", "Вид → Масштаб → Обычный размер: Ctrl+0"})
        EXPECT_TRUE(listed.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                  << listed.join(QLatin1Char('\n')).toStdString();
    // The tool button's tip names the keys its command is bound to, and keeps them when the
    // command changes.
    auto* stepBack = window->findChild<QToolButton*>(QStringLiteral("StepBackButton"));
    ASSERT_NE(stepBack, nullptr);
    action("StepBack")->setEnabled(true);  // as after a pulse: the button takes the action's tip anew
    EXPECT_EQ(stepBack->toolTip(), QStringLiteral("Шаг назад (Ctrl+Backspace, Shift+F8)"));
}

TEST_F(Clipboard, TheModeItemSwitchesAsTheButtonDoes) {
    trigger("ModeItem");
    EXPECT_TRUE(window->parts().runMode());
    // Run mode is refused first: the hint speaks of the mode, whatever the clipboard holds.
    trigger("PasteItem");
    EXPECT_EQ(window->parts().statusHint(), QStringLiteral("В режиме работы схема не редактируется"));
    trigger("ModeItem");
    EXPECT_FALSE(window->parts().runMode());
}

// --- two running programs -------------------------------------------------------------------

int runClipboardChild(int argc, char** argv) {
    if (argc < 4 || std::string(argv[1]) != kChildFlag) return -1;
    // The library below is looked up in the working folder, so this must come before it is loaded.
    QDir::setCurrent(QString::fromLocal8Bit(argv[2]));
    const std::string mode = argv[3];
    const QString file = QString::fromLocal8Bit(argv[4]);
    auto state = std::make_unique<ProjectState>();
    DialogTransfer transfer;
    TForm1 window(*state, transfer);
    loadChosenLibrary(*state, LibraryChoice{LibrarySource::WorkingFolder, QStringLiteral("elements.lib"), {}});
    SchematicEditing editing(window.parts());
    window.show();
    auto item = [&](const char* name) { window.findChild<QAction*>(QString::fromLatin1(name))->trigger(); };
    if (mode == "copy") {
        const Status opened = openProjectFile(*state, file.toStdString());
        // The exit codes tell the failures apart: 3 the project did not open, 4 the paste was
        // refused, 5 the result was not saved.
        if (!opened) return 3;
        item("SelectAllItem");
        item("CopyItem");
        std::printf("ready\n");
        // The output goes to a pipe and is buffered, so without the flush the parent would wait
        // for a word that never leaves. It is said only after the copy, which makes it the signal
        // that pasting may begin.
        std::fflush(stdout);
        // The clipboard's content is served from here until the test lets go.
        return QCoreApplication::exec();
    }
    // In this mode the project starts empty and file names the result to write, not one to read.
    item("PasteItem");
    if (!editing.mouse().pasteWaiting()) {
        // The reason goes to the parent, which shows it when its checks fail.
        std::printf("no paste: %s\n", window.parts().statusHint().toUtf8().constData());
        return 4;
    }
    // The same offset into the cell as in pasteAt: 165 + 4 and 100 + 3.
    editing.mouse().mouseMove(169, 103);  // the top left at column 1, y 100
    editing.mouse().click();
    window.parts().history().closeStep();
    const Status saved = saveProjectFile(*state, file.toStdString());
    std::printf("%s\n", window.parts().statusHint().toUtf8().constData());
    return saved ? 0 : 5;
}

TEST_F(Clipboard, APieceCopiedInOneRunningProgramIsPastedInAnother) {
#ifndef _WIN32
    // The children need a display server to share a clipboard: one of their own.
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) GTEST_SKIP() << "no Xvfb to share a clipboard through";
    QProcess server;
    // With -displayfd 1 the server picks a free display number itself and writes it to its
    // standard output with a newline once it is ready. Reading up to the newline therefore gives
    // the whole number and also waits for the start.
    server.start(xvfb,
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                  QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("800x600x24")});
    ASSERT_TRUE(server.waitForStarted());
    QByteArray display;
    while (!display.contains('\n') && server.waitForReadyRead(10000)) display += server.readAllStandardOutput();
    ASSERT_TRUE(display.contains('\n')) << "Xvfb gave no display";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The number comes with its newline: "5\n" is trimmed and becomes ":5".
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(display.trimmed()));
    // Overrides a platform inherited from the test run, which may have no clipboard that two
    // programs can share.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
#else
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("windows"));
#endif
    saveAs(QStringLiteral("source.kfq"));
    const Bytes source = readBytes(path(QStringLiteral("source.kfq")));
    // Both children get the same environment, and so the same display and clipboard. Their
    // standard error is passed through, which keeps standard output for the messages read here.
    auto child = [&](QProcess& p, const char* mode, const QString& file) {
        p.setProcessEnvironment(environment);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kChildFlag), folder(), QString::fromLatin1(mode), file});
        return p.waitForStarted();
    };
    QProcess copying;
    ASSERT_TRUE(child(copying, "copy", path(QStringLiteral("source.kfq"))));
    // Output may arrive in pieces, so it is gathered until the word is complete. The loop also
    // ends when the child exits or stays silent for 20 seconds.
    QByteArray said;
    while (!said.contains("ready") && copying.waitForReadyRead(20000)) said += copying.readAllStandardOutput();
    // A machine where no window can start is a reason to skip, not a failure; the child is stopped
    // and waited for before leaving.
    if (!said.contains("ready")) {
        copying.kill();
        copying.waitForFinished();
        GTEST_SKIP() << "the copying program could not start a window here: " << said.toStdString();
    }
    QProcess pasting;
    ASSERT_TRUE(child(pasting, "paste", path(QStringLiteral("pasted.kfq"))));
    ASSERT_TRUE(pasting.waitForFinished(30000));
    const QByteArray told = pasting.readAllStandardOutput();
    EXPECT_EQ(pasting.exitCode(), 0) << told.toStdString();
    // Only now, after the paste has finished: under X11 the copying program itself hands over the
    // clipboard's data, so ending it sooner could leave nothing to paste.
    copying.kill();
    copying.waitForFinished();
    // The files can be equal because the paste goes to the original cell and makes the links in
    // the original order.
    EXPECT_EQ(readBytes(path(QStringLiteral("pasted.kfq"))), source) << told.toStdString();
#ifndef _WIN32
    // The display goes last, once both children that draw on it have ended.
    server.kill();
    server.waitForFinished();
#endif
}
