#include "datapath/datapath_texts.h"

#include <QCoreApplication>

#include "platform/text_codec.h"

namespace {

// The context of these texts in the translation.
struct DatapathTexts {
    Q_DECLARE_TR_FUNCTIONS(DatapathTexts)
};

constexpr int kCarryColumn = 4;

}  // namespace

QString microOperationLine(const ProjectState& state, int k) {
    return QStringLiteral("Y%1) ").arg(k + 1) +
           fromCp1251(state.microOperations[static_cast<std::size_t>(k)].text.str());
}

QString logicConditionDefinition(const ProjectState& state, int k) {
    const LogicCondition& c = state.logicConditions[static_cast<std::size_t>(k)];
    const QString name = QStringLiteral("x%1").arg(k + 1);
    if (!c.enabled) return DatapathTexts::tr("%1 не используется").arg(name);
    if (c.mask == 0) return DatapathTexts::tr("%1 = 1 всегда: ни один бит не проверяется").arg(name);
    if (c.registerIndex < 0 || c.registerIndex >= state.registerCount || c.registerIndex >= kRegisterCapacity)
        return DatapathTexts::tr("%1: регистр не выбран").arg(name);
    const DatapathRegister& r = state.registers[static_cast<std::size_t>(c.registerIndex)];
    const int bits = r.bitCount < kCarryColumn ? r.bitCount : kCarryColumn;
    auto mark = [&c](int bit) -> QChar {
        if (!((c.mask >> bit) & 1u)) return QLatin1Char('*');
        return (c.expected >> bit) & 1u ? QLatin1Char('1') : QLatin1Char('0');
    };
    QString pattern;
    for (int bit = bits - 1; bit >= 0; --bit) pattern += mark(bit);
    QString text = DatapathTexts::tr("%1 = 1, когда %2 = %3").arg(name, fromCp1251(r.name.str()), pattern);
    if ((c.mask >> kCarryColumn) & 1u) text += DatapathTexts::tr(", П = %1").arg(mark(kCarryColumn));
    if (pattern.contains(QLatin1Char('*'))) text += DatapathTexts::tr(" (* — любое значение)");
    return text;
}

QString registerValueText(unsigned value, int bitCount) {
    return DatapathTexts::tr("%1 (двоичное), %2 (десятичное), %3h (шестнадцатеричное)")
        .arg(QString::number(value, 2).rightJustified(bitCount, QLatin1Char('0')))
        .arg(value)
        .arg(QString::number(value, 16));
}
