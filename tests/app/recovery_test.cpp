// The recovery file: written while something is unsaved, gone after a clean exit, offered
// at the next start after a program was killed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "platform/questions.h"
#include "tests/app/recovery_child.h"
#include "tests/support/window_fixture.h"

namespace {

const char* const kChildFlag = "--editing-child";

class Recovery : public WindowFixture {
public:
    void SetUp() override {
        WindowFixture::SetUp();
        writeLibrary({test_circuit::inverter()});
        openWindow(kWholeWindow);
    }
    QString ownRecovery() const { return session->recovery().projectPath(); }
    QString ownLockName() const { return QFileInfo(ownRecovery()).completeBaseName() + QStringLiteral(".lock"); }
    // The file of `suffix` the run of process `pid` left.
    QString leftBy(qint64 pid, const char* suffix) const {
        const QStringList found =
            QDir(recoveryFolder())
                .entryList({QStringLiteral("recovery-%1-*%2").arg(pid).arg(QLatin1String(suffix))}, QDir::Files);
        EXPECT_EQ(found.size(), 1) << found.join(QLatin1Char(' ')).toStdString();
        return found.isEmpty() ? QString() : QDir(recoveryFolder()).filePath(found.first());
    }
    QStringList recoveryFiles() const {
        return QDir(recoveryFolder()).entryList({QStringLiteral("recovery-*")}, QDir::Files, QDir::Name);
    }
    // A second start in the same folder, on a fresh state.
    void restart() {
        closeWindow();
        state = std::make_unique<ProjectState>();
        openWindow(kWholeWindow);
    }

    // This test program again, as a student's program that placed an element, entered run
    // mode (which writes the recovery file) and now waits, then killed. Its process id.
    // With `idle` it makes no edit, so it writes no project.
    qint64 killAnEditingProgram(bool idle = false) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList arguments{QString::fromLatin1(kChildFlag), folder()};
        if (idle) arguments << QStringLiteral("idle");
        child.start(QCoreApplication::applicationFilePath(), arguments);
        EXPECT_TRUE(child.waitForStarted());
        QByteArray said;
        while (!said.contains("ready") && child.waitForReadyRead(20000)) said += child.readAllStandardOutput();
        EXPECT_TRUE(said.contains("ready")) << said.toStdString();
        const qint64 pid = child.processId();

        // While it runs, its files are its own: nobody else offers them.
        RecoveryFile bystander(recoveryFolder(), QStringLiteral("bystander"));
        EXPECT_FALSE(bystander.findOrphan().has_value());
        bystander.remove();

        child.kill();
        EXPECT_TRUE(child.waitForFinished());
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
        return pid;
    }
};

}  // namespace

