// The runner's command line: what it accepts and what it refuses.
#include <gtest/gtest.h>

#include "tools/runner/run_options.h"

TEST(RunOptions, ReadsEveryOption) {
    const ParsedOptions p = parseRunOptions({"--library", "lib/x.lib", "--clocks", "12", "--per-delay", "--quiet",
                                             "--vcd=w.vcd", "--save", "out.kfq", "p.kfq"});
    ASSERT_TRUE(p.options) << p.error.str();
    const RunOptions& o = *p.options;
    EXPECT_EQ(o.library, "lib/x.lib");
    EXPECT_EQ(o.clocks, 12);
    EXPECT_TRUE(o.perDelay);
    EXPECT_TRUE(o.quiet);
    EXPECT_EQ(o.vcdFile, "w.vcd");
    EXPECT_EQ(o.saveFile, "out.kfq");
    EXPECT_EQ(o.projects, std::vector<std::string>{"p.kfq"});
}

TEST(RunOptions, DefaultsAreTheProgramsOwn) {
    const ParsedOptions p = parseRunOptions({"p.kfq"});
    ASSERT_TRUE(p.options) << p.error.str();
    EXPECT_EQ(p.options->library, "elements.lib");
    EXPECT_EQ(p.options->clocks, 0);
    EXPECT_FALSE(p.options->perDelay);
}

TEST(RunOptions, GradingTakesManyStudents) {
    const ParsedOptions p = parseRunOptions({"--grade", "ref.kfq", "--clocks", "5", "a.kfq", "b.kfq"});
    ASSERT_TRUE(p.options) << p.error.str();
    EXPECT_EQ(p.options->gradeReference, "ref.kfq");
    EXPECT_EQ(p.options->projects, (std::vector<std::string>{"a.kfq", "b.kfq"}));
    EXPECT_FALSE(p.options->bom);
    const ParsedOptions withBom = parseRunOptions({"--bom", "--grade", "ref.kfq", "--clocks", "1", "a.kfq"});
    ASSERT_TRUE(withBom.options) << withBom.error.str();
    EXPECT_TRUE(withBom.options->bom);
}

TEST(RunOptions, RefusesWhatMakesNoSense) {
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
        {"--grade", "ref.kfq", "a.kfq"},                    // only the reset would be compared
        {"--grade", "ref.kfq", "--clocks", "0", "a.kfq"},
        {"--bom", "p.kfq"},                                 // the mark belongs to the CSV
        {"--grade", "ref.kfq", "--clocks", "1", "--bom=yes", "a.kfq"},
    };
    for (const auto& args : cases) {
        const ParsedOptions p = parseRunOptions(args);
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_FALSE(p.options) << joined;
        EXPECT_FALSE(p.error.empty()) << joined;
    }
}

TEST(RunOptions, HelpNeedsNothingElse) {
    const ParsedOptions p = parseRunOptions({"--help"});
    ASSERT_TRUE(p.options);
    EXPECT_TRUE(p.options->help);
}
