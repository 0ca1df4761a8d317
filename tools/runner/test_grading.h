#pragma once
// Grading and checking over a test set: a project is first held to the set's rules, then runs
// every case; it passes the cases whose checks all hold.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/message.h"
#include "model/project_state.h"
#include "model/test_case_run.h"
#include "model/test_set.h"
#include "tools/runner/grading.h"

struct TestGradeResult {
    Verdict verdict = Verdict::Match;  // Match: every case passed
    int passed = 0;
    int total = 0;
    long long score = 0;                   // the weights of the passed cases
    long long maxScore = 0;                // of all of them
    std::vector<std::size_t> failedCases;  // indices into the set's cases, in its order
    std::vector<CaseResult> cases;         // every case's, in the set's order
    CaseResult first;                      // of the first failed case
    std::vector<Message> brokenRules;      // for Verdict::Rule
    Message refusal;                       // for Verdict::Refused
    // Around the first failed case's first difference, for the class report; the expected
    // side shows the student's value where the case does not care.
    std::vector<ObservedStep> timeline;
    std::uint8_t automaton = kAutomatonMoore;

    long long firstStep() const;
    // Refused, or held back by a rule: no case ran.
    bool ranNoCase() const { return verdict == Verdict::Refused || verdict == Verdict::Rule; }
};

// Runs in `student` (left as the last case left it). With a timeline the first failed case
// runs once more to record the steps around its difference.
TestGradeResult gradeOnTestSet(const TestSet& set, ProjectState& student, bool withTimeline = false);
TestGradeResult refusedTestResult(Message why);
// Why no case ran: the refusal, or the broken rules joined by "; "; empty when the cases ran.
std::string noCaseRanText(const TestGradeResult& result, const Translator& translate);

// "A3_B5 (A=3 B=5)", or the name alone for a case that sets no constant.
std::string caseLabel(const TestCase& testCase);
// A difference's "what": the register or yK, "stop" for a case that ended at another step.
std::string caseWhatText(const CaseResult& result);

// file,verdict,case,step,what,expected,actual,passed,total[,score]
std::string testGradeCsvHeader(bool weighted);
std::string testGradeCsvLine(const std::string& file, const TestSet& set, const TestGradeResult& result,
                             const Translator& translate);

// The student's check, one line per case (or one for a project refused or breaking a rule):
// file,case,constants,verdict,step,what,expected,actual, or the same as a JSON object.
std::string testCheckCsvHeader();
std::vector<std::string> testCheckLines(const std::string& file, const TestSet& set, const TestGradeResult& result,
                                        bool json, const Translator& translate);
