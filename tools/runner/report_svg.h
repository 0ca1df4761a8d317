#pragma once
// The picture of a student's page, drawn as SVG: both machines side by side, the teacher's on
// the left, over the steps grading kept around the first difference. Registers are rows of
// numbers, the micro-operations that fire anywhere in the window are lanes with a bar where
// they fire; every value that differs is marked in both machines, and the first differing (or
// unsettled) step is a shaded column.
#include <string>
#include <vector>

#include "model/message.h"
#include "tools/runner/grading.h"

// Its texts (titles, hover texts) in the translator's language, Russian without one.
std::string timelineSvg(const std::vector<ObservedStep>& timeline, long long markedStep,
                        const Translator& translate = {});
// "сброс" or "такт N".
Message reportStepName(long long step);
