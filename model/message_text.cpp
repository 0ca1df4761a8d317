#include "model/message_text.h"

#include <algorithm>

#include "model/cp1251.h"

namespace {
const char kHexDigits[] = "0123456789ABCDEF";

void appendHex(std::string& out, const char* prefix, unsigned value) {
    out += prefix;
    out += kHexDigits[(value >> 4) & 15];
    out += kHexDigits[value & 15];
}

// The length of the well-formed UTF-8 sequence at `i` (no overlong forms, no surrogates,
// nothing past U+10FFFF), or 0 when the byte there does not start one.
std::size_t sequenceLength(std::string_view s, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned b = at(i);
    std::size_t n = 0;
    unsigned low = 0x80, high = 0xBF;  // the range of the second byte
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF)
        n = 2;
    else if (b >= 0xE0 && b <= 0xEF)
        n = 3, low = b == 0xE0 ? 0xA0 : 0x80, high = b == 0xED ? 0x9F : 0xBF;
    else if (b >= 0xF0 && b <= 0xF4)
        n = 4, low = b == 0xF0 ? 0x90 : 0x80, high = b == 0xF4 ? 0x8F : 0xBF;
    else
        return 0;
    if (i + n > s.size() || at(i + 1) < low || at(i + 1) > high) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
    return n;
}

}  // namespace

std::string escapeControlBytes(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const std::size_t n = sequenceLength(utf8, i);
        if (n == 0 || b < 0x20 || b == 0x7F) {
            appendHex(out, "\\x", b);  // a control, or a byte that is not text at all
            ++i;
        } else if (b == 0xC2 && static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
            appendHex(out, "\\u00", static_cast<unsigned char>(utf8[i + 1]));
            i += 2;
        } else {
            out.append(utf8.substr(i, n));
            i += n;
        }
    }
    return out;
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequenceLength(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string utf8Path(const std::filesystem::path& file) {
    const std::u8string s = file.u8string();
    return std::string(s.begin(), s.end());
}

std::string quotedPath(const std::filesystem::path& file) { return "«" + escapeControlBytes(utf8Path(file)) + "»"; }

std::string quotedName(std::string_view cp1251Name) {
    // The one byte Windows-1251 leaves unassigned is shown as itself, not as a lost character.
    std::string utf8;
    for (std::size_t start = 0; start <= cp1251Name.size();) {
        const std::size_t at = std::min(cp1251Name.find('\x98', start), cp1251Name.size());
        utf8 += escapeControlBytes(cp1251ToUtf8(cp1251Name.substr(start, at - start)));
        if (at == cp1251Name.size()) break;
        utf8 += "\\x98";
        start = at + 1;
    }
    return "«" + utf8 + "»";
}
