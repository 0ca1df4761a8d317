// rovelan-run: runs a project headless (reset and clock pulses) and prints every step as a
// JSON line, or grades students' projects against a teacher's.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "model/atomic_file.h"
#include "model/project_file.h"
#include "model/vcd_writer.h"
#include "tools/runner/grading.h"
#include "tools/runner/run_options.h"
#include "tools/runner/run_session.h"

namespace {

constexpr int kExitRefused = 2;
constexpr int kExitNotSettled = 3;

int refuse(const std::string& message) {
    std::cerr << "rovelan-run: " << message << "\n";
    return kExitRefused;
}

void reportUnsettled(const StepResult& step) {
    std::cerr << "rovelan-run: " << stepName(step) << ": схема не установилась за " << kSettleIterationLimit
              << " итераций";
    if (const std::string list = unstableElementList(step.report); !list.empty()) std::cerr << "; меняются " << list;
    std::cerr << "\n";
}

int run(const RunOptions& o) {
    LoadOutcome library = loadLibraryForRun(o.library);
    if (!library.state) return refuse(library.error);
    if (!library.warning.empty()) std::cerr << "rovelan-run: " << library.warning << "\n";
    LoadOutcome project = openProjectForRun(*library.state, o.projects.front());
    if (!project.state) return refuse(project.error);
    library.state.reset();
    ProjectState& state = *project.state;
    state.perDelaySampling = o.perDelay;

    Machine machine(state);
    bool allSettled = true;
    StepResult step;
    for (long long n = 0; n <= o.clocks; ++n) {
        step = n == 0 ? runReset(machine) : runClock(machine, n);
        if (!step.report.settled) {
            allSettled = false;
            reportUnsettled(step);
        }
        // A line is built only to be printed: with --quiet, the last one, from the state as it ends.
        if (!o.quiet) std::cout << stepJson(state, step) << '\n';
    }
    if (o.quiet) std::cout << stepJson(state, step) << '\n';
    std::cout.flush();

    if (!o.vcdFile.empty()) {
        const std::string vcd = writeVcd(state);
        const std::vector<std::uint8_t> bytes(vcd.begin(), vcd.end());
        if (const std::string error = writeFileAtomically(o.vcdFile, bytes); !error.empty()) return refuse(error);
    }
    if (!o.saveFile.empty()) {
        if (const std::string error = saveProjectFile(state, o.saveFile); !error.empty()) return refuse(error);
    }
    return allSettled ? 0 : kExitNotSettled;
}

int grade(const RunOptions& o) {
    LoadOutcome library = loadLibraryForRun(o.library);
    if (!library.state) return refuse(library.error);
    if (!library.warning.empty()) std::cerr << "rovelan-run: " << library.warning << "\n";
    LoadOutcome reference = openProjectForRun(*library.state, o.gradeReference);
    if (!reference.state) return refuse(o.gradeReference + ": " + reference.error);

    bool referenceSettled = true;
    for (const std::string& file : o.projects) {
        LoadOutcome student = openProjectForRun(*library.state, file);
        const GradeResult result =
            student.state ? gradeProject(*reference.state, *student.state, o.clocks) : refusedResult(student.error);
        referenceSettled = referenceSettled && result.referenceSettled;
        std::cout << gradeCsvLine(file, result);
    }
    std::cout.flush();
    if (!referenceSettled) {
        std::cerr << "rovelan-run: " << o.gradeReference << ": эталонная схема не установилась за "
                  << kSettleIterationLimit << " итераций\n";
        return kExitNotSettled;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const ParsedOptions parsed = parseRunOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::cerr << "rovelan-run: " << parsed.error << "\n" << kRunUsage;
        return kExitRefused;
    }
    const RunOptions& o = *parsed.options;
    if (o.help) {
        std::cout << kRunUsage;
        return 0;
    }
    return o.gradeReference.empty() ? run(o) : grade(o);
}
