// Fuzzes decodeProject with arbitrary bytes against a small library. A refused image must leave
// the state as it was; an accepted one must encode and decode to a fixed point, and the engine,
// the trace labels and the waveform export must cope with whatever it holds.
//
// The inputs may be as long as the fullest project (every table full), so that mutations reach
// whole projects, not only the small seeds: unless -max_len is given, that length is passed on.
// "-rovelan_full_seed=DIR" writes such a project, valid, into DIR and fuzzes DIR as a corpus.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "model/cp1251.h"
#include "model/element_library.h"
#include "model/project_file.h"
#include "model/project_model.h"
#include "model/project_tables.h"
#include "model/run.h"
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

// Every table full, every reference valid: inverter i reads and drives link i alone.
std::vector<std::uint8_t> fullestProject() {
    auto s = std::make_unique<ProjectState>();
    initProjectState(*s);
    fillLibrary(*s);
    s->linkCount = kLinkCapacity;
    for (int i = 0; i < kLinkCapacity; ++i) s->links[static_cast<std::size_t>(i)].name.assign("L" + std::to_string(i));
    s->elementCount = kElementCapacity;
    for (int i = 0; i < kElementCapacity; ++i) {
        CircuitElement& e = s->elements[static_cast<std::size_t>(i)];
        e.libraryIndex = 3;
        e.inputLinks.fill(-1);
        e.outputLinks.fill(-1);
        e.inputLinks[0] = static_cast<std::int16_t>(i);
        e.outputLinks[0] = static_cast<std::int16_t>(i);
        e.x = static_cast<std::int16_t>(10 + 110 * (i % 9));
        e.y = static_cast<std::int16_t>(10 + 3 * (i / 9));
    }
    s->traceCount = kTraceCapacity;
    for (int i = 0; i < kTraceCapacity; ++i) {
        s->traces[static_cast<std::size_t>(i)].kind = TraceLink;
        s->traces[static_cast<std::size_t>(i)].index = static_cast<std::int16_t>(i);
    }
    for (int k = 0; k < s->microOperationCount; ++k)
        s->microOperations[static_cast<std::size_t>(k)].link = static_cast<std::int16_t>(k);
    for (int c = 0; c < s->logicConditionCount; ++c) {
        s->logicConditions[static_cast<std::size_t>(c)].enabled = 1;
        s->logicConditions[static_cast<std::size_t>(c)].link = static_cast<std::int16_t>(100 + c);
    }
    std::vector<std::uint8_t> bytes = encodeProject(*s);
    if (bytes.size() != kLargestProjectFile || !decodeProject(*s, bytes)) __builtin_trap();
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<std::string> words;
    static std::vector<char*> pointers;
    bool lengthGiven = false;
    std::string seedFolder;
    for (int i = 0; i < *argc; ++i) {
        const std::string word = (*argv)[i];
        lengthGiven = lengthGiven || word.rfind("-max_len=", 0) == 0;
        if (const std::string flag = "-rovelan_full_seed="; word.rfind(flag, 0) == 0)
            seedFolder = word.substr(flag.size());
        else
            words.push_back(word);
    }
    if (!lengthGiven) words.insert(words.begin() + 1, "-max_len=" + std::to_string(kLargestProjectFile));
    if (!seedFolder.empty()) {
        const std::vector<std::uint8_t> bytes = fullestProject();
        std::FILE* f = std::fopen((seedFolder + "/full.kfq").c_str(), "wb");
        if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0)
            __builtin_trap();
        words.push_back(seedFolder);  // last: new inputs go to the first corpus folder given
    }
    for (std::string& w : words) pointers.push_back(w.data());
    pointers.push_back(nullptr);
    *argc = static_cast<int>(words.size());
    *argv = pointers.data();
    return 0;
}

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
