/*
 * Delivers a command's result to standard output or a file; a failure on either path goes through
 * failWith, so the caller gets 2 as exit status.
 */
#include "tools/libtool/tool_output.h"

#include <cerrno>
#include <cstdint>
#include <iostream>
#include <vector>

#include "model/atomic_file.h"
#include "model/system_error_text.h"
#include "translations/language.h"

void sayProblem(const ProgramTranslation& text, const Message& problem) {
    std::cerr << "rovelan-libtool: " << text(problem) << "\n";
}

int failWith(const ProgramTranslation& text, const Message& problem) {
    sayProblem(text, problem);
    return 2;
}

int writeResult(const ProgramTranslation& text, const std::string& output, std::string_view result) {
    if (output.empty()) {
        std::cout << result;
        // The flush forces buffered text out before success is reported; a failed insertion above
        // also shows here, because the stream keeps its error state.
        if (std::cout.flush()) return 0;
        return failWith(text, message(RV_TEXT("rovelan-libtool", "не удалось записать в стандартный вывод: %1"),
                                      systemErrorText(errno)));
    }
    const std::vector<std::uint8_t> bytes(result.begin(), result.end());
    if (const Status written = writeFileAtomically(output, bytes); !written) return failWith(text, written.message());
    return 0;
}
