#include "app/status_messages.h"

#include <QStringList>

namespace {
// A long list would run off the status bar; the first ones are enough to start looking.
constexpr int kNamedElementsShown = 12;
}  // namespace

QString settleMessage(const SettleReport& report) {
    if (report.settled) return {};
    const auto& unstable = report.unstableElements;
    if (unstable.empty()) return QStringLiteral("Схема не устанавливается");
    QStringList names;
    for (std::size_t i = 0; i < unstable.size() && i < static_cast<std::size_t>(kNamedElementsShown); ++i)
        names << QStringLiteral("D%1").arg(unstable[i] + 1);
    if (unstable.size() > static_cast<std::size_t>(kNamedElementsShown)) names << QStringLiteral("…");
    const QString verb = unstable.size() == 1 ? QStringLiteral("продолжает") : QStringLiteral("продолжают");
    return QStringLiteral("Схема не устанавливается: %1 %2 переключаться").arg(names.join(QStringLiteral(", ")), verb);
}

QString libraryStatusMessage(const LibraryLoadStatus& status) {
    return QString::fromStdString(status.message);
}
