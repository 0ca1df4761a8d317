/*
 * Converts field text to Windows-1251 bytes and lets a field show a text longer than may be typed.
 * The limit is stored as a dynamic property of the field, so setUpFieldLimit has to run before
 * showFieldText or typingLimit reads 0.
 */
#include "library_editor/field_text.h"

#include <QLineEdit>
#include <QVariant>

#include "model/cp1251.h"

namespace {
constexpr char16_t kReplacement = 0xFFFD;
constexpr std::uint8_t kUnassignedByte = 0x98;
constexpr const char* kLimitProperty = "typingLimit";

int typingLimit(const QLineEdit* field) { return field->property(kLimitProperty).toInt(); }
}  // namespace

QValidator::State Cp1251Validator::validate(QString& input, int&) const {
    for (QChar c : input)
        if (c.unicode() != kReplacement && !unicodeToCp1251(c.unicode())) return Invalid;
    return Acceptable;
}

std::string fieldTextToCp1251(const QString& text) {
    std::string bytes;
    for (QChar c : text) {
        if (c.unicode() == kReplacement) {
            bytes.push_back(static_cast<char>(kUnassignedByte));
        } else if (auto b = unicodeToCp1251(c.unicode())) {
            bytes.push_back(static_cast<char>(*b));
        }
    }
    return bytes;
}

void setUpFieldLimit(QLineEdit* field) {
    field->setProperty(kLimitProperty, field->maxLength());
    // Runs before the editor's own textEdited handlers, which are connected later.
    QObject::connect(field, &QLineEdit::textEdited, field, [field] {
        // Nine characters in a field limited to 5 give a maximum of 9; after one deletion it is 8,
        // and it never drops below 5.
        field->setMaxLength(std::max(typingLimit(field), static_cast<int>(field->text().size())));
    });
}

void showFieldText(QLineEdit* field, const QString& text) {
    // Raised before setText, which would cut the text at the old maximum.
    field->setMaxLength(std::max(typingLimit(field), static_cast<int>(text.size())));
    field->setText(text);
}
