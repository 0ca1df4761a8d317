/*
 * Flattens a project state into one fixed array of ints and maps array positions to names and
 * back. Registers take the first kRegisterCapacity slots and micro-operations the rest, so all
 * three functions have to agree on that split.
 */
#include "model/observation.h"

#include <charconv>

#include "model/datapath_step.h"

Observation observe(const ProjectState& state) {
    Observation o;
    o.values.fill(kAbsent);
    for (int i = 0; i < kRegisterCapacity && i < state.registerCount; ++i)
        o.values[static_cast<std::size_t>(i)] = state.registers[static_cast<std::size_t>(i)].value;
    const std::uint32_t fired = firedMicroOperations(state);
    for (int k = 0; k < kMicroOperationCapacity; ++k)
        o.values[static_cast<std::size_t>(kRegisterCapacity) + static_cast<std::size_t>(k)] =
            static_cast<int>((fired >> k) & 1u);
    return o;
}

std::string observedName(int index) {
    if (index < kRegisterCapacity) return std::string(kRegisterNames[static_cast<std::size_t>(index)]);
    return std::string("y").append(std::to_string(index - kRegisterCapacity + 1));
}

int observedIndex(std::string_view name) {
    for (int i = 0; i < kRegisterCapacity; ++i)
        if (name == kRegisterNames[static_cast<std::size_t>(i)]) return i;
    // A zero right after the y is refused, so "y07" is no second name for y7. "y25" passes here
    // and fails the range check below.
    if (name.size() < 2 || name.size() > 3 || name[0] != 'y' || name[1] == '0') return -1;
    int k = 0;
    const auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), k);
    if (ec != std::errc() || end != name.data() + name.size() || k < 1 || k > kMicroOperationCapacity) return -1;
    return kRegisterCapacity + k - 1;
}
