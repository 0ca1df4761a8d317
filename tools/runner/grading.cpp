/*
 * Runs a student's project beside the teacher's from the reset through the clock pulses, and turns
 * the outcome into CSV lines. gradeProject asks the shared TeacherRun for step n, runs the same
 * step on the student and hands both observations to a GradeRecord, which fills the result and
 * says when to stop. TeacherRun answers from its kept steps when it can and moves its own machine
 * on when it cannot, so students graded one after another share one run of the teacher's up to
 * kKeptSteps.
 */
#include "tools/runner/grading.h"

#include <memory>

#include "model/csv.h"
#include "model/message_text.h"
#include "tools/runner/grade_record.h"
#include "tools/runner/run_session.h"

const char* verdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::Match: return "match";
        case Verdict::Diverged: return "diverged";
        case Verdict::Refused: return "refused";
        case Verdict::NotSettled: return "not-settled";
        case Verdict::Rule: return "rule";
    }
    return "";
}

std::string gradeValueText(int v) { return v == kAbsent ? "absent" : std::to_string(v); }
std::string gradeStepText(long long step) { return step == 0 ? "reset" : std::to_string(step); }

long long GradeResult::firstStep() const {
    // front() relies on GradeRecord, which adds the differences before it sets Diverged.
    if (verdict == Verdict::Diverged) return differences.front().step;
    if (verdict == Verdict::NotSettled) return unsettledStep;
    return -1;
}

TeacherRun::TeacherRun(const ProjectState& reference) : reference_(reference) { restart(); }
TeacherRun::~TeacherRun() = default;

void TeacherRun::restart() {
    // The old machine was built on *state_, so it goes first, before that state is replaced.
    machine_.reset();
    state_ = std::make_unique<ProjectState>(reference_);
    machine_ = std::make_unique<Run>(*state_);
    at_ = -1;
}

const ReferenceStep& TeacherRun::step(long long n) {
    if (n < static_cast<long long>(kept_.size())) return kept_[static_cast<std::size_t>(n)];
    if (n == at_) return current_;
    // Example: one student ran to step 70000 and the next asks for 65536. Steps 0 to 65535 are
    // kept, but 65536 lies behind the machine, so it starts again and runs steps 0 to 65536; the
    // calls that follow cost one pulse each.
    if (n < at_) restart();  // beyond what is kept, and already run past
    while (at_ < n) {
        ++at_;
        const StepResult r = at_ == 0 ? runReset(*machine_) : runClock(*machine_, at_);
        current_ = {observe(*state_), r.report.settled};
        // at_ equals the size just when the step is new, so a second run from the reset adds no
        // step twice and kept_[n] stays step n.
        if (at_ == static_cast<long long>(kept_.size()) && at_ < kKeptSteps) kept_.push_back(current_);
    }
    return current_;
}

GradeResult gradeProject(TeacherRun& reference, ProjectState& student, long long clocks, const GradeDetail& detail) {
    GradeRecord record(detail);
    Run studentRun(student);
    GradeResult result;
    // Step 0 is the reset, so clocks = 5 compares up to six steps.
    for (long long n = 0; n <= clocks; ++n) {
        const ReferenceStep& r = reference.step(n);
        const StepResult s = n == 0 ? runReset(studentRun) : runClock(studentRun, n);
        // An unsettled step of the teacher's is noted but does not end the run by itself.
        if (!r.settled) result.referenceSettled = false;
        // An unsettled circuit stops at an arbitrary iteration: its values say nothing more,
        // even when the teacher's stopped too (the two arbitrary values may well agree).
        if (!s.report.settled) {
            record.unsettled(result, n, r.observation, unstableElementList(s.report));
            break;
        }
        if (!record.compared(result, n, r.observation, observe(student))) break;
    }
    result.referenceAutomaton = reference.automatonType();
    result.studentAutomaton = student.automatonType;
    return result;
}

GradeResult refusedResult(const std::string& reason) {
    GradeResult result;
    result.verdict = Verdict::Refused;
    result.reason = reason;
    return result;
}

std::string gradeCsvHeader() { return csvLine({"file", "verdict", "step", "what", "expected", "actual"}); }

std::string gradeCsvLines(const std::string& fileName, const GradeResult& r, bool everyStep) {
    // A name with a line break or an escape sequence would break the table or the terminal
    // showing it, and one that is not UTF-8 the table: shown escaped, as in messages.
    const std::string file = escapeControlBytes(fileName);
    const std::string verdict = verdictName(r.verdict);
    std::string unsettled =
        csvLine({file, verdictName(Verdict::NotSettled), gradeStepText(r.unsettledStep), r.unsettledElements, "", ""});
    switch (r.verdict) {
        case Verdict::Match: return csvLine({file, verdict, "", "", "", ""});
        case Verdict::Refused:
        case Verdict::Rule: return csvLine({file, verdict, "", r.reason, "", ""});
        case Verdict::NotSettled: return unsettled;
        case Verdict::Diverged: break;
    }
    std::string lines;
    for (const Difference& d : r.differences) {
        lines += csvLine({file, verdict, gradeStepText(d.step), observedName(d.value), gradeValueText(d.expected),
                          gradeValueText(d.actual)});
        // Without everyStep the first difference is the whole answer: a step that failed to settle
        // later, within stepsAfter, gets no line.
        if (!everyStep) return lines;
    }
    if (r.unsettledStep >= 0) lines += unsettled;
    return lines;
}
