/*
 * Edits the tables of a project in memory: elements, links, pin bindings and traces. Each table is
 * a packed array with a count, and the tables refer to each other by plain index, with -1 for an
 * unbound link. Removing an entry therefore shifts the later ones down, and the references to them
 * are lowered along with it. deleteElement ends in purgeOrphanLinks, which drops unused links
 * through removeLink, and that in turn erases the traces of those links. disconnectPin only clears
 * its slot and does not purge.
 */
#include "model/project_model.h"

#include <algorithm>

#include "model/datapath_step.h"
#include "model/link_driver.h"
#include "model/project_tables.h"

namespace {

bool validElement(const ProjectState& s, std::int16_t e) { return e >= 0 && e < s.elementCount; }
bool validLink(const ProjectState& s, std::int16_t l) { return l >= 0 && l < s.linkCount; }

int pinCount(const ProjectState& s, const CircuitElement& e, PinKind kind) {
    const LibraryElement* entry = libraryEntryOf(s, e);
    // An element without a library entry counts as having no pins, so connectPin refuses every pin
    // of it.
    if (!entry) return 0;
    return kind == PinKind::Input ? entry->usedInputCount() : entry->usedOutputCount();
}

std::array<std::int16_t, kMaxPins>& slots(CircuitElement& e, PinKind kind) {
    return kind == PinKind::Input ? e.inputLinks : e.outputLinks;
}

// Removes trace t, shifting the later ones and their samples down.
void eraseTrace(ProjectState& s, int t) {
    // The destination starts before the source, so the overlapping forward copy is well defined.
    // Removing trace 1 of 4 moves traces 2 and 3 to 1 and 2.
    std::copy(s.traces.begin() + t + 1, s.traces.begin() + s.traceCount, s.traces.begin() + t);
    // A row holds one value per trace, so the same column leaves every row. This needs the old
    // traceCount, which is lowered last.
    for (SampleRow& row : s.sampleRows) std::copy(row.begin() + t + 1, row.begin() + s.traceCount, row.begin() + t);
    --s.traceCount;
}

// Traces do not count as a use: a link that is merely traced is an orphan, and its trace goes with
// it.
bool linkUsed(const ProjectState& s, std::int16_t i) {
    for (const CircuitElement& el : elements(s)) {
        if (std::find(el.inputLinks.begin(), el.inputLinks.end(), i) != el.inputLinks.end()) return true;
        if (std::find(el.outputLinks.begin(), el.outputLinks.end(), i) != el.outputLinks.end()) return true;
    }
    for (const MicroOperation& m : microOperations(s))
        if (m.link == i) return true;
    for (const LogicCondition& c : logicConditions(s))
        if (c.enabled != 0 && c.link == i) return true;
    return false;
}

// Removes link i and lowers every reference to a later link by one.
void removeLink(ProjectState& s, std::int16_t i) {
    std::copy(s.links.begin() + i + 1, s.links.begin() + s.linkCount, s.links.begin() + i);
    --s.linkCount;
    // With i = 3 a reference to 5 becomes 4, while 2 and -1 stay. No pin, micro-operation or
    // enabled condition can hold i itself, because the purge removes only unused links.
    auto lower = [i](std::int16_t& ref) {
        if (ref > i) --ref;
    };
    for (CircuitElement& el : elements(s)) {
        for (auto& slot : el.inputLinks) lower(slot);
        for (auto& slot : el.outputLinks) lower(slot);
    }
    for (MicroOperation& m : microOperations(s)) lower(m.link);
    // A disabled condition keeps its link as it stands.
    for (LogicCondition& c : logicConditions(s))
        if (c.enabled != 0) lower(c.link);
    for (int t = 0; t < s.traceCount;) {
        DiagramTrace& tr = s.traces[t];
        if (tr.kind == TraceLink && tr.index == i) {
            // The next trace has moved into place t, so t is not advanced.
            eraseTrace(s, t);
            continue;
        }
        if (tr.kind == TraceLink) lower(tr.index);
        ++t;
    }
}

}  // namespace

void initProjectState(ProjectState& state) {
    state.columnWidth = 110;
    state.imageHeight = 768;
    state.imageWidth = 1024;
    state.elementCount = 0;
    state.linkCount = 0;
    state.traceCount = 0;
    state.sampleCount = 0;
    state.automatonType = kAutomatonMoore;
    initDatapathDefaults(state);
}

// Unlike initProjectState, this keeps the image sizes and the automaton type, and resets the
// datapath rows in place without changing their number.
void newProject(ProjectState& state) {
    state.elementCount = 0;
    state.linkCount = 0;
    state.traceCount = 0;
    for (DatapathRegister& r : registers(state)) {
        r.shown = 0;
        r.constant = 0;
    }
    for (LogicCondition& c : logicConditions(state)) {
        c.enabled = 0;
        c.link = -1;
        c.registerIndex = -1;
        c.mask = 0;
        c.expected = 0;
    }
    for (MicroOperation& m : microOperations(state)) m.link = -1;
}

