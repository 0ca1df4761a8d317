#pragma once
// The used part of each table of ProjectState as a range. Each count is clamped to its table's
// capacity here, once, so a loop over a table never runs past it whatever the count says.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "model/project_state.h"

namespace project_tables_detail {

template <class T, std::size_t N>
std::span<T> usedPart(std::array<T, N>& table, int count) {
    return std::span<T>(table).first(static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(N))));
}
template <class T, std::size_t N>
std::span<const T> usedPart(const std::array<T, N>& table, int count) {
    return std::span<const T>(table).first(static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(N))));
}

}  // namespace project_tables_detail

inline std::span<LibraryElement> libraryEntries(ProjectState& state) {
    return project_tables_detail::usedPart(state.library, state.libraryCount);
}
inline std::span<const LibraryElement> libraryEntries(const ProjectState& state) {
    return project_tables_detail::usedPart(state.library, state.libraryCount);
}
// The entries elements.lib holds: the used part behind the built-in generators.
inline std::span<LibraryElement> fileEntries(ProjectState& state) {
    const auto all = libraryEntries(state);
    return all.subspan(std::min<std::size_t>(kFirstFileEntry, all.size()));
}
inline std::span<const LibraryElement> fileEntries(const ProjectState& state) {
    const auto all = libraryEntries(state);
    return all.subspan(std::min<std::size_t>(kFirstFileEntry, all.size()));
}
inline std::span<CircuitElement> elements(ProjectState& state) {
    return project_tables_detail::usedPart(state.elements, state.elementCount);
}
inline std::span<const CircuitElement> elements(const ProjectState& state) {
    return project_tables_detail::usedPart(state.elements, state.elementCount);
}
inline std::span<Link> links(ProjectState& state) { return project_tables_detail::usedPart(state.links, state.linkCount); }
inline std::span<const Link> links(const ProjectState& state) {
    return project_tables_detail::usedPart(state.links, state.linkCount);
}
inline std::span<DiagramTrace> traces(ProjectState& state) {
    return project_tables_detail::usedPart(state.traces, state.traceCount);
}
inline std::span<const DiagramTrace> traces(const ProjectState& state) {
    return project_tables_detail::usedPart(state.traces, state.traceCount);
}
inline std::span<DatapathRegister> registers(ProjectState& state) {
    return project_tables_detail::usedPart(state.registers, state.registerCount);
}
inline std::span<const DatapathRegister> registers(const ProjectState& state) {
    return project_tables_detail::usedPart(state.registers, state.registerCount);
}
inline std::span<MicroOperation> microOperations(ProjectState& state) {
    return project_tables_detail::usedPart(state.microOperations, state.microOperationCount);
}
inline std::span<const MicroOperation> microOperations(const ProjectState& state) {
    return project_tables_detail::usedPart(state.microOperations, state.microOperationCount);
}
inline std::span<LogicCondition> logicConditions(ProjectState& state) {
    return project_tables_detail::usedPart(state.logicConditions, state.logicConditionCount);
}
inline std::span<const LogicCondition> logicConditions(const ProjectState& state) {
    return project_tables_detail::usedPart(state.logicConditions, state.logicConditionCount);
}
// The library entry of a placed element; nullptr for an index the library does not hold (a
// project loaded against another library).
inline const LibraryElement* libraryEntryOf(const ProjectState& state, const CircuitElement& element) {
    const auto entries = libraryEntries(state);
    if (element.libraryIndex < 0 || element.libraryIndex >= std::ssize(entries)) return nullptr;
    return &entries[static_cast<std::size_t>(element.libraryIndex)];
}

// How many samples every trace holds, and those of one trace: the first of its 512.
inline int usedSampleCount(const ProjectState& state) { return std::clamp<int>(state.sampleCount, 0, kSampleCapacity); }
inline std::span<const std::uint8_t> traceSamples(const ProjectState& state, const DiagramTrace& trace) {
    return project_tables_detail::usedPart(trace.samples, state.sampleCount);
}
