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
    std::string gradeReference;      // non-empty: grading mode
    bool bom = false;                // grading: a UTF-8 byte-order mark before the CSV
    std::string reportDir;           // grading: the folder of the class report, when one is asked for
    bool everyStep = false;          // grading: every differing step, not only the first
    std::string makeTestsReference;  // non-empty: writes a test set made from this project
    std::string testSet;             // non-empty: checks the projects against this test set
    std::string constants;           // the combinations to make cases of (--make-tests, --grade)
    bool constantsGiven = false;
    std::string until;                  // "CT2=0": a case ends when it becomes true
    std::string check = "steps";        // steps or end: what a made case checks
    std::string output;                 // -o: the test set's file
    bool json = false;                  // --test: JSON lines instead of CSV
    int jobs = 0;                       // worker threads for --grade and --test; 0: every core
    bool graph = false;                 // the automaton's graph instead of a run
    std::vector<std::string> projects;  // one project, or the students' files when grading
    bool help = false;
};

// --grade takes a test set instead of a reference project when its name ends in .rvt.
bool isTestSetFile(const std::string& file);

Result<RunOptions> parseRunOptions(const std::vector<std::string>& args);

extern const MessageTemplate kRunUsage;
// What follows an option error on its line: where the whole usage is.
extern const MessageTemplate kRunHelpHint;
