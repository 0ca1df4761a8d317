// The element algorithm: one operation at a time, and one evaluation over priorities and inputs.
// Every case runs on the engine's compiled evaluator and on the plain transcription, which
// must agree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/compiled_circuit.h"
#include "testkit/reference_engine.h"

namespace {

// One evaluation by the engine, checked against the plain transcription.
std::uint16_t evaluateElement(const LibraryElement& entry, std::uint16_t state, std::uint16_t inputs,
                              std::uint16_t inputChanges) {
    const std::uint16_t engine =
        engine_detail::evaluateCompiled(engine_detail::compileEntry(entry), state, inputs, inputChanges);
    EXPECT_EQ(engine, reference::evaluate(entry, state, inputs, inputChanges)) << "the two evaluators disagree";
    return engine;
}

// One operation: an entry whose single input applies it under HighLevel to a start constant.
std::uint16_t applyOperation(std::uint8_t code, std::int16_t parameter, std::uint16_t value) {
    LibraryElement e;
    e.inputCount = 1;
    e.loadConstant = 1;
    e.startConstant = static_cast<std::int16_t>(value);
    e.inputAlgorithms[0].operations[HighLevel] = code;
    e.inputAlgorithms[0].parameters[HighLevel] = parameter;
    const std::uint16_t alone = engine_detail::applyDense(engine_detail::denseOp(code), parameter, value);
    EXPECT_EQ(evaluateElement(e, 0, 1, 0), alone);
    return alone;
}

struct OperationCase {
    const char* what;
    std::uint8_t code;
    std::int16_t parameter;
    std::uint16_t value;
    std::uint16_t expected;
};

// operation, operand, working value → result (16 bits, wrapping)
const OperationCase kOperations[] = {
    {"and", OpAnd, 0x0F0F, 0x1234, 0x0204},
    {"or", OpOr, 0x00F0, 0x1204, 0x12F4},
    {"xor", OpXor, -1, 0x00FF, 0xFF00},
    {"not ignores its operand", OpNot, 0x1234, 0x00FF, 0xFF00},
    {"shift left by 3", OpShiftLeft, 3, 0x1003, 0x8018},
    {"shift left takes the count modulo 32", OpShiftLeft, 33, 0x0001, 0x0002},
    {"shift left by 16 gives 0", OpShiftLeft, 16, 0xFFFF, 0},
    {"shift left by 31 gives 0", OpShiftLeft, 31, 0xFFFF, 0},
    {"shift right copies the sign bit", OpShiftRight, 4, 0x8000, 0xF800},
    {"shift right by 1 of 0x8000", OpShiftRight, 1, 0x8000, 0xC000},
    {"shift right of a positive value", OpShiftRight, 4, 0x7000, 0x0700},
    {"shift right by 15 of a negative value", OpShiftRight, 15, 0x8001, 0xFFFF},
    {"shift right by 20 of a positive value", OpShiftRight, 20, 0x7FFF, 0},
    {"add wraps into the sign bit", OpAdd, 1, 0x7FFF, 0x8000},
    {"add wraps past 16 bits", OpAdd, 2, 0xFFFF, 0x0001},
    {"add of a negative operand", OpAdd, -3, 5, 2},
    {"subtract wraps below 0", OpSubtract, 1, 0, 0xFFFF},
    {"assign", OpAssign, -2, 0x1234, 0xFFFE},
    {"reset", OpReset, 7, 0x1234, 0},
    {"none", OpNone, 7, 0x1234, 0x1234},
    {"next group leaves the value", OpNextGroup, 7, 0x1234, 0x1234},
    {"an unknown code does nothing", 'Z', 7, 0x1234, 0x1234},
};

TEST(ApplyOperation, Table) {
    for (const auto& c : kOperations) EXPECT_EQ(applyOperation(c.code, c.parameter, c.value), c.expected) << c.what;
}

// One input's block: its priority and the operation with operand for each condition
// (LowLevel, HighLevel, FallingEdge, RisingEdge).
struct Block {
    std::uint8_t priority;
    std::string ops;  // 4 codes, '.' for OpNone
    std::vector<std::int16_t> params;
};

LibraryElement entryOf(const std::vector<Block>& blocks, std::uint8_t loadConstant = 0, std::int16_t start = 0) {
    LibraryElement e;
    e.inputCount = static_cast<std::uint8_t>(blocks.size());
    e.outputCount = 16;
    e.loadConstant = loadConstant;
    e.startConstant = start;
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        InputAlgorithm& a = e.inputAlgorithms[k];
        a.priority = blocks[k].priority;
        for (int c = 0; c < 4; ++c) {
            a.operations[c] =
                blocks[k].ops[c] == '.' ? std::uint8_t{OpNone} : static_cast<std::uint8_t>(blocks[k].ops[c]);
            a.parameters[c] = c < static_cast<int>(blocks[k].params.size()) ? blocks[k].params[c] : 0;
        }
    }
    return e;
}

// Every input held high and steady selects operation 1 (HighLevel) of each block.
constexpr std::uint16_t kAllHigh = 0xFFFF;

