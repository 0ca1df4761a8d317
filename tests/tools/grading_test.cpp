// Grading: students' projects against the teacher's, compared after every step by what the
// machines do (registers, firing micro-operations), not by link names.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/cp1251.h"
#include "model/csv.h"
#include "model/message_text.h"
#include "model/project_model.h"
#include "tool_test_support.h"
#include "tools/example/circuit_builder.h"
#include "tools/example/shift_example.h"
#include "tools/runner/grading.h"

using namespace tooltest;

namespace {

class GradingTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy_file(ROVELAN_STARTER_LIBRARY, dir / "elements.lib");
        saveOrFail(*reference(), dir / "teacher.kfq");
    }

    static std::unique_ptr<ProjectState> reference() {
        auto state = starterState();
        buildShiftExample(*state);
        return state;
    }

    // The example's AND gate a1·¬x1 → a2 is at element index 7.
    static constexpr std::int16_t kToA2 = 7;

    ProcessResult grade(const std::vector<std::string>& students) {
        std::vector<std::string> args = {"--grade", "teacher.kfq", "--clocks", std::to_string(kShiftExampleClocks + 2)};
        args.insert(args.end(), students.begin(), students.end());
        return runProgram(ROVELAN_RUN, args, dir.path());
    }

    TempDir dir;
};

}  // namespace

