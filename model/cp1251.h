#pragma once
// Windows-1251 is the encoding of every text the model stores. Conversions to and from
// Unicode happen only at the edges (the window, the tools), through this one table.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The Unicode code point of a Windows-1251 byte; nullopt for the one unassigned byte 0x98.
std::optional<char32_t> cp1251ToUnicode(std::uint8_t byte);
// The Windows-1251 byte of a code point, or nullopt when Windows-1251 cannot hold it.
std::optional<std::uint8_t> unicodeToCp1251(char32_t codePoint);

// UTF-8 text to Windows-1251 bytes; nullopt for invalid UTF-8 or a character outside Windows-1251.
std::optional<std::string> utf8ToCp1251(std::string_view utf8);
// Windows-1251 bytes to UTF-8; the unassigned byte becomes U+FFFD.
std::string cp1251ToUtf8(std::string_view cp1251);

// Shorthand for texts written in the source as UTF-8 literals that are known to fit.
std::string cp1251(std::string_view utf8Literal);
