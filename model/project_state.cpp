/*
 * Turns placed elements, links and traces into their file records and back. Each record has one
 * field list that both the ByteWriter and the ByteReader walk, so writing and reading cannot get
 * out of step. The order of the io.field calls is the file layout itself: moving, adding or
 * dropping one changes how existing files read.
 */
#include "model/project_state.h"

namespace {

// Each layout in file order, for writing and reading alike (see byte_io.h).
template <class IO, class Element>
void circuitElementFields(IO& io, Element& e) {
    io.field(e.libraryIndex);
    io.field(e.typeName.bytes);
    io.field(e.inputs);
    io.field(e.state);
    io.field(e.initialState);
    io.field(e.inputChanges);
    io.field(e.stateChanges);
    io.field(e.inputLinks);
    io.field(e.outputLinks);
    io.field(e.x);
    io.field(e.y);
    io.field(e.showInputs);
    io.field(e.showOutputs);
}

template <class IO, class LinkRecord>
void linkFields(IO& io, LinkRecord& l) {
    io.field(l.name.bytes);
    io.field(l.value);
    io.field(l.changed);
    io.field(l.reserved);
}

// The samples follow the four header fields: 1 + 1 + 2 + 2 + 512 bytes make the 518 of
// kDiagramTraceSize.
template <class IO, class Record>
void traceFields(IO& io, Record& t) {
    io.field(t.trace.kind);
    io.field(t.trace.reserved);
    io.field(t.trace.element);
    io.field(t.trace.index);
    io.field(t.samples);
}

}  // namespace

void writeCircuitElement(ByteWriter& out, const CircuitElement& e) { circuitElementFields(out, e); }

CircuitElement readCircuitElement(ByteReader& in) {
    CircuitElement e;
    circuitElementFields(in, e);
    return e;
}

void writeLink(ByteWriter& out, const Link& l) { linkFields(out, l); }

Link readLink(ByteReader& in) {
    Link l;
    linkFields(in, l);
    return l;
}

void writeDiagramTrace(ByteWriter& out, const DiagramTraceRecord& t) { traceFields(out, t); }

DiagramTraceRecord readDiagramTrace(ByteReader& in) {
    DiagramTraceRecord t;
    traceFields(in, t);
    return t;
}
