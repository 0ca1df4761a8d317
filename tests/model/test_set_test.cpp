// The test-set text: what it reads, what it refuses (with the place and what was expected),
// and that what it writes reads back as the same set.
#include <gtest/gtest.h>

#include "model/test_set.h"

namespace {

// A header that is valid by itself, so the row using it can fail only for the lack of a case.
constexpr const char* kHeader = "pulses: 10\n";

// One text carries the allowed variations together: a byte order mark, both kinds of line end,
// comments, uneven spaces, a blank line, and checks written out of order.
TEST(TestSetFormat, ReadsEveryKindOfLine) {
    const Result<TestSet> set = parseTestSet(
        "\xEF\xBB\xBF# Лабораторная 3\r\n"
        "title: Сдвиг # влево\n"
        "pulses: 12 # at most\n"
        "until: CT2 = 0\n"
        "automaton: mealy\n"
        "allow: Триггер D, И 2 ,ИЛИ 2\n"
        "max-elements: 12\n"
        "\n"
        "case first: A=3, CT2=2 weight=4\n"
        "  end: RGC = 12, TP = 0\n"
        "  at 1: RGA=3 RGB=X fires=y2+y24 y24=X\n"
        "  at 0: y4=1\n"
        "  at 1: CT2=1\n"
        "  stops: 5\n"
        "case second:\n"
        "  at 0: TP=0\n");
    // Stops the test here on a refusal, since the lines below read the set through the result.
    ASSERT_TRUE(set) << set.message().str();
    EXPECT_EQ(set->title, "Сдвиг # влево");  // a title keeps its '#'
    EXPECT_EQ(set->pulses, 12);
    EXPECT_EQ(set->until, (RegisterStopCondition{true, RegCT2, 0}));
    EXPECT_EQ(set->rules.automaton, kAutomatonMealy);
    // Names are split at commas and trimmed outside only, so the space within "И 2" stays.
    EXPECT_EQ(set->rules.allowedTypes, (std::vector<std::string>{"Триггер D", "И 2", "ИЛИ 2"}));
    EXPECT_EQ(set->rules.maxElements, 12);
    ASSERT_EQ(set->cases.size(), 2u);
    const TestCase& first = set->cases[0];
    // The order is A, B, C, CT2. Constants the case does not mention stay kConstantUnset, which
    // differs from a given 0.
    EXPECT_EQ(first.constants, (std::array<int, 4>{3, kConstantUnset, kConstantUnset, 2}));
    EXPECT_EQ(first.weight, 4);
    EXPECT_EQ(first.stops, 5);
    // Comment and blank lines count too, so the line number matches what an editor shows.
    EXPECT_EQ(first.line, 9);
    ASSERT_EQ(first.checks.size(), 3u);  // two lines of step 1 are one check, sorted, the end last
    EXPECT_EQ(first.checks[0].step, 0);
    // The expected values hold the registers first and then the micro-operations, so y4 stands at
    // kRegisterCapacity + 3.
    EXPECT_EQ(first.checks[0].expected[kRegisterCapacity + 3], 1);
    EXPECT_EQ(first.checks[0].expected[RegRGA], kDontCare);
    const StepCheck& one = first.checks[1];
    EXPECT_EQ(one.expected[RegRGA], 3);
    EXPECT_EQ(one.expected[RegRGB], kDontCare);
    // This comes from the second "at 1" line, which adds to the first one and does not replace it.
    EXPECT_EQ(one.expected[RegCT2], 1);
    EXPECT_EQ(one.expected[kRegisterCapacity + 1], 1);           // y2 fires
    EXPECT_EQ(one.expected[kRegisterCapacity + 23], kDontCare);  // y24 taken back
    // The fires list speaks for all micro-operations: those named must fire and the others must
    // stay at 0. A later item on the line overrides it, as y24=X does.
    EXPECT_EQ(one.expected[kRegisterCapacity + 0], 0);           // the rest must not
    EXPECT_EQ(first.checks[2].step, kEndStep);
    EXPECT_EQ(first.checks[2].expected[RegRGC], 12);
    // Only the first case gives a weight, and that is enough for the set to count as weighted.
    EXPECT_TRUE(set->weighted());
    EXPECT_EQ(caseConstantsText(first), "A=3 CT2=2");
}

// Compares whole sets, so a field that the writer drops or the parser reads differently fails
// here. The set is built by hand to hold the values that are easy to lose.
TEST(TestSetFormat, WrittenSetReadsBackTheSame) {
    TestSet set;
    set.title = "Сдвиг #3";
    set.pulses = 8;
    set.until = {true, RegRGC, 12};
    set.rules = {kAutomatonMoore, {"Триггер D", "НЕ"}, 9};
    TestCase c;
    c.name = "A3_CT2_2";
    // The 0 for C must come back as 0 and not as an unset constant like B.
    c.constants = {3, kConstantUnset, 0, 2};
    c.weight = 2;
    c.stops = 6;
    StepCheck all;
    // Every register and micro-operation is expected to be 0 apart from y5, so this check leaves
    // nothing open.
    all.expected.fill(0);
    all.expected[kRegisterCapacity + 4] = 1;
    StepCheck some;
    some.step = 3;
    some.expected[RegTP] = 1;
    // An expected 0 says that y24 must not fire, which the text has to keep apart from not
    // checking it.
    some.expected[kRegisterCapacity + 23] = 0;
    StepCheck end;
    end.step = kEndStep;
    end.expected[RegRGC] = 12;
    // Listed by step with the end last, as the parser sorts them. Another order would read back
    // different from what was written.
    c.checks = {all, some, end};
    set.cases = {c, c};
    // The second case starts as a copy and needs its own name, because the parser refuses a name
    // used twice.
    set.cases[1].name = "второй";
    set.cases[1].checks = {end};
    const std::string text = writeTestSet(set);
    Result<TestSet> back = parseTestSet(text);
    ASSERT_TRUE(back) << back.message().str() << "\n" << text;
    // Parsing notes the line where each case stands, which the hand-built cases do not have, so it
    // is cleared before comparing.
    for (TestCase& read : back->cases) read.line = 0;
    EXPECT_EQ(*back, set) << text;
}

// A text with one fault and the complete message it must give.
struct BadFile {
    const char* text;
    const char* message;
};

class TestSetRefused : public testing::TestWithParam<BadFile> {};

// The message is compared in full, so a change to its wording, its list of expected words or its
// column count must be made in the rows too.
TEST_P(TestSetRefused, NamesLineColumnAndWhatWasExpected) {
    const Result<TestSet> set = parseTestSet(GetParam().text);
    ASSERT_FALSE(set);
    EXPECT_EQ(set.message().str(), GetParam().message);
}

// Lines and columns count from 1: in "pulses: 0" the value stands at column 9. When something is
// missing at the end of a line, the column is one past its last character, so "pulses:" gives 8.
// Faults found only from the set as a whole, such as a step beyond the last pulse or no case at
// all, name no column, and text that is not UTF-8 gives just its line. Rows about cases begin with
// a valid pulses line so that it does not cause the refusal.
INSTANTIATE_TEST_SUITE_P(
    Table, TestSetRefused,
    testing::Values(
        BadFile{"pulses: 0\ncase a:\n", "строка 1, столбец 9: ожидалось число от 1 до 1000000, найдено «0»"},
        BadFile{"pulses:\n", "строка 1, столбец 8: ожидалось число от 1 до 1000000, а строка кончилась"},
        BadFile{"puls: 3\n",
                "строка 1, столбец 1: ожидалось title, pulses, until, automaton, allow, max-elements, case, "
                "at, end или stops, найдено «puls»"},
        BadFile{"pulses: 10 11\n", "строка 1, столбец 12: ожидалось конец строки, найдено «11»"},
        BadFile{"until: CT3 = 0\n",
                "строка 1, столбец 8: ожидалось имя регистра (RGA, RGB, RGC, CT2, TP), найдено «CT3»"},
        BadFile{"until: CT2 0\n", "строка 1, столбец 12: ожидалось «=», найдено «0»"},
        BadFile{"automaton: мили\n", "строка 1, столбец 12: ожидалось moore или mealy, найдено «мили»"},
        BadFile{"allow: И 2, , НЕ\n", "строка 1, столбец 17: ожидалось имя типа элемента, а строка кончилась"},
        BadFile{"pulses: 10\nat 1: RGA=1\n",
                "строка 2, столбец 1: ожидалось строка «case …» перед проверками, найдено «at»"},
        BadFile{
            "pulses: 10\ncase a:\npulses: 3\n",
            "строка 3, столбец 1: ожидалось case, at, end или stops (заголовок пишется до случаев), найдено «pulses»"},
        BadFile{"pulses: 10\ncase a A=1\n", "строка 2, столбец 8: ожидалось «:» после имени случая, найдено «A»"},
        BadFile{"pulses: 10\ncase a: A=16\n", "строка 2, столбец 11: ожидалось число от 0 до 15, найдено «16»"},
        BadFile{"pulses: 10\ncase a: D=1\n",
                "строка 2, столбец 9: ожидалось константа (A, B, C, CT2) или weight, найдено «D»"},
        BadFile{"pulses: 10\ncase a: weight=0\n", "строка 2, столбец 16: ожидалось число от 1 до 1000, найдено «0»"},
        BadFile{"pulses: 10\ncase a:\ncase a:\n", "строка 3, столбец 6: случай «a» уже описан в строке 2"},
        BadFile{"pulses: 10\ncase a:\n  at x: RGA=1\n",
                "строка 3, столбец 6: ожидалось номер шага (0 — сброс), найдено «x»"},
        BadFile{"pulses: 10\ncase a:\n  at 1 RGA=1\n", "строка 3, столбец 8: ожидалось «:», найдено «RGA»"},
        BadFile{"pulses: 10\ncase a:\n  end: RGA=256\n",
                "строка 3, столбец 12: ожидалось число от 0 до 255 или X, найдено «256»"},
        BadFile{"pulses: 10\ncase a:\n  end: y3=2\n", "строка 3, столбец 11: ожидалось 0, 1 или X, найдено «2»"},
        BadFile{
            "pulses: 10\ncase a:\n  end: y25=1\n",
            "строка 3, столбец 8: ожидалось имя регистра (RGA, RGB, RGC, CT2, TP), y1…y24 или fires, найдено «y25»"},
        BadFile{"pulses: 10\ncase a:\n  end: fires=y1+RGA\n",
                "строка 3, столбец 17: ожидалось y1…y24 или none, найдено «RGA»"},
        BadFile{"pulses: 10\ncase a:\n  end: RGA\n", "строка 3, столбец 11: ожидалось «=», а строка кончилась"},
        BadFile{"pulses: 10\ncase a:\n  end:\n",
                "строка 3, столбец 7: ожидалось проверяемые значения (например, RGC=15), а строка кончилась"},
        BadFile{"pulses: 10\ncase a:\n  stops: 0\n",
                "строка 3, столбец 10: ожидалось число от 1 до 1000000, найдено «0»"},
        BadFile{"pulses: 4\ncase a:\n  at 5: TP=0\n", "случай «a» (строка 2): шаг 5 дальше последнего такта 4"},
        BadFile{"case a:\n", "в наборе тестов нет строки «pulses: N» (число тактов случая)"},
        BadFile{kHeader, "в наборе тестов нет ни одного случая («case …»)"},
        BadFile{"pulses: 10\ncase \xD0:\n", "строка 2: текст не в кодировке UTF-8"},
        // An overlong "/" and an encoded surrogate look like UTF-8 but are not.
        BadFile{"title: a\xC0\xAF\npulses: 10\n", "строка 1: текст не в кодировке UTF-8"},
        BadFile{"pulses: 10\ncase \xED\xA0\x80:\n", "строка 2: текст не в кодировке UTF-8"},
        // Columns count characters, not bytes: the bad value stands after Cyrillic text.
        BadFile{"title: Ш\npulses: 10\ncase ш: A=ш\n",
                "строка 3, столбец 11: ожидалось число от 0 до 15, найдено «ш»"}));

}  // namespace
