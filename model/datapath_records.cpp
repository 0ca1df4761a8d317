#include "model/datapath_records.h"

void writeDatapathRegister(ByteWriter& out, const DatapathRegister& r) {
    out.raw(r.name.bytes);
    out.u8(r.shown);
    out.u8(r.bitCount);
    out.u8(r.value);
    out.u8(r.constant);
    out.i16(r.boxWidth);
    out.i16(r.boxHeight);
    out.i16(r.boxCenterX);
    out.i16(r.boxTop);
}

DatapathRegister readDatapathRegister(ByteReader& in) {
    DatapathRegister r;
    in.raw(r.name.bytes);
    r.shown = in.u8();
    r.bitCount = in.u8();
    r.value = in.u8();
    r.constant = in.u8();
    r.boxWidth = in.i16();
    r.boxHeight = in.i16();
    r.boxCenterX = in.i16();
    r.boxTop = in.i16();
    return r;
}

void writeMicroOperation(ByteWriter& out, const MicroOperation& m) {
    out.raw(m.text.bytes);
    out.i16(m.link);
    out.raw(m.involves);
    out.u8(m.reserved);
}

MicroOperation readMicroOperation(ByteReader& in) {
    MicroOperation m;
    in.raw(m.text.bytes);
    m.link = in.i16();
    in.raw(m.involves);
    m.reserved = in.u8();
    return m;
}

void writeLogicCondition(ByteWriter& out, const LogicCondition& c) {
    out.u8(c.enabled);
    out.u8(c.reserved1);
    out.i16(c.link);
    out.i8(c.registerIndex);
    out.u8(c.mask);
    out.u8(c.expected);
    out.u8(c.reserved2);
}

LogicCondition readLogicCondition(ByteReader& in) {
    LogicCondition c;
    c.enabled = in.u8();
    c.reserved1 = in.u8();
    c.link = in.i16();
    c.registerIndex = in.i8();
    c.mask = in.u8();
    c.expected = in.u8();
    c.reserved2 = in.u8();
    return c;
}
