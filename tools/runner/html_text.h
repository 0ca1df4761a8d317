#pragma once
// Text put into the report's HTML and SVG. File names and the texts that come from files may
// hold any bytes: what is not well-formed UTF-8, and control characters, become U+FFFD, and the
// characters of the markup are escaped, so the text reads as text in an element or an attribute.
#include <string>
#include <string_view>

std::string htmlText(std::string_view text);
