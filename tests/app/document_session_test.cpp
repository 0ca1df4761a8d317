// The open file and whether it is saved: the title, "Сохранить", the question before unsaved
// work goes, recent files, the command line and a dropped file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

#include "app/continuous_run.h"
#include "tests/support/window_fixture.h"

namespace {

using Answer = DocumentSession::SaveAnswer;

// Fixture for one window with a project session. The tests change the project through it and then
// compare window titles, the file bytes on disk, the element count, and the questions, errors and
// file dialogs that the fixture records.
class Session : public WindowFixture {
public:
    void SetUp() override {
        // The base fixture is set up first, and the library is written before the window is
        // opened.
        WindowFixture::SetUp();
        writeLibrary({test_circuit::inverter()});
        openWindow(kWholeWindow);
    }
    QString title() const { return window->windowTitle(); }
    // The project saved as shift.kfq, then changed by one placement.
    void unsavedShift() {
        // Saving before placing makes disk and project differ by exactly one element: shift.kfq is
        // empty and the project holds one. The asterisk in the title marks that difference.
        saveAs(QStringLiteral("shift.kfq"));
        place(1, 100);
        ASSERT_EQ(title(), QStringLiteral("shift.kfq* — Ровелан"));
    }
};

}  // namespace

// Walks one window through a chain of edits, saves, undos and opens. The asterisk must come and go
// with the distance from the saved content, not with the number of actions done.
TEST_F(Session, TitleFollowsTheFileAndTheSavedState) {
    writeOther();
    // Each expected title depends on all the rows above it, so a row can't be moved, dropped or
    // inserted without checking those after it.
    const struct {
        const char* doing;
        std::function<void()> act;
        const char* title;
    } steps[] = {
        {"start", [] {}, "Ровелан"},
        {"edit a new project", [this] { place(1, 100); }, "Новый проект* — Ровелан"},
        {"save it", [this] { saveAs(QStringLiteral("shift.kfq")); }, "shift.kfq — Ровелан"},
        {"edit", [this] { place(1, 200); }, "shift.kfq* — Ровелан"},
        {"undo to the save", [this] { action("UndoItem")->trigger(); }, "shift.kfq — Ровелан"},
        {"undo beyond it", [this] { action("UndoItem")->trigger(); }, "shift.kfq* — Ровелан"},
        {"redo back to it", [this] { action("RedoItem")->trigger(); }, "shift.kfq — Ровелан"},
        {"reset and clock",
         [this] {
             // Enters run mode, gives a clock pulse, resets, and returns to setup mode. None of
             // this may count as an edit, so the title stays without an asterisk.
             clickTool("SpeedButton7");
             window->BitBtn2Click();
             window->BitBtn1Click();
             clickTool("SpeedButton7");
         },
         "shift.kfq — Ровелан"},
        {"open another", [this] { openFile(QStringLiteral("other.kfq")); }, "other.kfq — Ровелан"},
        {"undo the open", [this] { action("UndoItem")->trigger(); }, "shift.kfq* — Ровелан"},
        {"redo the open", [this] { action("RedoItem")->trigger(); }, "other.kfq — Ровелан"},
        {"new", [this] { window->N2Click(); }, "Ровелан"},
        // Undone, "Новый" gives back the file as it was saved: nothing to save.
        {"undo the new", [this] { action("UndoItem")->trigger(); }, "other.kfq — Ровелан"},
        {"redo the new", [this] { action("RedoItem")->trigger(); }, "Ровелан"},
        {"undo it again and edit", [this] { action("UndoItem")->trigger(), place(1, 300); }, "other.kfq* — Ровелан"},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(title(), QString::fromUtf8(s.title)) << s.doing;
    }
    // No row leaves unsaved work: both the open and the new start from a title without an
    // asterisk. The message calls front() only on failure, when the list has at least one entry.
    EXPECT_TRUE(questions.isEmpty()) << questions.front().toStdString();
}

