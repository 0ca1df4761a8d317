/*
 * Decides which library file the run uses, creates the user's own copy if needed, loads the file
 * and words the result for the status bar. Start-up passes the result of libraryPlacesAtStart to
 * chooseLibraryFile, and the LibraryChoice from there to loadChosenLibrary. The same choice's file
 * later goes to the library editor, so reading and rewriting concern one file. A failed copy does
 * not stop the start: its reason travels in copyFailure to the status text.
 */
#include "app/library_location.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>
#include <system_error>

#include "model/system_error_text.h"
#include "platform/file_path.h"
#include "translations/language.h"

namespace {

// The translation context of this file's texts.
struct LibraryLocation {
    Q_DECLARE_TR_FUNCTIONS(LibraryLocation)
};

// Empty on success, else why the copy could not be made.
QString copyStarterLibrary(const QString& starter, const QString& userFolder, const QString& target) {
    if (userFolder.isEmpty()) return LibraryLocation::tr("папка данных пользователя не определена");
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(userFolder))
        return LibraryLocation::tr("не удалось создать папку %1").arg(QDir::toNativeSeparators(userFolder));
    std::error_code error;
    // Without an overwrite option copy_file reports an error if the target exists, so a user's
    // library is not replaced here. The error_code overload returns file system errors instead of
    // throwing them.
    std::filesystem::copy_file(toFilesystemPath(starter), toFilesystemPath(target), error);
    if (error) return translated(systemErrorText(error));
    // The package installs its files read-only for the user; the editor must rewrite the copy.
    QFile(target).setPermissions(QFile(target).permissions() | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    return {};
}

}  // namespace

LibraryChoice chooseLibraryFile(const LibraryPlaces& places) {
    // In the order of LibrarySource, as findLibraryFile looks at them.
    const QString folders[] = {places.workingFolder, places.projectFolder, places.userDataFolder};
    const auto path = [](const QString& f) { return f.isEmpty() ? std::filesystem::path() : toFilesystemPath(f); };
    // The source found doubles as an index into folders, so the array must keep the order of the
    // LibrarySource values.
    if (const std::optional<FoundLibrary> found =
            findLibraryFile({path(folders[0]), path(folders[1]), path(folders[2])}))
        return {found->source,
                QDir(folders[static_cast<int>(found->source)]).filePath(QString::fromLatin1(kLibraryFileName)),
                {}};

    const bool starterInstalled = !places.starterLibrary.isEmpty() && QFileInfo(places.starterLibrary).isFile();
    if (!starterInstalled) {
        const QString folder = places.workingFolder.isEmpty() ? QDir::currentPath() : places.workingFolder;
        return {LibrarySource::WorkingFolder, QDir(folder).filePath(QString::fromLatin1(kLibraryFileName)), {}};
    }
    // QDir of an empty string means the current directory, so without this test an unset data
    // folder would yield a path there. The empty path is never used: copyStarterLibrary refuses an
    // empty folder first.
    const QString userLibrary = places.userDataFolder.isEmpty()
                                    ? QString()
                                    : QDir(places.userDataFolder).filePath(QString::fromLatin1(kLibraryFileName));
    const QString failure = copyStarterLibrary(places.starterLibrary, places.userDataFolder, userLibrary);
    if (!failure.isEmpty()) return {LibrarySource::Starter, places.starterLibrary, failure};
    return {LibrarySource::UserData, userLibrary, {}};
}

LibraryPlaces libraryPlacesAtStart(const QString& projectFile) {
    LibraryPlaces places;
    places.workingFolder = QDir::currentPath();
    // A relative name is resolved against the current directory: "lab/p1" given in /home/u yields
    // /home/u/lab.
    if (!projectFile.isEmpty()) places.projectFolder = QFileInfo(projectFile).absolutePath();
    // This location depends on the application name, which must therefore be set before the call.
    places.userDataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Where the installation puts it, relative to the program: bin/../share/rovelan.
    places.starterLibrary = QDir(QCoreApplication::applicationDirPath())
                                .absoluteFilePath(QStringLiteral(ROVELAN_STARTER_LIBRARY_FROM_BINDIR));
    return places;
}

QString loadChosenLibrary(ProjectState& state, const LibraryChoice& choice) {
    const LibraryLoadStatus status = loadLibrary(state, toFilesystemPath(choice.file));
    // A message from loading takes the place of the file's name, whatever the source.
    if (!status.message.empty()) return translated(status.message);
    const QString file = QDir::toNativeSeparators(QDir::cleanPath(choice.file));
    switch (choice.source) {
        case LibrarySource::WorkingFolder: return {};
        case LibrarySource::BesideProject:
        case LibrarySource::UserData: return LibraryLocation::tr("Библиотека элементов: %1").arg(file);
        case LibrarySource::Starter:
            // Both values go into one arg call, so a "%2" within the file's path is not taken for
            // a placeholder.
            return LibraryLocation::tr("Библиотека элементов: %1 (своя копия не создана: %2)")
                .arg(file, choice.copyFailure);
    }
    return {};
}
