#pragma once
// Shared by the tools' tests: running a program with captured output, and project states with
// the starter library loaded.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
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

#if defined(_WIN32)
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#else
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>
#endif

namespace tooltest {

namespace fs = std::filesystem;

#if !defined(_WIN32)
// For the Linux tests that need a shell around the program (namespaces, mounts).
inline std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}
#endif

// Windows' C++ library (mingw-w64) makes no symbolic links.
#if defined(_WIN32)
inline constexpr bool kPosixLinks = false;
#else
inline constexpr bool kPosixLinks = true;
#endif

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
// empty then). Started directly, without a shell: on Windows through Qt, its output read
// through pipes; a program that hangs is ended after `timeLimitSeconds` and reports 124.
inline ProcessResult runProgram(const std::string& program, const std::vector<std::string>& args, const fs::path& dir,
                                const std::string& locale = {}, const fs::path& standardOutput = {},
                                int timeLimitSeconds = 120) {
    ProcessResult r;
#if defined(_WIN32)
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.remove(QStringLiteral("LC_ALL"));
    environment.remove(QStringLiteral("LC_MESSAGES"));
    // Windows has no C locale; Wine gives a program started from a Windows one the language
    // of LANG.
    environment.insert(QStringLiteral("LANG"), QString::fromStdString(locale.empty() ? "ru_RU.UTF-8" : locale));
    QStringList arguments;
    for (const auto& a : args) arguments << QString::fromStdString(a);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QString::fromStdWString(dir.native()));
    process.setStandardInputFile(QProcess::nullDevice());
    if (!standardOutput.empty()) process.setStandardOutputFile(QString::fromStdWString(standardOutput.native()));
    process.start(QString::fromStdString(program), arguments);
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
#else
    // The arguments go to the program byte for byte, names that are not UTF-8 too.
    static int counter = 0;
    const fs::path out = standardOutput.empty() ? dir / ("stdout-" + std::to_string(++counter)) : standardOutput;
    const fs::path err = dir / ("stderr-" + std::to_string(++counter));
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name == "LANGUAGE" || name == "LC_ALL" || name == "LC_MESSAGES" || (!locale.empty() && name == "LANG"))
            continue;
        environment.push_back(entry);
    }
    environment.push_back(locale.empty() ? "LC_ALL=C.UTF-8" : "LANG=" + locale);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        r.err = "could not start " + program + ": " + std::strerror(spawned);
        return r;
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeLimitSeconds);
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    r.exitCode = status == -1 ? 124 : WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (standardOutput.empty()) {
        r.out = readText(out);
        fs::remove(out);
    }
    r.err = readText(err);
    fs::remove(err);
#endif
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
