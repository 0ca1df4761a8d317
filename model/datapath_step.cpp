/*
 * Runs one step of a small register datapath: micro-operations whose links are high change the
 * register bytes, then the logic conditions turn the new bytes back into link values. The fired
 * set is read from the links as a bit mask before anything changes, so a condition's result can
 * only fire micro-operations in a later step. Effects run in ascending index order on the shared
 * ProjectState, each seeing what earlier ones left.
 */
#include "model/datapath_step.h"

#include <algorithm>
#include <bit>
#include <span>
#include <string_view>

#include "model/project_tables.h"

namespace {

struct MicroOperationDefinition {
    std::string_view text;
    std::array<std::uint8_t, kRegisterCapacity> involves;  // RGA, RGB, RGC, CT2, TP
};

// Index k is control signal y(k+1); what each one does is fixed by its index (applyEffect).
constexpr std::array<MicroOperationDefinition, kMicroOperationCapacity> kMicroOperations{{
    {"RGA:=RGC", {1, 0, 1, 0, 0}},         {"RGA:=L1(RGA)", {1, 0, 0, 0, 0}},   {"RGA:=RGA(2:0).1", {1, 0, 0, 0, 0}},
    {"RGA:=const A", {1, 0, 0, 0, 0}},     {"RGB:=0", {0, 1, 0, 0, 0}},         {"RGB:=const B", {0, 1, 0, 0, 0}},
    {"RGC:=RGA", {1, 0, 1, 0, 0}},         {"RGC:=RGB", {0, 1, 1, 0, 0}},       {"RGC:=~RGA", {1, 0, 1, 0, 0}},
    {"RGC:=~RGB", {0, 1, 1, 0, 0}},        {"RGC:=RGA & RGB", {1, 1, 1, 0, 0}}, {"RGC:=RGA U RGB", {1, 1, 1, 0, 0}},
    {"RGC:=RGA (+) RGB", {1, 1, 1, 0, 0}}, {"RGC:=RGA-1", {1, 0, 1, 0, 1}},     {"RGC:=RGA+1", {1, 0, 1, 0, 1}},
    {"RGC:=RGA-RGB-1", {1, 1, 1, 0, 1}},   {"RGC:=RGA+RGB+1", {1, 1, 1, 0, 1}}, {"RGC:=RGA+RGA", {1, 0, 1, 0, 1}},
    {"RGC:=RGA+RGB", {1, 1, 1, 0, 1}},     {"RGC:=RGA-RGB", {1, 1, 1, 0, 1}},   {"CT2:=0", {0, 0, 0, 1, 0}},
    {"CT2:=const CT2", {0, 0, 0, 1, 0}},   {"CT2:=CT2+1", {0, 0, 0, 1, 0}},     {"CT2:=CT2-1", {0, 0, 0, 1, 0}},
}};

// Zero-based indices of the arithmetic rows, RGA-1 to RGA-RGB, the same rows that involve TP.
// Moving a row also means moving its case in applyEffect and adjusting these bounds.
constexpr int kFirstCarryOperation = 13;
constexpr int kLastCarryOperation = 19;
constexpr std::uint8_t kCarryBit = 0x10;

// Operands are promoted to int, so a difference can arrive negative: 0 - 1 becomes 0xFF, whose bit
// 4 then counts as a borrow.
std::uint8_t byte(int v) { return static_cast<std::uint8_t>(v & 0xFF); }

// Applies micro-operation k to the register bytes in place (8-bit, modulo 256).
void applyEffect(std::array<DatapathRegister, kRegisterCapacity>& r, int k) {
    std::uint8_t& a = r[RegRGA].value;
    std::uint8_t& b = r[RegRGB].value;
    std::uint8_t& c = r[RegRGC].value;
    std::uint8_t& t = r[RegCT2].value;
    switch (k) {
        case 0: a = c; break;
        case 1: a = byte(a * 2); break;
        case 2: a = byte(a * 2 + 1); break;
        case 3: a = r[RegRGA].constant; break;
        case 4: b = 0; break;
        case 5: b = r[RegRGB].constant; break;
        case 6: c = a; break;
        case 7: c = b; break;
        // The mask keeps the complement to four bits: 0x05 gives 0x0A, not 0xFA.
        case 8: c = byte(~a & 0x0F); break;
        case 9: c = byte(~b & 0x0F); break;
        case 10: c = byte(a & b); break;
        case 11: c = byte(a | b); break;
        case 12: c = byte(a ^ b); break;
        case 13: c = byte(a - 1); break;
        case 14: c = byte(a + 1); break;
        case 15: c = byte(a - b - 1); break;
        case 16: c = byte(a + b + 1); break;
        case 17: c = byte(a + a); break;
        case 18: c = byte(a + b); break;
        case 19: c = byte(a - b); break;
        case 20: t = 0; break;
        case 21: t = r[RegCT2].constant; break;
        case 22: t = byte(t + 1); break;
        case 23: t = byte(t - 1); break;
        default: break;
    }
}

bool validLink(const ProjectState& state, std::int16_t link) { return link >= 0 && link < state.linkCount; }

// Whether a micro-operation bound to `link` fires: the link is one of the table's and not 0.
// One compare covers both ends of the range (a negative link is past it), since every pulse
// asks it of all 24 rows.
inline bool boundLinkHigh(std::span<const Link> connections, std::int16_t link) {
    return static_cast<std::size_t>(static_cast<std::uint16_t>(link)) < connections.size() &&
           connections[static_cast<std::size_t>(link)].value != 0;
}

}  // namespace

