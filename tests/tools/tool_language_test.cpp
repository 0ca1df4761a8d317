// The tools speak the language of their environment: Russian for a Russian locale and for
// none (C), English for any other; the core's messages follow it too.
#include <gtest/gtest.h>

#include <regex>

#include "class_fixture.h"
#include "tool_test_support.h"

namespace {

using tooltest::runProgram;

// Any Cyrillic letter, in UTF-8.
bool hasCyrillic(const std::string& utf8) {
    static const std::regex cyrillic("\xD0[\x80-\xBF]|\xD1[\x80-\xBF]|\xD2[\x80-\xBF]|\xD3[\x80-\xBF]");
    return std::regex_search(utf8, cyrillic);
}

TEST(ToolLanguage, MessagesFollowTheLocale) {
    struct Case {
        const char* program;
        std::vector<std::string> args;
        const char* locale;
        const char* says;  // the start of standard error, or of standard output for --help
    };
    // English texts quote names as English does, the core's quoted names too.
    const Case cases[] = {
        {ROVELAN_RUN, {"--bogus"}, "en_US.UTF-8", "rovelan-run: unknown option “--bogus” (help: rovelan-run --help)"},
        {ROVELAN_RUN, {"--bogus"}, "de_DE.UTF-8", "rovelan-run: unknown option “--bogus”"},
        {ROVELAN_RUN,
         {"--bogus"},
         "ru_RU.UTF-8",
         "rovelan-run: неизвестный параметр «--bogus» (справка: rovelan-run --help)"},
#if !defined(_WIN32)  // Windows has no C locale: Wine makes it American English
        {ROVELAN_RUN, {"--bogus"}, "C", "rovelan-run: неизвестный параметр «--bogus»"},
#endif
        // A core message with a core message inside: the missing library.
        {ROVELAN_RUN,
         {"p.kfq"},
         "en_US.UTF-8",
         "rovelan-run: The element library file “elements.lib” was not found. Nothing is run without the element "
         "library"},
        {ROVELAN_RUN,
         {"--library", ROVELAN_STARTER_LIBRARY, "none.kfq"},
         "en_GB.UTF-8",
         "rovelan-run: The file “none.kfq” was not found."},
        {ROVELAN_RUN, {"--help"}, "en_US.UTF-8", "Usage: rovelan-run [--library FILE]"},
        {ROVELAN_LIBTOOL, {}, "en_US.UTF-8", "rovelan-libtool: no command given (help: rovelan-libtool --help)"},
        {ROVELAN_LIBTOOL, {"--help"}, "en_US.UTF-8", "Usage:\n  rovelan-libtool build SOURCE.json"},
        {ROVELAN_LIBTOOL, {"--help"}, "ru_RU.UTF-8", "Использование:\n  rovelan-libtool build ИСХОДНИК.json"},
        // The source's own bytes stay escaped in either language.
        {ROVELAN_LIBTOOL,
         {"build", "bad.json", "-o", "x.lib"},
         "en_US.UTF-8",
         "rovelan-libtool: bad.json: element 1 (“X\\x1B”): unknown field “bad”\n"},
        {ROVELAN_LIBTOOL,
         {"build", "bad.json", "-o", "x.lib"},
         "ru_RU.UTF-8",
         "rovelan-libtool: bad.json: элемент 1 («X\\x1B»): неизвестное поле «bad»\n"},
    };
    TempDir dir;
    {
        std::ofstream source(dir / "bad.json");
        source << "{\"elements\": [{\"name\": \"X\\u001b\", \"bad\": 1}]}";
    }
    for (const Case& c : cases) {
        const tooltest::ProcessResult r = runProgram(c.program, c.args, dir.path(), c.locale);
        const std::string& said = c.args == std::vector<std::string>{"--help"} ? r.out : r.err;
        EXPECT_EQ(said.rfind(c.says, 0), 0u) << c.locale << ": " << said;
    }
}

// The pages the tools write for the course follow the locale too: the class report wholly, the
// library page but for the elements' names, which are the library's data.
TEST(ToolLanguage, ReportAndLibraryPageFollowTheLocale) {
    TempDir dir;
    tooltest::writeClass(dir.path());
    std::vector<std::string> args = {"--library", ROVELAN_STARTER_LIBRARY,
                                     "--grade",   "teacher.kfq",
                                     "--clocks",  std::to_string(tooltest::kClassClocks),
                                     "--all",     "--report",
                                     "report"};
    for (const std::string& file : tooltest::classFiles()) args.push_back(file);
    const tooltest::ProcessResult graded = runProgram(ROVELAN_RUN, args, dir.path(), "en_US.UTF-8");
    ASSERT_EQ(graded.exitCode, 0) << graded.err;
    int pages = 0;
    for (const auto& page : std::filesystem::directory_iterator(dir / "report")) {
        const std::string html = readText(page.path());
        EXPECT_NE(html.find("<html lang=\"en\">"), std::string::npos) << page.path();
        EXPECT_FALSE(hasCyrillic(html)) << page.path();
        ++pages;
    }
    EXPECT_EQ(pages, 7) << "the index and a page for each student that did not match";
    EXPECT_NE(readText(dir / "report" / "index.html").find("<h1>Grading</h1>"), std::string::npos);

    const tooltest::ProcessResult doc =
        runProgram(ROVELAN_LIBTOOL, {"doc", ROVELAN_STARTER_LIBRARY, "-o", "library.html"}, dir.path(), "en_US.UTF-8");
    ASSERT_EQ(doc.exitCode, 0) << doc.err;
    const std::string library = readText(dir / "library.html");
    EXPECT_NE(library.find("<html lang=\"en\">"), std::string::npos);
    EXPECT_NE(library.find("<h1>Element library</h1>"), std::string::npos);
    for (const char* russian : {"Библиотека", "Обозначение", "Таблица истинности", "Последовательность", "Состояние"})
        EXPECT_EQ(library.find(russian), std::string::npos) << russian;
}

}  // namespace
