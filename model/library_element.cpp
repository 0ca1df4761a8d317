/*
 * Writes and reads a library element through one templated field list, so both directions share a
 * single order, and derives an element's initial state from its output names. Reordering or adding
 * a field changes the record layout for writing and reading at once.
 */
#include "model/library_element.h"

namespace {

// Each layout in file order, for writing and reading alike (see byte_io.h).
template <class IO, class Algorithm>
void algorithmFields(IO& io, Algorithm& a) {
    io.field(a.operations);
    io.field(a.parameters);
    io.field(a.priority);
    io.field(a.reserved);
}

template <class IO, class Texts>
void textFields(IO& io, Texts& texts) {
    // Passes the whole byte array, so a text takes its full field width whatever its length.
    for (auto& t : texts) io.field(t.bytes);
}

template <class IO, class Element>
void libraryElementFields(IO& io, Element& e) {
    io.field(e.name.bytes);
    io.field(e.displayName.bytes);
    io.field(e.inputCount);
    io.field(e.outputCount);
    io.field(e.width);
    io.field(e.height);
    io.field(e.leftField);
    io.field(e.rightField);
    textFields(io, e.inputLabels);
    textFields(io, e.inputNames);
    textFields(io, e.outputLabels);
    textFields(io, e.outputNames);
    io.field(e.inputSymbols);
    io.field(e.outputSymbols);
    io.field(e.startConstant);
    io.field(e.loadConstant);
    io.field(e.hasMemory);
    for (auto& a : e.inputAlgorithms) algorithmFields(io, a);
}

}  // namespace

void writeLibraryElement(ByteWriter& out, const LibraryElement& e) { libraryElementFields(out, e); }

LibraryElement readLibraryElement(ByteReader& in) {
    LibraryElement e;
    libraryElementFields(in, e);
    return e;
}

std::uint16_t defaultInitialState(const LibraryElement& element) {
    std::uint16_t state = 0;
    // Output k owns bit k, and a name starting with ~ sets it: outputs Q and ~Q give 0b10.
    for (int k = 0; k < element.usedOutputCount(); ++k)
        if (element.outputNames[static_cast<std::size_t>(k)].bytes[0] == '~')
            state |= static_cast<std::uint16_t>(1u << k);
    return state;
}
