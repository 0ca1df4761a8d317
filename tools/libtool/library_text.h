#pragma once
// The readable form of elements.lib: a JSON document that rovelan-libtool builds the binary
// file from and dumps it back to. A field whose bytes a plain text cannot carry (bytes behind
// the terminator, a field without terminator, the unassigned Windows-1251 byte) is written as
// {"hex": "..."}, and pin slots beyond the pin counts are kept ("spareInputs", "spareOutputs")
// when they hold anything, so a dump followed by an unchecked build gives back the file byte
// for byte.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/library_element.h"
#include "model/message.h"

struct LibraryImage {
    std::vector<LibraryElement> elements;
    std::vector<std::uint8_t> trailingBytes;  // an incomplete record at the end of the file
};

struct LibraryTextResult {
    bool ok = false;
    LibraryImage image;
    Message message;  // when !ok; one line per problem
};

// The file's bytes split into whole records and the incomplete tail.
LibraryImage splitLibraryFile(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> joinLibraryFile(const LibraryImage& image);

std::string libraryToText(const LibraryImage& image);

// Full: besides being readable, the source must make a library the program takes as it is: at
// most 254 elements, no two names alike (nor a built-in generator's), counts equal to the
// listed pins (at most 16), pin marks and operations the program knows, no incomplete record;
// every problem is one line of the message, naming the element and the field.
// AsIs: only readable, for giving back a dumped file byte for byte whatever it holds.
enum class SourceCheck { Full, AsIs };
LibraryTextResult libraryFromText(std::string_view text, SourceCheck check = SourceCheck::Full);
