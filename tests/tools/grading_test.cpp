// Grading: students' projects against the teacher's, compared after every step by the rows
// of the datapath, not by link names.
#include <gtest/gtest.h>

#include "model/cp1251.h"
#include "model/project_model.h"
#include "tools/example/circuit_builder.h"
#include "tools/example/shift_example.h"
#include "tools/runner/csv.h"
#include "tool_test_support.h"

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

    ScratchDir dir;
};

}  // namespace

TEST_F(GradingTest, EachStudentGetsOneLineWithTheFirstDivergence) {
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

    // y14 bound where the teacher left it free: the row differs from the reset on.
    auto extraBinding = reference();
    CircuitBuilder(*extraBinding).bindMicroOperation(14, "A3");
    saveOrFail(*extraBinding, dir / "extra-y14.kfq");

    // A second constant for CT2: the counts differ right after the reset.
    auto otherConstant = reference();
    otherConstant->registers[RegCT2].constant = 3;
    saveOrFail(*otherConstant, dir / "other,constant.kfq");

    const ProcessResult r = grade({"teacher.kfq", "renamed.kfq", "wrong-condition.kfq", "extra-y14.kfq", "other,constant.kfq"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "teacher.kfq,match,,,,\n"
              "renamed.kfq,match,,,,\n"
              "wrong-condition.kfq,diverged,2,RGA,6,3\n"
              "extra-y14.kfq,diverged,reset,y14,unbound,0\n"
              "\"other,constant.kfq\",diverged,reset,CT2,2,3\n");
}

TEST_F(GradingTest, ARefusedFileDoesNotStopTheOthers) {
    auto bytes = readBytes(dir / "teacher.kfq");
    bytes.resize(20);
    writeBytes(dir / "broken.kfq", bytes);
    const ProcessResult r = grade({"missing.kfq", "broken.kfq", "teacher.kfq"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = r.lines();
    ASSERT_EQ(lines.size(), 3u) << r.out;
    EXPECT_EQ(lines[0].rfind("missing.kfq,refused,,", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("broken.kfq,refused,,", 0), 0u) << lines[1];
    EXPECT_GT(lines[1].size(), std::string("broken.kfq,refused,,,,").size()) << "the reason is given";
    EXPECT_EQ(lines[2], "teacher.kfq,match,,,,");
}

TEST_F(GradingTest, AStudentThatNeverSettlesIsNamedSo) {
    auto ring = reference();
    CircuitBuilder b(*ring);
    const auto inv = b.place("НЕ");
    b.input(inv, 0, "OSC");
    b.output(inv, 0, "OSC");
    saveOrFail(*ring, dir / "ring.kfq");
    const ProcessResult r = grade({"ring.kfq"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "ring.kfq,not-settled,reset,settled,true,false\n");
}

TEST_F(GradingTest, ARefusedReferenceStopsEverything) {
    writeBytes(dir / "teacher.kfq", {1, 2, 3});
    const ProcessResult r = grade({"teacher.kfq"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("teacher.kfq"), std::string::npos) << r.err;
}

TEST(Csv, QuotesFieldsThatNeedIt) {
    EXPECT_EQ(csvLine({"a", "b,c", "say \"hi\"", "line\nbreak", ""}), "a,\"b,c\",\"say \"\"hi\"\"\",\"line\nbreak\",\n");
}
