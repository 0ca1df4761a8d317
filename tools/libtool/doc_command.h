#pragma once
// rovelan-libtool doc: the library page of a library file.
#include <string>

class ProgramTranslation;

// Writes the page to `output`, or to standard output when it is empty. Exit status: 0, or 2
// when the library cannot be read or the page cannot be written (the message goes to
// standard error, in the tool's language).
int docCommand(const ProgramTranslation& text, const std::string& libraryFile, const std::string& output);
