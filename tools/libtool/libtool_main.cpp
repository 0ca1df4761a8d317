// rovelan-libtool: builds elements.lib from its readable source, dumps a library file back to
// that source, and writes its page for the course.
#include <clocale>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "model/atomic_file.h"
#include "model/file_read.h"
#include "model/input_guard.h"
#include "model/message_text.h"
#include "tools/libtool/doc_command.h"
#include "tools/libtool/library_text.h"
#include "tools/libtool/tool_output.h"
#include "translations/language.h"

namespace {

constexpr MessageTemplate kUsage =
    RV_TEXT("rovelan-libtool",
            "Использование:\n"
            "  rovelan-libtool build ИСХОДНИК.json -o elements.lib   собрать файл библиотеки\n"
            "  rovelan-libtool build --as-is ИСХОДНИК.json -o elements.lib\n"
            "                                                        собрать без проверок (восстановить\n"
            "                                                        файл из dump байт в байт)\n"
            "  rovelan-libtool dump elements.lib [-o ИСХОДНИК.json]  записать библиотеку текстом\n"
            "  rovelan-libtool doc elements.lib [-o library.html]    страница библиотеки для занятий\n");

// The most the tool reads of a file. A source of the most records the program loads, every
// field spelled out in hex, stays far below it; and a library file many times larger than the
// program reads can still be dumped, to be cut down.
constexpr std::size_t kInputReadLimit = 16u << 20;

// Exit status 2 covers both a bad command line and, in build, a source that was rejected; the text
// goes to stderr, so redirected output stays free of it.
int usageError(const ProgramTranslation& text, const Message& problem) {
    std::cerr << "rovelan-libtool: " << text(problem) << " ("
              << text(RV_TEXT("rovelan-libtool", "справка: rovelan-libtool --help")) << ")\n";
    return 2;
}

// Reads, parses, joins and only then writes: a source that cannot be read or is rejected returns
// before the output path is touched, so an existing library file there is kept.
int build(const ProgramTranslation& text, const std::string& source, const std::string& output, SourceCheck check) {
    const Result<FileContents> read = readFileBounded(source, kInputReadLimit);
    if (!read) return failWith(text, read.message());
    // The view borrows the buffer in read, which must stay alive through the call. The size is
    // passed explicitly because the bytes have no terminator, and a zero byte inside the file does
    // not cut the text short.
    const Result<LibraryImage> parsed =
        libraryFromText(std::string_view(reinterpret_cast<const char*>(read->bytes.data()), read->bytes.size()), check);
    if (!parsed) {
        // The message holds one problem per line; splitting it gives each its own prefix, so three
        // problems print as three lines that all name the source file.
        std::istringstream problems(text(parsed.message()));
        for (std::string line; std::getline(problems, line);)
            std::cerr << "rovelan-libtool: " << escapeControlBytes(source) << ": " << line << "\n";
        return 2;
    }
    const std::vector<std::uint8_t> bytes = joinLibraryFile(*parsed);
    if (const Status written = writeFileAtomically(output, bytes); !written) return failWith(text, written.message());
    return 0;
}

// Makes no check of the contents: a file whose length is not a whole number of records still
// dumps, its tail carried in trailingBytes. An empty output means that -o was not given.
int dump(const ProgramTranslation& text, const std::string& file, const std::string& output) {
    const Result<FileContents> read = readFileBounded(file, kInputReadLimit);
    if (!read) return failWith(text, read.message());
    return writeResult(text, output, libraryToText(splitLibraryFile(read->bytes)));
}

// What the command line asks for, once read.
struct LibtoolCall {
    std::string command, input, output;
    SourceCheck check = SourceCheck::Full;
};

// Reads the words after the command; an exit code when they are off.
std::optional<int> readArguments(const ProgramTranslation& text, const std::vector<std::string>& args,
                                 LibtoolCall& call) {
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--as-is" && call.command == "build") {
            call.check = SourceCheck::AsIs;
        } else if (args[i] == "-o") {
            if (i + 1 >= args.size()) return usageError(text, RV_TEXT("rovelan-libtool", "после -o нужно имя файла"));
            call.output = args[++i];
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            if (args[i] == "--as-is")
                return usageError(
                    text, message(RV_TEXT("rovelan-libtool", "неизвестный параметр «%1» у %2: он только для build"),
                                  escapeControlBytes(args[i]), call.command));
            return usageError(
                text, message(RV_TEXT("rovelan-libtool", "неизвестный параметр «%1»"), escapeControlBytes(args[i])));
        } else if (call.input.empty()) {
            call.input = args[i];
        } else {
            return usageError(text,
                              message(RV_TEXT("rovelan-libtool", "лишний аргумент «%1»"), escapeControlBytes(args[i])));
        }
    }
    if (call.input.empty()) return usageError(text, RV_TEXT("rovelan-libtool", "не указан входной файл"));
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(_WIN32)
    // The file names on the command line come in the system's code page; the paths made from
    // them are converted in it too.
    std::setlocale(LC_CTYPE, "");
#endif
    const ProgramTranslation text(argc > 0 ? argv[0] : nullptr);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) return std::cout << text(kUsage), 0;
    if (args.empty()) return usageError(text, RV_TEXT("rovelan-libtool", "не указана команда"));
    LibtoolCall call;
    call.command = args[0];
    // Named before any argument is looked at: "frobnicate" alone is a wrong command, not a
    // missing file.
    if (call.command != "build" && call.command != "dump" && call.command != "doc")
        return usageError(
            text, message(RV_TEXT("rovelan-libtool", "неизвестная команда «%1»"), escapeControlBytes(call.command)));
    if (const std::optional<int> refused = readArguments(text, args, call)) return *refused;
    // Written over its own input, the command would destroy what it was asked to read.
    if (!call.output.empty())
        if (Message reason = inputOverwriteReason(call.output, {call.input}); !reason.empty())
            return failWith(text, writeFailureText(call.output, std::move(reason)));
    if (call.command == "build") {
        if (call.output.empty()) return usageError(text, RV_TEXT("rovelan-libtool", "для build нужен -o ФАЙЛ"));
        return build(text, call.input, call.output, call.check);
    }
    if (call.command == "dump") return dump(text, call.input, call.output);
    return docCommand(text, call.input, call.output);
}
