#pragma once
// Names and paths that go into messages. They come from files and command lines and may hold
// any bytes; a control byte would act on the terminal (an ESC sequence) or break one message
// into several lines (CR, LF), so each is shown as \xHH instead.
#include <filesystem>
#include <string>
#include <string_view>

// UTF-8 text with the bytes 0x00–0x1F and 0x7F written as \x1B, the C1 controls U+0080–U+009F
// as \u009B, and every byte that is not part of well-formed UTF-8 (a file name may hold any)
// as \xFF; everything else stays as it is, so the result is always valid UTF-8.
std::string escapeControlBytes(std::string_view utf8);
// Whether every byte is part of well-formed UTF-8 (no overlong forms, no surrogates, nothing
// past U+10FFFF): what escapeControlBytes keeps as text.
bool isValidUtf8(std::string_view text);

// The path as UTF-8, unescaped, for what is not a message (a file name in an output row).
std::string utf8Path(const std::filesystem::path& file);
// «path» and «name» as messages show them, escaped; the name is Windows-1251 as the model keeps
// it, its unassigned byte 0x98 shown as \x98.
std::string quotedPath(const std::filesystem::path& file);
std::string quotedName(std::string_view cp1251Name);
