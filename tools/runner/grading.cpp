#include "tools/runner/grading.h"

#include <memory>

#include "tools/runner/csv.h"
#include "tools/runner/run_session.h"

namespace {

std::string valueText(int v) { return v == kAbsent ? "absent" : std::to_string(v); }
std::string stepText(const StepResult& s) { return s.reset ? "reset" : std::to_string(s.clock); }

}  // namespace

GradeResult gradeProject(const ProjectState& reference, const ProjectState& student, long long clocks) {
    auto ref = std::make_unique<ProjectState>(reference);
    auto stu = std::make_unique<ProjectState>(student);
    Machine referenceRun(*ref);
    Machine studentRun(*stu);
    GradeResult result;
    for (long long n = 0; n <= clocks; ++n) {
        const StepResult r = n == 0 ? runReset(referenceRun) : runClock(referenceRun, n);
        const StepResult s = n == 0 ? runReset(studentRun) : runClock(studentRun, n);
        if (!r.report.settled) result.referenceSettled = false;
        // An unsettled circuit stops at an arbitrary iteration: its values say nothing more.
        if (!s.report.settled && r.report.settled) {
            result.verdict = "not-settled";
            result.step = stepText(s);
            result.what = unstableElementList(s.report);
            return result;
        }
        const Observation expected = observe(*ref);
        const Observation actual = observe(*stu);
        for (int i = 0; i < kGradedValues; ++i) {
            const auto k = static_cast<std::size_t>(i);
            if (expected.values[k] == actual.values[k]) continue;
            result.verdict = "diverged";
            result.step = stepText(s);
            result.what = observedName(i);
            result.expected = valueText(expected.values[k]);
            result.actual = valueText(actual.values[k]);
            return result;
        }
    }
    result.verdict = "match";
    return result;
}

GradeResult refusedResult(const std::string& reason) {
    GradeResult result;
    result.verdict = "refused";
    result.what = reason;
    return result;
}

std::string gradeCsvHeader() { return csvLine({"file", "verdict", "step", "what", "expected", "actual"}); }

std::string gradeCsvLine(const std::string& file, const GradeResult& r) {
    return csvLine({file, r.verdict, r.step, r.what, r.expected, r.actual});
}
