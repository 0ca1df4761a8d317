#pragma once
// The program's command line: a project file to open (as a file manager or the desktop entry
// passes it), and --quit-after-start, which ends the program as soon as its window is up, so
// that an installation can be checked without a person at the screen.
#include <QString>
#include <QStringList>

struct StartArguments {
    QString projectFile;  // empty: start with a new project
    bool quitAfterStart = false;
};

// `arguments` as QCoreApplication::arguments() gives them, the program's name first and Qt's
// own options already taken out. Unknown options are ignored; of several files the first is
// opened.
StartArguments parseStartArguments(const QStringList& arguments);
