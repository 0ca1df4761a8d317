#pragma once
// Shared by the tools' tests: running a program with captured output, and project states with
// the starter library loaded.
#include <gtest/gtest.h>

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

#if !defined(_WIN32)
#include <sys/wait.h>
#endif

namespace tooltest {

namespace fs = std::filesystem;

inline std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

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

// Runs the program with the arguments in `dir` as its current directory, its messages in
// Russian whatever the tester's locale, unless `locale` names another (as LANG). Its standard
// output goes to `standardOutput` when that is given (a device such as /dev/full; `out` stays
// empty then).
inline ProcessResult runProgram(const std::string& program, const std::vector<std::string>& args, const fs::path& dir,
                                const std::string& locale = {}, const fs::path& standardOutput = {}) {
    static int counter = 0;
    const fs::path out = standardOutput.empty() ? dir / ("stdout-" + std::to_string(++counter)) : standardOutput;
    const fs::path err = dir / ("stderr-" + std::to_string(++counter));
    const std::string environment = locale.empty() ? "env -u LANGUAGE LC_ALL=C.UTF-8 "
                                                   : "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=" + shellQuote(locale) + " ";
    std::string command = "cd " + shellQuote(dir.string()) + " && " + environment + shellQuote(program);
    for (const auto& a : args) command += " " + shellQuote(a);
    command += " >" + shellQuote(out.string()) + " 2>" + shellQuote(err.string());
    const int status = std::system(command.c_str());
    ProcessResult r;
#if defined(_WIN32)
    r.exitCode = status;
#else
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    if (standardOutput.empty()) {
        r.out = readText(out);
        fs::remove(out);
    }
    r.err = readText(err);
    fs::remove(err);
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
