// Files that are not what they claim, given to rovelan-run and to grading: special files,
// oversized ones, and projects whose element types the library lacks. Each is refused with
// its reason, at once; a hang would show as the time limit's exit status 124.
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include "model/cp1251.h"
#include "model/project_file.h"
#include "tool_test_support.h"
#include "tools/example/circuit_builder.h"
#include "tools/example/shift_example.h"
#include "tools/libtool/library_text.h"

using namespace tooltest;

namespace {

// Starts the runner and the library tool as child processes on bad inputs, and calls
// libraryFromText directly for faults in JSON source. SetUp builds the files afresh for each test
// in one temporary directory; a test passes their names as arguments, then reads the exit code,
// stdout and stderr. The child runs share this one limit, so a program blocked on a pipe ends with
// a wrong exit code instead of stalling the suite.
constexpr int kTimeLimitSeconds = 30;

class BadFiles : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy_file(ROVELAN_STARTER_LIBRARY, dir / "elements.lib");
        auto state = starterState();
        buildShiftExample(*state);
        saveOrFail(*state, dir / "good.kfq");

#if !defined(_WIN32)
        // An ordinary open of a FIFO for reading blocks until some process opens it for writing,
        // and none does here, so the file type has to be found out first. A failed ASSERT ends
        // SetUp, and the test body is then not run.
        ASSERT_EQ(::mkfifo((dir / "fifo.kfq").c_str(), 0644), 0);
        ASSERT_EQ(::mkfifo((dir / "fifo.lib").c_str(), 0644), 0);
        // Reading this device never reaches an end, and the size it reports does not show that, so
        // a size limit checked beforehand would let it through.
        fs::create_symlink("/dev/zero", dir / "zero.kfq");
        fs::create_symlink("/dev/zero", dir / "zero.lib");
#endif
        fs::create_directory(dir / "folder.kfq");
        auto big = readBytes(dir / "good.kfq");
        // One byte past the limit. The front is still a valid project, so the size is what earns
        // the refusal.
        big.resize(kLargestProjectFile + 1, 0);
        writeBytes(dir / "big.kfq", big);

        // Saved while the entries bore other names: the starter library knows neither.
        auto renamed = starterState();
        // The order of placement gives the numbers in the expected messages: the generator comes
        // first, then the inverter as D2 and the flip-flop as D3.
        CircuitBuilder b(*renamed);
        const auto g = b.placePulseGenerator();
        const auto inv = b.place("НЕ");
        const auto d = b.place("Триггер D");
        b.output(g, 0, "C");
        b.input(inv, 0, "C");
        b.input(d, 1, "C");
        // The rename comes after place() because the entry is asked for by its old name there and
        // in libraryIndexOf. The saved project then carries the number of «НЕ» under the name
        // «Инвертор», and the message has to give both.
        renamed->library[static_cast<std::size_t>(libraryIndexOf(*renamed, "НЕ"))].name.assign(cp1251("Инвертор"));
        saveOrFail(*renamed, dir / "missing.kfq");
        // The same state goes on, so this project lacks two types, not one. The new name holds a
        // terminal's clear-screen sequence and a line break, which a message must not pass on raw.
        renamed->library[static_cast<std::size_t>(libraryIndexOf(*renamed, "Триггер D"))].name.assign("Q\x1B[2J\r\n");
        saveOrFail(*renamed, dir / "control.kfq");
    }

    ProcessResult run(const std::vector<std::string>& args) {
        return runProgram(ROVELAN_RUN, args, dir.path(), {}, {}, kTimeLimitSeconds);
    }

    TempDir dir;
};

}  // namespace

TEST_F(BadFiles, RunnerRefusesEachWithItsReason) {
    struct Case {
        std::vector<std::string> args;
        // Every part must occur somewhere in stderr; the words between the parts are left free.
        std::vector<std::string> says;
    };
    // The bad libraries are paired with good.kfq, so only the library can cause those refusals.
    const Case cases[] = {
#if !defined(_WIN32)
        {{"fifo.kfq"}, {"«fifo.kfq»: это не обычный файл"}},
        {{"zero.kfq"}, {"«zero.kfq»: это не обычный файл"}},
        {{"--library", "fifo.lib", "good.kfq"}, {"«fifo.lib»: это не обычный файл"}},
        {{"--library", "zero.lib", "good.kfq"}, {"«zero.lib»: это не обычный файл"}},
#endif
        {{"folder.kfq"}, {"«folder.kfq»: это папка"}},
        {{"big.kfq"}, {"слишком велик", std::to_string(kLargestProjectFile)}},
        {{"missing.kfq"},
         {"нет типа, который использует проект",
          "тип «Инвертор» (элемент D2): по сохранённому номеру это теперь «НЕ»"}},
        {{"control.kfq"},
         {"нет типов", "«Инвертор» (элемент D2)",
          "тип «Q\\x1B[2J\\x0D\\x0A» (элемент D3): по сохранённому номеру это теперь «Триггер D»"}},
        {{"--clocks", "2", "--save", "out.kfq", "missing.kfq"}, {"«Инвертор»"}},
    };
    for (const Case& c : cases) {
        const ProcessResult r = run(c.args);
        const std::string what = c.args.front() + " " + c.args.back();
        EXPECT_EQ(r.exitCode, 2) << what << ": " << r.err;
        EXPECT_EQ(r.out, "") << what;
        for (const std::string& part : c.says) EXPECT_NE(r.err.find(part), std::string::npos) << what << ": " << r.err;
        EXPECT_EQ(r.err.find('\x1B'), std::string::npos) << what << ": a control byte reached the terminal";
        // The type name in control.kfq has a line break of its own; printed raw, it would raise
        // this count to 2.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << what << ": one message, one line: " << r.err;
    }
    // The last case asks for --save, so the refusal must come before any output is written.
    EXPECT_FALSE(fs::exists(dir / "out.kfq"));
}

