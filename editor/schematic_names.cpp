/*
 * Turns the indices and stored byte strings of a project into the texts shown on screen. Stored
 * names are cp1251 bytes, decoded here on each call. Links and pins are looked up by index, and a
 * bad index gives a fallback text instead of an error. Library entries first go through a table of
 * two built-in generators: a match is translated, other entries are decoded as they stand.
 */
#include "editor/schematic_names.h"

#include <QCoreApplication>

#include "model/element_library.h"
#include "model/project_tables.h"
#include "platform/text_codec.h"

QString linkName(const ProjectState& state, int link) {
    const auto table = links(state);
    if (link < 0 || link >= std::ssize(table)) return {};
    return fromCp1251(table[static_cast<std::size_t>(link)].name.str());
}

// A bad index, a missing entry and an empty stored name all leave `name` empty and end in the one
// fallback: pin 2 without a name gives "3".
QString pinName(const ProjectState& state, int element, bool output, int pin) {
    QString name;
    const auto placed = elements(state);
    if (element >= 0 && element < std::ssize(placed) && pin >= 0 && pin < kMaxPins)
        if (const LibraryElement* entry = libraryEntryOf(state, placed[static_cast<std::size_t>(element)])) {
            const auto k = static_cast<std::size_t>(pin);
            name = fromCp1251(output ? entry->outputNames[k].str() : entry->inputNames[k].str());
        }
    return name.isEmpty() ? QString::number(pin + 1) : name;
}

namespace {

// The context of these texts in the translation.
struct ElementNames {
    Q_DECLARE_TR_FUNCTIONS(ElementNames)
};

struct BuiltIn {
    LibraryElement entry;
    const char* name;
    const char* designation;
};

// The entry `entry` is one of the built-in generators, by its name, or null.
const BuiltIn* builtIn(const LibraryElement& entry) {
    // QT_TRANSLATE_NOOP merely marks the texts for extraction; tr() translates them at each
    // lookup. The table is static, so the pointer returned stays valid.
    static const BuiltIn generators[] = {
        {builtInPulseGenerator(), QT_TRANSLATE_NOOP("ElementNames", "Генератор Импульсов"),
         QT_TRANSLATE_NOOP("ElementNames", "ГИ")},
        {builtInSetSignalGenerator(), QT_TRANSLATE_NOOP("ElementNames", "Генератор Сигнала Установки"),
         QT_TRANSLATE_NOOP("ElementNames", "ГОИ")},
    };
    // Both texts must match: an entry that shares just the generator's name keeps its own texts.
    for (const BuiltIn& g : generators)
        if (entry.name.textEquals(g.entry.name) && entry.displayName.textEquals(g.entry.displayName)) return &g;
    return nullptr;
}

}  // namespace

QString entryName(const LibraryElement& entry) {
    if (const BuiltIn* g = builtIn(entry)) return ElementNames::tr(g->name);
    return fromCp1251(entry.name.str());
}

QString entryDesignation(const LibraryElement& entry) {
    if (const BuiltIn* g = builtIn(entry)) return ElementNames::tr(g->designation);
    return fromCp1251(entry.displayName.str());
}