std::optional<std::int16_t> placeElement(ProjectState& state, std::int16_t libraryIndex, std::int16_t x, std::int16_t y,
                                         std::uint16_t initialState, bool showInputs, bool showOutputs) {
    if (state.elementCount >= kElementCapacity) return std::nullopt;
    if (libraryIndex < 0 || libraryIndex >= state.libraryCount) return std::nullopt;
    CircuitElement e;  // inputs, state and the change masks start cleared
    e.libraryIndex = libraryIndex;
    e.x = x;
    e.y = y;
    e.showInputs = showInputs ? 1 : 0;
    e.showOutputs = showOutputs ? 1 : 0;
    e.initialState = initialState;
    // 0 is a valid link index, so unbound slots have to be set to -1.
    e.inputLinks.fill(-1);
    e.outputLinks.fill(-1);
    const std::int16_t index = state.elementCount;
    state.elements[index] = e;
    ++state.elementCount;
    return index;
}

void setElementProperties(ProjectState& state, std::int16_t element, std::uint16_t initialState, bool showInputs,
                          bool showOutputs) {
    if (!validElement(state, element)) return;
    CircuitElement& e = state.elements[element];
    e.initialState = initialState;
    e.showInputs = showInputs ? 1 : 0;
    e.showOutputs = showOutputs ? 1 : 0;
}

std::optional<std::int16_t> createLink(ProjectState& state, std::string_view nameCp1251) {
    if (state.linkCount >= kLinkCapacity) return std::nullopt;
    if (nameCp1251.empty() || nameCp1251.size() > FixedText<4>::capacity) return std::nullopt;
    // A zero byte ends a stored name, so one inside the text would cut it short.
    if (nameCp1251.find('\0') != std::string_view::npos) return std::nullopt;
    Link l;
    l.name.assign(nameCp1251);
    const std::int16_t index = state.linkCount;
    state.links[index] = l;
    // Nothing uses the new link yet: it has to be bound before the next purgeOrphanLinks, which
    // would otherwise remove it.
    ++state.linkCount;
    return index;
}

bool connectPin(ProjectState& state, std::int16_t element, PinKind kind, int pin, std::int16_t link) {
    if (!validElement(state, element) || !validLink(state, link)) return false;
    CircuitElement& target = state.elements[element];
    if (pin < 0 || pin >= pinCount(state, target, kind)) return false;
    // One driver per link: any element output already holding it refuses the binding.
    if (kind == PinKind::Output && drivingOutput(state, link)) return false;
    slots(target, kind)[pin] = link;
    return true;
}

void disconnectPin(ProjectState& state, std::int16_t element, PinKind kind, int pin) {
    // The bound is kMaxPins and not the pin count of the type, so a slot can be cleared even if
    // the element has no library entry.
    if (!validElement(state, element) || pin < 0 || pin >= kMaxPins) return;
    slots(state.elements[element], kind)[pin] = -1;
}

void deleteElement(ProjectState& state, std::int16_t element) {
    if (!validElement(state, element)) return;
    std::copy(state.elements.begin() + element + 1, state.elements.begin() + state.elementCount,
              state.elements.begin() + element);
    for (int t = 0; t < state.traceCount;) {
        DiagramTrace& tr = state.traces[t];
        const bool pinTrace = tr.kind == TraceElementInput || tr.kind == TraceElementOutput;
        if (pinTrace && tr.element == element) {
            eraseTrace(state, t);
            continue;
        }
        // Follows the shift of the element table: after element 2 is deleted, a trace of element 5
        // refers to 4.
        if (pinTrace && tr.element > element) --tr.element;
        ++t;
    }
    --state.elementCount;
    // Runs after the count is lowered; otherwise linkUsed would still see the old last row and
    // keep links that no remaining element uses.
    purgeOrphanLinks(state);
}

void purgeOrphanLinks(ProjectState& state) {
    bool removed = true;
    while (removed && state.linkCount > 0) {
        removed = false;
        // After a removal the next link stands at i, so i stays. If links 1 and 2 of 4 are unused,
        // both are removed at i = 1.
        for (std::int16_t i = 0; i < state.linkCount;) {
            if (linkUsed(state, i)) {
                ++i;
                continue;
            }
            removeLink(state, i);
            removed = true;
        }
    }
}

bool addTrace(ProjectState& state, std::uint8_t kind, std::int16_t element, std::int16_t index) {
    if (state.traceCount >= kTraceCapacity) return false;
    switch (kind) {
        case TraceLink:
            if (!validLink(state, index)) return false;
            break;
        case TraceElementInput:
        case TraceElementOutput:
            // The same bounds as in checkTraceReferences, so a trace accepted here also passes
            // when the file is read back.
            if (!validElement(state, element) || index < 0 || index >= kMaxPins) return false;
            break;
        default: return false;
    }
    // The samples are filled from the next reset on; until then the trace shows 0.
    DiagramTrace& t = state.traces[state.traceCount];
    t.kind = kind;
    t.element = element;
    t.index = index;
    // The column may still hold samples of a trace erased earlier, since eraseTrace leaves the
    // last column as it was.
    for (SampleRow& row : state.sampleRows) row[static_cast<std::size_t>(state.traceCount)] = 0;
    ++state.traceCount;
    return true;
}

void removeTrace(ProjectState& state, std::int16_t trace) {
    if (trace < 0 || trace >= state.traceCount) return;
    eraseTrace(state, trace);
}
