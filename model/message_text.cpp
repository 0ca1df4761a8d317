/*
 * Turns names and paths into quoted UTF-8 text for messages, replacing control characters with
 * visible escapes after any conversion from Windows-1251.
 */
#include "model/message_text.h"

#include "model/cp1251.h"

namespace {
const char kHexDigits[] = "0123456789ABCDEF";
}  // namespace

std::string escapeControlBytes(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x20 || b == 0x7F) {
            out += "\\x";
            out += kHexDigits[b >> 4];
            out += kHexDigits[b & 15];
        } else if (b == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
            const auto c = static_cast<unsigned char>(utf8[++i]);
            out += "\\u00";
            out += kHexDigits[c >> 4];
            out += kHexDigits[c & 15];
        } else {
            out += static_cast<char>(b);
        }
    }
    return out;
}

std::string utf8Path(const std::filesystem::path& file) {
    const std::u8string s = file.u8string();
    return std::string(s.begin(), s.end());
}

std::string quotedPath(const std::filesystem::path& file) { return "«" + escapeControlBytes(utf8Path(file)) + "»"; }

std::string quotedName(std::string_view cp1251Name) { return "«" + escapeControlBytes(cp1251ToUtf8(cp1251Name)) + "»"; }
