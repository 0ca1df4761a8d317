/*
 * Finds what lies under a bitmap position and composes its text. Register boxes are tested first;
 * otherwise the row from rowAt and the side from zoneAt select a micro-operation or a logic
 * condition. Values and levels come from the current state, while the sides depend on the layout
 * of the view's last drawing. An empty string means there is nothing to explain at that place.
 */
#include "datapath/datapath_tooltips.h"

#include <QCoreApplication>
#include <algorithm>

#include "datapath/datapath_texts.h"
#include "platform/text_codec.h"

namespace {

// The context of these texts in the translation.
struct DatapathToolTips {
    Q_DECLARE_TR_FUNCTIONS(DatapathToolTips)
};

constexpr int V = DatapathView::datapathViewWidth;

// An index outside the link list, including -1 for an unbound row, reads as not connected. Outside
// run mode the level is left out; in run mode any non-zero value shows as 1.
QString linkLine(const ProjectState& state, int link, bool runMode) {
    if (link < 0 || link >= state.linkCount) return DatapathToolTips::tr("связь: не подключена");
    const Link& l = state.links[static_cast<std::size_t>(link)];
    QString text = DatapathToolTips::tr("связь: %1").arg(fromCp1251(l.name.str()));
    if (runMode) text += DatapathToolTips::tr(", уровень %1").arg(l.value != 0 ? 1 : 0);
    return text;
}

}  // namespace

QString datapathToolTip(const ProjectState& state, const DatapathView& view, bool runMode, int x, int y) {
    // The count is capped by the array's capacity, so a larger count in the state can't index past
    // the registers.
    const int registers = std::min<int>(state.registerCount, kRegisterCapacity);
    for (int r = 0; r < registers; ++r) {
        const DatapathRegister& reg = state.registers[static_cast<std::size_t>(r)];
        if (!reg.shown) continue;
        const int left = (V - reg.boxWidth) / 2;
        // Left and top edges belong to the box, right and bottom do not: a box 40 wide with its
        // left at 100 covers x from 100 to 139.
        if (x < left || x >= left + reg.boxWidth || y < reg.boxTop || y >= reg.boxTop + reg.boxHeight) continue;
        QString name = fromCp1251(reg.name.str());
        if (runMode) return QStringLiteral("%1 = %2").arg(name, registerValueText(reg.value, reg.bitCount));
        if (r == RegTP) return name;  // no micro-operation loads TP's constant
        return DatapathToolTips::tr("%1, константа: %2").arg(name, registerValueText(reg.constant, reg.bitCount));
    }

    const std::optional<int> row = DatapathView::rowAt(y);
    // No row means the gap between two rows, and a negative one lies above the first; neither has
    // a text.
    if (!row || *row < 0) return {};
    switch (view.zoneAt(x)) {
        case DatapathView::HoverZone::ControlSide:
            // rowAt knows nothing of how many rows exist, so the row is checked before it indexes
            // the array.
            if (*row >= std::min<int>(state.microOperationCount, kMicroOperationCapacity)) return {};
            return microOperationLine(state, *row) + QLatin1Char('\n') +
                   linkLine(state, state.microOperations[static_cast<std::size_t>(*row)].link, runMode);
        case DatapathView::HoverZone::ConditionSide: {
            if (*row >= std::min<int>(state.logicConditionCount, kLogicConditionCapacity)) return {};
            const LogicCondition& c = state.logicConditions[static_cast<std::size_t>(*row)];
            // A disabled condition is not drawn: nothing to explain there.
            if (!c.enabled) return {};
            return logicConditionDefinition(state, *row) + QLatin1Char('\n') + linkLine(state, c.link, runMode);
        }
        case DatapathView::HoverZone::None: break;
    }
    return {};
}
