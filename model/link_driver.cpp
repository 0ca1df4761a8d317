#include "model/link_driver.h"

std::optional<OutputPin> drivingOutput(const ProjectState& state, std::int16_t link) {
    if (link < 0) return std::nullopt;
    for (int e = 0; e < state.elementCount; ++e) {
        const CircuitElement& el = state.elements[static_cast<std::size_t>(e)];
        if (el.libraryIndex < 0 || el.libraryIndex >= state.libraryCount) continue;
        const int outputs = state.library[static_cast<std::size_t>(el.libraryIndex)].usedOutputCount();
        for (int k = 0; k < outputs; ++k)
            if (el.outputLinks[static_cast<std::size_t>(k)] == link) return OutputPin{static_cast<std::int16_t>(e), k};
    }
    return std::nullopt;
}
