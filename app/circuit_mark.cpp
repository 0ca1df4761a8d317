/*
 * Reduces a project to a small value that can be compared with ==. The structure is serialized
 * into one byte stream and hashed, while the wiring to the datapath is copied field by field so
 * that it compares exactly. circuitMark() is the entry; it calls structureDigest(), which fills a
 * ByteWriter and hands the bytes to digest(). The project is only read.
 */
#include "app/circuit_mark.h"

#include <algorithm>

#include "model/byte_io.h"

namespace {

// FNV-1a: a change anywhere in the structure's bytes changes the digest.
std::uint64_t digest(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (const std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

std::uint64_t structureDigest(const ProjectState& state) {
    ByteWriter out;
    // Each count is clamped to its array's capacity before it bounds a loop, and the clamped value
    // is written ahead of its items, so where one section ends and the next begins is part of the
    // digest too.
    const int libraryCount = std::clamp<int>(state.libraryCount, 0, kLibraryCapacity);
    out.i16(static_cast<std::int16_t>(libraryCount));
    for (int i = 0; i < libraryCount; ++i) writeLibraryElement(out, state.library[static_cast<std::size_t>(i)]);
    const int elementCount = std::clamp<int>(state.elementCount, 0, kElementCapacity);
    out.i16(static_cast<std::int16_t>(elementCount));
    for (int i = 0; i < elementCount; ++i) {
        const CircuitElement& e = state.elements[static_cast<std::size_t>(i)];
        out.i16(e.libraryIndex);
        out.u16(e.initialState);
        for (const std::int16_t link : e.inputLinks) out.i16(link);
        for (const std::int16_t link : e.outputLinks) out.i16(link);
        out.i16(e.x);
        out.i16(e.y);
    }
    const int linkCount = std::clamp<int>(state.linkCount, 0, kLinkCapacity);
    out.i16(static_cast<std::int16_t>(linkCount));
    // Of a link only the name bytes are hashed: renaming a link changes the mark, a change in its
    // other fields does not.
    for (int i = 0; i < linkCount; ++i)
        for (const std::uint8_t b : state.links[static_cast<std::size_t>(i)].name.bytes) out.u8(b);
    return digest(out.take());
}

}  // namespace

CircuitMark circuitMark(const ProjectState& state) {
    CircuitMark mark;
    mark.structureDigest = structureDigest(state);
    mark.automatonType = state.automatonType;
    for (std::size_t i = 0; i < mark.microOperationLinks.size(); ++i)
        mark.microOperationLinks[i] = state.microOperations[i].link;
    mark.logicConditions = state.logicConditions;
    for (std::size_t i = 0; i < mark.constants.size(); ++i) mark.constants[i] = state.registers[i].constant;
    return mark;
}