int runEditingChild(int argc, char** argv) {
    if (argc < 3 || std::string(argv[1]) != kChildFlag) return -1;
    const QString folder = QString::fromLocal8Bit(argv[2]);
    QDir::setCurrent(folder);
    auto state = std::make_unique<ProjectState>();
    DialogTransfer transfer;
    TForm1 window(*state, transfer);
    loadChosenLibrary(*state, LibraryChoice{LibrarySource::WorkingFolder, QStringLiteral("elements.lib"), {}});
    SchematicEditing editing(window.parts());
    TForm5 form5(*state, &window);
    ProjectFileCommands files(*state, form5, &window);
    QSettings settings(QDir(folder).filePath(QStringLiteral("child.ini")), QSettings::IniFormat);
    DocumentSession session(window.parts(), files, settings, QDir(folder).filePath(QStringLiteral("recovery")));
    window.connectDocumentSession(session);
    QObject::connect(&window, &TForm1::ghostEraseRequested, &editing.mouse(), &SchematicMouse::eraseGhost);
    window.show();
    if (argc > 3 && std::string(argv[3]) == "idle") {
        std::printf("ready\n");
        std::fflush(stdout);
        return QCoreApplication::exec();
    }

    QObject::connect(&window, &TForm1::dialogRequested, [&](WindowDialog dialog) {
        if (dialog == WindowDialog::AddElement) transfer.chosenLibraryIndex = 2;
    });
    window.findChild<QAbstractButton*>(QStringLiteral("SpeedButton2"))->click();
    editing.mouse().mouseMove(165, 120);
    editing.mouse().click();
    window.findChild<QAbstractButton*>(QStringLiteral("SpeedButton7"))->click();  // run mode
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

TEST_F(Recovery, AKilledProgramsWorkIsOfferedAndComesBackUnsaved) {
    writeOther();
    const qint64 pid = killAnEditingProgram();
    const QString left = leftBy(pid, ".kfq");
    ASSERT_TRUE(QFileInfo::exists(left));
    const Bytes kept = readBytes(left);
    const QString written = QFileInfo(left).lastModified().toString(QStringLiteral("HH:mm"));

    restart();
    recoveryAnswer = true;
    session->start(path("other.kfq"));
    EXPECT_EQ(questions, QStringList{QStringLiteral("Восстановить несохранённый новый проект от %1?").arg(written)});
    ASSERT_EQ(state->elementCount, 1);  // the recovered project, not the command line's
    EXPECT_EQ(state->elements[0].x, 165);
    EXPECT_EQ(bytes(), kept);
    EXPECT_FALSE(window->parts().runMode());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Новый проект* — Ровелан"));
    EXPECT_EQ(history().undoText(), QStringLiteral("восстановление проекта"));
    // The killed program's files are gone; this one keeps the unsaved project in its own.
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_EQ(readBytes(ownRecovery()), kept);
    EXPECT_TRUE(errors.empty());
}

TEST_F(Recovery, NoDeletesWhatTheKilledProgramLeft) {
    writeOther();
    killAnEditingProgram();
    restart();
    recoveryAnswer = false;
    session->start(path("other.kfq"));
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(recoveryFiles(), QStringList{ownLockName()});
    EXPECT_EQ(state->elementCount, 2);  // the command line's file
    EXPECT_EQ(window->windowTitle(), QStringLiteral("other.kfq — Ровелан"));

    restart();
    session->start(QString());
    EXPECT_EQ(questions.size(), 1);  // nothing to offer any more
}

// The question box itself: Enter and Escape give the answer that loses nothing.
TEST(YesNoQuestion, EnterAndEscapeGiveTheSafeAnswer) {
    struct Case {
        SafeAnswer safe;
        Qt::Key key;
        bool yes;
    };
    const Case cases[] = {
        {SafeAnswer::No, Qt::Key_Return, false},
        {SafeAnswer::No, Qt::Key_Escape, false},
        {SafeAnswer::Yes, Qt::Key_Return, true},
        {SafeAnswer::Yes, Qt::Key_Escape, true},
    };
    for (const Case& c : cases) {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            shown = true;
            QTest::keyClick(box, c.key);
        });
        EXPECT_EQ(askYesNo(nullptr, QStringLiteral("?"), c.safe), c.yes) << int(c.safe) << " " << c.key;
        EXPECT_TRUE(shown);
    }
}

// "Нет" deletes the killed program's work for good: a hasty Enter must not.
TEST_F(Recovery, EnterOnTheRealQuestionBringsTheWorkBack) {
    killAnEditingProgram();
    restart();
    session =
        std::make_unique<DocumentSession>(window->parts(), *files, *settings, recoveryFolder());  // its own question
    QString asked;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        asked = box->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    session->start(QString());
    EXPECT_TRUE(asked.startsWith(QStringLiteral("Восстановить несохранённый новый проект"))) << asked.toStdString();
    EXPECT_EQ(state->elementCount, 1);
    EXPECT_EQ(history().undoText(), QStringLiteral("восстановление проекта"));
}