TEST_F(GradingTest, WhatTheMachineDoesDecides) {
    // A copy whose links carry other names: the rows decide, so it matches.
    auto renamed = reference();
    for (int i = 0; i < renamed->linkCount; ++i)
        renamed->links[static_cast<std::size_t>(i)].name.assign(cp1251("Л" + std::to_string(i)));
    saveOrFail(*renamed, dir / "renamed.kfq");

    // ¬x1 taken from x1 itself: from a1 no state follows, so the shift at clock 2 is missing.
    auto wrongCondition = reference();
    CircuitBuilder(*wrongCondition).input(kToA2, 1, "X1");
    purgeOrphanLinks(*wrongCondition);
    saveOrFail(*wrongCondition, dir / "wrong-condition.kfq");

    // y14 bound where the teacher left it free, to a link nothing drives: it never fires, and
    // an unbound row never fires either.
    auto idleBinding = reference();
    CircuitBuilder(*idleBinding).bindMicroOperation(14, "Z");
    saveOrFail(*idleBinding, dir / "idle-y14.kfq");

    // A logic condition of its own that nothing reads: the conditions count only by their effect.
    auto extraCondition = reference();
    CircuitBuilder(*extraCondition).bindLogicCondition(2, "X2", RegRGA, 0x01, 1);
    saveOrFail(*extraCondition, dir / "extra-x2.kfq");

    // y5 (RGB:=0) also in the last state: RGB is 0 anyway, but the machine does something else.
    auto extraFiring = reference();
    CircuitBuilder(*extraFiring).bindMicroOperation(5, "A3");
    saveOrFail(*extraFiring, dir / "extra-y5.kfq");

    // A second constant for CT2: the counts differ right after the reset.
    auto otherConstant = reference();
    otherConstant->registers[RegCT2].constant = 3;
    saveOrFail(*otherConstant, dir / "other,constant.kfq");

    const ProcessResult r = grade({"teacher.kfq", "renamed.kfq", "wrong-condition.kfq", "idle-y14.kfq", "extra-x2.kfq",
                                   "extra-y5.kfq", "other,constant.kfq"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "file,verdict,step,what,expected,actual,graph\n"
              "teacher.kfq,match,,,,,\n"
              "renamed.kfq,match,,,,,\n"
              "wrong-condition.kfq,diverged,2,RGA,6,3,"
              "\"переход в другое состояние: из a1 при x1=0 эталон переходит в a2 (код 0010), работа — в состояние с "
              "кодом 0000\"\n"
              "idle-y14.kfq,match,,,,,\n"
              "extra-x2.kfq,match,,,,,\n"
              "extra-y5.kfq,diverged,6,y5,0,1,\"другие микрооперации в состоянии a3: у эталона y7, у работы y5 y7\"\n"
              "\"other,constant.kfq\",diverged,reset,CT2,2,3,"
              "тот же автомат с теми же кодами состояний: расхождение — в подключении к операционному автомату\n");
}

TEST_F(GradingTest, TheByteOrderMarkComesFirstWhenAskedFor) {
    const ProcessResult r =
        runProgram(ROVELAN_RUN, {"--grade", "teacher.kfq", "--clocks", "1", "--bom", "teacher.kfq"}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "\xEF\xBB\xBF"
              "file,verdict,step,what,expected,actual,graph\nteacher.kfq,match,,,,,\n");
}

TEST_F(GradingTest, GradingNeedsClockPulses) {
    for (const std::vector<std::string>& clocks : {std::vector<std::string>{}, {"--clocks", "0"}}) {
        std::vector<std::string> args = {"--grade", "teacher.kfq"};
        args.insert(args.end(), clocks.begin(), clocks.end());
        args.push_back("teacher.kfq");
        const ProcessResult r = runProgram(ROVELAN_RUN, args, dir.path());
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("--clocks"), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST_F(GradingTest, ARefusedFileDoesNotStopTheOthers) {
    auto bytes = readBytes(dir / "teacher.kfq");
    bytes.resize(20);
    writeBytes(dir / "broken.kfq", bytes);
    const ProcessResult r = grade({"missing.kfq", "broken.kfq", "teacher.kfq"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = r.lines();
    ASSERT_EQ(lines.size(), 4u) << r.out;
    EXPECT_EQ(lines[1].rfind("missing.kfq,refused,,", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("broken.kfq,refused,,", 0), 0u) << lines[2];
    EXPECT_GT(lines[2].size(), std::string("broken.kfq,refused,,,,").size()) << "the reason is given";
    EXPECT_EQ(lines[3], "teacher.kfq,match,,,,,");
}

TEST_F(GradingTest, AStudentThatNeverSettlesIsNamedWithTheElementsStillChanging) {
    auto ring = reference();
    CircuitBuilder b(*ring);
    const auto inv = b.place("НЕ");  // D11, after the ten elements of the example
    b.input(inv, 0, "OSC");
    b.output(inv, 0, "OSC");
    saveOrFail(*ring, dir / "ring.kfq");
    const ProcessResult r = grade({"ring.kfq"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "file,verdict,step,what,expected,actual,graph\nring.kfq,not-settled,reset,D11,,,\n");

    // A teacher's project that does not settle either makes the student's no better.
    const ProcessResult both =
        runProgram(ROVELAN_RUN, {"--grade", "ring.kfq", "--clocks", "1", "ring.kfq", "teacher.kfq"}, dir.path());
    EXPECT_EQ(both.exitCode, 3) << both.err;
    EXPECT_EQ(both.out,
              "file,verdict,step,what,expected,actual,graph\nring.kfq,not-settled,reset,D11,,,\n"
              "teacher.kfq,match,,,,,\n")
        << both.out;
}

// File names may hold any bytes: neither the CSV nor the terminal gets them raw.
TEST_F(GradingTest, ControlBytesInFileNamesAreEscapedInTheCsvAndTheMessages) {
#if defined(_WIN32)
    // Windows allows in a file name no control below 0x20 and no byte that is not text; DEL it does.
    const std::string odd =
        "a\x7F"
        "b.kfq";
    const std::string shown = "a\\x7Fb.kfq";
#else
    const std::string odd = "a\x1B[2J\r\nb\xFF.kfq";
    const std::string shown = "a\\x1B[2J\\x0D\\x0Ab\\xFF.kfq";
#endif
    fs::copy_file(dir / "teacher.kfq", dir / odd);
    const struct {
        std::vector<std::string> args;
        std::string out, err;
    } cases[] = {
        {{"--grade", "teacher.kfq", "--clocks", "1", odd, "gone\x07.kfq"},
         "file,verdict,step,what,expected,actual,graph\n" + shown + ",match,,,,,\ngone\\x07.kfq,refused,,",
         ""},
        {{"--grade", "gone\x1B.kfq", "--clocks", "1", "teacher.kfq"}, "", "rovelan-run: gone\\x1B.kfq: "},
        {{"--quiet", "gone\x1B\n.kfq"}, "", "«gone\\x1B\\x0A.kfq»"},
        {{"--bogus\x1B", "teacher.kfq"}, "", "«--bogus\\x1B»"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out + c.err);
        const ProcessResult r = runProgram(ROVELAN_RUN, c.args, dir.path());
        EXPECT_EQ(r.out.substr(0, c.out.size()), c.out);
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        for (std::string text : {r.out, r.err}) {
            // Apart from its own line ends, valid UTF-8 without a control byte.
            text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
            EXPECT_EQ(escapeControlBytes(text), text);
        }
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), c.out.empty() ? 0 : 3);
    }
}

TEST_F(GradingTest, ARefusedReferenceStopsEverything) {
    writeBytes(dir / "teacher.kfq", {1, 2, 3});
    const ProcessResult r = grade({"teacher.kfq"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("teacher.kfq"), std::string::npos) << r.err;
}

TEST(Csv, QuotesFieldsThatNeedIt) {
    EXPECT_EQ(csvLine({"a", "b,c", "say \"hi\"", "line\nbreak", ""}),
              "a,\"b,c\",\"say \"\"hi\"\"\",\"line\nbreak\",\n");
}

// The teacher's project runs once for the class; what a student is compared with at any step,
// kept or (past what is kept) run again, is what a machine of its own shows there.
TEST(TeacherRun, EveryStepIsWhatTheTeachersMachineShows) {
    auto teacher = starterState();
    CircuitBuilder b(*teacher);
    b.output(b.placePulseGenerator(), 0, "C");
    const auto counter = b.place("Счетчик 4-разрядный");
    b.input(counter, 0, "C");
    b.input(counter, 1, "R");  // a link nothing drives: 0, so the counter counts
    for (int q = 0; q < 4; ++q) {
        b.output(counter, q, "Q" + std::to_string(q));
        b.bindMicroOperation(q + 1, "Q" + std::to_string(q));
    }
    const long long last = TeacherRun::kKeptSteps + 40;
    std::vector<Observation> shown;
    {
        ProjectState copy = *teacher;
        Machine machine(copy);
        for (long long n = 0; n <= last; ++n) {
            EXPECT_TRUE(n == 0 ? machine.reset().settled : machine.clock().settled);
            shown.push_back(observe(copy));
        }
    }
    ASSERT_NE(shown[1].values, shown[2].values) << "the counter's steps differ";

    TeacherRun run(*teacher);
    const auto expectStep = [&](long long n) {
        const ReferenceStep& step = run.step(n);
        EXPECT_TRUE(step.settled) << n;
        EXPECT_EQ(step.observation.values, shown[static_cast<std::size_t>(n)].values) << n;
    };
    for (long long n = 0; n <= last; ++n) expectStep(n);  // the first student, as far as it goes
    for (const long long n : {0LL, 17LL, TeacherRun::kKeptSteps - 1, TeacherRun::kKeptSteps + 3, last, 5LL})
        expectStep(n);
}
