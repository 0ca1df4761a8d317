#pragma once
// Which element output drives a link. A link has at most one driving output: connecting a
// second one is refused, and the editor names the first when it explains why.
#include <cstdint>
#include <optional>

#include "model/project_state.h"

struct OutputPin {
    std::int16_t element = 0;
    int pin = 0;
    bool operator==(const OutputPin&) const = default;
};

// The first element output, in element and pin order, that holds the link.
std::optional<OutputPin> drivingOutput(const ProjectState& state, std::int16_t link);
