/*
 * Runs a student's project against the cases of a test set and turns the outcome into CSV or JSON
 * lines. gradeOnTestSet checks the set's rules first and runs the cases only if none is broken,
 * filling a TestGradeResult that the text functions below read. Those take the TestSet as well and
 * match it to the result by case index, so both must come from the same grading. A refused or
 * rule-breaking project has no case results, and its reason goes in the "what" column instead.
 */
#include "tools/runner/test_grading.h"

#include <nlohmann/json.hpp>

#include "model/csv.h"
#include "model/test_rules.h"
#include "tools/runner/class_report.h"
#include "tools/runner/run_session.h"

namespace {

// Meant for a case that did not pass: everything but NotSettled, Passed included, maps to
// Diverged.
Verdict verdictOf(const CaseResult& r) {
    return r.verdict == CaseVerdict::NotSettled ? Verdict::NotSettled : Verdict::Diverged;
}

const char* caseVerdictName(CaseVerdict v) {
    switch (v) {
        case CaseVerdict::Passed: return "passed";
        case CaseVerdict::Failed: return "failed";
        case CaseVerdict::NotSettled: return "not-settled";
    }
    return "";
}

struct DifferenceFields {
    std::string step, what, expected, actual;
};

// A passed case gives four empty strings. An unsettled one has no values to compare, so the
// unstable elements take the "what" place and expected and actual stay empty.
DifferenceFields differenceFields(const CaseResult& r) {
    switch (r.verdict) {
        case CaseVerdict::Passed: return {};
        case CaseVerdict::NotSettled:
            return {gradeStepText(r.unsettledStep), unstableElementList(SettleReport{false, r.unstableElements}), "",
                    ""};
        case CaseVerdict::Failed: break;
    }
    const CaseDifference& d = r.difference;
    // Stop differences are printed as plain numbers, not through gradeValueText like the observed
    // values.
    if (d.value == kStopValue)
        return {gradeStepText(d.step), caseWhatText(r), std::to_string(d.expected), std::to_string(d.actual)};
    return {gradeStepText(d.step), caseWhatText(r), gradeValueText(d.expected), gradeValueText(d.actual)};
}

// The steps around the first difference of a failed case: its run once more, observed.
std::vector<ObservedStep> caseTimeline(const TestSet& set, const TestCase& tc, const CaseResult& failed,
                                       CaseRunner& runner) {
    std::vector<ObservedStep> timeline;
    const long long marked = failed.verdict == CaseVerdict::NotSettled ? failed.unsettledStep : failed.difference.step;
    runner.run(set, tc, [&](long long step, const Observation& seen) {
        // Both ends of the window are included, and the marked step itself is kept.
        if (step < marked - kReportStepsBefore || step > marked + kReportStepsAfter) return;
        // Expected starts as a copy of what was seen, so a value that no check covers, or that is
        // kDontCare, shows no difference.
        ObservedStep s{step, true, seen, seen};
        // An end check has no step number of its own; it is matched to the last step recorded by
        // the first run.
        for (const StepCheck& check : tc.checks)
            if (check.step == step || (check.step == kEndStep && step == failed.lastStep))
                for (std::size_t i = 0; i < seen.values.size(); ++i)
                    if (check.expected[i] != kDontCare) s.expected.values[i] = check.expected[i];
        timeline.push_back(s);
    });
    // The unsettled step gets a row of its own after the observed ones, with every value absent on
    // both sides.
    if (failed.verdict == CaseVerdict::NotSettled) {
        ObservedStep s{marked, false, {}, {}};
        s.expected.values.fill(kAbsent);
        s.actual.values.fill(kAbsent);
        timeline.push_back(s);
    }
    return timeline;
}

}  // namespace

// The result is -1 when no case failed or none ran.
long long TestGradeResult::firstStep() const {
    if (verdict == Verdict::NotSettled) return first.unsettledStep;
    if (verdict == Verdict::Diverged) return first.difference.step;
    return -1;
}

