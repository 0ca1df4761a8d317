#include "app/status_messages.h"

#include <QCoreApplication>
#include <QStringList>

#include "translations/language.h"

namespace {
// The context of these texts in the translation.
struct StatusMessages {
    Q_DECLARE_TR_FUNCTIONS(StatusMessages)
};

// A long list would run off the status bar; the first ones are enough to start looking.
constexpr int kNamedElementsShown = 12;
}  // namespace

QString settleMessage(const SettleReport& report) {
    if (report.settled) return {};
    const auto& unstable = report.unstableElements;
    if (unstable.empty()) return StatusMessages::tr("Схема не устанавливается");
    QStringList names;
    for (std::size_t i = 0; i < unstable.size() && i < static_cast<std::size_t>(kNamedElementsShown); ++i)
        names << QStringLiteral("D%1").arg(unstable[i] + 1);
    if (unstable.size() > static_cast<std::size_t>(kNamedElementsShown)) names << QStringLiteral("…");
    const QString list = names.join(QStringLiteral(", "));
    return unstable.size() == 1 ? StatusMessages::tr("Схема не устанавливается: %1 продолжает переключаться").arg(list)
                                : StatusMessages::tr("Схема не устанавливается: %1 продолжают переключаться").arg(list);
}

QString libraryStatusMessage(const LibraryLoadStatus& status) { return translated(status.message); }
