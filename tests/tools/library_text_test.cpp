// The readable library source: a dump followed by an unchecked build gives back any file byte
// for byte, a source with a fault is refused with a message that names the place, and a
// checked build refuses what the program would not take as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

#include "model/cp1251.h"
#include "model/project_state.h"
#include "tool_test_support.h"
#include "tools/libtool/library_text.h"

using namespace tooltest;

namespace {

// Every byte of every record set, including the reserved bytes, the bytes behind the text
// terminators, texts without terminator, the unassigned byte 0x98 and pin counts above 16.
std::vector<std::uint8_t> everyByteSetFile(unsigned seed, std::size_t records, std::size_t tail) {
    // The standard fixes what mt19937 yields for a seed, so a failure can be repeated from the
    // seed alone on any platform.
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> bytes(records * kLibraryElementSize + tail);
    // The remainder is 0 to 254, and adding 1 makes it 1 to 255. With no zero byte anywhere, no
    // text field has a terminator.
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng() % 255 + 1);
    // Set by hand because the random bytes need not contain it. The guard matters for a file
    // without records, which may be shorter than six bytes or empty.
    if (records > 0) bytes[5] = 0x98;
    return bytes;
}

// Several tests search the dump of this element for exact pieces such as "= 2", "priority":1 or
// "designation": "TT" and replace them. Changing a value here means changing those pieces too.
LibraryElement sampleElement() {
    LibraryElement e;
    e.name.assign(cp1251("Триггер D"));
    e.displayName.assign("TT");
    e.inputCount = 2;
    e.outputCount = 2;
    e.inputNames[0].assign("D");
    // An operation and the parameter of the same index are written together: OpAssign with 2 comes
    // out as "= 2" under low.
    e.inputAlgorithms[0].operations = {OpAssign, OpAssign, OpAssign, OpAssign};
    e.inputAlgorithms[0].parameters = {2, 1, 2, 1};
    e.inputAlgorithms[0].priority = 1;
    e.inputNames[1].assign("C");
    // OpNextGroup reads as "B" in the source text.
    e.inputAlgorithms[1].operations = {OpNextGroup, OpNextGroup, OpNextGroup, OpNone};
    e.outputNames[0].assign("Q");
    e.outputNames[1].assign("~Q");
    return e;
}

}  // namespace

TEST(LibraryText, DumpThenBuildGivesBackEveryByte) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        // There are 0 to 3 records, and every third seed has no tail. Seed 5 makes one record and
        // 35 more bytes; seed 12 makes an empty file, which must survive the trip too.
        const auto file = everyByteSetFile(seed, seed % 4, seed % 3 == 0 ? 0 : seed * 7);
        const std::string text = libraryToText(splitLibraryFile(file));
        // Random bytes break the rules of a checked build, so the check is turned off here.
        const Result<LibraryImage> back = libraryFromText(text, SourceCheck::AsIs);
        ASSERT_TRUE(succeeded(back));
        EXPECT_EQ(joinLibraryFile(*back), file) << "seed " << seed;
    }
}

TEST(LibraryText, ProgramsRoundTripAFileWithEveryByteSet) {
    TempDir dir;
    const auto file = everyByteSetFile(99, 3, 100);
    writeBytes(dir / "in.lib", file);
    const ProcessResult dump = runProgram(ROVELAN_LIBTOOL, {"dump", "in.lib", "-o", "in.json"}, dir.path());
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    // The checked build has to run first. The unchecked one below writes the same out.lib, after
    // which the absence of the file would show nothing.
    const ProcessResult checked = runProgram(ROVELAN_LIBTOOL, {"build", "in.json", "-o", "out.lib"}, dir.path());
    EXPECT_EQ(checked.exitCode, 2) << "random bytes are no library the program takes";
    EXPECT_FALSE(fs::exists(dir / "out.lib"));
    const ProcessResult build =
        runProgram(ROVELAN_LIBTOOL, {"build", "--as-is", "in.json", "-o", "out.lib"}, dir.path());
    ASSERT_EQ(build.exitCode, 0) << build.err;
    EXPECT_EQ(readBytes(dir / "out.lib"), file);
}

TEST(LibraryText, SpareSlotsAreKeptApartFromThePins) {
    LibraryElement e = sampleElement();
    e.inputCount = 1;  // as the editor leaves it after lowering the count: the second input stays
    e.outputCount = 1;
    const std::string text = libraryToText({{e}, {}});
    // The count decides where a slot is written: with inputCount 1 the second input moves to
    // spareInputs instead of being dropped.
    EXPECT_NE(text.find("\"spareInputs\": [\n        {\"name\":\"C\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"spareOutputs\": [\n        {\"name\":\"~Q\"}"), std::string::npos) << text;
    const Result<LibraryImage> back = libraryFromText(text);
    ASSERT_TRUE(succeeded(back));
    ASSERT_EQ(back->elements.size(), 1u);
    // Whole records are compared, so the spare slots must return to their old places behind the
    // counted pins.
    EXPECT_EQ(back->elements[0], e);
}

