#pragma once
// A test set made from the teacher's project: the reference runs under every combination of
// the constants asked for, and what it shows becomes what each case must show.
#include <string>
#include <vector>

#include "model/project_state.h"
#include "model/result.h"
#include "model/stop_condition.h"
#include "model/test_set.h"

enum class CheckMode { Steps, End };

// "A=0..15 B=1,3,5 CT2=all": each constant a value, a list, a range or all (0..15). The
// cases come with the first constant named changing slowest, named like "A3_B5"; an empty
// text gives one case that keeps the project's constants.
Result<std::vector<TestCase>> parseConstantCombinations(const std::string& text);
// "CT2=0".
Result<RegisterStopCondition> parseUntilCondition(const std::string& text);
Result<CheckMode> parseCheckMode(const std::string& text);

struct MakeTestsOptions {
    long long pulses = 0;
    RegisterStopCondition until;
    CheckMode check = CheckMode::Steps;
};

// Refused when the reference does not settle in a case: what it shows then is not an answer.
Result<TestSet> makeTestSet(const ProjectState& reference, std::vector<TestCase> cases,
                            const MakeTestsOptions& options);