TEST_F(BadFiles, GradingRefusesEachAndGoesOn) {
    // The first string is the start of a CSV row, the second a text anywhere in it. An empty
    // second string is found at position 0 and so checks nothing.
    const std::vector<std::pair<std::string, std::string>> expected = {
#if !defined(_WIN32)
        {"fifo.kfq,refused,", "это не обычный файл"},
#endif
        {"good.kfq,match,", ""},
#if !defined(_WIN32)
        {"zero.kfq,refused,", "это не обычный файл"},
#endif
        {"missing.kfq,refused,", "тип «Инвертор» (элемент D2): по сохранённому номеру это теперь «НЕ»"},
        {"big.kfq,refused,", "слишком велик"},
    };
    std::vector<std::string> args = {"--grade", "good.kfq", "--clocks", "3"};
    // "big.kfq,refused," gives the argument big.kfq, so the arguments and the expected rows keep
    // the same order.
    for (const auto& row : expected) args.push_back(row.first.substr(0, row.first.find(',')));
    const ProcessResult r = run(args);
    // A refused student is a result in the table, not a failure of the run; a refused teacher's
    // project gives 2.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = r.lines();
    // A header row may come first; the students' rows follow in their order.
    ASSERT_GE(lines.size(), expected.size()) << r.out;
    // With a header and five rows, 6 - 5 = 1 skips the header; without one the result is 0.
    const std::size_t first = lines.size() - expected.size();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[first + i].rfind(expected[i].first, 0), 0u) << lines[first + i];
        EXPECT_NE(lines[first + i].find(expected[i].second), std::string::npos) << lines[first + i];
    }
}

TEST_F(BadFiles, TeachersSpecialFileIsRefused) {
#if defined(_WIN32)
    // GTEST_SKIP returns from the test, so the lines below still compile on Windows but do not
    // run.
    GTEST_SKIP() << "Windows has no FIFOs";
#endif
    const ProcessResult r = run({"--grade", "fifo.kfq", "--clocks", "1", "good.kfq"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("это не обычный файл"), std::string::npos) << r.err;
}

TEST_F(BadFiles, LibtoolRefusesSpecialFiles) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no FIFOs and no /dev/zero";
#endif
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"build", "fifo.kfq", "-o", "out.lib"}, {"dump", "zero.lib"}, {"dump", "fifo.lib", "-o", "out.json"}}) {
        const ProcessResult r = runProgram(ROVELAN_LIBTOOL, args, dir.path(), {}, {}, kTimeLimitSeconds);
        EXPECT_EQ(r.exitCode, 2) << args[1] << ": " << r.err;
        EXPECT_NE(r.err.find("это не обычный файл"), std::string::npos) << r.err;
    }
    EXPECT_FALSE(fs::exists(dir / "out.lib"));
    EXPECT_FALSE(fs::exists(dir / "out.json"));
}

// The parser's English is not shown: the place in the source and the kind of fault are.
TEST(LibrarySourceFaults, JsonSyntaxErrorsAreSaidInRussian) {
    struct Case {
        std::string text;
        std::string says;
    };
    // In the Cyrillic case the eight letters take 16 bytes: counted in bytes, the column would be
    // 21, not 13. For a lone minus the place is the character after it, where a digit was due.
    const Case cases[] = {
        {"{\n  \"elements\": [\n    {\"name\": x}\n", "в строке 3, столбце 14: недопустимое значение"},
        {"{\n  \"elements\": [\n", "в строке 3, столбце 1: текст обрывается"},
        {"{\"elements\": []} x", "в строке 1, столбце 18: после конца документа идёт ещё текст"},
        {"{\"elements\": [\"\x1B\"]}", "в строке 1, столбце 16: недопустимая строка"},
        {"{\"элементы\" 1}", "в строке 1, столбце 13: неожиданный знак"},  // columns count characters
        {"{\"elements\": [-]}", "в строке 1, столбце 16: недопустимое число"},
    };
    for (const Case& c : cases) {
        const Result<LibraryImage> r = libraryFromText(c.text);
        EXPECT_FALSE(r);
        EXPECT_EQ(r.message().str().rfind("синтаксическая ошибка JSON " + c.says, 0), 0u) << r.message().str();
        EXPECT_EQ(r.message().str().find("json.exception"), std::string::npos) << r.message().str();
        EXPECT_EQ(r.message().str().find("error"), std::string::npos) << r.message().str();
    }
}

TEST(LibrarySourceFaults, ControlCharactersOfTheSourceAreShownEscaped) {
    // The source spells the control character as a JSON escape, so it parses, and the raw byte
    // first appears in the decoded field name.
    const Result<LibraryImage> r = libraryFromText("{\"elements\": [], \"a\\u001b[2J\": 1}");
    EXPECT_FALSE(r);
    EXPECT_NE(r.message().str().find("неизвестное поле «a\\x1B[2J»"), std::string::npos) << r.message().str();
    EXPECT_EQ(r.message().str().find('\x1B'), std::string::npos) << r.message().str();
}
