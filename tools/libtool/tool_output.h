#pragma once
// What rovelan-libtool says and writes: its messages on standard error under its own name, in
// its language, and a command's result in a file or on standard output.
#include <string>
#include <string_view>

#include "model/message.h"

class ProgramTranslation;

// "rovelan-libtool: PROBLEM" on standard error.
void sayProblem(const ProgramTranslation& text, const Message& problem);
// Says the problem; the exit status of a failed command, 2.
int failWith(const ProgramTranslation& text, const Message& problem);
// The result into `output` as a whole (atomically), or onto standard output when `output` is
// empty. Exit status: 0, or 2 after saying why it could not be written.
int writeResult(const ProgramTranslation& text, const std::string& output, std::string_view result);
