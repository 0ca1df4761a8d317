#pragma once
// Small circuits for the tests: projects with the two built-in generators, built through the
// model's own operations. No Qt.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/element_library.h"
#include "model/project_model.h"
#include "model/project_state.h"
#include "model/project_tables.h"
#include "testkit/test_entries.h"

namespace test_circuit {

// The samples a trace holds, oldest first.
inline std::vector<int> samples(const ProjectState& state, int trace) {
    std::vector<int> out;
    for (int j = 0; j < usedSampleCount(state); ++j) out.push_back(traceSample(state, trace, j));
    return out;
}

// A project with the datapath defaults and the two built-in generators, as after start-up
// without elements.lib; entries, elements and links are added through the model.
struct Circuit {
    std::unique_ptr<ProjectState> owned = std::make_unique<ProjectState>();
    ProjectState& state = *owned;

    Circuit() {
        initProjectState(state);
        state.library[kPulseGeneratorIndex] = builtInPulseGenerator();
        state.library[kSetSignalGeneratorIndex] = builtInSetSignalGenerator();
        state.libraryCount = 2;
    }
    std::int16_t addEntry(const LibraryElement& e) {
        state.library[static_cast<std::size_t>(state.libraryCount)] = e;
        return state.libraryCount++;
    }
    // Pin names shown unless `showPins` is false.
    std::int16_t place(int libraryIndex, int x = 0, int y = 0, std::uint16_t initialState = 0, bool showPins = true) {
        const auto e = placeElement(state, static_cast<std::int16_t>(libraryIndex), static_cast<std::int16_t>(x),
                                    static_cast<std::int16_t>(y), initialState, showPins, showPins);
        EXPECT_TRUE(e) << "entry " << libraryIndex;
        return e.value_or(-1);
    }
    std::int16_t link(const std::string& name) {
        const auto l = createLink(state, name);
        EXPECT_TRUE(l) << name;
        return l.value_or(-1);
    }
    void input(std::int16_t element, int pin, std::int16_t link) {
        EXPECT_TRUE(connectPin(state, element, PinKind::Input, pin, link));
    }
    void output(std::int16_t element, int pin, std::int16_t link) {
        EXPECT_TRUE(connectPin(state, element, PinKind::Output, pin, link));
    }
    int trace(std::uint8_t kind, std::int16_t element, std::int16_t index) {
        EXPECT_TRUE(addTrace(state, kind, element, index));
        return state.traceCount - 1;
    }
    std::vector<int> samples(int trace) const { return test_circuit::samples(state, trace); }
    CircuitElement& element(std::int16_t e) { return state.elements[static_cast<std::size_t>(e)]; }
};

}  // namespace test_circuit
