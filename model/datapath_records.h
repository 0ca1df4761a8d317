/*
 * Defines the datapath records in memory, their stored sizes and the functions that move each
 * through a byte stream. A register's position carries meaning throughout: the same index selects
 * its name, its flag in involves and the target of a condition. Operations and conditions refer to
 * links by index, with -1 for none.
 */
#pragma once
// The records of the fixed datapath (registers, micro-operations, logic conditions).
// Their byte images are part of the project file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/byte_io.h"
#include "model/fixed_text.h"

// Stored bytes, summed field by field: a micro-operation has 20 of text, 2 of link, 5 flags and 1
// reserved, hence 28.
constexpr std::size_t kDatapathRegisterSize = 18;
constexpr std::size_t kMicroOperationSize = 28;
constexpr std::size_t kLogicConditionSize = 8;

constexpr int kRegisterCapacity = 5;
constexpr int kMicroOperationCapacity = 24;
constexpr int kLogicConditionCapacity = 8;

// Register numbering used by MicroOperation::involves and LogicCondition::registerIndex.
enum RegisterIndex : int { RegRGA = 0, RegRGB = 1, RegRGC = 2, RegCT2 = 3, RegTP = 4 };
// Their names, in that order, as the records carry them from start-up.
inline constexpr std::array<std::string_view, kRegisterCapacity> kRegisterNames = {"RGA", "RGB", "RGC", "CT2", "TP"};

struct DatapathRegister {
    FixedText<6> name;
    std::uint8_t shown = 0;
    std::uint8_t bitCount = 4;
    std::uint8_t value = 0;
    // Operand of the register's ":=const" operation; a datapath step reads it but does not change
    // it.
    std::uint8_t constant = 0;
    std::int16_t boxWidth = 50;
    std::int16_t boxHeight = 80;
    std::int16_t boxCenterX = 0;
    std::int16_t boxTop = 0;

    bool operator==(const DatapathRegister&) const = default;
};

struct MicroOperation {
    FixedText<20> text;
    std::int16_t link = -1;
    // These flags choose what is displayed; the effect of an operation depends on its index alone.
    std::array<std::uint8_t, kRegisterCapacity> involves{};
    std::uint8_t reserved = 0;

    bool operator==(const MicroOperation&) const = default;
};

struct LogicCondition {
    std::uint8_t enabled = 0;
    std::uint8_t reserved1 = 0;
    std::int16_t link = -1;
    std::int8_t registerIndex = -1;
    std::uint8_t mask = 0;
    // Compared after masking, so a bit set here but clear in mask makes the condition 0 for every
    // register value.
    std::uint8_t expected = 0;
    std::uint8_t reserved2 = 0;

    bool operator==(const LogicCondition&) const = default;
};

void writeDatapathRegister(ByteWriter& out, const DatapathRegister& r);
DatapathRegister readDatapathRegister(ByteReader& in);
void writeMicroOperation(ByteWriter& out, const MicroOperation& m);
MicroOperation readMicroOperation(ByteReader& in);
void writeLogicCondition(ByteWriter& out, const LogicCondition& c);
LogicCondition readLogicCondition(ByteReader& in);
