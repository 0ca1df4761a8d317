#pragma once
// The library entries the tests and the window benchmarks share. No Qt, no test framework.
#include <string>

#include "model/library_element.h"

namespace test_circuit {

// A plain body with named pins; names given as "A,B,C".
inline LibraryElement entry(const std::string& name, const std::string& inputs, const std::string& outputs, int width,
                            int height, bool memory = false) {
    LibraryElement e;
    e.name.assign(name);
    e.displayName.assign(name.substr(0, 3));
    auto fill = [](const std::string& list, auto& names) {
        int n = 0;
        std::size_t start = 0;
        while (!list.empty() && start <= list.size()) {
            const std::size_t comma = list.find(',', start);
            const std::string one = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            names[static_cast<std::size_t>(n++)].assign(one);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        return static_cast<std::uint8_t>(n);
    };
    e.inputCount = fill(inputs, e.inputNames);
    e.outputCount = fill(outputs, e.outputNames);
    e.width = static_cast<std::uint8_t>(width);
    e.height = static_cast<std::uint8_t>(height);
    e.hasMemory = memory ? 1 : 0;
    return e;
}

// "NOT": level 0 on its input makes its state 1, level 1 makes it 0, whatever the input did.
inline LibraryElement inverter() {
    LibraryElement e;
    e.name.assign("NOT");
    e.displayName.assign("1");
    e.inputCount = 1;
    e.outputCount = 1;
    e.width = 30;
    e.height = 20;
    auto& a = e.inputAlgorithms[0];
    a.operations = {OpAssign, OpAssign, OpAssign, OpAssign};
    a.parameters = {1, 0, 1, 0};
    return e;
}

// Two inputs: starts from 1 at every evaluation; a low input clears it.
inline LibraryElement andGate() {
    LibraryElement e;
    e.name.assign("AND");
    e.displayName.assign("&");
    e.inputCount = 2;
    e.outputCount = 1;
    e.inputNames[0].assign("A");
    e.inputNames[1].assign("B");
    e.outputNames[0].assign("Y");
    e.loadConstant = 1;
    e.startConstant = 1;
    for (int k = 0; k < 2; ++k) {
        e.inputAlgorithms[k].operations = {OpAssign, OpNone, OpAssign, OpNone};
        e.inputAlgorithms[k].parameters = {0, 0, 0, 0};
    }
    return e;
}

// Inputs C, D; outputs Q, ~Q, their pins unnamed. C skips D except on its rising edge; D then
// makes the state 1 (Q) or 2 (~Q).
inline LibraryElement dFlipFlop() {
    LibraryElement e;
    e.inputCount = 2;
    e.outputCount = 2;
    e.hasMemory = 1;
    e.inputAlgorithms[0].operations = {OpNextGroup, OpNextGroup, OpNextGroup, OpNone};
    e.inputAlgorithms[1].priority = 1;
    e.inputAlgorithms[1].operations = {OpAssign, OpAssign, OpAssign, OpAssign};
    e.inputAlgorithms[1].parameters = {2, 1, 2, 1};
    return e;
}

}  // namespace test_circuit
