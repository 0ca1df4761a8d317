// Fuzzes decodeProject with arbitrary bytes against a small library. A refused image must leave
// the state as it was; an accepted one must encode and decode to a fixed point, and the engine,
// the trace labels and the waveform export must cope with whatever it holds.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/cp1251.h"
#include "model/element_library.h"
#include "model/run.h"
#include "model/project_file.h"
#include "model/project_model.h"
#include "model/project_tables.h"
#include "model/trace_label.h"
#include "model/vcd_writer.h"

namespace {

// A D flip-flop and an inverter beside the built-ins, so that names bind.
void fillLibrary(ProjectState& s) {
    s.library[kPulseGeneratorIndex] = builtInPulseGenerator();
    s.library[kSetSignalGeneratorIndex] = builtInSetSignalGenerator();
    LibraryElement d;
    d.name.assign(cp1251("Триггер D"));
    d.inputCount = 2;
    d.outputCount = 2;
    d.hasMemory = 1;
    d.inputAlgorithms[0].priority = 1;
    d.inputAlgorithms[0].operations = {OpAssign, OpAssign, OpAssign, OpAssign};
    d.inputAlgorithms[0].parameters = {2, 1, 2, 1};
    d.inputAlgorithms[1].operations = {OpNextGroup, OpNextGroup, OpNextGroup, OpNone};
    LibraryElement n;
    n.name.assign(cp1251("НЕ"));
    n.inputCount = 1;
    n.outputCount = 1;
    n.loadConstant = 1;
    n.startConstant = 1;
    n.inputAlgorithms[0].operations = {OpNone, OpAssign, OpNone, OpAssign};
    s.library[2] = d;
    s.library[3] = n;
    s.libraryCount = 4;
}

constexpr int kIterationLimit = 64;  // oscillating files are fine; they must only not take long

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto state = std::make_unique<ProjectState>();
    initProjectState(*state);
    fillLibrary(*state);
    const std::vector<std::uint8_t> before = encodeProject(*state);

    const Status loaded = decodeProject(*state, std::span<const std::uint8_t>(data, size));
    if (!loaded) {
        if (loaded.message().empty()) __builtin_trap();
        if (encodeProject(*state) != before) __builtin_trap();  // a refused file changed the project
        return 0;
    }

    const std::vector<std::uint8_t> once = encodeProject(*state);
    if (!decodeProject(*state, once)) __builtin_trap();
    if (encodeProject(*state) != once) __builtin_trap();

    for (const DiagramTrace& t : traces(*state)) (void)traceLabel(*state, t);
    Run run(*state, kIterationLimit);
    run.reset();
    run.pulse();
    run.pulse();
    (void)writeVcd(*state);
    return 0;
}