TEST(LibraryText, CheckedBuildRefusesWhatTheProgramWouldNotTake) {
    LibraryElement other = sampleElement();
    other.name = {};  // no bytes of the old name behind the terminator
    other.name.assign("OR");
    const std::string good = libraryToText({{sampleElement(), other}, {}});
    // The unaltered text must pass the check; otherwise the refusals below would not show that the
    // replaced piece caused them.
    ASSERT_TRUE(succeeded(libraryFromText(good)));
    // Replaces the first occurrence, so a piece found in both elements changes in element 1. A
    // piece that is no longer in the text fails the expectation, and replace then throws
    // std::out_of_range, so a case can't go on with the text unaltered.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const auto at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return t.replace(at, from.size(), to);
    };
    // Joins the dumps of single-element libraries into one source that has one entry more than the
    // capacity of 254.
    std::string manyElements = "{\"elements\": [";
    for (int i = 0; i < kFileEntryCapacity + 1; ++i) {
        LibraryElement e;
        // Each entry has its own name, so that the number of entries is the fault and not a
        // repeated name.
        e.name.assign("E" + std::to_string(i));
        // substr cuts off the opening lines that every dump starts with, leaving the element and
        // the closing brackets.
        manyElements += (i ? "," : "") + libraryToText({{e}, {}}).substr(std::string("{\n  \"elements\": [").size());
        // The last ']' closes the elements list. Cutting there leaves the text open for the next
        // element, and the line after the loop closes it once.
        manyElements.resize(manyElements.rfind(']'));
    }
    manyElements += "]}";
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> inMessage;  // the place and the field
    };
    // The messages count elements from 1 but inputs and outputs from 0, so the first input of the
    // first element is «элемент 1 … вход 0».
    const Case cases[] = {
        {"more records than the program loads", manyElements, {"библиотека", "255", "254"}},
        {"two entries of one name",
         replaced("\"name\": \"OR\"", "\"name\": \"Триггер D\""),
         {"элемент 2 («Триггер D»), name", "элемента 1"}},
        {"a built-in generator's name",
         replaced("\"name\": \"OR\"", "\"name\": \"Генератор Импульсов\""),
         {"элемент 2 («Генератор Импульсов»), name", "встроенный"}},
        {"more inputs counted than listed",
         replaced("\"inputCount\": 2", "\"inputCount\": 3"),
         {"элемент 1 («Триггер D»), inputCount: 3", "inputs"}},
        {"fewer outputs counted than listed",
         replaced("\"outputCount\": 2", "\"outputCount\": 1"),
         {"элемент 1 («Триггер D»), outputCount: 1", "outputs"}},
        {"a count beyond 16", replaced("\"inputCount\": 2", "\"inputCount\": 17"), {"inputCount: 17", "16"}},
        {"an input mark out of range",
         replaced("{\"name\":\"C\"", "{\"name\":\"C\",\"symbol\":4"),
         {"элемент 1 («Триггер D»), вход 1, symbol: 4"}},
        {"an output mark only inputs have",
         replaced("{\"name\":\"Q\"", "{\"name\":\"Q\",\"symbol\":3"),
         {"элемент 1 («Триггер D»), выход 0, symbol: 3"}},
        {"an operation the program does not know",
         replaced("\"low\":\"= 2\"", "\"low\":\"0x41 2\""),
         {"элемент 1 («Триггер D»), вход 0, low", "0x41"}},
        {"an incomplete record", replaced("\n  ]\n}", "\n  ],\n  \"trailingBytes\": \"00ff\"\n}"), {"trailingBytes"}},
    };
    for (const Case& c : cases) {
        // The check is on by default; the same text is read once more below with it off, to show
        // that it can be read at all.
        const Result<LibraryImage> checked = libraryFromText(c.text);
        EXPECT_FALSE(checked) << c.what;
        for (const std::string& part : c.inMessage)
            EXPECT_NE(checked.message().str().find(part), std::string::npos)
                << c.what << ": " << checked.message().str();
        EXPECT_TRUE(succeeded(libraryFromText(c.text, SourceCheck::AsIs))) << c.what << ": readable, only not checked";
    }
}

TEST(LibraryText, CheckedBuildNamesEveryProblemOnALineOfItsOwn) {
    TempDir dir;
    LibraryElement e = sampleElement();
    e.inputSymbols[1] = 7;
    // An output may not carry mark 2, so this counts as a second problem of the element.
    e.outputSymbols[0] = 2;
    // The same element twice, so the second also repeats the first one's name.
    std::string text = libraryToText({{e, e}, {}});
    writeBytes(dir / "src.json", std::vector<std::uint8_t>(text.begin(), text.end()));
    // An older output file, which a refused build must leave as it is.
    writeBytes(dir / "out.lib", {1, 2, 3});
    const ProcessResult r = runProgram(ROVELAN_LIBTOOL, {"build", "src.json", "-o", "out.lib"}, dir.path());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(readBytes(dir / "out.lib"), (std::vector<std::uint8_t>{1, 2, 3}));
    // Two elements with two marks each, and the second one's name.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 5) << r.err;
    std::istringstream lines(r.err);
    // Every line has to name the source file and an element, so each can be understood without the
    // lines around it.
    for (std::string line; std::getline(lines, line);)
        EXPECT_EQ(line.rfind("rovelan-libtool: src.json: элемент ", 0), 0u) << line;
}

