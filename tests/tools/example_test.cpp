// The worked example in examples/: the committed file is what the generator makes of its
// description, and running it gives the registers the algorithm promises.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tool_test_support.h"
#include "tools/example/shift_example.h"

using namespace tooltest;

TEST(Example, CommittedFileIsTheGeneratorsOutput) {
    TempDir dir;
    const ProcessResult r = runProgram(ROVELAN_MAKE_EXAMPLE, {ROVELAN_STARTER_LIBRARY, "shift.kfq"}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readBytes(dir / "shift.kfq"), readBytes(fs::path(ROVELAN_EXAMPLES_DIR) / "shift_left.kfq"))
        << "regenerate with: rovelan-make-example elements.lib examples/shift_left.kfq";
}

TEST(Example, ShiftsRgaLeftCt2TimesAndCopiesItIntoRgc) {
    TempDir dir;
    const ProcessResult r =
        runProgram(ROVELAN_RUN,
                   {"--library", ROVELAN_STARTER_LIBRARY, "--clocks", std::to_string(kShiftExampleClocks), "--quiet",
                    (fs::path(ROVELAN_EXAMPLES_DIR) / "shift_left.kfq").string()},
                   dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto last = nlohmann::json::parse(r.out);
    const int expected = (kShiftExampleA << kShiftExampleCount) & 0x0F;
    EXPECT_EQ(last["registers"]["RGA"], expected);
    EXPECT_EQ(last["registers"]["RGC"], expected);
    EXPECT_EQ(last["registers"]["CT2"], 0);
}