// "Сохранить..." is no step: undo and redo come back to the saved content under the file
// opened before, which lacks the edit.
TEST_F(Session, TheSavedMarkHoldsOnlyForTheFileSavedTo) {
    writeOther();
    openFile(QStringLiteral("other.kfq"));
    place(1, 100);
    saveAs(QStringLiteral("b.kfq"));
    ASSERT_EQ(title(), QStringLiteral("b.kfq — Ровелан"));
    // The first undo takes back the placement and the second the opening of other.kfq; the two
    // redos bring them back in that order.
    for (const char* item : {"UndoItem", "UndoItem", "RedoItem", "RedoItem"}) action(item)->trigger();
    // Two elements from other.kfq and the one placed. The content equals what b.kfq holds, yet the
    // title must name other.kfq and show it as unsaved.
    EXPECT_EQ(state->elementCount, 3);
    EXPECT_EQ(title(), QStringLiteral("other.kfq* — Ровелан"));
    window->close();
    EXPECT_EQ(questions, QStringList{QStringLiteral("Сохранить изменения в «other.kfq»?")});
}

// Follows the count of file dialogs: a save under a known name leaves it unchanged, while the
// other saves raise it by one.
TEST_F(Session, SaveWritesTheOpenFileWithoutADialogAndSaveAsAlwaysAsks) {
    action("SaveItem")->trigger();  // a new project: Сохранить needs a name
    EXPECT_EQ(fileDialogs, 1);
    EXPECT_EQ(title(), QStringLiteral("Ровелан"));  // the dialog was cancelled

    saveAs(QStringLiteral("shift.kfq"));
    EXPECT_EQ(fileDialogs, 2);
    place(1, 100);
    action("SaveItem")->trigger();
    EXPECT_EQ(fileDialogs, 2);
    // The file must match the project as it is now, which shows that the save without a dialog
    // really wrote the new placement.
    EXPECT_EQ(readBytes(path("shift.kfq")), bytes());
    EXPECT_EQ(title(), QStringLiteral("shift.kfq — Ровелан"));

    place(1, 200);
    saveAs(QStringLiteral("copy.kfq"));  // "Сохранить..." asks even with a file open
    EXPECT_EQ(fileDialogs, 3);
    EXPECT_EQ(title(), QStringLiteral("copy.kfq — Ровелан"));
    // The second placement went into copy.kfq alone, so shift.kfq still has the content of its own
    // last save and differs from the project.
    EXPECT_NE(readBytes(path("shift.kfq")), bytes());
    place(2, 100);
    action("SaveItem")->trigger();
    // After saving under a new name, the plain save follows that name and writes to copy.kfq,
    // again without asking.
    EXPECT_EQ(readBytes(path("copy.kfq")), bytes());
}

TEST_F(Session, AFailedSaveStaysUnsavedAndKeepsTheOldFile) {
    unsavedShift();
    // Read after the unsaved placement, so these are the bytes of the last good save. The failed
    // save goes to another path and must leave them as they were.
    const Bytes old = readBytes(path("shift.kfq"));
    QDir(folder()).mkdir(QStringLiteral("shift.kfq.dir"));
    saveChoice = path(QStringLiteral("shift.kfq.dir"));  // a folder cannot be written over
    window->N4Click();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(title(), QStringLiteral("shift.kfq* — Ровелан"));
    EXPECT_EQ(readBytes(path("shift.kfq")), old);
}