TEST(LibraryText, PlainRecordReadsAsText) {
    const std::string text = libraryToText({{sampleElement()}, {}});
    EXPECT_NE(text.find("\"name\": \"Триггер D\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"low\":\"= 2\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"low\":\"B\""), std::string::npos) << text;
    // The hex form stands in for a text that can't be written plainly. Every text here is plain,
    // so it must not appear.
    EXPECT_EQ(text.find("hex"), std::string::npos) << text;
    // Unused pin slots that hold nothing are left out: two inputs, two outputs.
    std::size_t pins = 0;
    // Pins are written without a space after the colon and the element's own name with one, so
    // this pattern counts pins alone.
    for (auto at = text.find("{\"name\":"); at != std::string::npos; at = text.find("{\"name\":", at + 1)) ++pins;
    EXPECT_EQ(pins, 4u) << text;
}

TEST(LibraryText, FaultsAreRefusedWithTheirPlace) {
    const std::string good = libraryToText({{sampleElement()}, {}});
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const auto at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    struct Case {
        std::string text;
        std::string expectedInMessage;
        // False for faults that lie outside every element, where there is no name to give.
        bool namesTheElement = true;
    };
    // Each case spoils one piece of a good source. The character 中 is given both directly and as a
    // JSON escape, so both ways in must meet the Windows-1251 check. The designation field has 4
    // bytes, three characters and a terminator, so the two bytes of "5454" are refused as hex.
    const Case cases[] = {
        {"{", "JSON", false},
        {replaced("\"= 2\"", "\"% 2\""), "неизвестная операция"},
        {replaced("\"= 2\"", "\"= 40000\""), "операнд"},
        {replaced("\"designation\": \"TT\"", "\"designation\": \"TTTT\""), "длиннее 3"},
        {replaced("\"designation\": \"TT\"", "\"designation\": \"中\""), "Windows-1251"},
        {replaced("\"designation\": \"TT\"", "\"designation\": \"\\u4e2d\""), "Windows-1251"},
        {replaced("\"designation\": \"TT\"", "\"designation\": {\"hex\": \"5454\"}"), "ровно 4 байт"},
        {replaced("\"width\"", "\"widht\""), "неизвестное поле «widht»"},
        {replaced("\"inputCount\": 2", "\"inputCount\": 256"), "inputCount"},
        {replaced("\"priority\":1", "\"priority\":-1"), "вход 0"},
        {replaced("\n  ]\n}", "\n  ],\n  \"trailingBytes\": \"0g\"\n}"), "шестнадцатеричная", false},
    };
    for (const Case& c : cases) {
        const Result<LibraryImage> r = libraryFromText(c.text);
        EXPECT_FALSE(r) << c.expectedInMessage;
        EXPECT_NE(r.message().str().find(c.expectedInMessage), std::string::npos) << r.message().str();
        if (c.namesTheElement) {
            // No replacement touches the element's name, so the message can be searched for it in
            // every case.
            EXPECT_NE(r.message().str().find("Триггер D"), std::string::npos) << r.message().str();
        }
    }
}

TEST(LibraryText, BuildRefusesABadSourceAndKeepsTheOldFile) {
    TempDir dir;
    // Valid JSON that lacks the elements list, so the fault lies in the content and not in the
    // syntax.
    writeBytes(dir / "bad.json", {'{', '}'});
    writeBytes(dir / "out.lib", {1, 2, 3});
    const ProcessResult r = runProgram(ROVELAN_LIBTOOL, {"build", "bad.json", "-o", "out.lib"}, dir.path());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("elements"), std::string::npos) << r.err;
    EXPECT_EQ(readBytes(dir / "out.lib"), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(LibraryText, AWrongCommandLineGetsOneLineAndTheHint) {
    TempDir dir;
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // None of the files named here exists in the new folder, yet the messages speak of the
    // arguments: the command line is judged before a file is opened.
    const std::vector<Case> cases = {
        {{}, "не указана команда"},
        {{"build", "src.json"}, "для build нужен -o ФАЙЛ"},
        {{"dump", "a.lib", "b.lib"}, "лишний аргумент «b.lib»"},
        {{"dump", "--as-is", "a.lib"}, "неизвестный параметр «--as-is» у dump: он только для build"},
        {{"doc", "elements.lib", "--html"}, "неизвестный параметр «--html»"},
        {{"frobnicate", "a.lib"}, "неизвестная команда «frobnicate»"},
        // A wrong command with nothing after it is still the command's fault.
        {{"frobnicate"}, "неизвестная команда «frobnicate»"},
        {{"doc"}, "не указан входной файл"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = runProgram(ROVELAN_LIBTOOL, c.args, dir.path());
        EXPECT_EQ(r.exitCode, 2) << r.err;
        // The reason and the hint must share one line, so exactly one line break is expected.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("rovelan-libtool --help"), std::string::npos) << r.err;
    }
}
