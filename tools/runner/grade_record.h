#pragma once
// What grading keeps of its steps while it runs: the differences, and a window of both
// machines' observations around the first one, so nothing has to be run a second time to show
// them. It also says when the run may stop.
#include <string>

#include "tools/runner/grading.h"

class GradeRecord {
public:
    explicit GradeRecord(const GradeDetail& detail) : detail_(detail) {}

    // Both machines after a settled step of the student's, into the result; whether grading goes on.
    bool compared(GradeResult& result, long long step, const Observation& expected, const Observation& actual);
    // The student's circuit did not settle at this step; grading ends there.
    void unsettled(GradeResult& result, long long step, const Observation& expected, const std::string& elements);

private:
    void keep(GradeResult& result, const ObservedStep& observed) const;

    GradeDetail detail_;
    long long firstStep_ = -1;
};
