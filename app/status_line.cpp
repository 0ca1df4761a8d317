#include "app/status_line.h"

#include <QStatusBar>

#include "app/status_messages.h"
#include "platform/elided_label.h"

StatusLine::StatusLine(QStatusBar& bar) : QObject(&bar), label_(new ElidedLabel(&bar)) {
    // A label rather than showMessage: temporary messages are wiped by every menu hover. It
    // shortens a long message instead of widening the window, with the whole as tooltip.
    label_->setObjectName(QStringLiteral("StatusText"));
    bar.addWidget(label_, 1);
}

QString StatusLine::text() const { return label_->text(); }

void StatusLine::setLibraryMessage(const QString& message) {
    libraryMessage_ = message;
    update();
}

void StatusLine::setReportText(const QString& text) {
    settleMessage_ = text;
    update();
}

void StatusLine::showSettleReport(const SettleReport& report) { setReportText(settleMessage(report)); }

void StatusLine::dropSettleReport() {
    if (!settleMessage_.isEmpty()) setReportText(QString());
}

void StatusLine::update() {
    // A circuit that does not settle matters more than how the library was read.
    label_->setText(settleMessage_.isEmpty() ? libraryMessage_ : settleMessage_);
}
