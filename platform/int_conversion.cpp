/*
 * Parses integers strictly and reports failures to the user. strToInt throws a ConversionError
 * that quotes the text as typed, and showErrorBox hands a message to the installed handler or,
 * without one, to a modal box.
 */
#include "platform/int_conversion.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>

ConversionError::ConversionError(const QString& text)
    : std::runtime_error(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString()) {}

// The constructor stored the message with toStdString(), which writes UTF-8.
QString ConversionError::message() const { return QString::fromUtf8(what()); }

int strToInt(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    // 64 bits wide so that the range check below sees the real value: $FFFFFFFF is 4294967295 and
    // is refused, not taken as -1.
    qlonglong v = 0;
    if (t.startsWith(QLatin1Char('$'))) {
        v = t.mid(1).toLongLong(&ok, 16);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ||
               t.startsWith(QLatin1String("-0x"), Qt::CaseInsensitive)) {
        const bool negative = t.startsWith(QLatin1Char('-'));
        v = t.mid(negative ? 3 : 2).toLongLong(&ok, 16);
        if (negative) v = -v;
    } else {
        v = t.toLongLong(&ok, 10);
    }
    if (!ok || t.isEmpty() || v < INT_MIN || v > INT_MAX) throw ConversionError(text);
    return static_cast<int>(v);
}

namespace {
std::function<void(const QString&)>& errorBoxHandler() {
    // Built on first use, so it does not depend on the order in which static objects are set up.
    static std::function<void(const QString&)> handler;
    return handler;
}
}  // namespace

void setErrorBoxHandler(std::function<void(const QString&)> handler) { errorBoxHandler() = std::move(handler); }

void showErrorBox(QWidget* parent, const QString& message) {
    if (errorBoxHandler()) {
        errorBoxHandler()(message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QCoreApplication::translate("ErrorBox", "Ровелан"), message, QMessageBox::Ok, parent);
    box.exec();
}
