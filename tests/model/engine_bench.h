#pragma once
// The engine tests' circuits: the shared test circuit and a handful of library entries made
// from the element algorithm.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/element_library.h"
#include "model/engine.h"
#include "model/project_model.h"
#include "testkit/test_entries.h"
#include "tests/support/test_circuit.h"

namespace engine_bench {

// Operation and operand of one input for LowLevel, HighLevel, FallingEdge, RisingEdge.
inline InputAlgorithm block(std::uint8_t priority, const char (&ops)[5], std::array<std::int16_t, 4> params = {}) {
    InputAlgorithm a;
    a.priority = priority;
    for (int c = 0; c < 4; ++c)
        a.operations[c] = ops[c] == '.' ? std::uint8_t{OpNone} : static_cast<std::uint8_t>(ops[c]);
    a.parameters = params;
    return a;
}

inline LibraryElement entry(int inputs, int outputs) {
    LibraryElement e;
    e.inputCount = static_cast<std::uint8_t>(inputs);
    e.outputCount = static_cast<std::uint8_t>(outputs);
    return e;
}

// No inputs: its state changes only when a test sets it.
inline LibraryElement source() { return entry(0, 1); }

// Output = input level.
inline LibraryElement buffer() {
    LibraryElement e = entry(1, 1);
    e.loadConstant = 1;
    e.inputAlgorithms[0] = block(0, ".=.=", {0, 1, 0, 1});
    return e;
}

// Inverts its own state on every evaluation while its input is high: never settles.
inline LibraryElement toggler() {
    LibraryElement e = entry(1, 1);
    e.inputAlgorithms[0] = block(0, ".~.~");
    return e;
}

using test_circuit::dFlipFlop;
using test_circuit::inverter;

// The shared test circuit in the engine tests' terms: elements placed at the origin with
// their pin names hidden, samples as a string of digits.
struct Bench : test_circuit::Circuit {
    std::int16_t place(std::int16_t libraryIndex, std::uint16_t initialState = 0) {
        return Circuit::place(libraryIndex, 0, 0, initialState, false);
    }
    std::string samples(int trace) const {
        std::string out;
        for (int sample : Circuit::samples(trace)) out += static_cast<char>('0' + sample);
        return out;
    }
    std::int16_t value(std::int16_t link) const { return state.links[link].value; }
};

}  // namespace engine_bench
