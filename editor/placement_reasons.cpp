/*
 * Turns refused placements and refused pin connections into translated sentences, and leaves the
 * project state untouched. Element indexes count from zero while the texts name elements from D1,
 * so one is added wherever an index is formatted.
 */
#include "editor/placement_reasons.h"

#include <QCoreApplication>

#include "editor/schematic_names.h"

namespace {

// The context of these texts in the translation.
struct PlacementReasons {
    Q_DECLARE_TR_FUNCTIONS(PlacementReasons)
};

// For element index 0 the label begins with "D1.", followed by the pin's name.
QString outputLabel(const ProjectState& state, const OutputPin& pin) {
    return QStringLiteral("D%1.%2").arg(pin.element + 1).arg(pinName(state, pin.element, true, pin.pin));
}

}  // namespace

QString placeRefusalText(const PlaceCheck& check) {
    switch (check.refusal) {
        case PlaceRefusal::None: return {};
        case PlaceRefusal::OutsideColumns:
            return PlacementReasons::tr("Здесь нельзя поставить элемент: место вне столбцов схемы");
        case PlaceRefusal::AboveTopRow:
            return PlacementReasons::tr("Здесь нельзя поставить элемент: слишком близко к верхнему краю");
        case PlaceRefusal::Occupied: return PlacementReasons::tr("Место занято элементом D%1").arg(check.blocker + 1);
        case PlaceRefusal::Unreachable:
            // A blocker is the element a moved one would hide.
            if (check.blocker >= 0)
                return PlacementReasons::tr("Здесь элемент закрыл бы D%1: того нельзя было бы потом выбрать")
                    .arg(check.blocker + 1);
            // A negative blocker means that the element being placed would itself be out of reach.
            return PlacementReasons::tr(
                "Здесь элемент нельзя было бы потом выбрать: он скрыт соседями или краем схемы");
    }
    // The switch has no default, so a compiler that checks enum switches can report a new
    // enumerator left out; this return covers a value outside the list.
    return {};
}

QString drivenOutputText(const ProjectState& state, std::int16_t link, const OutputPin& driver, const OutputPin& pin) {
    // Both texts below pass name and label to one arg() call, which fills the places in a single
    // pass: a link name containing "%2" stays as it is.
    const QString name = linkName(state, link);
    if (driver == pin)
        return PlacementReasons::tr("Выход %1 уже подключён к связи %2").arg(outputLabel(state, pin), name);
    return PlacementReasons::tr("Связь %1 уже подаётся с выхода %2: у связи может быть только один источник")
        .arg(name, outputLabel(state, driver));
}

QString linkNotChosenText() {
    return PlacementReasons::tr("Сначала выберите связь: «Добавить связь» открывает список связей");
}

QString runModeText() { return PlacementReasons::tr("В режиме работы схема не редактируется"); }
