#pragma once
// Text put into the pages the tools write (the class report's HTML and SVG, the library page).
// File names and the texts that come from files may hold any bytes: what is not well-formed
// UTF-8, and control characters, become U+FFFD, and the characters of the markup are escaped,
// so the text reads as text in an element or an attribute.
#include <string>
#include <string_view>

#include "model/message.h"

std::string htmlText(std::string_view text);

// A page's texts in its language, made HTML text.
class PageText {
public:
    explicit PageText(const Translator& translate) : translate_(translate) {}
    std::string operator()(const Message& text) const { return htmlText(text.str(translate_)); }
    const Translator& translator() const { return translate_; }

private:
    const Translator& translate_;
};
