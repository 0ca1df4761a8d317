#pragma once
// What rovelan-run does with one project: load the library and the project as the program
// does, reset, clock, and describe each step.
#include <filesystem>
#include <memory>
#include <string>

#include "model/message.h"
#include "model/observation.h"
#include "model/project_state.h"
#include "model/result.h"
#include "model/run.h"
#include "model/settle_report.h"

struct LoadedLibrary {
    std::unique_ptr<ProjectState> state;
    Message warning;  // something the user should know; loading went on
};

// A fresh project state with the element library loaded; a missing or unreadable library is
// refused, since every element of a project would then bind to the wrong entry or to none.
Result<LoadedLibrary> loadLibraryForRun(const std::filesystem::path& libraryFile);
// A copy of the library state with the project opened into it.
Result<std::unique_ptr<ProjectState>> openProjectForRun(const ProjectState& withLibrary,
                                                        const std::string& projectFile);

struct StepResult {
    bool reset = true;
    long long clock = 0;  // 0 for the reset, 1.. for the pulses
    SettleReport report;
    std::uint32_t fired = 0;  // bit k: y(k+1) ran in the step's datapath step
};

StepResult runReset(Run& run);
StepResult runClock(Run& run, long long number);

// {"event":"reset","clock":0,"registers":{...},"links":[[name,value],...],"states":[...],"fired":["y2",...],
//  "settled":true}
std::string stepJson(const ProjectState& state, const StepResult& step);
// "сброс" or "такт N", for messages.
Message stepName(const StepResult& step);
// "D3, D7": the elements still changing when a settle gave up.
std::string unstableElementList(const SettleReport& report);

// What grading compares after a step: Observation, observe() and observedName().
