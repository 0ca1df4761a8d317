// Test sets from the tools' side: making one from the teacher's project, a student's check
// (rovelan-run --test and its exit statuses), grading a class over one (rules, passed cases,
// the first failing case named with its constants), the same output on any number of worker
// threads, and the groups of similar submissions.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "class_fixture.h"
#include "model/cp1251.h"
#include "model/project_model.h"
#include "model/test_case_run.h"
#include "tool_test_support.h"
#include "tools/example/circuit_builder.h"
#include "tools/example/shift_example.h"
#include "tools/runner/make_tests.h"
#include "tools/runner/similarity.h"
#include "tools/runner/test_grading.h"

using namespace tooltest;

namespace {

// Each call loads the library anew and builds a separate project, so a test may change or grade
// one without touching another.
std::unique_ptr<ProjectState> shiftExample() {
    auto state = starterState();
    buildShiftExample(*state);
    return state;
}

// x1 tests only the two low bits of CT2: right for the project's CT2 = 2 and for 0…3, wrong
// from 4 on, where the automaton halts at once.
std::unique_ptr<ProjectState> lowBitsOnly() {
    auto state = shiftExample();
    // Only the masked bits are compared. CT2 = 4 is 100 in binary, and its low two bits are 00,
    // the same as a finished count; 2, 1 and 0 fit into two bits and read the same with or without
    // the mask.
    state->logicConditions[0].mask = 0x03;
    return state;
}

// Turns the constants text into cases and lets the reference supply the expected values. Failures
// are reported with EXPECT because gtest's ASSERT macros cannot be used in a function that returns
// a value. The parsed cases are moved into the set, so they are spent after that.
TestSet madeSet(const ProjectState& reference, const std::string& constants, MakeTestsOptions options) {
    Result<std::vector<TestCase>> cases = parseConstantCombinations(constants);
    EXPECT_TRUE(cases) << cases.message().str();
    Result<TestSet> set = makeTestSet(reference, std::move(*cases), options);
    EXPECT_TRUE(set) << set.message().str();
    return *set;
}

// The register written first varies slowest, and the case name keeps the written order, while the
// constants text has A before CT2 whatever the order in the input. "CT21" is the register CT2 with
// the value 1.
TEST(ConstantCombinations, ListsRangesAndAllInOrder) {
    const Result<std::vector<TestCase>> cases = parseConstantCombinations("CT2=1,3 A=0..1");
    ASSERT_TRUE(cases);
    std::vector<std::string> names;
    for (const TestCase& c : *cases) names.push_back(c.name + " " + caseConstantsText(c));
    EXPECT_EQ(names, (std::vector<std::string>{"CT21_A0 A=0 CT2=1", "CT21_A1 A=1 CT2=1", "CT23_A0 A=0 CT2=3",
                                               "CT23_A1 A=1 CT2=3"}));
    // A register's constant has four bits, so "all" stands for the 16 values 0 to 15.
    EXPECT_EQ(parseConstantCombinations("B=all")->size(), 16u);
    // No combinations still give a case, "base", so a set made without --constants has something
    // to run.
    EXPECT_EQ(parseConstantCombinations("")->front().name, "base");
    // In turn: a value above 15, a name that is no register here, a register without a value, a
    // range running backwards, a register given twice, and an empty item in a list.
    for (const char* bad : {"A=16", "D=1", "A", "A=3..1", "A=1 A=2", "A=1,,2"})
        EXPECT_FALSE(parseConstantCombinations(bad)) << bad;
}

// Makes a set from the reference, writes it as text, reads it back and grades an identical project
// on it. A value lost or changed on the way through the text would show as a failed case.
TEST(MadeTestSet, TheReferencePassesEveryCaseAndSurvivesItsText) {
    const auto reference = shiftExample();
    for (const CheckMode mode : {CheckMode::Steps, CheckMode::End}) {
        // 16 values of A times 4 of CT2 make the 64 cases. A case ends when CT2 reaches 0 or after
        // 10 pulses; a shift takes two pulses, so even CT2 = 3 is done by pulse 6.
        const TestSet set = madeSet(*reference, "A=0..15 CT2=0..3", {10, {true, RegCT2, 0}, mode});
        ASSERT_EQ(set.cases.size(), 64u);
        const Result<TestSet> reread = parseTestSet(writeTestSet(set));
        ASSERT_TRUE(reread) << reread.message().str();
        // Grading takes the project by non-const reference, so each mode gets a fresh one.
        auto copy = shiftExample();
        const TestGradeResult r = gradeOnTestSet(*reread, *copy);
        EXPECT_EQ(r.verdict, Verdict::Match);
        EXPECT_EQ(r.passed, 64);
    }
}

TEST(GradeOnTestSet, AStudentRightOnTheProjectsConstantsFailsACaseNamedWithItsOwn) {
    const auto reference = shiftExample();
    const auto student = lowBitsOnly();
    // One run on the constants the projects hold: nothing to tell them apart.
    TeacherRun teacher(*reference);
    auto once = lowBitsOnly();
    // With the project's CT2 = 2 the counter goes 2, 1, 0, and the two low bits tell these apart
    // as well as all four do.
    EXPECT_EQ(gradeProject(teacher, *once, 12).verdict, Verdict::Match);

    // No stop condition here: every case runs its 12 pulses and is compared step by step, so the
    // difference is found where it first appears and not at the end.
    const TestSet set = madeSet(*reference, "CT2=0..7", {12, {}, CheckMode::Steps});
    auto copy = lowBitsOnly();
    const TestGradeResult r = gradeOnTestSet(set, *copy);
    EXPECT_EQ(r.verdict, Verdict::Diverged);
    EXPECT_EQ(r.passed, 4);
    EXPECT_EQ(r.total, 8);
    // These are indices into set.cases. They equal the CT2 values only because the range starts at
    // 0.
    EXPECT_EQ(r.failedCases, (std::vector<std::size_t>{4, 5, 6, 7}));
    // CT2 = 4: the reset loads it, then x1 already holds and the automaton skips the shifts.
    EXPECT_EQ(testGradeCsvLine("s.kfq", set, r, {}), "s.kfq,diverged,CT24 (CT2=4),2,RGA,6,3,4,8\n");
}

// One row of the table: a complete test set as text, of which the first case is run on the shift
// example, and the outcome expected.
struct CheckCase {
    // Becomes the end of the gtest name, so it must be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    const char* set;
    CaseVerdict verdict;
    const char* what;  // the first difference's, when it fails
    // For a wrong value under "end" this is the pulse at which the case ended. Rows that pass
    // leave it 0, and it is not compared then.
    long long step;
};

class CaseChecks : public testing::TestWithParam<CheckCase> {};

// The worked example with A = 3, CT2 = 2: RGA 3 → 6 → 12, CT2 2 → 1 → 0, RGC = 12 from pulse 6.
TEST_P(CaseChecks, HoldOnlyWhereTheCaseSaysSo) {
    const Result<TestSet> set = parseTestSet(GetParam().set);
    // The rows are about running a case, so a set that does not parse is an error in the row
    // itself.
    ASSERT_TRUE(set) << set.message().str();
    auto state = shiftExample();
    CaseRunner runner(*state);
    const CaseResult r = runner.run(*set, set->cases.front());
    EXPECT_EQ(r.verdict, GetParam().verdict);
    // The difference is looked at only after a failure; a passing row's empty text and 0 are
    // placeholders.
    if (r.verdict == CaseVerdict::Failed) {
        EXPECT_EQ(caseWhatText(r), GetParam().what);
        EXPECT_EQ(r.difference.step, GetParam().step);
    }
}

// An X leaves a value unchecked. "fires" names the signals that fire and thereby requires the
// others to be silent, which is why fires=y4 fails on y22. With A=1 CT2=3 the shifts give 1, 2, 4,
// 8, so RGC=8 passes and 12 does not. A check at step 9 of a case that ended at 4 fails as "stop"
// at step 4, and is not skipped. When the until condition never holds, the case ends at the pulse
// limit, and "stops: 9" agrees with that.
INSTANTIATE_TEST_SUITE_P(
    Table, CaseChecks,
    testing::Values(
        CheckCase{"EndOnly", "pulses: 8\ncase c:\n end: RGA=12 RGC=12 CT2=0\n", CaseVerdict::Passed, "", 0},
        CheckCase{"EndWrong", "pulses: 8\ncase c:\n end: RGC=11\n", CaseVerdict::Failed, "RGC", 8},
        CheckCase{"DontCare", "pulses: 8\ncase c:\n at 2: RGA=6 RGB=X CT2=X fires=y2 y24=X\n", CaseVerdict::Passed, "",
                  0},
        CheckCase{"FiresChecksTheOthers", "pulses: 8\ncase c:\n at 0: fires=y4\n", CaseVerdict::Failed, "y22", 0},
        CheckCase{"OtherConstants", "pulses: 8\ncase c: A=1 CT2=3\n end: RGC=8\n", CaseVerdict::Passed, "", 0},
        CheckCase{"ConstantsMatter", "pulses: 8\ncase c: A=1 CT2=3\n end: RGC=12\n", CaseVerdict::Failed, "RGC", 8},
        // CT2 reaches 0 at pulse 4; the case ends there, its end is step 4.
        CheckCase{"UntilEndsTheCase", "pulses: 40\nuntil: CT2 = 0\ncase c:\n end: RGA=12 RGC=0\n stops: 4\n",
                  CaseVerdict::Passed, "", 0},
        CheckCase{"StopsElsewhere", "pulses: 40\nuntil: CT2 = 0\ncase c:\n stops: 5\n", CaseVerdict::Failed, "stop", 4},
        CheckCase{"StepPastTheEnd", "pulses: 40\nuntil: CT2 = 0\ncase c:\n at 9: TP=0\n", CaseVerdict::Failed, "stop",
                  4},
        CheckCase{"NeverTrueRunsToTheMost", "pulses: 9\nuntil: RGC = 15\ncase c:\n stops: 9\n", CaseVerdict::Passed, "",
                  0}),
    [](const testing::TestParamInfo<CheckCase>& row) { return std::string(row.param.name); });

// One runner serves both cases, in this order: the case with its own constant has to come first
// for a leftover value to show. Three pulses cover one shift, so A = 5 gives 10 and A = 3 gives 6.
TEST(CaseRunner, EachCaseStartsFromTheProjectAsHandedIn) {
    const Result<TestSet> set = parseTestSet("pulses: 3\ncase a: A=5\n end: RGA=10\ncase b:\n end: RGA=6\n");
    ASSERT_TRUE(set);
    auto state = shiftExample();
    CaseRunner runner(*state);
    EXPECT_EQ(runner.run(*set, set->cases[0]).verdict, CaseVerdict::Passed);
    // Case b keeps the project's A = 3, not the 5 that case a set.
    EXPECT_EQ(runner.run(*set, set->cases[1]).verdict, CaseVerdict::Passed);
}

// A row holds only the rule lines; the test puts them in front of a case that the shift example
// passes, so the verdict depends on the rules alone.
struct RuleCase {
    const char* name;
    const char* rules;
    const char* broken;  // the rule messages, joined; empty when kept
};

class Rules : public testing::TestWithParam<RuleCase> {};

// A broken rule ends the grading with the verdict Rule and no case results. With the rules kept,
// the one case runs and matches.
TEST_P(Rules, AreCheckedBeforeAnyCase) {
    const Result<TestSet> set = parseTestSet(std::string(GetParam().rules) + "pulses: 8\ncase c:\n end: RGC=12\n");
    ASSERT_TRUE(set) << set.message().str();
    auto state = shiftExample();
    const TestGradeResult r = gradeOnTestSet(*set, *state);
    std::string broken;
    // Joined with "; " so that one string checks the number of messages, their order and their
    // wording.
    for (const Message& m : r.brokenRules) broken += (broken.empty() ? "" : "; ") + m.str();
    EXPECT_EQ(broken, GetParam().broken);
    EXPECT_EQ(r.verdict, broken.empty() ? Verdict::Match : Verdict::Rule);
    EXPECT_EQ(r.cases.size(), broken.empty() ? 1u : 0u);
}

// The example has 10 elements, so the limits 10 and 9 show that max-elements is inclusive. The
// "Types" row shows that each offending element gets its own message, D6 before D7, and that
// checking goes on after the first.
INSTANTIATE_TEST_SUITE_P(
    Table, Rules,
    testing::Values(RuleCase{"AllKept", "automaton: moore\nallow: Триггер D, ИЛИ 2, И 2, НЕ\nmax-elements: 10\n", ""},
                    RuleCase{"Automaton", "automaton: mealy\n", "нужен автомат Мили, а в работе автомат Мура"},
                    RuleCase{"Types", "allow: Триггер D, И 2\n",
                             "элемент D6 типа «ИЛИ 2» не из разрешённых; элемент D7 типа «НЕ» не из разрешённых"},
                    RuleCase{"Count", "max-elements: 9\n", "элементов 10, допустимо не больше 9"}),
    [](const testing::TestParamInfo<RuleCase>& row) { return std::string(row.param.name); });

// Two elements trade places in the table, with everything that refers to them.
void swapElements(ProjectState& state, std::size_t a, std::size_t b) {
    std::swap(state.elements[a], state.elements[b]);
}

// The fingerprint has to ignore link names, the order of the element table and positions on the
// sheet, and has to change with the wiring and the register constants.
TEST(Similarity, TheSameNetlistUnderOtherNamesOrderAndPlaceIsOneGroup) {
    const auto original = shiftExample();
    auto renamed = shiftExample();
    for (int i = 0; i < renamed->linkCount; ++i)
        renamed->links[static_cast<std::size_t>(i)].name.assign(cp1251("Z" + std::to_string(i)));
    // Two pairs trade places in the table and every element moves by 40, so order and place are
    // both different from the original at once.
    auto reordered = shiftExample();
    swapElements(*reordered, 1, 4);
    swapElements(*reordered, 5, 8);
    for (int e = 0; e < reordered->elementCount; ++e) reordered->elements[static_cast<std::size_t>(e)].y += 40;
    auto rewired = shiftExample();
    CircuitBuilder(*rewired).input(7, 1, "X1");  // one wire moved: another circuit
    auto otherConstant = shiftExample();
    // The example holds A = 3; the circuit is untouched, yet the other constant alone must keep
    // this project out of the group.
    otherConstant->registers[RegRGA].constant = 5;

    // The groups hold indices into this list. Index 2 has no fingerprint, as a submission without
    // a circuit to compare, and joins nothing; 3 and 5 match no other entry, and an entry on its
    // own is not listed as a group.
    const std::vector<std::optional<std::uint64_t>> prints = {
        circuitFingerprint(*original), circuitFingerprint(*renamed),   std::nullopt,
        circuitFingerprint(*rewired),  circuitFingerprint(*reordered), circuitFingerprint(*otherConstant)};
    EXPECT_EQ(similarGroups(prints), (std::vector<std::vector<std::size_t>>{{0, 1, 4}}));
}

// gtest builds the fixture anew for each test, so each has its own directory with the library, the
// reference and the student who is right only up to CT2 = 3.
class TestSetRunner : public testing::Test {
protected:
    void SetUp() override {
        // The runs name no --library, so the library has to lie in their working directory under
        // this name.
        fs::copy_file(ROVELAN_STARTER_LIBRARY, dir / "elements.lib");
        saveOrFail(*shiftExample(), dir / "teacher.kfq");
        saveOrFail(*lowBitsOnly(), dir / "low.kfq");
    }
    // File names in the arguments are relative to the test's directory. No locale is passed, so
    // messages come in Russian.
    ProcessResult run(const std::vector<std::string>& args) { return runProgram(ROVELAN_RUN, args, dir.path()); }
    TempDir dir;
};

TEST_F(TestSetRunner, MakesASetTheReferencePassesAndTheStudentChecksOnIt) {
    // RGA is four bits wide: 3 shifted left three times is 8, four times 0.
    const ProcessResult made = run({"--make-tests", "teacher.kfq", "--constants", "CT2=3..4", "--clocks", "12",
                                    "--check", "end", "-o", "lab.rvt"});
    // The rest reads lab.rvt, so without it there is no point in going on.
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_EQ(made.out, "");
    EXPECT_EQ(readText(dir / "lab.rvt"),
              "pulses: 12\n\ncase CT23: CT2=3\n  end: RGA=8 RGB=0 RGC=8 CT2=0 TP=0 fires=y7\n"
              "\ncase CT24: CT2=4\n  end: RGA=0 RGB=0 RGC=0 CT2=0 TP=0 fires=y7\n");

    // Exit status 0 means that every case passed. A passed row leaves step, what, expected and
    // actual empty.
    const ProcessResult passes = run({"--test", "lab.rvt", "teacher.kfq"});
    EXPECT_EQ(passes.exitCode, 0) << passes.err;
    EXPECT_EQ(passes.out,
              "file,case,constants,verdict,step,what,expected,actual\n"
              "teacher.kfq,CT23,CT2=3,passed,,,,\nteacher.kfq,CT24,CT2=4,passed,,,,\n");

    // A failed case gives 1, which differs from the 2 for input that cannot be used. At CT2 = 4
    // the student's automaton does not shift and RGA stays 3, where four shifts leave 0. The step
    // is 12 because a set made with "--check end" compares only there.
    const ProcessResult fails = run({"--test", "lab.rvt", "--json", "low.kfq"});
    EXPECT_EQ(fails.exitCode, 1) << fails.err;
    EXPECT_EQ(fails.out,
              "{\"file\":\"low.kfq\",\"case\":\"CT23\",\"constants\":\"CT2=3\",\"verdict\":\"passed\"}\n"
              "{\"file\":\"low.kfq\",\"case\":\"CT24\",\"constants\":\"CT2=4\",\"verdict\":\"failed\","
              "\"step\":\"12\",\"what\":\"RGA\",\"expected\":\"0\",\"actual\":\"3\"}\n");
}

// Exit status 2 is for input or options that cannot be used, as opposed to a project that fails.
// Nothing goes to standard output for a bad set, and no output file is left behind by a refused
// command.
TEST_F(TestSetRunner, RefusesWhatItCannotUse) {
    // The text is "pulses: x"; the key, colon and space take 8 columns, so the x is in column 9.
    writeBytes(dir / "bad.rvt", std::vector<std::uint8_t>{'p', 'u', 'l', 's', 'e', 's', ':', ' ', 'x', '\n'});
    const ProcessResult badSet = run({"--test", "bad.rvt", "teacher.kfq"});
    EXPECT_EQ(badSet.exitCode, 2);
    EXPECT_EQ(badSet.out, "");
    EXPECT_NE(badSet.err.find("строка 1, столбец 9: ожидалось число от 1 до 1000000, найдено «x»"), std::string::npos)
        << badSet.err;
    // An English locale gets the same place in English.
    const ProcessResult english =
        runProgram(ROVELAN_RUN, {"--test", "bad.rvt", "teacher.kfq"}, dir.path(), "en_US.UTF-8");
    EXPECT_NE(english.err.find("line 1, column 9"), std::string::npos) << english.err;

    // The calls below need a valid lab.rvt, so that they are refused for their own reason and not
    // for a missing set.
    run({"--make-tests", "teacher.kfq", "--clocks", "4", "-o", "lab.rvt"});
    // One missing project is enough for status 2, even though the other one passes.
    const ProcessResult missing = run({"--test", "lab.rvt", "teacher.kfq", "nobody.kfq"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("nobody.kfq"), std::string::npos) << missing.err;

    // In turn: no output file, no number of pulses, no project to check, --clocks beside a set,
    // --all with a set, --all with --constants, zero threads, a constant above 15, and an until
    // condition on an unknown register.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--make-tests", "teacher.kfq", "--clocks", "4"},
          {"--make-tests", "teacher.kfq", "-o", "x.rvt"},
          {"--test", "lab.rvt"},
          {"--test", "lab.rvt", "--clocks", "3", "teacher.kfq"},
          {"--grade", "lab.rvt", "--all", "teacher.kfq"},
          {"--grade", "teacher.kfq", "--clocks", "4", "--constants", "A=1", "--all", "teacher.kfq"},
          {"--jobs", "0", "--grade", "lab.rvt", "teacher.kfq"},
          {"--make-tests", "teacher.kfq", "--clocks", "4", "--constants", "A=99", "-o", "x.rvt"},
          {"--make-tests", "teacher.kfq", "--clocks", "4", "--until", "CT9=0", "-o", "x.rvt"}}) {
        const ProcessResult r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args.front() << " " << r.err;
        EXPECT_FALSE(fs::exists(dir / "x.rvt"));
    }
    // The reference itself is no place for its set.
    const std::vector<std::uint8_t> teacher = readBytes(dir / "teacher.kfq");
    // The leading "./" spells the same file differently, so comparing the two names as text would
    // not notice the clash. The bytes are compared afterwards to show that the reference was not
    // overwritten.
    EXPECT_EQ(run({"--make-tests", "teacher.kfq", "--clocks", "4", "-o", "./teacher.kfq"}).exitCode, 2);
    EXPECT_EQ(readBytes(dir / "teacher.kfq"), teacher);
}

