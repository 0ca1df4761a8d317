/*
 * Applies one edit to a whole selection. Both edits first pass the raw indices through validGroup,
 * so an index that is out of range is skipped and a repeated one acts once.
 */
#include "model/element_group.h"

#include <algorithm>

#include "model/project_model.h"

std::vector<std::int16_t> validGroup(const ProjectState& state, std::span<const std::int16_t> group) {
    std::vector<std::int16_t> valid;
    for (const std::int16_t e : group)
        if (e >= 0 && e < state.elementCount) valid.push_back(e);
    // Sorting comes first because std::unique drops only neighbouring repeats: {5, 2, 5} becomes
    // {2, 5}. deleteElements also relies on the ascending order.
    std::sort(valid.begin(), valid.end());
    valid.erase(std::unique(valid.begin(), valid.end()), valid.end());
    return valid;
}

void deleteElements(ProjectState& state, std::span<const std::int16_t> group) {
    const std::vector<std::int16_t> valid = validGroup(state, group);
    // From the last: a removal renumbers only the elements behind it.
    for (auto it = valid.rbegin(); it != valid.rend(); ++it) deleteElement(state, *it);
}

void moveElements(ProjectState& state, std::span<const std::int16_t> group, int dx, int dy) {
    for (const std::int16_t e : validGroup(state, group)) {
        CircuitElement& el = state.elements[static_cast<std::size_t>(e)];
        el.x = static_cast<std::int16_t>(el.x + dx);
        el.y = static_cast<std::int16_t>(el.y + dy);
    }
}
