#include "datapath/datapath_texts.h"

#include <QCoreApplication>
#include <algorithm>

#include "platform/text_codec.h"

namespace {

// The context of these texts in the translation.
struct DatapathTexts {
    Q_DECLARE_TR_FUNCTIONS(DatapathTexts)
};

constexpr int kCarryColumn = 4;

int highestBit(unsigned value) {
    int bit = -1;
    for (; value != 0; value >>= 1) ++bit;
    return bit;
}

// How many bits the pattern shows: the register's, widened to every tested one. The carry
// column has its own mark unless a tested bit lies above it, when the pattern runs through it.
int patternWidth(int bitCount, unsigned mask) {
    const int highest = highestBit(mask);
    if (highest > kCarryColumn) return highest + 1;
    return std::max(std::min(bitCount, kCarryColumn), std::min(highest + 1, kCarryColumn));
}

}  // namespace

QString microOperationLine(const ProjectState& state, int k) {
    return QStringLiteral("Y%1) ").arg(k + 1) +
           fromCp1251(state.microOperations[static_cast<std::size_t>(k)].text.str());
}

QString logicConditionDefinition(const ProjectState& state, int k) {
    const LogicCondition& c = state.logicConditions[static_cast<std::size_t>(k)];
    const QString name = QStringLiteral("x%1").arg(k + 1);
    if (!c.enabled) return DatapathTexts::tr("%1 не используется").arg(name);
    // The masked register bits are compared with the expected ones as a whole byte.
    if ((c.expected & ~c.mask) != 0)
        return DatapathTexts::tr("%1 = 0 всегда: ожидаемое значение задаёт непроверяемые биты").arg(name);
    if (c.mask == 0) return DatapathTexts::tr("%1 = 1 всегда: ни один бит не проверяется").arg(name);
    if (c.registerIndex < 0 || c.registerIndex >= state.registerCount || c.registerIndex >= kRegisterCapacity)
        return DatapathTexts::tr("%1: регистр не выбран").arg(name);
    const DatapathRegister& r = state.registers[static_cast<std::size_t>(c.registerIndex)];
    const int bits = patternWidth(r.bitCount, c.mask);
    auto mark = [&c](int bit) -> QChar {
        if (!((c.mask >> bit) & 1u)) return QLatin1Char('*');
        return (c.expected >> bit) & 1u ? QLatin1Char('1') : QLatin1Char('0');
    };
    QString pattern;
    for (int bit = bits - 1; bit >= 0; --bit) pattern += mark(bit);
    QString text = DatapathTexts::tr("%1 = 1, когда %2 = %3").arg(name, fromCp1251(r.name.str()), pattern);
    if (bits <= kCarryColumn && ((c.mask >> kCarryColumn) & 1u))
        text += DatapathTexts::tr(", П = %1").arg(mark(kCarryColumn));
    if (pattern.contains(QLatin1Char('*'))) text += DatapathTexts::tr(" (* — любое значение)");
    return text;
}

QString registerValueText(unsigned value, int bitCount) {
    // 0xC, as hexadecimal is written elsewhere: "ch" reads as a word.
    return DatapathTexts::tr("%1 (двоичное), %2 (десятичное), 0x%3 (шестнадцатеричное)")
        .arg(QString::number(value, 2).rightJustified(bitCount, QLatin1Char('0')))
        .arg(value)
        .arg(QString::number(value, 16).toUpper());
}
