/*
 * Checks and encodes field text one UTF-16 unit at a time, with U+FFFD handled apart from the
 * table lookup.
 */
#include "library_editor/cp1251_fields.h"

#include "model/cp1251.h"

namespace {
constexpr char16_t kReplacement = 0xFFFD;
constexpr std::uint8_t kUnassignedByte = 0x98;
}  // namespace

QValidator::State Cp1251Validator::validate(QString& input, int&) const {
    for (QChar c : input)
        if (c.unicode() != kReplacement && !unicodeToCp1251(c.unicode())) return Invalid;
    return Acceptable;
}

// A character without a Windows-1251 byte is dropped silently, so text that was not validated can
// come out shorter.
std::string fieldTextToCp1251(const QString& text) {
    std::string bytes;
    for (QChar c : text) {
        if (c.unicode() == kReplacement) {
            bytes.push_back(static_cast<char>(kUnassignedByte));
        } else if (auto b = unicodeToCp1251(c.unicode())) {
            bytes.push_back(static_cast<char>(*b));
        }
    }
    return bytes;
}
