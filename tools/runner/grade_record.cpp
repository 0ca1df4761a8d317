/*
 * Records one student's grading step by step: the verdict, the differing values and a window of
 * the timeline. firstStep_ is -1 until a difference or an unsettled step sets it, and nothing sets
 * it back, so a record serves one run. Both public methods settle firstStep_ before they call
 * keep, which picks its window by it.
 */
#include "tools/runner/grade_record.h"

bool GradeRecord::compared(GradeResult& result, long long step, const Observation& expected,
                           const Observation& actual) {
    const bool before = firstStep_ < 0;
    bool differs = false;
    for (int i = 0; i < kGradedValues; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (expected.values[k] == actual.values[k]) continue;
        differs = true;
        if (before || detail_.everyStep) result.differences.push_back({step, i, expected.values[k], actual.values[k]});
    }
    if (differs && before) {
        result.verdict = Verdict::Diverged;
        firstStep_ = step;
    }
    keep(result, {step, true, expected, actual});
    if (firstStep_ < 0) return true;
    // With stepsBefore and stepsAfter at 3, no everyStep and the first difference at step 10, this
    // is true for steps 10 to 12 and false at 13; the timeline then holds steps 7 to 13.
    return detail_.everyStep || step < firstStep_ + detail_.stepsAfter;
}

void GradeRecord::unsettled(GradeResult& result, long long step, const Observation& expected,
                            const std::string& elements) {
    // A run that had already diverged keeps that verdict; the unsettled step is noted beside it.
    if (firstStep_ < 0) {
        result.verdict = Verdict::NotSettled;
        firstStep_ = step;
    }
    result.unsettledStep = step;
    result.unsettledElements = elements;
    ObservedStep observed{step, false, expected, {}};
    observed.actual.values.fill(kAbsent);
    keep(result, observed);
}

// Until the first difference only the last stepsBefore steps are held; from it on, the steps
// up to stepsAfter later.
void GradeRecord::keep(GradeResult& result, const ObservedStep& observed) const {
    auto& timeline = result.timeline;
    if (firstStep_ < 0) {
        timeline.push_back(observed);
        if (timeline.size() > static_cast<std::size_t>(detail_.stepsBefore)) timeline.erase(timeline.begin());
    } else if (observed.step <= firstStep_ + detail_.stepsAfter) {
        timeline.push_back(observed);
    }
}