struct EvaluationCase {
    const char* what;
    std::vector<Block> blocks;
    std::uint16_t state;
    std::uint16_t expected;
};

const EvaluationCase kEvaluations[] = {
    {"same level: input 2 acts before input 5",
     {{9, "....", {}}, {9, "....", {}}, {7, ".=..", {0, 3}}, {9, "....", {}}, {9, "....", {}}, {7, ".<..", {0, 2}}},
     0,
     12},
    {"same level, other operations: input 2 before input 5",
     {{9, "....", {}}, {9, "....", {}}, {7, ".<..", {0, 2}}, {9, "....", {}}, {9, "....", {}}, {7, ".=..", {0, 3}}},
     1,
     3},
    {"priority 3 acts before priority 17 whatever the inputs", {{17, ".+..", {0, 1}}, {3, ".=..", {0, 5}}}, 0, 6},
    {"assign 3 and add 1 at level 5 give 4", {{5, ".=..", {0, 3}}, {5, ".+..", {0, 1}}}, 0x7777, 4},
    {"with the assign moved to level 6 the result is 3", {{6, ".=..", {0, 3}}, {5, ".+..", {0, 1}}}, 0x7777, 3},
    {"'B' at 18 skips 18 (later inputs), 19..31 and continues at 32",
     {{18, ".B..", {}}, {18, ".=..", {0, 100}}, {19, ".=..", {0, 200}}, {31, ".=..", {0, 300}}, {32, ".+..", {0, 1}}},
     5,
     6},
    {"an earlier input at 18 still acts before the 'B'",
     {{18, ".+..", {0, 10}}, {18, ".B..", {}}, {18, ".=..", {0, 100}}, {32, ".+..", {0, 1}}},
     5,
     16},
    {"'B' from input 0 at 16 skips every input of 16..31; 32 still acts",
     {{16, ".B..", {}}, {16, ".=..", {0, 1}}, {17, ".=..", {0, 2}}, {31, ".=..", {0, 3}}, {32, ".|..", {0, 0x40}}},
     0,
     0x40},
    {"'B' leaves earlier groups' results alone", {{2, ".=..", {0, 9}}, {16, ".B..", {}}, {20, ".=..", {0, 1}}}, 0, 9},
    {"'B' in the last group ends the evaluation",
     {{240, ".B..", {}}, {250, ".=..", {0, 1}}, {255, ".=..", {0, 2}}},
     7,
     7},
    {"level 255 is reached", {{255, ".^..", {0, 1}}}, 6, 7},
};

TEST(EvaluateElement, PrioritiesInputsAndGroups) {
    for (const auto& c : kEvaluations)
        EXPECT_EQ(evaluateElement(entryOf(c.blocks), c.state, kAllHigh, 0), c.expected) << c.what;
}

TEST(EvaluateElement, ConditionSelectsTheOperation) {
    // Input 0 does something different under each of its four conditions.
    const LibraryElement e = entryOf({{0, "=+-R", {10, 1, 1, 0}}});
    EXPECT_EQ(evaluateElement(e, 5, 0, 0), 10);  // LowLevel
    EXPECT_EQ(evaluateElement(e, 5, 1, 0), 6);   // HighLevel
    EXPECT_EQ(evaluateElement(e, 5, 0, 1), 4);   // FallingEdge
    EXPECT_EQ(evaluateElement(e, 5, 1, 1), 0);   // RisingEdge
}

TEST(EvaluateElement, ABSelectedByAnotherConditionDoesNotSkip) {
    // 'B' only on RisingEdge: under a steady level the next group's step of the same input
    // group still runs.
    const LibraryElement e = entryOf({{0, "...B", {}}, {1, "=...", {3}}});
    EXPECT_EQ(evaluateElement(e, 0, 0b00, 0b00), 3);
    EXPECT_EQ(evaluateElement(e, 0, 0b01, 0b01), 0);
}

TEST(EvaluateElement, StartConstant) {
    // loadConstant without operations: always the constant, whatever the state.
    const LibraryElement constant = entryOf({}, 1, 0x1234);
    EXPECT_EQ(evaluateElement(constant, 0xFFFF, 0, 0), 0x1234);
    // Without loadConstant and without inputs the state stays.
    EXPECT_EQ(evaluateElement(entryOf({}), 0xBEEF, 0, 0), 0xBEEF);
    // The operations start from the constant, not from the state.
    EXPECT_EQ(evaluateElement(entryOf({{0, ".+..", {0, 1}}}, 1, 0x10), 0x7000, kAllHigh, 0), 0x11);
}

TEST(EvaluateElement, BlocksAboveTheInputCountAreIgnored) {
    LibraryElement e = entryOf({{0, ".+..", {0, 1}}});
    e.inputAlgorithms[1] = e.inputAlgorithms[0];
    EXPECT_EQ(evaluateElement(e, 0, kAllHigh, 0), 1);
    e.inputCount = 40;  // a damaged record: at most 16 inputs act
    for (auto& a : e.inputAlgorithms) a = e.inputAlgorithms[0];
    EXPECT_EQ(evaluateElement(e, 0, kAllHigh, 0), 16);
}

}  // namespace
