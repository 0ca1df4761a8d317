#pragma once
// Grading a student's project against the teacher's: both go through the same reset and
// clock pulses, and after every step what the machines do is compared: the registers and which
// of the micro-operations y1..y24 fire. The students' own link names, and rows bound to links
// that never fire, do not matter.
#include <string>
#include <vector>

#include "model/project_state.h"

struct GradeResult {
    std::string verdict;  // match, diverged, refused, not-settled
    std::string step;     // "reset" or the clock number; empty for match and refused
    std::string what;     // "RGC", "y14"; for not-settled the elements still changing ("D3, D7"); for refused the reason
    std::string expected;
    std::string actual;
    bool referenceSettled = true;  // false when the teacher's project itself hit the bound
};

// Runs copies of both loaded projects; the originals stay as loaded.
GradeResult gradeProject(const ProjectState& reference, const ProjectState& student, long long clocks);
GradeResult refusedResult(const std::string& reason);

// The CSV's first line, "file,verdict,step,what,expected,actual", and one line per student.
std::string gradeCsvHeader();
std::string gradeCsvLine(const std::string& file, const GradeResult& result);
