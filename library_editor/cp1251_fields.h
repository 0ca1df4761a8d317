#pragma once
// Text fields of the library editor hold Windows-1251 record texts. The validator refuses a
// typed character that Windows-1251 cannot hold; U+FFFD, which stands for the one unassigned
// byte of a record read from a file, is let through and turned back into that byte, so a
// loaded text can still be edited and keeps its bytes.
#include <QValidator>
#include <string>

class Cp1251Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// The field's text as record bytes; call only on text the validator let through.
std::string fieldTextToCp1251(const QString& text);