// The class of the report's tests graded over a set, and the same class on one run.
class ClassOverTestSet : public testing::Test {
protected:
    void SetUp() override {
        fs::copy_file(ROVELAN_STARTER_LIBRARY, dir / "elements.lib");
        writeClass(dir.path());
        saveOrFail(*lowBitsOnly(), dir / "low.kfq");
    }
    // Appends the class and then low.kfq to the options. low.kfq is therefore the last row of the
    // output and the last student in the report, which the page number used below depends on.
    ProcessResult grade(std::vector<std::string> args) {
        for (const std::string& f : classFiles()) args.push_back(f);
        args.push_back("low.kfq");
        return runProgram(ROVELAN_RUN, args, dir.path());
    }
    TempDir dir;
};

TEST_F(ClassOverTestSet, NamesTheFirstFailingCaseAndCountsThePassedOnes) {
    ASSERT_EQ(runProgram(ROVELAN_RUN,
                         {"--make-tests", "teacher.kfq", "--constants", "CT2=3..4", "--clocks", "12", "-o", "lab.rvt"},
                         dir.path())
                  .exitCode,
              0);
    // The set is edited as text, the way a teacher could do it by hand.
    std::string set = readText(dir / "lab.rvt");
    set.insert(0, "automaton: moore\n");
    // The line end in the searched text picks the case's heading, where CT2=4 is last on the line;
    // 6 is the length of that text. With weight 3 here and 1 for the other case, a full score is
    // 4.
    set.replace(set.find("CT2=4\n"), 6, "CT2=4 weight=3\n");
    writeBytes(dir / "lab.rvt", std::vector<std::uint8_t>(set.begin(), set.end()));

    const ProcessResult r = grade({"--grade", "lab.rvt"});
    // Grading a class succeeds even when students fail, unlike --test. The refused file and the
    // one that breaks a rule run no case, so their passed and score columns are empty while the
    // total stays 2.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // petrova's shift is missing at pulse 2; smirnov's extra y5 shows once the last state is reached;
    // low.kfq passes CT2 = 3 and fails CT2 = 4, worth 3.
    EXPECT_EQ(
        r.out,
        "file,verdict,case,step,what,expected,actual,passed,total,score\n"
        "ivanov.kfq,match,,,,,,2,2,4\n"
        "petrova.kfq,diverged,CT23 (CT2=3),2,RGA,6,3,0,2,0\n"
        "sidorov.kfq,refused,,,\"Файл проекта не открыт: файл обрезан: 20 байт, а его заголовок требует 5180.\",,,,2,\n"
        "smirnov.kfq,diverged,CT23 (CT2=3),8,y5,0,1,0,2,0\n"
        "kuznetsova.kfq,not-settled,CT23 (CT2=3),reset,D11,,,0,2,0\n"
        "popov.kfq,rule,,,\"нужен автомат Мура, а в работе автомат Мили\",,,,2,\n" +
            kMarkupNameInCsv +
            ",diverged,CT23 (CT2=3),2,RGA,6,3,0,2,0\n"
            "low.kfq,diverged,CT24 (CT2=4),2,RGA,6,3,1,2,1\n");
}

