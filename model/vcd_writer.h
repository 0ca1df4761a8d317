#pragma once
// The traces' samples as a Value Change Dump, the text format every waveform viewer reads:
// one 1-bit variable per trace, named by its trace label, one sample per time unit.
#include <string>

#include "model/project_state.h"

// Samples 0..sampleCount−1 of every trace; time j carries sample j, and the dump ends at time
// sampleCount so that the last sample has its full width.
std::string writeVcd(const ProjectState& state);

// A trace label (Windows-1251) as a VCD reference name: UTF-8, with blanks and the characters
// VCD readers take for syntax (bit ranges, hierarchy, keywords) replaced by '_'.
std::string vcdReferenceName(const std::string& labelCp1251);
