#pragma once
// The class report of a grading run: an index of every student's verdict, sortable by each
// column, with the count of each verdict on top, and a page for every student whose project
// did not match the teacher's. Built from what grading recorded, as whole files for
// writeReportFolder; styles (screen and print) and the one small script are inline, so the
// folder needs nothing else.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/message.h"
#include "model/project_state.h"
#include "tools/runner/grading.h"
#include "tools/runner/report_folder.h"

// The steps a student's page shows before and after the first difference.
constexpr int kReportStepsBefore = 3;
constexpr int kReportStepsAfter = 3;

// A student graded over a test set: how many cases passed, and which did not.
struct TestReportEntry {
    int passed = 0;
    int total = 0;
    long long score = 0;
    long long maxScore = 0;
    std::vector<std::string> failedCases;  // "A3_B5 (A=3 B=5)", the first one's difference in the result
};

struct ClassReportEntry {
    std::string file;  // as given on the command line
    GradeResult result;
    std::optional<TestReportEntry> tests{};  // graded over a test set
    std::string graphSection{};              // HTML: both automata's graphs, when grading compared them
};

// Grading over a test set instead of one run.
struct ClassReportTests {
    std::string title;
    int caseCount = 0;
    bool weighted = false;
};

struct ClassReport {
    std::string referenceFile;
    std::uint8_t referenceAutomaton = kAutomatonMoore;
    long long clocks = 0;
    bool everyStep = false;
    std::vector<ClassReportEntry> entries;
    std::optional<ClassReportTests> tests{};
    // Entries that are the same circuit (indices into the entries), for a look: not a verdict.
    std::vector<std::vector<std::size_t>> similarGroups{};
};

// What grading has to keep for the pages.
GradeDetail reportGradeDetail(bool everyStep);

// index.html and the students' pages, in the order of the entries; their texts in the
// translator's language, Russian without one.
std::vector<ReportFile> classReportFiles(const ClassReport& report, const Translator& translate = {});