TestGradeResult gradeOnTestSet(const TestSet& set, ProjectState& student, bool withTimeline) {
    TestGradeResult result;
    result.automaton = student.automatonType;
    result.total = static_cast<int>(set.cases.size());
    // Summed before the rules are checked, so a project that breaks one still carries the maximum
    // score.
    for (const TestCase& tc : set.cases) result.maxScore += tc.weight;
    result.brokenRules = brokenRules(student, set.rules);
    if (!result.brokenRules.empty()) {
        result.verdict = Verdict::Rule;
        return result;
    }
    CaseRunner runner(student);
    // A failure does not end the loop, so cases[i] stays the result of set.cases[i]. With weights
    // 2, 3, 5 and only the second case failing, passed is 2, score 7 of 10 and failedCases holds
    // 1.
    for (std::size_t i = 0; i < set.cases.size(); ++i) {
        result.cases.push_back(runner.run(set, set.cases[i]));
        const CaseResult& r = result.cases.back();
        if (r.verdict == CaseVerdict::Passed) {
            ++result.passed;
            result.score += set.cases[i].weight;
            continue;
        }
        // Tested before the push below, so the verdict and first come from the earliest failure
        // alone.
        if (result.failedCases.empty()) {
            result.verdict = verdictOf(r);
            result.first = r;
        }
        result.failedCases.push_back(i);
    }
    if (withTimeline && !result.failedCases.empty())
        result.timeline = caseTimeline(set, set.cases[result.failedCases.front()], result.first, runner);
    return result;
}

TestGradeResult refusedTestResult(Message why) {
    TestGradeResult result;
    result.verdict = Verdict::Refused;
    result.refusal = std::move(why);
    return result;
}

std::string noCaseRanText(const TestGradeResult& r, const Translator& translate) {
    if (r.verdict == Verdict::Refused) return r.refusal.str(translate);
    std::string text;
    if (r.verdict == Verdict::Rule)
        for (const Message& m : r.brokenRules) text += (text.empty() ? "" : "; ") + m.str(translate);
    return text;
}

std::string caseLabel(const TestCase& tc) {
    const std::string constants = caseConstantsText(tc);
    return constants.empty() ? tc.name : tc.name + " (" + constants + ")";
}

std::string caseWhatText(const CaseResult& r) {
    if (r.verdict != CaseVerdict::Failed) return {};
    return r.difference.value == kStopValue ? std::string("stop") : observedName(r.difference.value);
}

std::string testGradeCsvHeader(bool weighted) {
    std::vector<std::string> fields = {"file",     "verdict", "case",   "step", "what",
                                       "expected", "actual",  "passed", "total"};
    // The line writer adds its score when set.weighted() holds; pass the same value here or the
    // columns shift.
    if (weighted) fields.push_back("score");
    return csvLine(fields);
}

std::string testGradeCsvLine(const std::string& file, const TestSet& set, const TestGradeResult& r,
                             const Translator& translate) {
    std::vector<std::string> fields = {file, verdictName(r.verdict)};
    DifferenceFields d;
    std::string label;
    if (!r.failedCases.empty()) {
        d = differenceFields(r.first);
        label = caseLabel(set.cases[r.failedCases.front()]);
    }
    // Passed and score are left blank, not 0, when no case ran; the total comes from the set, as a
    // refused result never fills its own.
    const bool counted = !r.ranNoCase();
    if (!counted) d.what = noCaseRanText(r, translate);
    fields.insert(fields.end(), {label, d.step, d.what, d.expected, d.actual});
    fields.push_back(counted ? std::to_string(r.passed) : "");
    fields.push_back(std::to_string(set.cases.size()));
    if (set.weighted()) fields.push_back(counted ? std::to_string(r.score) : "");
    return csvLine(fields);
}

std::string testCheckCsvHeader() {
    return csvLine({"file", "case", "constants", "verdict", "step", "what", "expected", "actual"});
}

std::vector<std::string> testCheckLines(const std::string& file, const TestSet& set, const TestGradeResult& r,
                                        bool json, const Translator& translate) {
    const std::vector<CaseResult>& cases = r.cases;
    using ordered = nlohmann::ordered_json;
    auto line = [&](const std::vector<std::string>& f) {
        if (!json) return csvLine(f);
        ordered o = ordered::object();
        // Keys pair with fields by position, in the order of testCheckCsvHeader.
        const char* keys[] = {"file", "case", "constants", "verdict", "step", "what", "expected", "actual"};
        // The first four keys are written even when empty, the others only with a value, so a
        // passed case ends at its verdict.
        for (std::size_t i = 0; i < f.size(); ++i)
            if (i < 4 || !f[i].empty()) o[keys[i]] = f[i];
        // With the replace handler, invalid UTF-8, in a file name for instance, becomes a
        // replacement character; the default handler would throw.
        return o.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    };
    std::vector<std::string> lines;
    if (r.ranNoCase()) {
        lines.push_back(line({file, "", "", verdictName(r.verdict), "", noCaseRanText(r, translate), "", ""}));
        return lines;
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const DifferenceFields d = differenceFields(cases[i]);
        lines.push_back(line({file, set.cases[i].name, caseConstantsText(set.cases[i]),
                              caseVerdictName(cases[i].verdict), d.step, d.what, d.expected, d.actual}));
    }
    return lines;
}