// Covers one run on the project's constants, several combinations, and a run with a report.
// Output, errors, exit status and the index page must not depend on which thread finishes first.
TEST_F(ClassOverTestSet, OneThreadAndManyPrintTheSameBytes) {
    for (const std::vector<std::string>& mode :
         {std::vector<std::string>{"--grade", "teacher.kfq", "--clocks", "8"},
          {"--grade", "teacher.kfq", "--clocks", "8", "--constants", "A=1..3 CT2=0..4"},
          {"--grade", "teacher.kfq", "--clocks", "8", "--all", "--report", "report"}}) {
        std::vector<std::string> one = mode, many = mode;
        one.insert(one.end(), {"--jobs", "1"});
        many.insert(many.end(), {"--jobs", "7"});
        const ProcessResult a = grade(one);
        // Both runs write to the same directory, so the first page has to be read before the
        // second run replaces it. It stays empty in the modes without a report, and the comparison
        // is skipped then.
        const std::string firstIndex = fs::exists(dir / "report") ? readText(dir / "report" / "index.html") : "";
        const ProcessResult b = grade(many);
        EXPECT_EQ(a.exitCode, b.exitCode) << mode.back();
        EXPECT_EQ(a.out, b.out) << mode.back();
        EXPECT_EQ(a.err, b.err) << mode.back();
        if (!firstIndex.empty()) {
            EXPECT_EQ(readText(dir / "report" / "index.html"), firstIndex);
        }
    }
}

