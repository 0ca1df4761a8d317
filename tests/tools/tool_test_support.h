#pragma once
// Shared by the tools' tests: running a program with captured output, and project states with
// the starter library loaded.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/element_library.h"
#include "model/project_file.h"
#include "model/project_model.h"
#include "tests/support/result_assertions.h"
#include "tests/support/temp_dir.h"


namespace tooltest {

namespace fs = std::filesystem;

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;

    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) result.push_back(line);
        return result;
    }
};

// What a program wrote to its standard streams, with the line ends of Linux: on Windows they
// are text streams, and every line ends in "\r\n".
inline std::string platformLines(std::string text) {
#if defined(_WIN32)
    std::string lf;
    lf.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lf += text[i];
    return lf;
#else
    return text;
#endif
}

// Runs the program with the arguments in `dir` as its current directory, its messages in
// Russian whatever the tester's locale, unless `locale` names another (as LANG). Its standard
// output goes to `standardOutput` when that is given (a device such as /dev/full; `out` stays
// empty then). Started directly, without a shell, the same way on every system, its output
// read through pipes; a program that hangs is ended after `timeLimitSeconds` and reports 124.
inline ProcessResult runProgram(const std::string& program, const std::vector<std::string>& args, const fs::path& dir,
                                const std::string& locale = {}, const fs::path& standardOutput = {},
                                int timeLimitSeconds = 120) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LANGUAGE"));
    if (locale.empty()) {
#if defined(_WIN32)
        // Windows has no C locale; Wine gives a program started from a Windows one the
        // language of LANG.
        environment.remove(QStringLiteral("LC_ALL"));
        environment.remove(QStringLiteral("LC_MESSAGES"));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("ru_RU.UTF-8"));
#else
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
#endif
    } else {
        environment.remove(QStringLiteral("LC_ALL"));
        environment.remove(QStringLiteral("LC_MESSAGES"));
        environment.insert(QStringLiteral("LANG"), QString::fromStdString(locale));
    }
    const auto qtPath = [](const fs::path& p) {
#if defined(_WIN32)
        return QString::fromStdWString(p.native());
#else
        return QString::fromStdString(p.native());
#endif
    };
    QStringList arguments;
    for (const auto& a : args) arguments << QString::fromStdString(a);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(qtPath(dir));
    process.setStandardInputFile(QProcess::nullDevice());
    if (!standardOutput.empty()) process.setStandardOutputFile(qtPath(standardOutput));
    process.start(QString::fromStdString(program), arguments);
    ProcessResult r;
    if (!process.waitForStarted()) {
        r.err = "could not start " + program + ": " + process.errorString().toStdString();
        return r;
    }
    if (!process.waitForFinished(timeLimitSeconds * 1000)) {
        process.kill();
        process.waitForFinished();
        r.exitCode = 124;
    } else {
        r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    r.out = platformLines(process.readAllStandardOutput().toStdString());
    r.err = platformLines(process.readAllStandardError().toStdString());
    return r;
}

// A project state with defaults and the built starter library.
inline std::unique_ptr<ProjectState> starterState() {
    auto state = std::make_unique<ProjectState>();
    initProjectState(*state);
    const LibraryLoadStatus status = loadLibrary(*state, ROVELAN_STARTER_LIBRARY);
    EXPECT_EQ(status.kind, LibraryLoadStatus::Kind::Loaded) << status.message.str();
    return state;
}

inline void saveOrFail(ProjectState& state, const fs::path& file) {
    ASSERT_TRUE(succeeded(saveProjectFile(state, file)));
}

}  // namespace tooltest
