#include "tools/runner/run_session.h"

#include <nlohmann/json.hpp>

#include "datapath/datapath_step.h"
#include "model/cp1251.h"
#include "model/element_library.h"
#include "model/project_file.h"
#include "model/project_model.h"

LoadOutcome loadLibraryForRun(const std::string& libraryFile) {
    LoadOutcome out;
    auto state = std::make_unique<ProjectState>();
    initProjectState(*state);
    const LibraryLoadStatus status = loadLibrary(*state, libraryFile);
    if (status.kind != LibraryLoadStatus::Kind::Loaded) {
        out.error = message(RV_TEXT("rovelan-run", "%1 Без библиотеки элементов прогон не выполняется; файл задаётся параметром --library."),
                            status.fileProblem);
        return out;
    }
    if (status.overCapacity)
        out.warning = message(RV_TEXT("rovelan-run", "Файл библиотеки элементов «%1» содержит %2 записей, а библиотека "
                                                     "вмещает %3: прогон идёт с первыми %3."),
                              libraryFile, status.recordsInFile, kFileEntryCapacity);
    out.state = std::move(state);
    return out;
}

LoadOutcome openProjectForRun(const ProjectState& withLibrary, const std::string& projectFile) {
    LoadOutcome out;
    auto state = std::make_unique<ProjectState>(withLibrary);
    const ProjectLoadResult result = openProjectFile(*state, projectFile);
    if (!result.ok) {
        out.error = result.message;
        return out;
    }
    out.state = std::move(state);
    return out;
}

StepResult runReset(Machine& machine) {
    StepResult step;
    step.report = machine.reset();
    return step;
}

StepResult runClock(Machine& machine, long long number) {
    StepResult step;
    step.reset = false;
    step.clock = number;
    step.report = machine.clock();
    return step;
}

std::string stepJson(const ProjectState& state, const StepResult& step) {
    using json = nlohmann::ordered_json;
    json registers = json::object();
    // Keyed by the register's place, not by the name its record carries: a file may hold any
    // bytes there, and two equal names would leave one register out of the line.
    for (int i = 0; i < kRegisterCapacity && i < state.registerCount; ++i)
        registers[std::string(kRegisterNames[static_cast<std::size_t>(i)])] = state.registers[static_cast<std::size_t>(i)].value;
    json links = json::array();
    for (int i = 0; i < state.linkCount; ++i) {
        const Link& l = state.links[static_cast<std::size_t>(i)];
        links.push_back(json::array({cp1251ToUtf8(l.name.str()), l.value}));
    }
    json states = json::array();
    for (int i = 0; i < state.elementCount; ++i) states.push_back(state.elements[static_cast<std::size_t>(i)].state);
    json line = json::object();
    line["event"] = step.reset ? "reset" : "clock";
    line["clock"] = step.clock;
    line["registers"] = std::move(registers);
    line["links"] = std::move(links);
    line["states"] = std::move(states);
    line["settled"] = step.report.settled;
    // Names come from the project's bytes; the replacement keeps the line valid JSON whatever they hold.
    return line.dump(-1, ' ', false, json::error_handler_t::replace);
}

Message stepName(const StepResult& step) {
    return step.reset ? Message(RV_TEXT("rovelan-run", "сброс")) : message(RV_TEXT("rovelan-run", "такт %1"), step.clock);
}

std::string unstableElementList(const SettleReport& report) {
    std::string list;
    for (std::int16_t e : report.unstableElements) list += (list.empty() ? "D" : ", D") + std::to_string(e + 1);
    return list;
}

Observation observe(const ProjectState& state) {
    Observation o;
    o.values.fill(kAbsent);
    for (int i = 0; i < kRegisterCapacity && i < state.registerCount; ++i)
        o.values[static_cast<std::size_t>(i)] = state.registers[static_cast<std::size_t>(i)].value;
    for (int k = 0; k < kMicroOperationCapacity; ++k)
        o.values[static_cast<std::size_t>(kRegisterCapacity + k)] = microOperationFires(state, k) ? 1 : 0;
    return o;
}

std::string observedName(int index) {
    if (index < kRegisterCapacity) return std::string(kRegisterNames[static_cast<std::size_t>(index)]);
    return std::string("y").append(std::to_string(index - kRegisterCapacity + 1));
}
