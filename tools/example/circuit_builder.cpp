/*
 * Converts UTF-8 names to Windows-1251, resolves them to library or link indices and hands those
 * to the model's editing functions. Elements are placed first, and the returned index is then used
 * to connect or trace their pins, while links come into being when first named. Edits go straight
 * into the caller's state, so an exception leaves the earlier ones in place.
 */
#include "tools/example/circuit_builder.h"

#include <span>

#include "model/cp1251.h"
#include "model/element_library.h"
#include "model/project_model.h"
#include "model/project_tables.h"

namespace {

std::string toCp1251(std::string_view utf8) {
    auto bytes = utf8ToCp1251(utf8);
    if (!bytes) throw CircuitBuildError("имя «" + std::string(utf8) + "» не записывается в Windows-1251");
    return *bytes;
}

}  // namespace

// Turns the negative "not found" result into an exception, so callers can index the library with
// the result unchecked.
std::int16_t libraryIndexOf(const ProjectState& state, std::string_view nameUtf8) {
    const int index = findLibraryEntry(state, toCp1251(nameUtf8));
    if (index < 0) throw CircuitBuildError("в библиотеке нет элемента «" + std::string(nameUtf8) + "»");
    return static_cast<std::int16_t>(index);
}

// Stacks elements down a column and moves to the next column when one would pass the image height.
// The library index is not checked here.
std::int16_t CircuitBuilder::placeIndex(std::int16_t libraryIndex, std::uint16_t initialState) {
    const LibraryElement& entry = state_.library[static_cast<std::size_t>(libraryIndex)];
    const int height = entry.height + 30;  // room for the "D" label above and the pins below
    // The second test keeps an element taller than the image at the top of an empty column instead
    // of skipping that column.
    if (nextY_ + height > state_.imageHeight && nextY_ > 20) {
        ++column_;
        nextY_ = 20;
    }
    const int x = state_.columnWidth * column_ + state_.columnWidth / 2;
    const auto placed = placeElement(state_, libraryIndex, static_cast<std::int16_t>(x),
                                     static_cast<std::int16_t>(nextY_), initialState, true, true);
    if (!placed) throw CircuitBuildError("на схеме уже 256 элементов");
    // Rounds the step up to a multiple of 10: an entry 45 high needs 75 and advances by 80.
    nextY_ += (height + 9) / 10 * 10;
    return *placed;
}

std::int16_t CircuitBuilder::place(std::string_view libraryNameUtf8, std::uint16_t initialState) {
    return placeIndex(libraryIndexOf(state_, libraryNameUtf8), initialState);
}

std::int16_t CircuitBuilder::placePulseGenerator() { return placeIndex(kPulseGeneratorIndex, 0); }
std::int16_t CircuitBuilder::placeSetSignalGenerator() { return placeIndex(kSetSignalGeneratorIndex, 0); }

// Compares names in Windows-1251 and returns the index of the first match, so naming a link again
// joins the same one. An input may therefore name a link before its source is connected.
std::int16_t CircuitBuilder::link(std::string_view nameUtf8) {
    const std::string name = toCp1251(nameUtf8);
    const std::span<const Link> known = links(state_);
    for (std::size_t i = 0; i < known.size(); ++i)
        if (known[i].name.textEquals(name)) return static_cast<std::int16_t>(i);
    const auto created = createLink(state_, name);
    if (!created) throw CircuitBuildError("связь «" + std::string(nameUtf8) + "» не создана");
    return *created;
}

void CircuitBuilder::input(std::int16_t element, int pin, std::string_view linkName) {
    connectPin(state_, element, PinKind::Input, pin, link(linkName));
}

void CircuitBuilder::output(std::int16_t element, int pin, std::string_view linkName) {
    // The link is looked up or created before the connection is tried, so a refused connection can
    // still leave a new link behind.
    if (!connectPin(state_, element, PinKind::Output, pin, link(linkName)))
        throw CircuitBuildError("связь «" + std::string(linkName) + "» уже имеет источник");
}

void CircuitBuilder::bindMicroOperation(int y, std::string_view linkName) {
    // User numbers start at 1, so y4 is entry 3; at() throws std::out_of_range for a number
    // outside the table.
    state_.microOperations.at(static_cast<std::size_t>(y - 1)).link = link(linkName);
}

void CircuitBuilder::bindLogicCondition(int x, std::string_view linkName, int registerIndex, std::uint8_t mask,
                                        std::uint8_t expected) {
    // Taken before the link is resolved, so a bad condition number creates no link.
    LogicCondition& c = state_.logicConditions.at(static_cast<std::size_t>(x - 1));
    c.enabled = 1;
    c.link = link(linkName);
    c.registerIndex = static_cast<std::int8_t>(registerIndex);
    c.mask = mask;
    c.expected = expected;
}

// Tracing an unknown name creates that link, and tracing a link twice adds two traces.
void CircuitBuilder::traceLink(std::string_view linkName) {
    if (!addTrace(state_, TraceLink, 0, link(linkName))) throw CircuitBuildError("уже 128 диаграмм");
}

void CircuitBuilder::traceOutput(std::int16_t element, int pin) {
    if (!addTrace(state_, TraceElementOutput, element, static_cast<std::int16_t>(pin)))
        throw CircuitBuildError("уже 128 диаграмм");
}