TEST_F(Recovery, IsWrittenWhileUnsavedAndBeforeEachRunAndGoesWhenSavedOrOnExit) {
    EXPECT_EQ(session->recoveryTimer().interval(), 60 * 1000);
    EXPECT_TRUE(session->recoveryTimer().isActive());
    session->keepRecovery();  // the minute's tick with nothing unsaved
    EXPECT_FALSE(QFileInfo::exists(ownRecovery()));

    place(1, 100);
    const Bytes beforeRun = bytes();
    clickTool("SpeedButton7");  // written before the reset changes the levels
    EXPECT_EQ(readBytes(ownRecovery()), beforeRun);
    clickTool("SpeedButton7");

    place(1, 200);
    session->keepRecovery();  // the minute's tick
    EXPECT_EQ(readBytes(ownRecovery()), bytes());

    saveAs(QStringLiteral("shift.kfq"));
    EXPECT_FALSE(QFileInfo::exists(ownRecovery()));  // the file holds it all now

    place(2, 100);
    session->keepRecovery();
    ASSERT_TRUE(QFileInfo::exists(ownRecovery()));
    saveAnswer = DocumentSession::SaveAnswer::Discard;
    window->close();
    closeWindow();  // the program ends
    EXPECT_TRUE(recoveryFiles().isEmpty()) << recoveryFiles().join(QLatin1Char(' ')).toStdString();
}

TEST_F(Recovery, TheRecoveredProjectKeepsItsFileNameAndSavesThere) {
    saveAs(QStringLiteral("shift.kfq"));
    place(1, 100);
    session->keepRecovery();
    const Bytes edited = bytes();
    // What a crash leaves: the files stay, the lock goes with the process.
    const QString crashed = QDir(recoveryFolder()).filePath(QStringLiteral("recovery-999999999"));
    QFile::copy(ownRecovery(), crashed + QStringLiteral(".kfq"));
    QFile::copy(ownRecovery().chopped(4) + QStringLiteral(".txt"), crashed + QStringLiteral(".txt"));

    restart();
    recoveryAnswer = true;
    session->start(QString());
    EXPECT_EQ(questions.value(0).left(48), QStringLiteral("Восстановить несохранённый проект «shift.kfq» от"));
    EXPECT_EQ(bytes(), edited);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("shift.kfq* — Ровелан"));
    action("SaveItem")->trigger();
    EXPECT_EQ(fileDialogs, 1);  // only the first "Сохранить..."
    EXPECT_EQ(readBytes(path("shift.kfq")), edited);
}

TEST_F(Recovery, AnUnreadableRecoveryFileSaysSoOnceWithoutAskingAndIsKept) {
    QDir().mkpath(recoveryFolder());
    const QString broken = QDir(recoveryFolder()).filePath(QStringLiteral("recovery-999999999.kfq"));
    const QString kept = QDir(recoveryFolder()).filePath(QStringLiteral("damaged-999999999.kfq"));
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("short");
    f.close();
    restart();
    recoveryAnswer = true;
    session->start(QString());
    EXPECT_TRUE(questions.isEmpty()) << "nothing to restore, nothing to ask";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].contains(kept)) << errors[0].toStdString();
    EXPECT_EQ(readBytes(kept), (Bytes{'s', 'h', 'o', 'r', 't'}));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ровелан"));

    restart();
    session->start(QString());
    EXPECT_EQ(errors.size(), 1u) << "said once, not at every start";
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(kept));
}

TEST_F(Recovery, AKilledProgramWithNothingUnsavedLeavesNothingToOffer) {
    const qint64 pid = killAnEditingProgram(true);
    const QString lock = QFileInfo(leftBy(pid, ".lock")).fileName();
    ASSERT_TRUE(recoveryFiles().contains(lock));
    restart();
    session->start(QString());
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_FALSE(recoveryFiles().contains(lock));  // its stale lock is tidied away
}

