#pragma once
// A small circuit builder for the engine tests: a project with the two built-in generators
// and a handful of library entries made from the element algorithm.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/element_library.h"
#include "model/engine.h"
#include "model/project_model.h"

namespace engine_bench {

// Operation and operand of one input for LowLevel, HighLevel, FallingEdge, RisingEdge.
inline InputAlgorithm block(std::uint8_t priority, const char (&ops)[5], std::array<std::int16_t, 4> params = {}) {
    InputAlgorithm a;
    a.priority = priority;
    for (int c = 0; c < 4; ++c) a.operations[c] = ops[c] == '.' ? std::uint8_t{OpNone} : static_cast<std::uint8_t>(ops[c]);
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

// Output = NOT input level.
inline LibraryElement inverter() {
    LibraryElement e = entry(1, 1);
    e.loadConstant = 1;
    e.startConstant = 1;
    e.inputAlgorithms[0] = block(0, ".=.=", {0, 0, 0, 0});
    return e;
}

// Inverts its own state on every evaluation while its input is high: never settles.
inline LibraryElement toggler() {
    LibraryElement e = entry(1, 1);
    e.inputAlgorithms[0] = block(0, ".~.~");
    return e;
}

// Inputs C, D; outputs Q, ~Q. C's 'B' skips D except on C's rising edge; D assigns 1 (Q) or 2 (~Q).
inline LibraryElement dFlipFlop() {
    LibraryElement e = entry(2, 2);
    e.hasMemory = 1;
    e.inputAlgorithms[0] = block(0, "BBB.");
    e.inputAlgorithms[1] = block(1, "====", {2, 1, 2, 1});
    return e;
}

struct Bench {
    std::unique_ptr<ProjectState> s = std::make_unique<ProjectState>();

    Bench() {
        initProjectState(*s);
        s->library[kPulseGeneratorIndex] = builtInPulseGenerator();
        s->library[kSetSignalGeneratorIndex] = builtInSetSignalGenerator();
        s->libraryCount = 2;
    }
    ProjectState& state() { return *s; }
    std::int16_t add(const LibraryElement& e) {
        s->library[s->libraryCount] = e;
        return s->libraryCount++;
    }
    std::int16_t place(std::int16_t libraryIndex, std::uint16_t initialState = 0) {
        auto e = placeElement(*s, libraryIndex, 0, 0, initialState, false, false);
        EXPECT_TRUE(e);
        return e.value_or(-1);
    }
    std::int16_t link(const std::string& name) {
        auto l = createLink(*s, name);
        EXPECT_TRUE(l);
        return l.value_or(-1);
    }
    void input(std::int16_t element, int pin, std::int16_t link) {
        EXPECT_TRUE(connectPin(*s, element, PinKind::Input, pin, link));
    }
    void output(std::int16_t element, int pin, std::int16_t link) {
        EXPECT_TRUE(connectPin(*s, element, PinKind::Output, pin, link));
    }
    int trace(std::uint8_t kind, std::int16_t element, std::int16_t index) {
        EXPECT_TRUE(addTrace(*s, kind, element, index));
        return s->traceCount - 1;
    }
    std::string samples(int trace) const {
        std::string out;
        for (int i = 0; i < s->sampleCount; ++i) out += static_cast<char>('0' + s->traces[trace].samples[i]);
        return out;
    }
    std::int16_t value(std::int16_t link) const { return s->links[link].value; }
    CircuitElement& element(std::int16_t e) { return s->elements[e]; }
};

}  // namespace engine_bench
