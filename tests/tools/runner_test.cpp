// rovelan-run as a user runs it: its output lines, exit codes, refusals, the waveform dump
// and the saved project.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "model/cp1251.h"
#include "tool_test_support.h"
#include "tools/example/circuit_builder.h"
#include "tools/example/shift_example.h"
#include "vcd_test_parser.h"

using namespace tooltest;
using nlohmann::json;

namespace {

// Each test gets its own folder with two files: elements.lib, a copy of the starter library, and
// shift.kfq, the shift example. GoogleTest builds a new fixture object for every test, so a test
// may overwrite or add files without affecting the next one.
class RunnerTest : public ::testing::Test {
protected:
    // The library must be called elements.lib: tests that pass no --library rely on the runner
    // finding that name in its working folder and staying silent about it.
    void SetUp() override {
        fs::copy_file(ROVELAN_STARTER_LIBRARY, dir / "elements.lib");
        auto state = starterState();
        buildShiftExample(*state);
        saveOrFail(*state, dir / "shift.kfq");
    }

    // Runs the program with the test's folder as its working folder, so relative names in the
    // arguments, and in the messages that quote them, resolve against dir.
    ProcessResult run(const std::vector<std::string>& args) { return runProgram(ROVELAN_RUN, args, dir.path()); }

    TempDir dir;
};

// Parses with exceptions turned off: bad text yields a discarded value, reported here together
// with the line itself. The failure is not fatal, so the caller goes on with whatever was
// returned.
json parseLine(const std::string& line) {
    json j = json::parse(line, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << line;
    return j;
}

}  // namespace

TEST_F(RunnerTest, PrintsTheResetAndEveryClockAsOneJsonLine) {
    const ProcessResult r = run({"--clocks", std::to_string(kShiftExampleClocks), "shift.kfq"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto lines = r.lines();
    // One line for the reset and one per clock. This is an ASSERT because the checks below index
    // into lines and call back(), which need at least one line.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kShiftExampleClocks + 1));
    // The reset line in full: the layout is what scripts rely on.
    EXPECT_EQ(lines[0],
              "{\"event\":\"reset\",\"clock\":0,\"registers\":{\"RGA\":3,\"RGB\":0,\"RGC\":0,\"CT2\":2,\"TP\":0},"
              "\"links\":[[\"C\",0],[\"N0\",0],[\"A0\",1],[\"N1\",1],[\"A1\",0],[\"N2\",0],[\"A2\",0],[\"N3\",0],"
              "[\"A3\",0],[\"X1\",0],[\"NX1\",1],[\"E3\",0]],\"states\":[0,1,2,2,2,1,1,0,0,0],\"fired\":[\"y4\","
              "\"y22\"],\"settled\":true}");
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const json j = parseLine(lines[n]);
        EXPECT_EQ(j["event"], "clock");
        EXPECT_EQ(j["clock"], n);
        EXPECT_EQ(j["settled"], true);
    }
    // The shift and the count down run together, on every second pulse; the copy at the end.
    const char* const fired[] = {"[\"y4\",\"y22\"]", "[]", "[\"y2\",\"y24\"]", "[]",
                                 "[\"y2\",\"y24\"]", "[]", "[\"y7\"]"};
    // Both bounds are needed: the table is written out by hand while the number of lines follows
    // kShiftExampleClocks. The dump has no spaces, so the strings in the table must have none
    // either.
    for (std::size_t n = 0; n < std::size(fired) && n < lines.size(); ++n)
        EXPECT_EQ(parseLine(lines[n])["fired"].dump(), fired[n]) << "step " << n;
    // The end values follow from the reset line. RGA starts at 3 and the y2, y24 pair fires twice,
    // so 3 becomes 6 and then 12 while CT2 goes from 2 to 0. The y7 step then leaves 12 in RGC as
    // well.
    const json last = parseLine(lines.back());
    EXPECT_EQ(last["registers"]["RGA"], 12);
    EXPECT_EQ(last["registers"]["RGC"], 12);
    EXPECT_EQ(last["registers"]["CT2"], 0);
    // On the reset line this same entry is 2, where only the inverted output is high. The value 1
    // shows that the automaton has moved on to this state.
    EXPECT_EQ(last["states"][4], 1) << "the last state's flip-flop holds Q = 1";
}

// Compares against a full run of the same length instead of a literal, so a change of the line
// layout has to be made in one test only.
TEST_F(RunnerTest, QuietPrintsOnlyTheLastLine) {
    const ProcessResult full = run({"--clocks", "4", "shift.kfq"});
    const ProcessResult quiet = run({"--clocks", "4", "--quiet", "shift.kfq"});
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    ASSERT_EQ(quiet.lines().size(), 1u);
    EXPECT_EQ(quiet.lines()[0], full.lines().back());
}

TEST_F(RunnerTest, NamesAreUtf8AndEscaped) {
    // Sharing the link name is what wires the circuit: the generator's output and the inverter's
    // input both use the Cyrillic name, so they are one link. The inverter's output is named with
    // a quote and a backslash, the two characters that would break a JSON string if printed as
    // they are.
    auto state = starterState();
    CircuitBuilder b(*state);
    const auto g = b.placePulseGenerator();
    b.output(g, 0, "Жк");
    const auto inv = b.place("НЕ");
    b.input(inv, 0, "Жк");
    b.output(inv, 0, "\"\\");
    saveOrFail(*state, dir / "names.kfq");
    const ProcessResult r = run({"names.kfq"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json j = parseLine(r.lines().at(0));
    // The parser has already undone the escaping, so the names are compared in their plain form.
    // The second link is at 1 because the generator's link is 0 after the reset and the inverter
    // turns it over.
    EXPECT_EQ(j["links"][0][0], "Жк");
    EXPECT_EQ(j["links"][1][0], "\"\\");
    EXPECT_EQ(j["links"][1][1], 1);
}

TEST_F(RunnerTest, RegistersAreNamedByTheirPlaceWhateverTheirRecordsSay) {
    auto state = starterState();
    // One record takes another register's name and one has none. If the runner printed the
    // records' names, RGA would appear twice and one key would be empty.
    state->registers[RegRGB].name.assign("RGA");
    state->registers[RegRGC].name.assign("");
    saveOrFail(*state, dir / "renamed.kfq");
    const ProcessResult r = run({"renamed.kfq"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The order here differs from the printed line, which starts with RGA: nlohmann's json keeps
    // object keys sorted, so dump() gives CT2 first. The test therefore checks names and values,
    // not their order.
    EXPECT_EQ(parseLine(r.lines().at(0))["registers"].dump(), R"({"CT2":0,"RGA":0,"RGB":0,"RGC":0,"TP":0})");
}

TEST_F(RunnerTest, RefusedProjectWritesNothing) {
    auto bytes = readBytes(dir / "shift.kfq");
    // Dropping a single byte from the end is the smallest truncation there is, and it must already
    // be enough for a refusal.
    bytes.resize(bytes.size() - 1);
    writeBytes(dir / "short.kfq", bytes);
    const ProcessResult r = run({"--vcd", "w.vcd", "--save", "out.kfq", "short.kfq"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("rovelan-run: "), std::string::npos);
    // The prefix and the line end alone make 14 characters, so at least 15 are required: the
    // message must carry some reason after the prefix.
    EXPECT_GT(r.err.size(), std::string("rovelan-run: \n").size());
    EXPECT_FALSE(fs::exists(dir / "w.vcd"));
    EXPECT_FALSE(fs::exists(dir / "out.kfq"));
}

// Covers two kinds of refusal, a file that is not there and a wrong command line. Both end with
// status 2, an empty standard output and exactly one line on standard error. Only the command line
// errors are required to point to --help.
TEST_F(RunnerTest, MissingFilesAndWrongOptionsAreRefusedInOneLine) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> inMessage;
    };
    // Wrong options must lead the user to the help by this hint. The usage text itself must not be
    // printed, which the loop checks separately.
    const std::string hint = "rovelan-run --help";
    const Case cases[] = {
        {{"nothing.kfq"}, {"nothing.kfq"}},
        // The runner says what it does without the library, not what the window does.
        {{"--library", "none.lib", "shift.kfq"}, {"none.lib", "--library", "не выполняется"}},
        {{"--clocks", "-3", "shift.kfq"}, {"--clocks", hint}},
        {{"--bogus", "shift.kfq"}, {"--bogus", hint}},
        {{"--bom", "shift.kfq"}, {"--bom", "--grade", hint}},
    };
    for (const Case& c : cases) {
        const ProcessResult r = run(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.front();
        EXPECT_EQ(r.out, "") << c.args.front();
        // Each part is searched for on its own, so the wording around the parts may change without
        // breaking the test.
        for (const std::string& part : c.inMessage) EXPECT_NE(r.err.find(part), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("встроенные генераторы"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("Использование"), std::string::npos) << "no usage text: " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// Without --library the runner reads the library the window would read for the project, and
// says which file that is unless it is the working folder's.
TEST_F(RunnerTest, WithoutLibraryOptionTheWindowsLibraryIsReadAndNamed) {
    // Three places can hold a library here: the working folder, the project's folder and the
    // user's data folder. The project is copied into a folder of its own because otherwise the
    // first two would be the same place.
    const fs::path data = dir / "data";
    fs::create_directories(dir / "project");
    fs::create_directories(data / "Ровелан");
    fs::copy_file(dir / "shift.kfq", dir / "project" / "shift.kfq");
    const QByteArray kept = qgetenv("XDG_DATA_HOME");
    // qgetenv returns an empty array both for an unset variable and for one set to nothing. The
    // flag keeps the two apart, so that the end of the test can restore exactly what was there.
    const bool had = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.string()));
    // The first two cases put a library in two neighbouring places of the search order, so each
    // shows which one wins. The last leaves only the final place. An empty message stands for the
    // working folder, about which nothing is said.
    const struct {
        const char* what;
        std::vector<fs::path> libraries;  // copies of the starter library
        std::string said;                 // on standard error
    } cases[] = {
        {"the working folder's first", {dir / "elements.lib", dir / "project" / "elements.lib"}, ""},
        {"then beside the project",
         {dir / "project" / "elements.lib", data / "Ровелан" / "elements.lib"},
         "библиотека элементов: «" + (dir / "project" / "elements.lib").string() + "»"},
#if !defined(_WIN32)  // Windows' user folder is %APPDATA%, which no variable moves
        {"then the user's",
         {data / "Ровелан" / "elements.lib"},
         "библиотека элементов: «" + (data / "Ровелан" / "elements.lib").string() + "»"},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All three places are cleared before each case, or a copy left by the previous one could
        // win the search. fs::remove does not fail on a file that is not there.
        for (const fs::path& lib :
             {dir / "elements.lib", dir / "project" / "elements.lib", data / "Ровелан" / "elements.lib"})
            fs::remove(lib);
        for (const fs::path& lib : c.libraries) fs::copy_file(ROVELAN_STARTER_LIBRARY, lib);
        const ProcessResult r = run({"--quiet", "project/shift.kfq"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // The whole of standard error is compared, so an extra line or a second mention of the
        // library would fail the case too.
        EXPECT_EQ(r.err, c.said.empty() ? "" : "rovelan-run: " + c.said + "\n");
    }
    // The variable belongs to the whole test process, so tests that run later would see the
    // temporary folder if it were not put back.
    if (had)
        qputenv("XDG_DATA_HOME", kept);
    else
        qunsetenv("XDG_DATA_HOME");
}

// Whatever the program would not take of a library is said, once, and the run goes on; what
// the window does about the file (not rewriting it) is not the runner's to say.
TEST_F(RunnerTest, WhatALibraryLosesAtLoadIsSaidAndTheRunGoesOn) {
    const auto starter = readBytes(dir / "elements.lib");
    // Whole copies of the starter library are appended until there are at least 255 records, then
    // the excess is cut off. Every record is thus a real one, and the number of records is the
    // only thing wrong with the file.
    std::vector<std::uint8_t> big;
    while (big.size() < 255 * kLibraryElementSize) big.insert(big.end(), starter.begin(), starter.end());
    big.resize(255 * kLibraryElementSize);
    writeBytes(dir / "big.lib", big);

    std::vector<std::uint8_t> tail = starter;
    // The 100 zero bytes are less than one record, so the file ends in the middle of one. The
    // complete records before them are untouched.
    tail.resize(tail.size() + 100, 0);
    writeBytes(dir / "tail.lib", tail);

    auto state = starterState();  // one more record at the end, so the project's indices stay
    // The increment returns the old count, which is the index of the first free slot, and makes
    // the new record part of what encodeLibrary writes.
    LibraryElement& wide = state->library[static_cast<std::size_t>(state->libraryCount++)];
    wide.name.assign("Wide");
    // One more than the 16 inputs named in the expected message, so this is the smallest number
    // that has to be reported.
    wide.inputCount = 17;
    wide.outputCount = 1;
    writeBytes(dir / "wide.lib", encodeLibrary(*state));

    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::vector<std::string> says;
        std::size_t lines;  // of standard output: the reset line, or the header and a verdict
    };
    const Case cases[] = {
        {"255 records", {"--library", "big.lib", "shift.kfq"}, {"255", "первые 254"}, 1},
        {"a partial last record", {"--library", "tail.lib", "shift.kfq"}, {"tail.lib", "100 байт"}, 1},
        {"17 inputs", {"--library", "wide.lib", "shift.kfq"}, {"«Wide» (входов 17)", "16"}, 1},
        {"grading", {"--library", "tail.lib", "--grade", "shift.kfq", "--clocks", "1", "shift.kfq"}, {"100 байт"}, 2},
    };
    for (const Case& c : cases) {
        const ProcessResult r = run(c.args);
        EXPECT_EQ(r.exitCode, 0) << c.what << ": " << r.err;
        EXPECT_EQ(r.lines().size(), c.lines) << c.what << ": " << r.out;
        // rfind with position 0 can match only at the very start, so this is a "begins with" test.
        // Together with the single line end below it means one message, with its prefix, and
        // nothing before or after.
        EXPECT_EQ(r.err.rfind("rovelan-run: ", 0), 0u) << c.what << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.what << ": " << r.err;
        for (const std::string& part : c.says)
            EXPECT_NE(r.err.find(part), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(r.err.find("перезаписываться"), std::string::npos)
            << "the runner never rewrites the library: " << r.err;
    }
    // The counterpart of the cases above: without a loss the runner must stay silent, or the
    // messages would mean nothing.
    EXPECT_EQ(run({"shift.kfq"}).err, "") << "the starter library has nothing to say";
}

// The files of one run are all written or none is, and its lines reach standard output only
// when they are: a failure leaves the old files and an empty output.
TEST_F(RunnerTest, OutputFilesAreAllWrittenOrNone) {
    // Stands for a dump from an earlier run. It need not be valid VCD, because it is only compared
    // byte for byte.
    const std::vector<std::uint8_t> oldVcd = {'o', 'l', 'd'};
    const std::vector<std::uint8_t> oldProject = readBytes(dir / "shift.kfq");
    fs::create_directory(dir / "folder");
    struct Case {
        const char* what;
        std::vector<std::string> outputs;
        const char* failing;  // named in the message
    };
    // In the first three cases one output could be written and the other could not, with the
    // failing one sometimes the dump and sometimes the project. In the last, both options name one
    // file in two spellings, so comparing the option texts would not be enough.
    const Case cases[] = {
        {"the saved project cannot be written", {"--vcd", "old.vcd", "--save", "missing/out.kfq"}, "missing/out.kfq"},
        {"the dump cannot be written", {"--vcd", "missing/w.vcd", "--save", "old.kfq"}, "missing/w.vcd"},
        {"the dump's place is a folder", {"--save", "old.kfq", "--vcd", "folder"}, "folder"},
        {"both go to one file", {"--vcd", "old.kfq", "--save", "./old.kfq"}, "old.kfq"},
    };
    for (const Case& c : cases) {
        // Both files are written anew for every case, so damage done by one case cannot be
        // mistaken for damage done by the next.
        writeBytes(dir / "old.vcd", oldVcd);
        writeBytes(dir / "old.kfq", oldProject);
        std::vector<std::string> args = {"--clocks", "3"};
        args.insert(args.end(), c.outputs.begin(), c.outputs.end());
        args.push_back("shift.kfq");
        const ProcessResult r = run(args);
        EXPECT_EQ(r.exitCode, 2) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_NE(r.err.find(c.failing), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(readBytes(dir / "old.vcd"), oldVcd) << c.what;
        EXPECT_EQ(readBytes(dir / "old.kfq"), oldProject) << c.what;
        EXPECT_TRUE(fs::is_empty(dir / "folder")) << c.what;
        // Searches the folder for names containing ".tmp-": a failed run must leave no
        // half-finished file beside the real ones. The scan covers the test folder only, which is
        // why the folder used as an output is checked separately.
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
                << c.what << ": " << entry.path();
    }

    // Both written: the lines come out as without files.
    const ProcessResult plain = run({"--clocks", "3", "shift.kfq"});
    const ProcessResult both = run({"--clocks", "3", "--vcd", "old.vcd", "--save", "old.kfq", "shift.kfq"});
    ASSERT_EQ(both.exitCode, 0) << both.err;
    EXPECT_EQ(both.out, plain.out);
    // Shows that the comparisons in the loop can fail: the same two names do get new contents when
    // nothing stands in the way.
    EXPECT_NE(readBytes(dir / "old.vcd"), oldVcd);
    EXPECT_NE(readBytes(dir / "old.kfq"), oldProject);
}

// A tool asked to write over a file it reads leaves that file as it was, however it is named.
TEST_F(RunnerTest, NoToolWritesOverItsOwnInput) {
    // The target is relative, and a symbolic link resolves it against its own folder, so the link
    // leads to dir / "shift.kfq" whatever the current folder of the test process is.
    if (kPosixLinks) fs::create_symlink("shift.kfq", dir / "link.kfq");
    // A hard link is a second, equal name of the same file. No path leads from one to the other,
    // so this case can be recognised only by comparing the files themselves.
    fs::create_hard_link(dir / "elements.lib", dir / "hard.lib");
    fs::create_directory(dir / "class");
    fs::copy_file(dir / "shift.kfq", dir / "class" / "a.kfq");
    const std::vector<std::string> grading = {"--grade", "shift.kfq", "--clocks", "1"};
    // Takes its first list by value and returns the extended copy, so the shared grading arguments
    // stay as they are.
    const auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The expected text names the input as it was given for reading, not the output's spelling:
    // writing to ./shift.kfq or link.kfq is answered with shift.kfq. In the --report case the
    // output is a folder that holds the graded project.
    const struct {
        const char* program;
        std::vector<std::string> args;
        std::string said;  // part of the message
    } cases[] = {
        {ROVELAN_RUN, {"--vcd", "elements.lib", "shift.kfq"}, "входной файл «elements.lib»"},
        {ROVELAN_RUN, {"--vcd", "shift.kfq", "shift.kfq"}, "входной файл «shift.kfq»"},
        {ROVELAN_RUN, {"--save", "./shift.kfq", "shift.kfq"}, "входной файл «shift.kfq»"},
#if !defined(_WIN32)
        {ROVELAN_RUN, {"--save", "link.kfq", "shift.kfq"}, "входной файл «shift.kfq»"},
#endif
        {ROVELAN_RUN, {"--library", "hard.lib", "--vcd", "elements.lib", "shift.kfq"}, "входной файл «hard.lib»"},
        {ROVELAN_RUN, with(grading, {"--report", "class", "class/a.kfq"}), "«class»"},
        {ROVELAN_LIBTOOL, {"doc", "elements.lib", "-o", "elements.lib"}, "входной файл «elements.lib»"},
        {ROVELAN_LIBTOOL, {"dump", "elements.lib", "-o", "hard.lib"}, "входной файл «elements.lib»"},
#if !defined(_WIN32)
        {ROVELAN_LIBTOOL, {"build", "shift.kfq", "-o", "link.kfq"}, "входной файл «shift.kfq»"},
#endif
    };
    // Read once before the loop and compared after every case. Nothing restores the files in
    // between, so damage would show in the case that did it and in those after it.
    const std::vector<std::uint8_t> library = readBytes(dir / "elements.lib");
    const std::vector<std::uint8_t> project = readBytes(dir / "shift.kfq");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1]);
        const ProcessResult r = runProgram(c.program, c.args, dir.path());
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(readBytes(dir / "elements.lib"), library);
        EXPECT_EQ(readBytes(dir / "shift.kfq"), project);
        // Comparing contents follows the link and would miss its replacement by an ordinary file,
        // so the link itself is checked as well.
        if (kPosixLinks) {
            EXPECT_TRUE(fs::is_symlink(dir / "link.kfq"));
        }
    }
    // The refused report must leave nothing in the folder it was aimed at. Only one name is
    // expected, so the unspecified order of directory_iterator does not matter.
    EXPECT_EQ(std::vector<std::string>{"a.kfq"}, [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir / "class")) names.push_back(e.path().filename().string());
        return names;
    }());
}

// Lines that cannot be written are a failure like a file that cannot: exit status 2 with the
// system's reason, whether they go out as they come, held for the files, or as the CSV.
#if defined(__linux__)
// A small file system of its own, read-only or full, in a namespace of the test's own (where
// the system lets an ordinary user make one).
TEST_F(RunnerTest, AReadOnlyOrFullFileSystemIsNamedAsSuch) {
    // Tries the same unshare options on a command that does nothing. Whether they are permitted
    // depends on the system, so a failure here skips the test instead of failing it.
    const std::string probe = "unshare -rm true 2>/dev/null";
    if (std::system(probe.c_str()) != 0) GTEST_SKIP() << "no user and mount namespaces here";
    fs::create_directory(dir / "mount");
    const std::string mount = shellQuote((dir / "mount").string());
    const std::string run = " && env LC_ALL=C.UTF-8 " + shellQuote(ROVELAN_RUN);
    // In the first case the project is copied in while the file system is still writable, and only
    // then is it made read-only. In the second, the filler takes 60000 of the 65536 bytes, leaving
    // too little for the report; "|| true" keeps the chain going even if head itself runs out of
    // room.
    const struct {
        const char* what;
        std::string setUp;  // after the tmpfs is mounted
        std::string args;
        std::string said;
    } cases[] = {
        {"read-only", "cp shift.kfq mount/kept.kfq && mount -o remount,ro " + mount, " --save mount/kept.kfq shift.kfq",
         "«mount/kept.kfq»: файловая система доступна только для чтения"},
        {"full", "head -c 60000 /dev/zero > mount/filler || true",
         " --grade shift.kfq --clocks 1 --report mount/report shift.kfq", "в каталог «mount/report»: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Lies outside the mounted folder: what is written inside the mount is visible only in the
        // namespace and disappears with it.
        const fs::path err = dir / "err";
        // The text passes through two shells, so paths are quoted for the inner one and the whole
        // script is quoted again for the outer one. The runner's status is ignored here; the
        // message is what the test judges.
        const std::string command =
            "unshare -rm sh -c " +
            shellQuote("cd " + shellQuote(dir.path().string()) + " && mount -t tmpfs -o size=64k tmpfs " + mount +
                       " && " + c.setUp + run + c.args + " >/dev/null 2>" + shellQuote(err.string()));
        (void)std::system(command.c_str());
        const std::string said = readText(err);
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(said.find(".tmp-"), std::string::npos) << said;
    }
    // Every case writes to the same err file, so after the loop it holds the message of the last
    // one, the full file system. The reason is checked here because the table gives only the part
    // that names the folder.
    const std::string full = readText(dir / "err");
    EXPECT_NE(full.find("на диске нет свободного места"), std::string::npos) << full;
}
#endif

TEST_F(RunnerTest, AStandardOutputThatCannotBeWrittenIsRefused) {
    // On Linux every write to /dev/full fails for lack of space, which gives a full disk without
    // filling one.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    // In order: lines printed as they come, the last line alone, lines held until the dump is
    // written, and the CSV of grading. Each of these paths has to notice the failed write.
    const std::vector<std::string> cases[] = {
        {"--clocks", "3", "shift.kfq"},
        {"--clocks", "3", "--quiet", "shift.kfq"},
        {"--clocks", "3", "--vcd", "w.vcd", "shift.kfq"},
        {"--grade", "shift.kfq", "--clocks", "3", "shift.kfq"},
    };
    for (const auto& args : cases) {
        const ProcessResult r = runProgram(ROVELAN_RUN, args, dir.path(), {}, "/dev/full");
        EXPECT_EQ(r.exitCode, 2) << args[2];
        EXPECT_NE(r.err.find("rovelan-run: не удалось записать в стандартный вывод: на диске нет свободного места"),
                  std::string::npos)
            << args[2] << ": " << r.err;
        // A run has many lines to print, but the failure must be told once, not once per line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST_F(RunnerTest, HelpDescribesTheOptions) {
    const ProcessResult r = run({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* option :
         {"--library", "--clocks", "--per-delay", "--quiet", "--vcd", "--save", "--grade", "--bom"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

TEST_F(RunnerTest, OscillatingCircuitEndsWithStatus3AfterPrintingEverything) {
    auto state = starterState();
    CircuitBuilder b(*state);
    // With its output tied to its input, a level of 0 asks for 1 and a level of 1 asks for 0, so
    // no level of L is stable.
    const auto inv = b.place("НЕ");  // its output drives its own input: it never settles
    b.input(inv, 0, "L");
    b.output(inv, 0, "L");
    saveOrFail(*state, dir / "ring.kfq");
    const ProcessResult r = run({"--clocks", "2", "ring.kfq"});
    // Status 3 is distinct from the 2 of a refusal: the run took place and its output is complete,
    // with the reset line and two clock lines.
    EXPECT_EQ(r.exitCode, 3);
    ASSERT_EQ(r.lines().size(), 3u) << "no pulse generator: the clocks do nothing, but are reported";
    EXPECT_EQ(parseLine(r.lines()[0])["settled"], false);
    EXPECT_NE(r.err.find("D1"), std::string::npos) << r.err;
}

TEST_F(RunnerTest, VcdHoldsEveryTraceSample) {
    const ProcessResult r = run({"--clocks", "6", "--vcd", "shift.vcd", "shift.kfq"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const ParsedVcd vcd = parseVcdStrictly(readText(dir / "shift.vcd"));
    ASSERT_TRUE(vcd.ok) << vcd.error;
    // The JSON line of this project lists twelve links, but only these six are expected in the
    // dump. Their order matters below, where level rows are picked by index: 0 is C and 4 is A3.
    EXPECT_EQ(vcd.names, (std::vector<std::string>{"C", "A0", "A1", "A2", "A3", "X1"}));
    // 7 samples from the reset, 3 per Moore clock pulse.
    ASSERT_EQ(vcd.endTime, 7 + 3 * 6);
    // The clock is high in the first settle of each pulse only.
    for (int j = 0; j < vcd.endTime; ++j)
        EXPECT_EQ(vcd.levels[0][static_cast<std::size_t>(j)], j >= 7 && (j - 7) % 3 == 0 ? '1' : '0') << j;
    EXPECT_EQ(vcd.levels[4].back(), '1') << "halted in the last state";

    // GTKWave's own converters: into its FST format and back must keep every name and sample.
    if (std::string(ROVELAN_VCD2FST).empty() || std::string(ROVELAN_FST2VCD).empty())
        GTEST_SKIP() << "GTKWave's vcd2fst and fst2vcd are not installed";
    // Placed after the checks of the dump itself, so those still count on a machine where this
    // part is skipped.
    const ProcessResult fst = runProgram(ROVELAN_VCD2FST, {"shift.vcd", "shift.fst"}, dir.path());
    ASSERT_EQ(fst.exitCode, 0) << fst.out << fst.err;
    const ProcessResult back = runProgram(ROVELAN_FST2VCD, {"shift.fst"}, dir.path());
    ASSERT_EQ(back.exitCode, 0) << back.err;
    // fst2vcd writes its result to standard output, so the text is taken from there and goes
    // through the same strict parser as the runner's own file.
    const ParsedVcd again = parseVcdStrictly(back.out);
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(again.names, vcd.names);
    EXPECT_EQ(again.levels, vcd.levels);
}

TEST_F(RunnerTest, PerDelayTakesASampleInEveryIteration) {
    const ProcessResult plain = run({"--clocks", "1", "--vcd", "plain.vcd", "shift.kfq"});
    const ProcessResult perDelay = run({"--clocks", "1", "--per-delay", "--vcd", "fine.vcd", "shift.kfq"});
    ASSERT_EQ(perDelay.exitCode, 0) << perDelay.err;
    // The finer sampling may change the dump only: the printed line must be the same with and
    // without --per-delay.
    EXPECT_EQ(plain.out, perDelay.out);
    EXPECT_GT(parseVcdStrictly(readText(dir / "fine.vcd")).endTime,
              parseVcdStrictly(readText(dir / "plain.vcd")).endTime);
}

TEST_F(RunnerTest, SaveWritesTheProjectAsItStandsAfterTheRun) {
    const ProcessResult r = run({"--clocks", "6", "--save", "after.kfq", "shift.kfq"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The saved file is opened into a fresh state, so the values below can come only from the
    // file. RGC is 0 at the reset and 12 after six clocks, and the ten elements match the ten
    // states of the reset line.
    auto state = starterState();
    ASSERT_TRUE(succeeded(openProjectFile(*state, dir / "after.kfq")));
    EXPECT_EQ(state->registers[RegRGC].value, 12);
    EXPECT_EQ(state->elementCount, 10);
}

// Cyrillic names of folders and files, as students give them: read, written and shown as they
// are (on Windows the command line comes in the system's code page).
TEST_F(RunnerTest, CyrillicFileNamesAreReadWrittenAndShown) {
    // The u8 prefix makes std::filesystem read the name as UTF-8 on every platform; a plain string
    // would be taken in the system's own encoding on Windows.
    const fs::path folder = dir.path() / fs::path(u8"работы");
    fs::create_directory(folder);
    fs::copy_file(dir / "shift.kfq", folder / fs::path(u8"сдвиг.kfq"));
    const ProcessResult r =
        run({"--clocks", "6", "--save", "работы/копия.kfq", "--vcd", "работы/диаграммы.vcd", "работы/сдвиг.kfq"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::exists(folder / fs::path(u8"копия.kfq")));
    EXPECT_TRUE(fs::exists(folder / fs::path(u8"диаграммы.vcd")));

    // One of the two graded projects does not exist. In grading that is a verdict for its own row,
    // not a failure of the run, so the status stays 0 and there are three lines: the header and
    // two rows.
    const ProcessResult graded = run({"--grade", "shift.kfq", "--clocks", "3", "работы/сдвиг.kfq", "работы/нет.kfq"});
    ASSERT_EQ(graded.exitCode, 0) << graded.err;
    const auto lines = graded.lines();
    ASSERT_EQ(lines.size(), 3u) << graded.out;
    // After the name and the verdict come five empty fields, since a match has nothing to explain.
    // In the refused row the reason stands in the fourth field, and only the beginning of that row
    // is compared.
    EXPECT_EQ(lines[1], "работы/сдвиг.kfq,match,,,,,");
    EXPECT_EQ(lines[2].rfind("работы/нет.kfq,refused,,Файл «работы", 0), 0u) << lines[2];
}
