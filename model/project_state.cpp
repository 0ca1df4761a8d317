#include "model/project_state.h"

void writeCircuitElement(ByteWriter& out, const CircuitElement& e) {
    out.i16(e.libraryIndex);
    out.raw(e.typeName.bytes);
    out.u16(e.inputs);
    out.u16(e.state);
    out.u16(e.initialState);
    out.u16(e.inputChanges);
    out.u16(e.stateChanges);
    for (std::int16_t l : e.inputLinks) out.i16(l);
    for (std::int16_t l : e.outputLinks) out.i16(l);
    out.i16(e.x);
    out.i16(e.y);
    out.u8(e.showInputs);
    out.u8(e.showOutputs);
}

CircuitElement readCircuitElement(ByteReader& in) {
    CircuitElement e;
    e.libraryIndex = in.i16();
    in.raw(e.typeName.bytes);
    e.inputs = in.u16();
    e.state = in.u16();
    e.initialState = in.u16();
    e.inputChanges = in.u16();
    e.stateChanges = in.u16();
    for (std::int16_t& l : e.inputLinks) l = in.i16();
    for (std::int16_t& l : e.outputLinks) l = in.i16();
    e.x = in.i16();
    e.y = in.i16();
    e.showInputs = in.u8();
    e.showOutputs = in.u8();
    return e;
}

void writeLink(ByteWriter& out, const Link& l) {
    out.raw(l.name.bytes);
    out.i16(l.value);
    out.u8(l.changed);
    out.u8(l.reserved);
}

Link readLink(ByteReader& in) {
    Link l;
    in.raw(l.name.bytes);
    l.value = in.i16();
    l.changed = in.u8();
    l.reserved = in.u8();
    return l;
}

void writeDiagramTrace(ByteWriter& out, const DiagramTrace& t) {
    out.u8(t.kind);
    out.u8(t.reserved);
    out.i16(t.element);
    out.i16(t.index);
    out.raw(t.samples);
}

DiagramTrace readDiagramTrace(ByteReader& in) {
    DiagramTrace t;
    t.kind = in.u8();
    t.reserved = in.u8();
    t.element = in.i16();
    t.index = in.i16();
    in.raw(t.samples);
    return t;
}
