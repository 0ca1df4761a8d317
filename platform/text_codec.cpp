/*
 * Converts between Windows-1251 and QString by way of UTF-8, which the model's functions work
 * with.
 */
#include "platform/text_codec.h"

#include "model/cp1251.h"

QString fromCp1251(std::string_view bytes) {
    const std::string utf8 = cp1251ToUtf8(bytes);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::optional<std::string> toCp1251(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return utf8ToCp1251(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// Does the whole conversion and drops the result.
bool representableInCp1251(const QString& text) { return toCp1251(text).has_value(); }
