/*
 * Looks names up in the project's tables and converts them from CP1251, answering an index out of
 * range with an empty text or a number instead of reading past the table.
 */
#include "editor/schematic_names.h"

#include "model/project_tables.h"
#include "platform/text_codec.h"

QString linkName(const ProjectState& state, int link) {
    const auto table = links(state);
    if (link < 0 || link >= std::ssize(table)) return {};
    return fromCp1251(table[static_cast<std::size_t>(link)].name.str());
}

QString pinName(const ProjectState& state, int element, bool output, int pin) {
    QString name;
    const auto placed = elements(state);
    // The limit is the name array's size, not the entry's count of used pins.
    if (element >= 0 && element < std::ssize(placed) && pin >= 0 && pin < kMaxPins)
        if (const LibraryElement* entry = libraryEntryOf(state, placed[static_cast<std::size_t>(element)])) {
            const auto k = static_cast<std::size_t>(pin);
            name = fromCp1251(output ? entry->outputNames[k].str() : entry->inputNames[k].str());
        }
    return name.isEmpty() ? QString::number(pin + 1) : name;
}