namespace {

// The four actions that would lose the current project.
enum class WayOut { Exit, CloseWindow, New, Open };

struct WayOutCase {
    const char* name;
    WayOut way;
    Answer answer;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WayOutCase. It makes a failing case show its name instead of its raw bytes.
void PrintTo(const WayOutCase& c, std::ostream* out) { *out << c.name; }

class WaysOut : public Session {
public:
    // Starts the given way out. Open needs other.kfq on disk, so a test calls writeOther() first.
    void go(WayOut way) {
        switch (way) {
            case WayOut::Exit: action("N5")->trigger(); break;
            case WayOut::CloseWindow: window->close(); break;
            case WayOut::New: window->N2Click(); break;
            case WayOut::Open: openFile(QStringLiteral("other.kfq")); break;
        }
    }
    // Whether the way out went through: the window closed, the project emptied or replaced.
    bool wentThrough(WayOut way) {
        // The element counts tell the outcomes apart: the project at hand has one element, a new
        // one has none and other.kfq has two. A way out that was stopped leaves one, which matches
        // neither New nor Open.
        switch (way) {
            case WayOut::Exit:
            case WayOut::CloseWindow: return !window->isVisible();
            case WayOut::New: return state->elementCount == 0;
            case WayOut::Open: return state->elementCount == 2;
        }
        // Reached only by a value outside the four enumerators, as each of them returns above.
        return false;
    }
};

// Two suites over the same helpers, since a parameterised test runs for each value given to its
// own class: this one takes the unsaved cases, the next the saved ones.
class SaveQuestion : public WaysOut, public ::testing::WithParamInterface<WayOutCase> {};
class SavedProject : public WaysOut, public ::testing::WithParamInterface<WayOutCase> {};

// Each of the four ways with each of the three answers, twelve cases. The names become part of the
// test names, so they must be unique and use only letters, digits and underscores.
const WayOutCase kWaysOut[] = {
    {"ExitSave", WayOut::Exit, Answer::Save},
    {"ExitDiscard", WayOut::Exit, Answer::Discard},
    {"ExitCancel", WayOut::Exit, Answer::Cancel},
    {"CloseSave", WayOut::CloseWindow, Answer::Save},
    {"CloseDiscard", WayOut::CloseWindow, Answer::Discard},
    {"CloseCancel", WayOut::CloseWindow, Answer::Cancel},
    {"NewSave", WayOut::New, Answer::Save},
    {"NewDiscard", WayOut::New, Answer::Discard},
    {"NewCancel", WayOut::New, Answer::Cancel},
    {"OpenSave", WayOut::Open, Answer::Save},
    {"OpenDiscard", WayOut::Open, Answer::Discard},
    {"OpenCancel", WayOut::Open, Answer::Cancel},
};

}  // namespace

TEST_P(SaveQuestion, IsAskedWhenUnsavedAndItsAnswerDecides) {
    const WayOutCase& c = GetParam();
    writeOther();
    unsavedShift();
    // Both versions are taken before the way out, because New and Open replace the project. The
    // first lacks the placement and the second has it, so the two can't be confused below.
    const Bytes onDisk = readBytes(path("shift.kfq"));
    const Bytes edited = bytes();
    saveAnswer = c.answer;

    go(c.way);
    // Exactly one question, naming the open file; a second one would make the list differ.
    ASSERT_EQ(questions, QStringList{QStringLiteral("Сохранить изменения в «shift.kfq»?")});
    EXPECT_EQ(wentThrough(c.way), c.answer != Answer::Cancel);
    // Only the answer to save may change the file. After discarding or cancelling it still has the
    // bytes read before.
    EXPECT_EQ(readBytes(path("shift.kfq")), c.answer == Answer::Save ? edited : onDisk);
    if (c.answer == Answer::Cancel) {
        // Cancelling keeps the project too, with its edit and its unsaved mark.
        EXPECT_EQ(bytes(), edited);
        EXPECT_EQ(title(), QStringLiteral("shift.kfq* — Ровелан"));
    }
}

// The same ways out right after a save: with nothing to lose, they must go through unasked.
TEST_P(SavedProject, GoesWithoutAQuestion) {
    const WayOutCase& c = GetParam();
    writeOther();
    unsavedShift();
    action("SaveItem")->trigger();
    go(c.way);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(wentThrough(c.way));
}

INSTANTIATE_TEST_SUITE_P(FourWaysOutThreeAnswers, SaveQuestion, ::testing::ValuesIn(kWaysOut),
                         [](const auto& test) { return std::string(test.param.name); });

namespace {
// The answer is Cancel on purpose: if a question did come up, it would stop the way out and the
// test would fail on both checks.
const WayOutCase kWaysOutSaved[] = {
    {"Exit", WayOut::Exit, Answer::Cancel},
    {"Close", WayOut::CloseWindow, Answer::Cancel},
    {"New", WayOut::New, Answer::Cancel},
    {"Open", WayOut::Open, Answer::Cancel},
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(FourWaysOut, SavedProject, ::testing::ValuesIn(kWaysOutSaved),
                         [](const auto& test) { return std::string(test.param.name); });

// Answering "save" for a project without a name leads on to the file dialog. Cancelling that
// dialog must count as cancelling the way out, so the element stays.
TEST_F(Session, ANewProjectIsSavedThroughTheDialogOrTheWayOutStops) {
    place(1, 100);
    saveAnswer = Answer::Save;
    saveChoice.clear();  // the save dialog is cancelled
    window->N2Click();
    EXPECT_EQ(questions, QStringList{QStringLiteral("Сохранить изменения в новом проекте?")});
    EXPECT_EQ(state->elementCount, 1);

    saveChoice = path(QStringLiteral("first.kfq"));
    // With a file name to give, the same command saves first and then empties the project, so the
    // file holds the element that the project no longer has.
    window->N2Click();
    EXPECT_EQ(state->elementCount, 0);
    EXPECT_EQ(readBytes(path("first.kfq")).size(), 836u + 114u);
}

TEST_F(Session, TheRealQuestionBoxHasItsThreeButtons) {
    // A second session on the same window, used to bring up the actual message box. It gets a
    // recovery folder of its own, apart from the fixture's.
    DocumentSession plain(window->parts(), *files, *settings, recoveryFolder() + QStringLiteral("-2"));
    place(1, 100);
    QStringList buttons;
    QString text;
    // The timer must be set before mayDiscard(), which blocks while the box is open. It fires
    // inside the event loop of the box, where the box is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        // The texts are collected before the click, since the click closes the box.
        for (QAbstractButton* b : box->buttons()) buttons << b->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("Отмена")) b->click();
    });
    EXPECT_FALSE(plain.mayDiscard());
    EXPECT_EQ(text, QStringLiteral("Сохранить изменения в новом проекте?"));
    // Sorted, so the comparison doesn't depend on the order in which the box returns its buttons.
    buttons.sort();
    EXPECT_EQ(buttons,
              (QStringList{QStringLiteral("Не сохранять"), QStringLiteral("Отмена"), QStringLiteral("Сохранить")}));
}

