// The runner's command line: what it accepts and what it refuses.
#include <gtest/gtest.h>

#include "tests/support/result_assertions.h"
#include "tools/runner/run_options.h"

TEST(RunOptions, ReadsEveryOption) {
    // A value may follow its option as the next argument or stand behind an equals sign, as with
    // --vcd. What is neither an option nor its value is taken as a project.
    const Result<RunOptions> p = parseRunOptions({"--library", "lib/x.lib", "--clocks", "12", "--per-delay", "--quiet",
                                                  "--vcd=w.vcd", "--save", "out.kfq", "p.kfq"});
    ASSERT_TRUE(succeeded(p));
    const RunOptions& o = *p;
    EXPECT_EQ(o.library, "lib/x.lib");
    EXPECT_EQ(o.clocks, 12);
    EXPECT_TRUE(o.perDelay);
    EXPECT_TRUE(o.quiet);
    EXPECT_EQ(o.vcdFile, "w.vcd");
    EXPECT_EQ(o.saveFile, "out.kfq");
    EXPECT_EQ(o.projects, std::vector<std::string>{"p.kfq"});
}

TEST(RunOptions, DefaultsAreTheProgramsOwn) {
    const Result<RunOptions> p = parseRunOptions({"p.kfq"});
    ASSERT_TRUE(succeeded(p));
    EXPECT_EQ(p->library, "") << "no file named: looked for as the window looks";
    EXPECT_EQ(p->clocks, 0);
    EXPECT_FALSE(p->perDelay);
}

TEST(RunOptions, GradingTakesManyStudents) {
    // Grading lifts the limit of one project; without --grade a second file is refused. The
    // students keep the order in which they were given.
    const Result<RunOptions> p = parseRunOptions({"--grade", "ref.kfq", "--clocks", "5", "a.kfq", "b.kfq"});
    ASSERT_TRUE(succeeded(p));
    EXPECT_EQ(p->gradeReference, "ref.kfq");
    EXPECT_EQ(p->projects, (std::vector<std::string>{"a.kfq", "b.kfq"}));
    EXPECT_FALSE(p->bom);
    // --bom comes before --grade here, though it is refused without it, so whether options fit
    // together can be judged only after all of them are read.
    const Result<RunOptions> withBom = parseRunOptions({"--bom", "--grade", "ref.kfq", "--clocks", "1", "a.kfq"});
    ASSERT_TRUE(succeeded(withBom));
    EXPECT_TRUE(withBom->bom);
}

TEST(RunOptions, RefusesWhatMakesNoSense) {
    // An option that needs a value takes the next argument whatever it is: in --clocks p.kfq the
    // file name becomes the count and is refused as a number. A switch such as --quiet takes no
    // value, so --quiet=yes is refused. Grading needs at least one student and a count of at least
    // 1.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"a.kfq", "b.kfq"},
        {"--clocks", "-1", "p.kfq"},
        {"--clocks", "many", "p.kfq"},
        {"--clocks", "p.kfq"},
        {"--clocks"},
        {"--library"},
        {"--unknown", "p.kfq"},
        {"--quiet=yes", "p.kfq"},
        {"--grade", "ref.kfq", "--clocks", "1"},
        {"--grade", "ref.kfq", "--clocks", "1", "--vcd", "w.vcd", "a.kfq"},
        {"--grade", "ref.kfq", "a.kfq"},  // only the reset would be compared
        {"--grade", "ref.kfq", "--clocks", "0", "a.kfq"},
        {"--bom", "p.kfq"},  // the mark belongs to the CSV
        {"--grade", "ref.kfq", "--clocks", "1", "--bom=yes", "a.kfq"},
        // --graph writes neither a CSV nor a report
        {"--graph", "--bom", "p.kfq"},
        {"--graph", "--all", "p.kfq"},
        {"--graph", "--report", "out", "p.kfq"},
    };
    for (const auto& args : cases) {
        const Result<RunOptions> p = parseRunOptions(args);
        // Joined to name the failing case in the test's output.
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_FALSE(p) << joined;
        // A refusal without a text would leave the user with no reason, so the message is checked
        // along with the failure.
        EXPECT_FALSE(p.message().empty()) << joined;
    }
}

// A count too large to hold is said to be too large; other faults say it is no count.
TEST(RunOptions, SaysWhyACountIsRefused) {
    // The largest count is 2^63 - 1, the top of a signed 64-bit number. A negative number of the
    // same length is reported as not being a count, so the sign matters before the size. In 12x
    // the digits at the start do not save the value: the whole argument has to be a number.
    const struct {
        const char* value;
        const char* says;
    } cases[] = {
        {"99999999999999999999",
         "--clocks: «99999999999999999999» больше наибольшего числа тактов (9223372036854775807)"},
        {"-99999999999999999999", "--clocks: «-99999999999999999999» не является неотрицательным целым числом"},
        {"12x", "--clocks: «12x» не является неотрицательным целым числом"},
    };
    for (const auto& c : cases) {
        const Result<RunOptions> p = parseRunOptions({"--clocks", c.value, "p.kfq"});
        // The whole message is compared, so it must name the option and repeat the value as it was
        // typed.
        EXPECT_EQ(p.message(), c.says) << c.value;
    }
}

TEST(RunOptions, HelpNeedsNothingElse) {
    // An empty command line is refused for want of a project, but --help is accepted without one.
    const Result<RunOptions> p = parseRunOptions({"--help"});
    ASSERT_TRUE(succeeded(p));
    EXPECT_TRUE(p->help);
}
