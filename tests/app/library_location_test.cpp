/*
 * Checks which library file is picked from four possible places, and what loading the picked file
 * does to a project. The fixture lays the places out on disk, and chooseLibraryFile decides by
 * which files exist there, returning a source, a file and a copy failure text. loadChosenLibrary
 * takes such a choice, fills a ProjectState and returns a text, empty when there is nothing to
 * tell the user. Choosing can itself write to disk, since a starter library is copied into the
 * user's data folder, so the tests look at file contents as well as at the returned choice.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "app/library_location.h"
#include "model/byte_io.h"
#include "testkit/test_entries.h"
#include "tests/support/file_bytes.h"

using test_circuit::inverter;

namespace {

// Four folders in a scratch folder: the working folder, the project's folder, the user's data
// folder (not made yet, as before the first start) and the installation's share folder.
class LibraryLocation : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        for (const char* folder : {"work", "project", "share"})
            ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromLatin1(folder)));
        // The first three places are folders, but the last is the path of the starter file itself.
        // It therefore goes to writeFile directly, while the others pass through libraryIn first.
        places = {at("work"), at("project"), at("data/Rovelan"), at("share/elements.lib")};
    }
    QString at(const char* relative) const { return dir.filePath(QString::fromLatin1(relative)); }
    // A file that cannot be opened reads as empty, the same as an empty file. The callers compare
    // with non-empty contents, so a file that is absent fails their checks.
    static QByteArray readFile(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString libraryIn(const QString& folder) const { return QDir(folder).filePath(QStringLiteral("elements.lib")); }

    QTemporaryDir dir;
    LibraryPlaces places;
};

TEST_F(LibraryLocation, FirstLibraryFoundInOrderOfWorkingFolderProjectUserStarter) {
    struct Case {
        const char* name;
        bool working, project, user, starter;
        LibrarySource source;
        const char* chosenIn;  // folder of the chosen file
    };
    // "made from the starter" expects UserData, not Starter, because the choice is the fresh copy
    // in the data folder. "nothing anywhere" still names a file in the working folder, although
    // none exists there.
    const Case cases[] = {
        {"all present", true, true, true, true, LibrarySource::WorkingFolder, "work"},
        {"working folder alone", true, false, false, false, LibrarySource::WorkingFolder, "work"},
        {"beside the project", false, true, true, true, LibrarySource::BesideProject, "project"},
        {"the user's library", false, false, true, true, LibrarySource::UserData, "data/Rovelan"},
        {"the user's library, no starter", false, false, true, false, LibrarySource::UserData, "data/Rovelan"},
        {"made from the starter", false, false, false, true, LibrarySource::UserData, "data/Rovelan"},
        {"nothing anywhere", false, false, false, false, LibrarySource::WorkingFolder, "work"},
    };
    for (const Case& c : cases) {
        // Every row gets its own scratch folder: the copy made by the "made from the starter" row
        // would otherwise be found as the user's library by the row after it.
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        const auto folder = [&](const char* name) { return scratch.filePath(QString::fromLatin1(name)); };
        // Unlike the fixture, this makes the data folder beforehand, so that a row can put a user
        // library into it. mkpath is needed because "data/Rovelan" has a parent that does not
        // exist yet either.
        for (const char* name : {"work", "project", "share", "data/Rovelan"}) QDir().mkpath(folder(name));
        const LibraryPlaces here{folder("work"), folder("project"), folder("data/Rovelan"),
                                 folder("share/elements.lib")};
        if (c.working) writeFile(libraryIn(here.workingFolder), "work");
        if (c.project) writeFile(libraryIn(here.projectFolder), "project");
        if (c.user) writeFile(libraryIn(here.userDataFolder), "user");
        if (c.starter) writeFile(here.starterLibrary, "starter");

        const LibraryChoice choice = chooseLibraryFile(here);
        EXPECT_EQ(choice.source, c.source) << c.name;
        EXPECT_EQ(QFileInfo(choice.file).absoluteFilePath(), libraryIn(folder(c.chosenIn))) << c.name;
        EXPECT_TRUE(choice.copyFailure.isEmpty()) << c.name;
        // A library once made is the user's: it is never overwritten by the starter.
        if (c.user) {
            EXPECT_EQ(readFile(libraryIn(here.userDataFolder)), QByteArray("user")) << c.name;
        }
    }
}

TEST_F(LibraryLocation, FirstStartCopiesTheStarterIntoANewDataFolderAndTheCopyStaysWritable) {
    // The contents are arbitrary bytes, as choosing a file copies it without loading it as a
    // library.
    writeFile(places.starterLibrary, QByteArray(494, '\x07'));
    // QFile::copy carries the source's permissions over, so a plain copy of this read-only starter
    // would be read-only too and the WriteOwner check below would fail.
    QFile::setPermissions(places.starterLibrary,
                          QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const LibraryChoice choice = chooseLibraryFile(places);
    ASSERT_EQ(choice.source, LibrarySource::UserData);
    EXPECT_EQ(readFile(choice.file), QByteArray(494, '\x07'));
    EXPECT_TRUE(QFile::permissions(choice.file) & QFileDevice::WriteOwner);
    EXPECT_EQ(readFile(places.starterLibrary), QByteArray(494, '\x07'));

    // The second start finds the copy, edited since, and keeps it.
    writeFile(choice.file, QByteArray(988, '\x01'));
    EXPECT_EQ(chooseLibraryFile(places).file, choice.file);
    EXPECT_EQ(readFile(choice.file), QByteArray(988, '\x01'));
}

TEST_F(LibraryLocation, WithoutAProjectArgumentNoProjectFolderIsLookedAt) {
    writeFile(libraryIn(places.projectFolder), "project");
    // The project's library stays on disk and just the place is cleared. With no other library
    // present the answer is the working folder fallback, whereas BesideProject would mean that
    // folder was still searched.
    places.projectFolder.clear();
    EXPECT_EQ(chooseLibraryFile(places).source, LibrarySource::WorkingFolder);
}

TEST_F(LibraryLocation, AFolderNamedElementsLibIsNoLibrary) {
    // A test for mere existence would stop at this folder. Expecting BesideProject shows that the
    // search passes over it and goes on to the next place.
    ASSERT_TRUE(QDir(places.workingFolder).mkdir(QStringLiteral("elements.lib")));
    writeFile(libraryIn(places.projectFolder), "project");
    EXPECT_EQ(chooseLibraryFile(places).source, LibrarySource::BesideProject);
}

TEST_F(LibraryLocation, DataFolderThatCannotBeMadeFallsBackToTheStarterAndSaysWhy) {
    writeFile(places.starterLibrary, "starter");
    // With a regular file named "data", the folder "data/Rovelan" cannot be created by anyone,
    // whatever their permissions. The starter is then used where it lies, and copyFailure carries
    // the reason.
    writeFile(at("data"), "a file where the data folder should go");
    const LibraryChoice choice = chooseLibraryFile(places);
    EXPECT_EQ(choice.source, LibrarySource::Starter);
    EXPECT_EQ(choice.file, places.starterLibrary);
    EXPECT_FALSE(choice.copyFailure.isEmpty());
}

TEST_F(LibraryLocation, StatusBarNamesTheFileUnlessItIsTheWorkingFolders) {
    ByteWriter out;
    writeLibraryElement(out, inverter());
    const QByteArray oneEntry(reinterpret_cast<const char*>(out.bytes().data()),
                              static_cast<qsizetype>(out.bytes().size()));
    const QString file = libraryIn(places.projectFolder);
    writeFile(file, oneEntry);
    struct Case {
        LibrarySource source;
        QString copyFailure;
        bool namesTheFile;
    };
    // The rows share one file beside the project, so the text depends on the source and copy
    // failure passed in, not on where the file really is.
    const Case cases[] = {
        {LibrarySource::WorkingFolder, {}, false},
        {LibrarySource::BesideProject, {}, true},
        {LibrarySource::UserData, {}, true},
        {LibrarySource::Starter, QStringLiteral("нет места"), true},
    };
    for (const Case& c : cases) {
        auto state = std::make_unique<ProjectState>();
        const QString text = loadChosenLibrary(*state, {c.source, file, c.copyFailure});
        // The file's one entry comes on top of the two that a state holds when no library could be
        // loaded, as the last test shows, hence 3. A new state for each row keeps the entries from
        // adding up.
        EXPECT_EQ(state->libraryCount, 3);
        EXPECT_EQ(text.contains(QDir::toNativeSeparators(file)), c.namesTheFile) << text.toStdString();
        EXPECT_EQ(text.isEmpty(), !c.namesTheFile) << text.toStdString();
        if (!c.copyFailure.isEmpty()) {
            EXPECT_TRUE(text.contains(c.copyFailure)) << text.toStdString();
        }
    }
}

TEST_F(LibraryLocation, MissingLibraryIsReportedWithItsFullName) {
    // Nothing has been written, so the choice is the working folder's file, which does not exist.
    // Loading it must give a text, although the same source gives an empty one when loading
    // succeeds.
    const LibraryChoice choice = chooseLibraryFile(places);
    auto state = std::make_unique<ProjectState>();
    const QString text = loadChosenLibrary(*state, choice);
    EXPECT_EQ(state->libraryCount, 2);
    EXPECT_TRUE(text.contains(libraryIn(places.workingFolder))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("не найден"))) << text.toStdString();
}

}  // namespace
