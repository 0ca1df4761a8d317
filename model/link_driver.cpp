/*
 * Finds the output driving a link by scanning the placed elements afresh on each call, so there is
 * no index to keep up to date.
 */
#include "model/link_driver.h"

#include "model/project_tables.h"

std::optional<OutputPin> drivingOutput(const ProjectState& state, std::int16_t link) {
    // A negative number is no link; without this test an output pin holding the same number would
    // pass as its driver.
    if (link < 0) return std::nullopt;
    const auto placed = elements(state);
    for (std::size_t e = 0; e < placed.size(); ++e) {
        const CircuitElement& el = placed[e];
        const LibraryElement* entry = libraryEntryOf(state, el);
        // An element without a library entry has no known output count, so its links are passed
        // over.
        if (!entry) continue;
        const int outputs = entry->usedOutputCount();
        for (int k = 0; k < outputs; ++k)
            if (el.outputLinks[static_cast<std::size_t>(k)] == link) return OutputPin{static_cast<std::int16_t>(e), k};
    }
    return std::nullopt;
}
