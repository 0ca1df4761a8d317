#pragma once
// Grading a student's project against the teacher's: both go through the same reset and
// clock pulses, and after every step what the machines do is compared: the registers and which
// of the micro-operations y1..y24 fire. The students' own link names, and rows bound to links
// that never fire, do not matter.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/project_state.h"
#include "tools/runner/run_session.h"

// Rule: a test set's rule is broken (grading over a test set only).
enum class Verdict { Match, Diverged, Refused, NotSettled, Rule };
// "match", "diverged", "refused", "not-settled", "rule": the words of the CSV.
const char* verdictName(Verdict verdict);

// One value that differs after one step; step 0 is the reset, n the n-th pulse.
struct Difference {
    long long step = 0;
    int value = 0;  // index into Observation::values
    int expected = 0;
    int actual = 0;
};

// Both machines after one step, as grading compared them.
struct ObservedStep {
    long long step = 0;
    bool studentSettled = true;  // false: the student's values are of an arbitrary iteration, not kept
    Observation expected;
    Observation actual;
};

struct GradeDetail {
    bool everyStep = false;  // go on after the first difference and list every one
    int stepsBefore = 0;     // steps kept in the timeline before the first difference
    int stepsAfter = 0;      // and after it; grading runs on that far
};

struct GradeResult {
    Verdict verdict = Verdict::Match;
    // Every value that differs at the first differing step; with everyStep at every step.
    std::vector<Difference> differences;
    long long unsettledStep = -1;   // the student's step that did not settle, -1 when none was met
    std::string unsettledElements;  // "D3, D7", the elements still changing then
    std::string reason;             // why the file was refused
    // The steps around the first difference or the unsettled step, oldest first.
    std::vector<ObservedStep> timeline;
    bool referenceSettled = true;  // false when the teacher's project itself hit the bound
    std::uint8_t referenceAutomaton = kAutomatonMoore;
    std::uint8_t studentAutomaton = kAutomatonMoore;

    // Moore against Mealy: worth a note, but the comparison alone decides the verdict.
    bool automatonTypesDiffer() const { return (referenceAutomaton != 0) != (studentAutomaton != 0); }
    // The step of the first difference or of the unsettled step, -1 for match and refused.
    long long firstStep() const;
};

// The teacher's machine after one step, as the students' are compared with it.
struct ReferenceStep {
    Observation observation;
    bool settled = true;
};

// The teacher's project run once for the whole class: a step's observation is kept when the
// first student reaches it, and every later student is compared with what was kept. Past
// kKeptSteps nothing more is kept, so that a long run does not hold every step in memory: a
// student who gets that far has the teacher's project run again from the reset beside it.
class TeacherRun {
public:
    static constexpr long long kKeptSteps = 65536;  // about 8 MB of observations

    // Runs a copy; `reference` stays as loaded and must outlive the run.
    explicit TeacherRun(const ProjectState& reference);
    ~TeacherRun();
    TeacherRun(const TeacherRun&) = delete;
    TeacherRun& operator=(const TeacherRun&) = delete;

    // After step n (0 the reset, k the k-th pulse); valid until the next call.
    const ReferenceStep& step(long long n);
    std::uint8_t automatonType() const { return reference_.automatonType; }

private:
    void restart();

    const ProjectState& reference_;
    std::unique_ptr<ProjectState> state_;
    std::unique_ptr<Run> machine_;
    long long at_ = -1;  // the last step the machine ran
    ReferenceStep current_;
    std::vector<ReferenceStep> kept_;  // steps 0, 1, … as far as a student has gone
};

// Runs the student's project in place (it is left as its last step left it) against the
// teacher's steps. Each step runs once: what the report shows of it is recorded as it goes.
GradeResult gradeProject(TeacherRun& reference, ProjectState& student, long long clocks,
                         const GradeDetail& detail = {});
GradeResult refusedResult(const std::string& reason);

// The CSV's first line, "file,verdict,step,what,expected,actual", and the lines of one student:
// one, for the first difference; with everyStep one for every differing value of every step,
// and a not-settled line when the student's circuit then stopped settling. The file's name is
// shown with its control bytes and what is not UTF-8 escaped.
std::string gradeCsvHeader();
std::string gradeCsvLines(const std::string& file, const GradeResult& result, bool everyStep);
// "reset" or the pulse number.
std::string gradeStepText(long long step);
// A register's value, or "absent" for a register the file does not hold; a row's 1 or 0.
std::string gradeValueText(int value);
