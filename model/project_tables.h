#pragma once
// The used part of each table of ProjectState as a range. Each count is clamped to its table's
// capacity here, once, so a loop over a table never runs past it whatever the count says.
#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <type_traits>

#include "model/project_state.h"

namespace project_tables_detail {

// A table's first `count` entries, as mutable as the table.
template <class Table>
auto usedPart(Table& table, int count) {
    return std::span(table).first(static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(std::size(table)))));
}

}  // namespace project_tables_detail

// ProjectState or const ProjectState: each range is as mutable as the state it is taken from.
template <class State>
concept AnyProjectState = std::same_as<std::remove_const_t<State>, ProjectState>;

template <AnyProjectState State>
auto libraryEntries(State& state) {
    return project_tables_detail::usedPart(state.library, state.libraryCount);
}
// The entries elements.lib holds: the used part behind the built-in generators.
template <AnyProjectState State>
auto fileEntries(State& state) {
    const auto all = libraryEntries(state);
    return all.subspan(std::min<std::size_t>(kFirstFileEntry, all.size()));
}
template <AnyProjectState State>
auto elements(State& state) {
    return project_tables_detail::usedPart(state.elements, state.elementCount);
}
template <AnyProjectState State>
auto links(State& state) {
    return project_tables_detail::usedPart(state.links, state.linkCount);
}
template <AnyProjectState State>
auto traces(State& state) {
    return project_tables_detail::usedPart(state.traces, state.traceCount);
}
template <AnyProjectState State>
auto registers(State& state) {
    return project_tables_detail::usedPart(state.registers, state.registerCount);
}
template <AnyProjectState State>
auto microOperations(State& state) {
    return project_tables_detail::usedPart(state.microOperations, state.microOperationCount);
}
template <AnyProjectState State>
auto logicConditions(State& state) {
    return project_tables_detail::usedPart(state.logicConditions, state.logicConditionCount);
}
// The library entry of a placed element; nullptr for an index the library does not hold (a
// project loaded against another library).
inline const LibraryElement* libraryEntryOf(const ProjectState& state, const CircuitElement& element) {
    const auto entries = libraryEntries(state);
    if (element.libraryIndex < 0 || element.libraryIndex >= std::ssize(entries)) return nullptr;
    return &entries[static_cast<std::size_t>(element.libraryIndex)];
}

// How many samples every trace holds, and sample j of one trace (0 the oldest).
inline int usedSampleCount(const ProjectState& state) { return std::clamp<int>(state.sampleCount, 0, kSampleCapacity); }
static_assert((kSampleCapacity & (kSampleCapacity - 1)) == 0, "the sample ring wraps by a mask");
inline const SampleRow& sampleRow(const ProjectState& state, int j) {
    return state.sampleRows[static_cast<std::size_t>((state.sampleStart + j) & (kSampleCapacity - 1))];
}
inline SampleRow& sampleRow(ProjectState& state, int j) {
    return state.sampleRows[static_cast<std::size_t>((state.sampleStart + j) & (kSampleCapacity - 1))];
}
// Makes room for one more sample of every trace and gives the slot of its row. A full ring
// drops its oldest sample: the new one takes its slot.
inline int appendSampleSlot(ProjectState& state) {
    if (state.sampleCount < 0) state.sampleCount = 0;
    const int slot = (state.sampleStart + std::min<int>(state.sampleCount, kSampleCapacity)) & (kSampleCapacity - 1);
    if (state.sampleCount >= kSampleCapacity) {
        state.sampleStart = static_cast<std::int16_t>((state.sampleStart + 1) & (kSampleCapacity - 1));
        state.sampleCount = kSampleCapacity - 1;
    }
    ++state.sampleCount;
    return slot;
}
inline std::uint8_t traceSample(const ProjectState& state, int trace, int j) {
    return sampleRow(state, j)[static_cast<std::size_t>(trace)];
}
inline void setTraceSample(ProjectState& state, int trace, int j, std::uint8_t sample) {
    sampleRow(state, j)[static_cast<std::size_t>(trace)] = sample;
}
