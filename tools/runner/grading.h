#pragma once
// Grading a student's project against the teacher's: both go through the same reset and
// clock pulses, and after every step the registers and the links bound to the rows x1..x8 and
// y1..y24 are compared by row, so the students' own link names do not matter.
#include <string>
#include <vector>

#include "model/project_state.h"

struct GradeResult {
    std::string verdict;  // match, diverged, refused, not-settled
    std::string step;     // "reset" or the clock number; empty for match and refused
    std::string what;     // "RGC", "x2", "y14", "settled"; for refused the reason
    std::string expected;
    std::string actual;
    bool referenceSettled = true;  // false when the teacher's project itself hit the bound
};

// Runs copies of both loaded projects; the originals stay as loaded.
GradeResult gradeProject(const ProjectState& reference, const ProjectState& student, long long clocks);
GradeResult refusedResult(const std::string& reason);

// One CSV line: file, verdict, step, what, expected, actual.
std::string gradeCsvLine(const std::string& file, const GradeResult& result);
