#pragma once
// The library as the course's material: one self-contained HTML page (UTF-8, its own style,
// pictures embedded as data: URIs, no script and nothing fetched) with a section per entry of
// elements.lib: the element's drawing, its pins, and its truth table or, for an element with
// memory, its default sequence from the bench (a truth table of more than six inputs shows its
// first 64 rows and how many it leaves out). Written from the file itself, so it cannot drift
// from what the students' program runs.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/library_element.h"
#include "model/message.h"

// The element drawn as the schematic shows it.
struct ElementPicture {
    std::vector<std::uint8_t> png;
    int width = 0;  // pixels
    int height = 0;
};
// nullopt when no picture can be made.
using ElementPictureSource = std::function<std::optional<ElementPicture>(const LibraryElement&)>;

// `sourceName` names the library file in the page's heading. The page's texts are in the
// translator's language, Russian without one.
std::string libraryDocument(const std::vector<LibraryElement>& entries, const std::string& sourceName,
                            const ElementPictureSource& picture, const Translator& translate = {});

std::string base64(const std::vector<std::uint8_t>& bytes);
