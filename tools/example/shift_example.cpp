#include "tools/example/shift_example.h"

#include "tools/example/circuit_builder.h"

// States, one D flip-flop each (one-hot), all clocked by the pulse generator:
//   a0  y4 RGA:=const A, y22 CT2:=const CT2          -> a1
//   a1  (no micro-operation)           x1 = (CT2 = 0) -> a3, otherwise a2
//   a2  y2 RGA:=L1(RGA), y24 CT2:=CT2-1               -> a1
//   a3  y7 RGC:=RGA                                   -> a3 (halt)
// Reset gives a0's flip-flop Q = 1 and the others Q = 0; under Moore timing the reset already
// performs a0's micro-operations.
void buildShiftExample(ProjectState& state) {
    constexpr std::uint16_t kQ1 = 1, kQ0 = 2;  // D flip-flop states: bit 0 is Q, bit 1 is ~Q
    CircuitBuilder b(state);

    const auto clock = b.placePulseGenerator();
    b.output(clock, 0, "C");

    const char* stateLinks[] = {"A0", "A1", "A2", "A3"};
    const char* nextLinks[] = {"N0", "N1", "N2", "N3"};
    for (int s = 0; s < 4; ++s) {
        const auto ff = b.place("Триггер D", s == 0 ? kQ1 : kQ0);
        b.input(ff, 0, nextLinks[s]);  // N0 has no source: it stays 0, a0 is never entered again
        b.input(ff, 1, "C");
        b.output(ff, 0, stateLinks[s]);
    }

    const auto toA1 = b.place("ИЛИ 2");  // a0 or a2 -> a1
    b.input(toA1, 0, "A0");
    b.input(toA1, 1, "A2");
    b.output(toA1, 0, "N1");

    const auto notX1 = b.place("НЕ");
    b.input(notX1, 0, "X1");
    b.output(notX1, 0, "NX1");

    const auto toA2 = b.place("И 2");  // a1 and not x1 -> a2
    b.input(toA2, 0, "A1");
    b.input(toA2, 1, "NX1");
    b.output(toA2, 0, "N2");

    const auto a1x1 = b.place("И 2");  // a1 and x1 -> a3
    b.input(a1x1, 0, "A1");
    b.input(a1x1, 1, "X1");
    b.output(a1x1, 0, "E3");

    const auto toA3 = b.place("ИЛИ 2");  // stay in a3
    b.input(toA3, 0, "E3");
    b.input(toA3, 1, "A3");
    b.output(toA3, 0, "N3");

    b.bindMicroOperation(4, "A0");
    b.bindMicroOperation(22, "A0");
    b.bindMicroOperation(2, "A2");
    b.bindMicroOperation(24, "A2");
    b.bindMicroOperation(7, "A3");
    b.bindLogicCondition(1, "X1", RegCT2, 0x0F, 0);

    state.registers[RegRGA].constant = kShiftExampleA;
    state.registers[RegCT2].constant = kShiftExampleCount;
    state.automatonType = kAutomatonMoore;

    b.traceLink("C");
    for (const char* s : stateLinks) b.traceLink(s);
    b.traceLink("X1");
}