TEST_F(Session, RecentFilesKeepTheLastFiveNewestFirstAndOpenThem) {
    // Six saves for a list of five: a.kfq falls off, leaving f, e, d, c, b. Opening c.kfq then
    // moves it to the front, giving c, f, e, d, b.
    for (const char* name : {"a.kfq", "b.kfq", "c.kfq", "d.kfq", "e.kfq", "f.kfq"}) saveAs(QString::fromLatin1(name));
    openFile(QStringLiteral("c.kfq"));  // moves up instead of repeating
    const auto names = [this] {
        QStringList list;
        for (const QString& f : session->recentFiles().files()) list << QFileInfo(f).fileName();
        return list;
    };
    EXPECT_EQ(names(), (QStringList{"c.kfq", "f.kfq", "e.kfq", "d.kfq", "b.kfq"}));

    QMenu& menu = window->parts().recentFilesMenu();
    ASSERT_EQ(menu.actions().size(), 5);
    // The number shown counts from 1, so the action at index 1 carries 2, with the digit as its
    // shortcut.
    EXPECT_TRUE(menu.actions()[1]->text().startsWith(QStringLiteral("&2 f.kfq")));

    // Kept in the settings for the next start.
    settings->sync();
    QSettings reread(path("settings.ini"), QSettings::IniFormat);
    EXPECT_EQ(reread.value(QStringLiteral("recentProjects")).toStringList(), session->recentFiles().files());

    place(1, 100);
    saveAnswer = Answer::Discard;
    menu.actions()[2]->trigger();  // e.kfq, after the question
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(title(), QStringLiteral("e.kfq — Ровелан"));
    // e.kfq was saved before anything was placed, so it opens empty.
    EXPECT_EQ(state->elementCount, 0);

    QFile::remove(path("d.kfq"));
    // Opening e.kfq made the order e, c, f, d, b, which puts d.kfq at index 3.
    window->parts().recentFilesMenu().actions()[3]->trigger();  // d.kfq is gone: said, and off the list
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(names().contains(QStringLiteral("d.kfq")));
    EXPECT_EQ(title(), QStringLiteral("e.kfq — Ровелан"));
}

// In Qt menu texts a single ampersand marks the shortcut letter and a doubled one shows as itself.
// The file name and the folder must both be doubled, while the one before the number stays single.
TEST_F(Session, AnAmpersandInARecentFilesNameIsShownNotTakenForAShortcut) {
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("R&D")));
    saveAs(QStringLiteral("R&D/a&b.kfq"));
    const QString text = window->parts().recentFilesMenu().actions().value(0)->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("&1 a&&b.kfq  ("))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("R&&D)"))) << text.toStdString();
}

