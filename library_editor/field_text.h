#pragma once
// Text fields of the library editor.
//
// Windows-1251: the record texts are Windows-1251 bytes. The validator refuses a typed
// character that Windows-1251 cannot hold; U+FFFD, which stands for the one unassigned byte
// of a record read from a file, is let through and turned back into that byte, so a loaded
// text can still be edited and keeps its bytes.
//
// Length: a field's maximum length (from the .ui file) limits what can be typed, not what the
// record shows: a hexadecimal −1 is nine characters in a five-character field. showFieldText
// shows such a text whole; typing into it is then refused until it is short enough again,
// deleting is not.
#include <QValidator>
#include <string>

class QLineEdit;

class Cp1251Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// The field's text as record bytes; call only on text the validator let through.
std::string fieldTextToCp1251(const QString& text);

// Remembers the field's maximum length as its typing limit and keeps it up to date after
// each edit by the user.
void setUpFieldLimit(QLineEdit* field);
// Sets the text from the record, however long; emits no textEdited.
void showFieldText(QLineEdit* field, const QString& text);
