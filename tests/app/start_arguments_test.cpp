#include <gtest/gtest.h>

#include "app/start_arguments.h"

namespace {

TEST(StartArguments, ProjectFileAndQuitOption) {
    struct Case {
        QStringList arguments;  // after the program's name
        QString projectFile;
        bool quitAfterStart;
    };
    const Case cases[] = {
        {{}, {}, false},
        {{"shift_left.kfq"}, "shift_left.kfq", false},
        {{"--quit-after-start", "/tmp/a b.kfq"}, "/tmp/a b.kfq", true},
        {{"a.kfq", "--quit-after-start"}, "a.kfq", true},
        {{"a.kfq", "b.kfq"}, "a.kfq", false},                         // one project at a time: the first
        {{"--no-such-option", "a.kfq"}, "a.kfq", false},              // unknown options are skipped
        {{"--", "--quit-after-start"}, "--quit-after-start", false},  // a file named like the option
        {{"-"}, "-", false},
    };
    for (const Case& c : cases) {
        const StartArguments start = parseStartArguments(QStringList{QStringLiteral("rovelan")} + c.arguments);
        EXPECT_EQ(start.projectFile, c.projectFile) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(start.quitAfterStart, c.quitAfterStart) << c.arguments.join(' ').toStdString();
    }
}

}  // namespace
