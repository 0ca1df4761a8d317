/*
 * Sorts the command line into one project file and the quit flag, in a single pass that skips the
 * program's name.
 */
#include "app/start_arguments.h"

StartArguments parseStartArguments(const QStringList& arguments) {
    StartArguments start;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && argument == QLatin1String("--quit-after-start")) {
            start.quitAfterStart = true;
        } else if (!optionsEnded && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            // A lone "-" is not skipped and counts as a file, as does "-a.kfq" after "--".
            continue;
        } else if (start.projectFile.isEmpty()) {
            start.projectFile = argument;
        }
    }
    return start;
}