// A program started again after a crash may get the crashed one's process id (in a container
// it is the rule): the crashed run's files are still offered, not taken for its own.
TEST_F(Recovery, ARestartUnderTheCrashedProgramsProcessIdOffersItsWork) {
    place(1, 100);
    session->keepRecovery();
    const Bytes edited = bytes();
    // What the crashed run left: its pair and its lock, which names this very process.
    const QString crashed =
        QDir(recoveryFolder()).filePath(QStringLiteral("recovery-%1-1").arg(QCoreApplication::applicationPid()));
    QFile::copy(ownRecovery(), crashed + QStringLiteral(".kfq"));
    QFile::copy(ownRecovery().chopped(4) + QStringLiteral(".txt"), crashed + QStringLiteral(".txt"));
    {
        QLockFile held(path(QStringLiteral("held.lock")));
        ASSERT_TRUE(held.tryLock(0));
        writeFile(crashed + QStringLiteral(".lock"), readBytes(path(QStringLiteral("held.lock"))));
    }

    restart();
    recoveryAnswer = true;
    session->start(QString());
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(bytes(), edited);
    EXPECT_FALSE(QFileInfo::exists(crashed + QStringLiteral(".kfq")));
    EXPECT_EQ(readBytes(ownRecovery()), edited);

    // A lock this process does hold is still its runner's.
    RecoveryFile other(recoveryFolder(), QStringLiteral("other"));
    EXPECT_FALSE(other.findOrphan().has_value());
    EXPECT_TRUE(QFileInfo::exists(ownRecovery()));
    other.remove();
}

// The recovery file is read as any project file: bounded, and with the question when the
// library lacks a type its elements use.
TEST_F(Recovery, TheRecoveryFileIsReadAsAProjectFile) {
    place(1, 100);
    session->keepRecovery();
    const Bytes edited = bytes();
    const QString crashed = QDir(recoveryFolder()).filePath(QStringLiteral("recovery-999999999.kfq"));
    const QString damaged = QDir(recoveryFolder()).filePath(QStringLiteral("damaged-999999999.kfq"));
    QByteArray tooLong(static_cast<qsizetype>(kLargestProjectFile + 1), '\0');
    std::copy(edited.begin(), edited.end(), tooLong.begin());
    LibraryElement renamed = test_circuit::inverter();
    renamed.name.assign("NOT2");

    struct Case {
        const char* what;
        std::function<void()> prepare;
        bool answer;        // to the missing-types question
        const char* error;  // part of the error box's text; none when empty
        int questions;      // whether to restore, and the missing-types question
        bool restored;
        const QString* left;  // the file kept when it is not restored
    };
    const Case cases[] = {
        // Damaged: said without asking, kept aside.
        {"too large", [&] { writeFile(crashed, tooLong); }, false, "слишком велик", 0, false, &damaged},
        {"a type missing, taken", [&] { writeFile(crashed, edited), writeLibrary({renamed}); }, true, "", 2, true,
         nullptr},
        {"a type missing, refused", [&] { writeFile(crashed, edited), writeLibrary({renamed}); }, false, "", 2, false,
         &crashed},
    };
    for (const Case& c : cases) {
        c.prepare();
        restart();
        errors.clear();
        questions.clear();
        recoveryAnswer = true;
        missingTypesAnswer = c.answer;
        session->start(QString());
        if (*c.error) {
            ASSERT_EQ(errors.size(), 1u) << c.what;
            EXPECT_TRUE(errors[0].contains(QString::fromUtf8(c.error))) << errors[0].toStdString();
            EXPECT_TRUE(errors[0].contains(*c.left)) << errors[0].toStdString();
        } else {
            EXPECT_TRUE(errors.empty()) << c.what;
        }
        EXPECT_EQ(questions.size(), c.questions) << c.what;
        EXPECT_EQ(state->elementCount, c.restored ? 1 : 0) << c.what;
        for (const QString* file : {&crashed, &damaged}) EXPECT_EQ(QFileInfo::exists(*file), file == c.left) << c.what;
        QFile::remove(crashed);
        QFile::remove(damaged);
        writeLibrary({test_circuit::inverter()});
    }
}
