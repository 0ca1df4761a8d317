#include "model/library_element.h"

namespace {

void writeAlgorithm(ByteWriter& out, const InputAlgorithm& a) {
    out.raw(a.operations);
    for (std::int16_t p : a.parameters) out.i16(p);
    out.u8(a.priority);
    out.u8(a.reserved);
}

InputAlgorithm readAlgorithm(ByteReader& in) {
    InputAlgorithm a;
    in.raw(a.operations);
    for (std::int16_t& p : a.parameters) p = in.i16();
    a.priority = in.u8();
    a.reserved = in.u8();
    return a;
}

template <std::size_t N, std::size_t K>
void writeTexts(ByteWriter& out, const std::array<FixedText<N>, K>& texts) {
    for (const auto& t : texts) out.raw(t.bytes);
}

template <std::size_t N, std::size_t K>
void readTexts(ByteReader& in, std::array<FixedText<N>, K>& texts) {
    for (auto& t : texts) in.raw(t.bytes);
}

}  // namespace

void writeLibraryElement(ByteWriter& out, const LibraryElement& e) {
    out.raw(e.name.bytes);
    out.raw(e.displayName.bytes);
    out.u8(e.inputCount);
    out.u8(e.outputCount);
    out.u8(e.width);
    out.u8(e.height);
    out.u8(e.leftField);
    out.u8(e.rightField);
    writeTexts(out, e.inputLabels);
    writeTexts(out, e.inputNames);
    writeTexts(out, e.outputLabels);
    writeTexts(out, e.outputNames);
    out.raw(e.inputSymbols);
    out.raw(e.outputSymbols);
    out.i16(e.startConstant);
    out.u8(e.loadConstant);
    out.u8(e.hasMemory);
    for (const auto& a : e.inputAlgorithms) writeAlgorithm(out, a);
}

LibraryElement readLibraryElement(ByteReader& in) {
    LibraryElement e;
    in.raw(e.name.bytes);
    in.raw(e.displayName.bytes);
    e.inputCount = in.u8();
    e.outputCount = in.u8();
    e.width = in.u8();
    e.height = in.u8();
    e.leftField = in.u8();
    e.rightField = in.u8();
    readTexts(in, e.inputLabels);
    readTexts(in, e.inputNames);
    readTexts(in, e.outputLabels);
    readTexts(in, e.outputNames);
    in.raw(e.inputSymbols);
    in.raw(e.outputSymbols);
    e.startConstant = in.i16();
    e.loadConstant = in.u8();
    e.hasMemory = in.u8();
    for (auto& a : e.inputAlgorithms) a = readAlgorithm(in);
    return e;
}

std::uint16_t defaultInitialState(const LibraryElement& element) {
    std::uint16_t state = 0;
    for (int k = 0; k < element.usedOutputCount(); ++k)
        if (element.outputNames[static_cast<std::size_t>(k)].bytes[0] == '~') state |= static_cast<std::uint16_t>(1u << k);
    return state;
}
