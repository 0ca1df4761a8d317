/*
 * Prepares a project's machine for the runner and puts its steps into words. A library is loaded
 * once into a state, and openProjectForRun copies that state for each project before opening the
 * file in the copy. For a plain run, runReset and runClock drive a Run over the copy, and stepJson
 * prints their StepResult together with the state. Since register, link and element values come
 * from the live state, stepJson has to be called before the next step changes them.
 */
#include "tools/runner/run_session.h"

#include <nlohmann/json.hpp>
#include <span>

#include "model/cp1251.h"
#include "model/datapath_step.h"
#include "model/element_library.h"
#include "model/project_file.h"
#include "model/project_model.h"
#include "model/project_tables.h"

Result<LoadedLibrary> loadLibraryForRun(const std::filesystem::path& libraryFile) {
    LoadedLibrary out;
    auto state = std::make_unique<ProjectState>();
    initProjectState(*state);
    const LibraryLoadStatus status = loadLibrary(*state, libraryFile);
    // fileProblem serves both outcomes: the reason inside this refusal, or the warning handed on
    // after a successful load.
    if (status.kind != LibraryLoadStatus::Kind::Loaded)
        return Failure{message(RV_TEXT("rovelan-run",
                                       "%1 Без библиотеки элементов прогон не выполняется; файл задаётся "
                                       "параметром --library."),
                               status.fileProblem)};
    out.warning = status.fileProblem;  // records beyond the table, a partial last one, pin counts over 16
    out.state = std::move(state);
    return out;
}

Result<std::unique_ptr<ProjectState>> openProjectForRun(const ProjectState& withLibrary,
                                                        const std::string& projectFile) {
    // The copy leaves withLibrary untouched, so one loaded library serves many students on several
    // threads, and a project that fails to open takes only its own copy with it.
    auto state = std::make_unique<ProjectState>(withLibrary);
    if (const Status opened = openProjectFile(*state, projectFile); !opened) return opened.failure();
    return state;
}

StepResult runReset(Run& run) {
    // A new StepResult already describes a reset with clock 0, so neither is set here.
    StepResult step;
    step.report = run.reset();
    step.fired = run.lastFired();
    return step;
}

StepResult runClock(Run& run, long long number) {
    StepResult step;
    step.reset = false;
    step.clock = number;
    step.report = run.pulse();
    // Read after pulse(), so that it belongs to this clock and not to the step before.
    step.fired = run.lastFired();
    return step;
}

std::string stepJson(const ProjectState& state, const StepResult& step) {
    using json = nlohmann::ordered_json;
    json registerValues = json::object();
    // Keyed by the register's place, not by the name its record carries: a file may hold any
    // bytes there, and two equal names would leave one register out of the line.
    const std::span<const DatapathRegister> used = registers(state);
    for (std::size_t i = 0; i < used.size(); ++i) registerValues[std::string(kRegisterNames[i])] = used[i].value;
    json linkValues = json::array();
    // Pairs in an array, not keys of an object, so links with equal names each keep their entry.
    for (const Link& l : links(state)) linkValues.push_back(json::array({cp1251ToUtf8(l.name.str()), l.value}));
    json elementStates = json::array();
    for (const CircuitElement& e : elements(state)) elementStates.push_back(e.state);
    json fired = json::array();
    // Bits count from zero and names from one: fired == 10, binary 1010, gives "y2" and "y4".
    for (int k = 0; k < kMicroOperationCapacity; ++k)
        if ((step.fired >> k) & 1) fired.push_back("y" + std::to_string(k + 1));
    json line = json::object();
    line["event"] = step.reset ? "reset" : "clock";
    line["clock"] = step.clock;
    line["registers"] = std::move(registerValues);
    line["links"] = std::move(linkValues);
    line["states"] = std::move(elementStates);
    line["fired"] = std::move(fired);
    line["settled"] = step.report.settled;
    // Names come from the project's bytes; the replacement keeps the line valid JSON whatever they hold.
    return line.dump(-1, ' ', false, json::error_handler_t::replace);
}

Message stepName(const StepResult& step) {
    return step.reset ? Message(RV_TEXT("rovelan-run", "сброс"))
                      : message(RV_TEXT("rovelan-run", "такт %1"), step.clock);
}

std::string unstableElementList(const SettleReport& report) {
    std::string list;
    // Indices {2, 6} give "D3, D7"; no indices give an empty string, by which reportUnsettled
    // picks its shorter message.
    for (std::int16_t e : report.unstableElements) list += (list.empty() ? "D" : ", D") + std::to_string(e + 1);
    return list;
}
