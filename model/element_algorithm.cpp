/*
 * Computes an element's new state by applying its inputs' operations, in priority order, to one
 * 16-bit working value.
 */
#include "model/element_algorithm.h"

#include "model/engine_compiled.h"

std::uint16_t applyOperation(std::uint8_t code, std::int16_t parameter, std::uint16_t value) {
    return engine_detail::applyDense(engine_detail::denseOp(code), parameter, value);
}

std::uint16_t evaluateElement(const LibraryElement& entry, std::uint16_t state, std::uint16_t inputs,
                              std::uint16_t inputChanges) {
    std::uint16_t w = entry.loadConstant != 0 ? static_cast<std::uint16_t>(entry.startConstant) : state;
    const int inputCount = entry.usedInputCount();
    for (int level = 0; level <= 255; ++level) {
        for (int k = 0; k < inputCount; ++k) {
            const InputAlgorithm& a = entry.inputAlgorithms[k];
            if (a.priority != level) continue;
            // Bit 0 is the input's level and bit 1 its change flag, so a rising input selects
            // entry 3 and a falling one entry 2.
            const int c = ((inputs >> k) & 1) | (((inputChanges >> k) & 1) << 1);
            if (a.operations[c] == OpNextGroup) {
                // Groups span 16 levels: 18 becomes 31, then 32. In the last group the increment
                // reaches 256 and ends the loop.
                level |= 15;  // the loop's increment moves on to the next group
                break;
            }
            w = applyOperation(a.operations[c], a.parameters[c], w);
        }
    }
    return w;
}
