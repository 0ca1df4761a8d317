// The readable library source: a dump followed by a build gives back any file byte for byte,
// and a source with a fault is refused with a message that names the place.
#include <gtest/gtest.h>

#include <random>

#include "model/cp1251.h"
#include "tools/libtool/library_text.h"
#include "tool_test_support.h"

using namespace tooltest;

namespace {

// Every byte of every record set, including the reserved bytes, the bytes behind the text
// terminators, texts without terminator, the unassigned byte 0x98 and pin counts above 16.
std::vector<std::uint8_t> everyByteSetFile(unsigned seed, std::size_t records, std::size_t tail) {
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> bytes(records * kLibraryElementSize + tail);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng() % 255 + 1);
    if (records > 0) bytes[5] = 0x98;
    return bytes;
}

LibraryElement sampleElement() {
    LibraryElement e;
    e.name.assign(cp1251("Триггер D"));
    e.displayName.assign("TT");
    e.inputCount = 2;
    e.outputCount = 2;
    e.inputNames[0].assign("D");
    e.inputAlgorithms[0].operations = {OpAssign, OpAssign, OpAssign, OpAssign};
    e.inputAlgorithms[0].parameters = {2, 1, 2, 1};
    e.inputAlgorithms[0].priority = 1;
    e.inputNames[1].assign("C");
    e.inputAlgorithms[1].operations = {OpNextGroup, OpNextGroup, OpNextGroup, OpNone};
    e.outputNames[0].assign("Q");
    e.outputNames[1].assign("~Q");
    return e;
}

}  // namespace

TEST(LibraryText, DumpThenBuildGivesBackEveryByte) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const auto file = everyByteSetFile(seed, seed % 4, seed % 3 == 0 ? 0 : seed * 7);
        const std::string text = libraryToText(splitLibraryFile(file));
        const LibraryTextResult back = libraryFromText(text);
        ASSERT_TRUE(back.ok) << back.message;
        EXPECT_EQ(joinLibraryFile(back.image), file) << "seed " << seed;
    }
}

TEST(LibraryText, ProgramsRoundTripAFileWithEveryByteSet) {
    ScratchDir dir;
    const auto file = everyByteSetFile(99, 3, 100);
    writeBytes(dir / "in.lib", file);
    const ProcessResult dump = runProgram(ROVELAN_LIBTOOL, {"dump", "in.lib", "-o", "in.json"}, dir.path());
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    const ProcessResult build = runProgram(ROVELAN_LIBTOOL, {"build", "in.json", "-o", "out.lib"}, dir.path());
    ASSERT_EQ(build.exitCode, 0) << build.err;
    EXPECT_EQ(readBytes(dir / "out.lib"), file);
}

TEST(LibraryText, PlainRecordReadsAsText) {
    const std::string text = libraryToText({{sampleElement()}, {}});
    EXPECT_NE(text.find("\"name\": \"Триггер D\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"low\":\"= 2\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"low\":\"B\""), std::string::npos) << text;
    EXPECT_EQ(text.find("hex"), std::string::npos) << text;
    // Unused pin slots that hold nothing are left out: two inputs, two outputs.
    std::size_t pins = 0;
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
        bool namesTheElement = true;
    };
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
        const LibraryTextResult r = libraryFromText(c.text);
        EXPECT_FALSE(r.ok) << c.expectedInMessage;
        EXPECT_NE(r.message.find(c.expectedInMessage), std::string::npos) << r.message;
        if (c.namesTheElement) {
            EXPECT_NE(r.message.find("Триггер D"), std::string::npos) << r.message;
        }
    }
}

TEST(LibraryText, BuildRefusesABadSourceAndKeepsTheOldFile) {
    ScratchDir dir;
    writeBytes(dir / "bad.json", {'{', '}'});
    writeBytes(dir / "out.lib", {1, 2, 3});
    const ProcessResult r = runProgram(ROVELAN_LIBTOOL, {"build", "bad.json", "-o", "out.lib"}, dir.path());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("elements"), std::string::npos) << r.err;
    EXPECT_EQ(readBytes(dir / "out.lib"), (std::vector<std::uint8_t>{1, 2, 3}));
}
