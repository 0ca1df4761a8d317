/*
 * Converts between the texts of the number fields and integers, and between list positions and
 * operation codes, without keeping any state.
 */
#include "library_editor/number_fields.h"

#include <array>

#include "model/library_element.h"
#include "platform/int_conversion.h"

namespace {

// The editor's list order; the list labels stand in the .ui file in the same order.
constexpr std::array<std::uint8_t, kOperationListSize> kOperationCodes = {
    OpNone, OpAnd, OpOr, OpXor, OpNot, OpShiftLeft, OpShiftRight, OpAdd, OpSubtract, OpAssign, OpNextGroup, OpReset,
};

// Compares with ASCII on purpose: QChar::isDigit would also accept digits of other scripts, which
// the arithmetic below cannot use.
bool isDecimalDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isHexLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('f')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

}  // namespace

// One letter anywhere makes all the digits hexadecimal: "10" is 10, but "10a" is 0x10A = 266. A
// lone "h" gives 0.
int parseNumber(const QString& text) {
    if (text.isEmpty()) return 0;
    QString digits;
    bool hexadecimal = false;
    for (QChar c : text) {
        if (isDecimalDigit(c)) {
            digits.append(c);
        } else if (isHexLetter(c)) {
            digits.append(c);
            hexadecimal = true;
        } else if (c == QLatin1Char('h') || c == QLatin1Char('H')) {
            hexadecimal = true;
        }
    }
    if (hexadecimal) {
        std::uint32_t value = 0;
        for (QChar c : digits) {
            const int digit = isDecimalDigit(c) ? c.unicode() - '0' : (c.toLower().unicode() - 'a' + 10);
            value = (value << 4) | static_cast<std::uint32_t>(digit);  // keeps the low 32 bits
        }
        // FFFFFFFFh comes back as −1, so what formatNumber shows can be read again.
        return static_cast<int>(value);
    }
    bool ok = false;
    // Fails without digits and also beyond the range of int, as with 3000000000.
    const int value = digits.toInt(&ok, 10);
    // The message names the text as typed, as the toolkit's conversion did.
    if (!ok) throw ConversionError(text);
    return value;
}

QString formatNumber(int value, bool hexadecimal) {
    if (!hexadecimal) return QString::number(value);
    return QString::number(static_cast<std::uint32_t>(value), 16).toUpper() + QLatin1Char('h');
}

std::uint8_t opCodeFromIndex(int index) {
    if (index < 0 || index >= kOperationListSize) return OpNone;
    return kOperationCodes[static_cast<std::size_t>(index)];
}

// The result −1 leaves it to the caller how to show an unknown code.
int opIndexFromCode(std::uint8_t code) {
    for (int i = 0; i < kOperationListSize; ++i)
        if (kOperationCodes[static_cast<std::size_t>(i)] == code) return i;
    return -1;
}
