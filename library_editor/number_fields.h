#pragma once
// Number fields of the library editor and the mapping between its operation lists and the
// stored operation codes.
//
// A field accepts decimal digits, or hexadecimal digits as soon as its text holds a letter
// a–f or an h; everything else in the text (a minus sign, blanks, other letters) is skipped,
// so "2-3" reads as 23. Hexadecimal values are shown with a trailing lower-case h.
#include <QString>
#include <cstdint>

// Throws ConversionError (platform/int_conversion.h) for a text that is not empty but holds
// no digit to read in decimal, e.g. a lone "-". Hexadecimal digits are read into 32 bits.
int parseNumber(const QString& text);
// Hexadecimal: the value as a 32-bit two's-complement number, upper-case digits, no leading
// zeros, then "h" (−1 shows as FFFFFFFFh). Decimal: plain digits.
QString formatNumber(int value, bool hexadecimal);

// Number of entries in the editor's operation lists.
inline constexpr int kOperationListSize = 12;
// List position 0..11 → stored code; a position outside the list gives OpNone.
std::uint8_t opCodeFromIndex(int index);
// Stored code → list position; −1 for a code that none of the twelve operations has.
int opIndexFromCode(std::uint8_t code);
