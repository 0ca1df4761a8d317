/*
 * Builds the tooltip for a point of the schematic. Hit tests turn the point into a pin or a body,
 * the pin being asked first so that it wins where both would answer. A pin gives its name, its
 * link and, in run mode, its level; a body gives the element's number and type; elsewhere the text
 * is empty.
 */
#include "editor/schematic_tooltips.h"

#include <QCoreApplication>

#include "editor/schematic_hit_test.h"
#include "editor/schematic_names.h"
#include "platform/text_codec.h"

namespace {

// The context of these texts in the translation.
struct SchematicToolTips {
    Q_DECLARE_TR_FUNCTIONS(SchematicToolTips)
};

QString typeName(const LibraryElement& entry) {
    const QString name = entryName(entry);
    // An entry without a name is shown by its designation.
    return name.isEmpty() ? entryDesignation(entry) : name;
}

QString pinText(const ProjectState& state, const PinHit& hit, bool runMode) {
    // The hit's element and pin are used unchecked, so they must come from a hit test on this same
    // state.
    const CircuitElement& e = state.elements[static_cast<std::size_t>(hit.element)];
    const auto k = static_cast<std::size_t>(hit.pin);
    const QString pin = pinName(state, hit.element, hit.output, hit.pin);
    // Numbers shown count from 1: input pin 1 of element 0, if it has no name, reads "D1.2 — вход
    // 2".
    QString text = (hit.output ? SchematicToolTips::tr("D%1.%2 — выход %3") : SchematicToolTips::tr("D%1.%2 — вход %3"))
                       .arg(hit.element + 1)
                       .arg(pin)
                       .arg(hit.pin + 1);
    const std::int16_t link = hit.output ? e.outputLinks[k] : e.inputLinks[k];
    text += QLatin1Char('\n');
    // Both −1 and an index past the link table read as not connected.
    if (link >= 0 && link < state.linkCount)
        text += SchematicToolTips::tr("связь: %1").arg(linkName(state, link));
    else
        text += SchematicToolTips::tr("связь: не подключена");
    if (runMode) {
        // One bit per pin: with the value 2, pin 1 shows 1 and pin 0 shows 0.
        const unsigned bits = hit.output ? e.state : e.inputs;
        text += QLatin1Char('\n') + SchematicToolTips::tr("уровень: %1").arg((bits >> hit.pin) & 1u);
    }
    return text;
}

}  // namespace

QString schematicToolTip(const ProjectState& state, bool runMode, int x, int y) {
    if (const auto pin = hitPin(state, x, y)) return pinText(state, *pin, runMode);
    if (const auto body = hitBody(state, x, y)) {
        const CircuitElement& e = state.elements[static_cast<std::size_t>(*body)];
        return SchematicToolTips::tr("D%1: %2").arg(*body + 1).arg(
            typeName(state.library[static_cast<std::size_t>(e.libraryIndex)]));
    }
    return {};
}
