#include "editor/placement_reasons.h"

#include <QCoreApplication>

#include "platform/text_codec.h"

namespace {

QString tr(const char* text) { return QCoreApplication::translate("PlacementReasons", text); }

QString pinName(const ProjectState& state, const OutputPin& pin) {
    const CircuitElement& e = state.elements[static_cast<std::size_t>(pin.element)];
    QString name;
    if (e.libraryIndex >= 0 && e.libraryIndex < state.libraryCount)
        name = fromCp1251(state.library[static_cast<std::size_t>(e.libraryIndex)]
                              .outputNames[static_cast<std::size_t>(pin.pin)]
                              .str());
    if (name.isEmpty()) name = QString::number(pin.pin + 1);
    return QStringLiteral("D%1.%2").arg(pin.element + 1).arg(name);
}

}  // namespace

QString placeRefusalText(const PlaceCheck& check) {
    switch (check.refusal) {
        case PlaceRefusal::None:
            return {};
        case PlaceRefusal::OutsideColumns:
            return tr("Здесь нельзя поставить элемент: место вне столбцов схемы");
        case PlaceRefusal::AboveTopRow:
            return tr("Здесь нельзя поставить элемент: слишком близко к верхнему краю");
        case PlaceRefusal::Occupied:
            return tr("Место занято элементом D%1").arg(check.blocker + 1);
        case PlaceRefusal::Unreachable:
            return tr("Здесь элемент нельзя было бы потом выбрать: он скрыт соседями или краем схемы");
    }
    return {};
}

QString drivenOutputText(const ProjectState& state, std::int16_t link, const OutputPin& driver, const OutputPin& pin) {
    const QString name = fromCp1251(state.links[static_cast<std::size_t>(link)].name.str());
    if (driver == pin) return tr("Выход %1 уже подключён к связи %2").arg(pinName(state, pin), name);
    return tr("Связь %1 уже подаётся с выхода %2: у связи может быть только один источник")
        .arg(name, pinName(state, driver));
}

QString linkNotChosenText() { return tr("Сначала выберите связь: «Добавить связь» открывает список связей"); }

QString runModeText() { return tr("В режиме работы схема не редактируется"); }
