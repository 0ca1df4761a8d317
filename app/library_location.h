#pragma once
// Which elements.lib the program reads at start and the library editor rewrites. Started from
// a build folder or a lab's working folder, the working folder's file is the library. Started
// from the desktop menu (working folder: home) or by opening a project file, there usually is
// none there, so the program falls back, in this order, to the file beside the project named
// on the command line and to the user's own library in the data folder, which the first such
// start makes as a copy of the installed starter library.
#include <QString>

#include "model/element_library.h"
#include "model/library_places.h"
#include "model/project_state.h"

// The places the choice looks at; all absolute, any may be empty (no project given, nothing
// installed).
struct LibraryPlaces {
    QString workingFolder;   // the process's current directory
    QString projectFolder;   // folder of the project named on the command line
    QString userDataFolder;  // the user's data folder of the program
    QString starterLibrary;  // the installed starter library
};

struct LibraryChoice {
    LibrarySource source = LibrarySource::WorkingFolder;
    QString file;         // the library to read and to rewrite
    QString copyFailure;  // why the user's library could not be made, when source is Starter
};

// Picks the library file; makes the user's library from the starter library when it is the
// one to use and does not exist yet. When no library is found anywhere, the working folder's
// (missing) file is chosen, and reading it reports that.
LibraryChoice chooseLibraryFile(const LibraryPlaces& places);

// The places of this process: its working folder, the given project's folder, the data folder
// of QStandardPaths::AppDataLocation and the starter library installed beside the executable.
LibraryPlaces libraryPlacesAtStart(const QString& projectFile);

// Loads the chosen library and returns the status-bar text: what went wrong in reading it,
// otherwise, for any library but the working folder's, which file is in use.
QString loadChosenLibrary(ProjectState& state, const LibraryChoice& choice);
