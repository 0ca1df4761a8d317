#pragma once
// Command line of rovelan-run.
#include <string>
#include <vector>

#include "model/result.h"

struct RunOptions {
    std::string library;  // empty: looked up as the window looks for it
    long long clocks = 0;
    bool perDelay = false;
    bool quiet = false;
    std::string vcdFile;
    std::string saveFile;
    std::string gradeReference;  // non-empty: grading mode
    bool bom = false;            // grading: a UTF-8 byte-order mark before the CSV
    std::string reportDir;       // grading: the folder of the class report, when one is asked for
    bool everyStep = false;      // grading: every differing step, not only the first
    std::vector<std::string> projects;  // one project, or the students' files when grading
    bool help = false;
};

Result<RunOptions> parseRunOptions(const std::vector<std::string>& args);

extern const MessageTemplate kRunUsage;
// What follows an option error on its line: where the whole usage is.
extern const MessageTemplate kRunHelpHint;
