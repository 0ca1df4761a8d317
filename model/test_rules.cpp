/*
 * Compares a project's automaton type, element types and element count with the rules of a test
 * set and collects a message for each breach found. The three checks are independent: each runs
 * only when its rule is set and none stops the next, so the caller gets the breaches of all three
 * in one go.
 */
#include "model/test_rules.h"

#include <algorithm>

#include "model/cp1251.h"
#include "model/message_text.h"
#include "model/project_tables.h"

std::vector<Message> brokenRules(const ProjectState& project, const TestRules& rules) {
    std::vector<Message> broken;
    auto typeName = [](std::uint8_t t) {
        return t == kAutomatonMealy ? Message(RV_TEXT("TestSet", "Мили")) : Message(RV_TEXT("TestSet", "Мура"));
    };
    // Whatever is not Mealy counts as Moore, so the comparison and the message deal with two
    // values only.
    const std::uint8_t type = project.automatonType == kAutomatonMealy ? kAutomatonMealy : kAutomatonMoore;
    if (rules.automaton && *rules.automaton != type)
        broken.push_back(message(RV_TEXT("TestSet", "нужен автомат %1, а в работе автомат %2"),
                                 typeName(*rules.automaton), typeName(type)));
    if (!rules.allowedTypes.empty()) {
        std::vector<std::string> named;
        for (int e = 0; e < project.elementCount; ++e) {
            const CircuitElement& element = project.elements[static_cast<std::size_t>(e)];
            // The generators are part of every automaton, not a choice the rule is about.
            if (element.libraryIndex == kPulseGeneratorIndex || element.libraryIndex == kSetSignalGeneratorIndex)
                continue;
            const LibraryElement* entry = libraryEntryOf(project, element);
            // The library keeps names in CP1251, while the rule's names come from UTF-8 text,
            // hence the conversion before comparing. An element without a library entry gets an
            // empty name.
            const std::string name = entry != nullptr ? cp1251ToUtf8(entry->name.str()) : std::string();
            if (std::find(rules.allowedTypes.begin(), rules.allowedTypes.end(), name) != rules.allowedTypes.end())
                continue;
            if (std::find(named.begin(), named.end(), name) != named.end()) continue;
            named.push_back(name);
            broken.push_back(message(RV_TEXT("TestSet", "элемент D%1 типа «%2» не из разрешённых"), e + 1,
                                     escapeControlBytes(name)));
        }
    }
    // The limit itself is still allowed, and the generators skipped above do count here.
    if (rules.maxElements && project.elementCount > *rules.maxElements)
        broken.push_back(message(RV_TEXT("TestSet", "элементов %1, допустимо не больше %2"), project.elementCount,
                                 *rules.maxElements));
    return broken;
}
