/*
 * Carries the conversion message as UTF-8 inside std::runtime_error and decodes it back to
 * QString.
 */
#include "platform/int_conversion.h"

ConversionError::ConversionError(const QString& text)
    : std::runtime_error(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString()) {}

QString ConversionError::message() const { return QString::fromUtf8(what()); }
