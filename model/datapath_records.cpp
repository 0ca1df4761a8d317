/*
 * Turns datapath records into bytes and back through one field list per record, so that writing
 * and reading cannot drift apart. Each list is a template over stream and record: a writer passes
 * a const record, a reader a fresh one to be filled. The order of calls in a list is the stored
 * format.
 */
#include "model/datapath_records.h"

namespace {

// Each layout in file order, for writing and reading alike (see byte_io.h).
template <class IO, class Register>
void registerFields(IO& io, Register& r) {
    // 6 name bytes, 4 single bytes and 4 two-byte fields make up the 18 of kDatapathRegisterSize.
    io.field(r.name.bytes);
    io.field(r.shown);
    io.field(r.bitCount);
    io.field(r.value);
    io.field(r.constant);
    io.field(r.boxWidth);
    io.field(r.boxHeight);
    io.field(r.boxCenterX);
    io.field(r.boxTop);
}

template <class IO, class Operation>
void microOperationFields(IO& io, Operation& m) {
    io.field(m.text.bytes);
    io.field(m.link);
    io.field(m.involves);
    // Reserved bytes travel too, so a record read and written again keeps them.
    io.field(m.reserved);
}

template <class IO, class Condition>
void logicConditionFields(IO& io, Condition& c) {
    io.field(c.enabled);
    io.field(c.reserved1);
    io.field(c.link);
    io.field(c.registerIndex);
    io.field(c.mask);
    io.field(c.expected);
    io.field(c.reserved2);
}

}  // namespace

void writeDatapathRegister(ByteWriter& out, const DatapathRegister& r) { registerFields(out, r); }

DatapathRegister readDatapathRegister(ByteReader& in) {
    DatapathRegister r;
    registerFields(in, r);
    return r;
}

void writeMicroOperation(ByteWriter& out, const MicroOperation& m) { microOperationFields(out, m); }

MicroOperation readMicroOperation(ByteReader& in) {
    MicroOperation m;
    microOperationFields(in, m);
    return m;
}

void writeLogicCondition(ByteWriter& out, const LogicCondition& c) { logicConditionFields(out, c); }

LogicCondition readLogicCondition(ByteReader& in) {
    LogicCondition c;
    logicConditionFields(in, c);
    return c;
}