TEST_F(ClassOverTestSet, TheReportCountsCasesAndGroupsSimilarSubmissions) {
    const ProcessResult r =
        grade({"--grade", "teacher.kfq", "--clocks", "12", "--constants", "CT2=3..4", "--report", "r"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string index = readText(dir / "r" / "index.html");
    // Grading directly against a project brings no rule lines, so the count for broken rules is 0.
    EXPECT_NE(index.find("<span class=\"verdict\">нарушает правила</span><b>0</b>"), std::string::npos);
    EXPECT_NE(index.find(">Пройдено</button>"), std::string::npos);
    EXPECT_NE(index.find(">1 из 2</td>"), std::string::npos);
    EXPECT_NE(index.find("случай CT24 (CT2=4): RGA = 3, у эталона 6"), std::string::npos)
        << between(index, "low.kfq", "</tr>");
    // ivanov's is the teacher's with other link names; petrova's two files are one circuit.
    const std::string similar = between(index, "<ul id=\"similar\">", "</ul>");
    // The teacher's project is not one of the submissions, so ivanov.kfq has no partner and
    // petrova's pair is the only group.
    EXPECT_EQ(count(similar, "<li>"), 1u) << similar;
    EXPECT_NE(similar.find("petrova.kfq</span>, <span class=\"file\">" + kMarkupNameInHtml), std::string::npos)
        << similar;
    // Pages are numbered from 1 in the order of the arguments, and low.kfq follows the whole
    // class.
    const std::string low = readText(dir / "r" / studentPageName(classFiles().size() + 1));
    EXPECT_NE(low.find("<li>CT24 (CT2=4)</li>"), std::string::npos);
    EXPECT_NE(low.find("<svg"), std::string::npos);
}

}  // namespace
