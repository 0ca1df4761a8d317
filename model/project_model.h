#pragma once
// Structural operations on ProjectState. Every removal shifts the later entries down and
// renumbers every reference to them, so all indices stay valid.
#include <cstdint>
#include <optional>
#include <string_view>

#include "model/project_state.h"

enum class PinKind { Input, Output };

// Defaults at start-up (includes the datapath defaults).
void initProjectState(ProjectState& state);
// Empties the project; keeps the library, the automaton type, register values, sampleCount.
void newProject(ProjectState& state);

// Appends an element with all pins unconnected; nullopt when 256 elements exist or the
// library index lies outside the library.
std::optional<std::int16_t> placeElement(ProjectState& state, std::int16_t libraryIndex, std::int16_t x, std::int16_t y,
                                         std::uint16_t initialState, bool showInputs, bool showOutputs);
void setElementProperties(ProjectState& state, std::int16_t element, std::uint16_t initialState, bool showInputs,
                          bool showOutputs);
// Appends a link named by 1–3 Windows-1251 characters with value 0; nullopt when 256 links
// exist or the name is empty or too long.
std::optional<std::int16_t> createLink(ProjectState& state, std::string_view nameCp1251);
// Binds a pin; an output pin is refused when any element output already holds the link.
// Refused too for a pin the element's entry does not have or a link that does not exist.
bool connectPin(ProjectState& state, std::int16_t element, PinKind kind, int pin, std::int16_t link);
void disconnectPin(ProjectState& state, std::int16_t element, PinKind kind, int pin);
// Removes the element and its pin traces, then purges orphan links.
void deleteElement(ProjectState& state, std::int16_t element);
// Removes every link that no pin, micro-operation or enabled logic condition uses.
void purgeOrphanLinks(ProjectState& state);

// Appends a trace (only kind, element and index are set); false when 128 exist or the
// link, element or pin it names does not exist.
bool addTrace(ProjectState& state, std::uint8_t kind, std::int16_t element, std::int16_t index);
void removeTrace(ProjectState& state, std::int16_t trace);
