#pragma once
// One evaluation of an element's algorithm: the new 16-bit state from the current state
// and the inputs' levels and change flags.
#include <cstdint>

#include "model/library_element.h"

// Applies one operation with its operand to the working value; 16-bit wrapping arithmetic.
std::uint16_t applyOperation(std::uint8_t code, std::int16_t parameter, std::uint16_t value);

// Plain form of the algorithm: priorities 0..255 in order, inputs in order within a level,
// 'B' ending the group.
std::uint16_t evaluateElement(const LibraryElement& entry, std::uint16_t state, std::uint16_t inputs,
                              std::uint16_t inputChanges);
