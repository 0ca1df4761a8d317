#pragma once
// Builds circuits in code through the model's own editing operations (placeElement,
// createLink, connectPin), the way the mouse editing does: used by the example generator, the
// benchmark and the tests of the starter library. Names are UTF-8.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/project_state.h"

struct CircuitBuildError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class CircuitBuilder {
public:
    explicit CircuitBuilder(ProjectState& state) : state_(state) {}

    // Places an entry of the library found by its name, in the next free cell of the columns.
    std::int16_t place(std::string_view libraryNameUtf8, std::uint16_t initialState = 0);
    std::int16_t placePulseGenerator();
    std::int16_t placeSetSignalGenerator();

    // The link of that name, created when it does not exist yet.
    std::int16_t link(std::string_view nameUtf8);
    void input(std::int16_t element, int pin, std::string_view linkName);
    void output(std::int16_t element, int pin, std::string_view linkName);

    // y1..y24 and x1..x8 as the user numbers them.
    void bindMicroOperation(int y, std::string_view linkName);
    void bindLogicCondition(int x, std::string_view linkName, int registerIndex, std::uint8_t mask,
                            std::uint8_t expected);
    void traceLink(std::string_view linkName);
    void traceOutput(std::int16_t element, int pin);

private:
    std::int16_t placeIndex(std::int16_t libraryIndex, std::uint16_t initialState);

    ProjectState& state_;
    int column_ = 0;
    int nextY_ = 20;
};

// Index of the library entry with this name; throws when there is none.
std::int16_t libraryIndexOf(const ProjectState& state, std::string_view nameUtf8);