TEST_F(Session, TheCommandLineFileOpensAtStart) {
    writeOther();
    session->start(path("other.kfq"));
    EXPECT_EQ(state->elementCount, 2);
    EXPECT_EQ(title(), QStringLiteral("other.kfq — Ровелан"));
    // The list keeps canonical paths, so the expected path is resolved the same way; a temporary
    // folder reached through a symbolic link would otherwise compare unequal.
    EXPECT_EQ(session->recentFiles().files().value(0), QFileInfo(path("other.kfq")).canonicalFilePath());
}

// A start with a missing file reports one error that names it, then goes on with an empty,
// untitled project.
TEST_F(Session, AMissingCommandLineFileSaysSoAndStartsEmpty) {
    session->start(path("missing.kfq"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("missing.kfq"))) << errors[0].toStdString();
    EXPECT_EQ(state->elementCount, 0);
    EXPECT_EQ(title(), QStringLiteral("Ровелан"));
}

TEST_F(Session, ADroppedProjectOpensAsOpenWouldAndOtherFilesAreRefused) {
    writeOther();
    // Plays a drag by hand: a refused enter ends it, as no drop follows one. sendEvent() delivers
    // at once, so the local mime data outlives its use, and queued events are run before the
    // result is checked.
    const auto drop = [this](const QString& file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(QPointF(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &dropped);
        QCoreApplication::processEvents();
        return true;
    };
    EXPECT_FALSE(drop(path("elements.lib")));

    clickTool("SpeedButton7");  // opening ends run mode, as "Открыть..." does
    EXPECT_TRUE(drop(path("other.kfq")));
    EXPECT_EQ(state->elementCount, 2);
    EXPECT_FALSE(window->parts().runMode());
    EXPECT_EQ(title(), QStringLiteral("other.kfq — Ровелан"));
}

// While pulses run, opening is locked: no file comes in by a drop, and a save that adds to the
// recent files leaves their menu locked until the run ends.
TEST_F(Session, ARunOfManyPulsesLocksDropsAndTheRecentFiles) {
    writeOther();
    saveAs(QStringLiteral("shift.kfq"));
    // A run doesn't start without a pulse generator. The element goes straight into the state, and
    // the title is expected to stay without an asterisk further down.
    ASSERT_TRUE(placeElement(*state, kPulseGeneratorIndex, 55, 20, 0, true, true));
    clickTool("SpeedButton7");
    window->parts().continuousRun().setRate(ContinuousRun::Rate::One);
    window->parts().continuousRun().start();
    ASSERT_TRUE(window->parts().continuousRun().running());

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path("other.kfq"))});
    QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    // The drop is sent although the enter was refused, to check that the drop itself is turned
    // down as well.
    QDropEvent dropped(QPointF(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &dropped);
    QCoreApplication::processEvents();
    // Just the generator; other.kfq would have brought two elements.
    EXPECT_EQ(state->elementCount, 1);
    EXPECT_EQ(title(), QStringLiteral("shift.kfq — Ровелан"));

    // Saving is still allowed during a run and adds run.kfq to the recent files, but that update
    // must not enable their menu.
    saveAs(QStringLiteral("run.kfq"));
    EXPECT_FALSE(window->parts().recentFilesMenu().isEnabled());
    window->parts().continuousRun().stop();
    EXPECT_TRUE(window->parts().recentFilesMenu().isEnabled());
    // Stopping the pulses ends the series, not run mode.
    EXPECT_TRUE(window->parts().runMode());
}

TEST_F(Session, TheAboutDialogTellsThatTheCodeWasAccepted) {
    // Stands in for the dialog with a function that unlocks the library editor, as an accepted
    // code would.
    setDialogRunner(TForm1::Dialog::About, [this] { window->parts().setLibraryEditorEnabled(true); });
    window->N13Click();
    EXPECT_EQ(window->statusBar()->currentMessage(),
              QStringLiteral("Код доступа принят: «Файл → Редактор элементов...» доступен."));
    // Cleared so that an empty status bar after the next dialog means no message was shown this
    // time.
    window->statusBar()->clearMessage();
    window->N13Click();  // unlocked before: nothing to tell
    EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty());
    setDialogRunner(TForm1::Dialog::About, [] {});
    window->parts().setLibraryEditorEnabled(false);
    window->N13Click();  // a wrong code
    EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty());
}
