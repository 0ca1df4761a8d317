#pragma once
// The small inverter entry the window tests and the window benchmarks place: level 0 on its
// input makes its state 1, level 1 makes it 0.
#include "model/library_element.h"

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
