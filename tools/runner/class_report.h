#pragma once
// The class report of a grading run: an index of every student's verdict, sortable by each
// column, with the count of each verdict on top, and a page for every student whose project
// did not match the teacher's. Built from what grading recorded, as whole files for
// writeReportFolder; styles (screen and print) and the one small script are inline, so the
// folder needs nothing else.
#include <cstdint>
#include <string>
#include <vector>

#include "model/message.h"
#include "model/project_state.h"
#include "tools/runner/grading.h"
#include "tools/runner/report_folder.h"

// The steps a student's page shows before and after the first difference.
constexpr int kReportStepsBefore = 3;
constexpr int kReportStepsAfter = 3;

struct ClassReportEntry {
    std::string file;  // as given on the command line
    GradeResult result;
    std::string graphSection{};  // HTML: both automata's graphs, when grading compared them
};

struct ClassReport {
    std::string referenceFile;
    std::uint8_t referenceAutomaton = kAutomatonMoore;
    long long clocks = 0;
    bool everyStep = false;
    std::vector<ClassReportEntry> entries;
};

// What grading has to keep for the pages.
GradeDetail reportGradeDetail(bool everyStep);

// index.html and the students' pages, in the order of the entries; their texts in the
// translator's language, Russian without one.
std::vector<ReportFile> classReportFiles(const ClassReport& report, const Translator& translate = {});