void initDatapathDefaults(ProjectState& state) {
    for (int i = 0; i < kRegisterCapacity; ++i) {
        DatapathRegister r;
        r.bitCount = 4;
        r.boxWidth = 50;
        r.boxHeight = 80;
        r.name.assign(kRegisterNames[i]);
        state.registers[i] = r;
    }
    // Must follow the loop, which writes whole records with the four-bit defaults.
    state.registers[RegTP].bitCount = 1;
    state.registers[RegTP].boxHeight = 35;

    for (int k = 0; k < kMicroOperationCapacity; ++k) {
        MicroOperation m;
        m.text.assign(kMicroOperations[k].text);
        m.involves = kMicroOperations[k].involves;
        state.microOperations[k] = m;
    }
    for (auto& c : state.logicConditions) c = LogicCondition{};

    state.registerCount = kRegisterCapacity;
    state.microOperationCount = kMicroOperationCapacity;
    state.logicConditionCount = kLogicConditionCapacity;
}

// Gives 1 when the masked register bits equal `expected`: with mask 0x0C and expected 0x08, a
// register holding 0x0B gives 1. A zero mask or an index outside the registers leaves the value 0,
// so the condition then holds only if `expected` is 0.
std::uint8_t logicConditionValue(const ProjectState& state, const LogicCondition& condition) {
    std::uint8_t value = 0;
    int reg = condition.registerIndex;
    if (condition.mask != 0 && reg >= 0 && reg < std::ssize(registers(state))) value = state.registers[reg].value;
    return ((value & condition.mask) ^ condition.expected) == 0 ? 1 : 0;
}

bool microOperationFires(const ProjectState& state, int k) {
    if (k < 0 || k >= std::ssize(microOperations(state))) return false;
    return boundLinkHigh(links(state), state.microOperations[static_cast<std::size_t>(k)].link);
}

// Bit k stands for micro-operation k, so the mask has room for 32 at most.
std::uint32_t firedMicroOperations(const ProjectState& state) {
    const auto operations = microOperations(state);
    const auto connections = links(state);
    std::uint32_t fired = 0;
#pragma GCC unroll 8
    for (std::size_t k = 0; k < operations.size(); ++k)
        if (boundLinkHigh(connections, operations[k].link)) fired |= 1u << k;
    return fired;
}

namespace {

// The step, running the micro-operations in `fired` (as firedMicroOperations finds them: no
// effect writes a link); `wrote(link)` hears of each logic condition's link as it is written.
template <class Wrote>
void step(ProjectState& state, std::uint32_t fired, Wrote wrote) {
    // A result keeps its bits above the low four until the next step: 9 + 8 leaves 0x11 in RGC,
    // which becomes 1 here.
    for (DatapathRegister& r : registers(state)) r.value &= 0x0F;

    std::uint8_t carry = 0;
    // Takes the lowest set bit, then clears it: a mask of 0b1001 runs 0, then 3. When two fired
    // operations write the same register, the higher index wins.
    for (std::uint32_t bits = fired; bits != 0; bits &= bits - 1) {
        const int k = std::countr_zero(bits);
        applyEffect(state.registers, k);
        if (k >= kFirstCarryOperation && k <= kLastCarryOperation)
            carry = static_cast<std::uint8_t>(carry | (state.registers[RegRGC].value & kCarryBit));
    }
    // Any one carry among the fired arithmetic operations sets TP to 1; a step without one resets
    // it to 0.
    state.registers[RegTP].value = static_cast<std::uint8_t>(carry >> 4);

    for (const LogicCondition& c : logicConditions(state)) {
        if (c.enabled == 0 || !validLink(state, c.link)) continue;
        std::uint8_t v = logicConditionValue(state, c);
        Link& link = state.links[c.link];
        // Computed before the old value is overwritten: 1 turning to 0 gives 1, an unchanged value
        // gives 0.
        link.changed = static_cast<std::uint8_t>((link.value & 0xFF) ^ v);
        link.value = v;
        wrote(c.link);
    }
}

}  // namespace

void datapathStep(ProjectState& state) {
    step(state, firedMicroOperations(state), [](std::int16_t) {});
}

// Appends to `written` without clearing it, and lists a link even when its value stayed the same.
// The returned mask is the one the step ran, which the links may no longer reflect.
std::uint32_t datapathStep(ProjectState& state, std::vector<std::int16_t>& written) {
    const std::uint32_t fired = firedMicroOperations(state);
    step(state, fired, [&written](std::int16_t link) { written.push_back(link); });
    return fired;
}
