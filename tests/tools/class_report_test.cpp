// The class report without a browser: the pages' structure and text, escaping, the folder
// written as a whole, and rovelan-run --report / --all as a teacher runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "class_fixture.h"
#include "model/atomic_file.h"
#include "model/csv.h"
#include "tests/support/file_attributes.h"
#include "tools/html/html_text.h"
#include "tools/runner/class_report.h"
#include "tools/runner/report_folder.h"
#include "tools/runner/run_options.h"

using namespace tooltest;

namespace {

// Checks the class report at three levels: pages built in memory from a class graded in this
// process, the folder writer called directly, and the runner started as a program. The fixture
// writes the same seven students for each of its tests, and their order fixes the page numbers
// used throughout, so petrova.kfq is page 2 and the name full of markup is page 7. Expected texts
// and counts follow from the circuits that writeClass builds; a change there has to be carried
// over here.
const std::string& fileText(const std::vector<ReportFile>& files, const std::string& name) {
    for (const ReportFile& f : files)
        if (f.name == name) return f.text;
    // The function returns a reference, so the empty text must outlive the call. The failure is
    // recorded without stopping the test, and the caller's own checks then run on an empty page.
    static const std::string none;
    ADD_FAILURE() << "no " << name;
    return none;
}

// The first tag that is not closed where it should be, or an empty string: every element is
// closed in order, apart from the void ones and those written as <x/>; script and style
// content is skipped.
std::string tagProblem(const std::string& html) {
    static const std::set<std::string> voids = {"meta", "br", "hr", "img", "input", "link", "col", "wbr"};
    // The elements still open, innermost last; a closing tag may only match the last one.
    std::vector<std::string> open;
    std::size_t i = 0;
    while ((i = html.find('<', i)) != std::string::npos) {
        // The doctype or a comment is passed over up to the first '>', and nothing is pushed for
        // it.
        if (html.compare(i, 2, "<!") == 0) {
            i = html.find('>', i);
            continue;
        }
        const bool closing = html.compare(i, 2, "</") == 0;
        const std::size_t nameStart = i + (closing ? 2 : 1);
        std::size_t nameEnd = nameStart;
        while (nameEnd < html.size() && std::isalnum(static_cast<unsigned char>(html[nameEnd]))) ++nameEnd;
        const std::string name = html.substr(nameStart, nameEnd - nameStart);
        // Attributes are not parsed: the tag ends at the first '>' after its name, even one inside
        // quotes.
        const std::size_t end = html.find('>', nameEnd);
        // A '<' with no letter or digit after it, as in "a < b", leaves the name empty and is
        // reported as unescaped text.
        if (name.empty() || end == std::string::npos) return "a bare '<' at " + std::to_string(i);
        i = end + 1;
        if (closing) {
            // For "<b><i></b>" the stack holds b, i when </b> arrives, and the answer is "</b>
            // closes <i>". The test for an empty stack comes first because back() needs an
            // element.
            if (open.empty() || open.back() != name)
                return "</" + name + "> closes <" + (open.empty() ? "" : open.back()) + ">";
            open.pop_back();
        } else if (html[end - 1] != '/' && !voids.count(name)) {
            open.push_back(name);
            // A comparison such as "i < n" in a script would otherwise be read as a tag. The
            // search stops at the closing tag itself, so the next round pops the name just pushed.
            if (name == "script" || name == "style") i = html.find("</" + name + ">", i);
            if (i == std::string::npos) return "<" + name + "> is not closed";
        }
    }
    return open.empty() ? std::string() : "<" + open.back() + "> is not closed";
}

class ClassReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This copy serves the runner started in the directory; gradeClass loads the starter
        // library from its own path.
        fs::copy_file(ROVELAN_STARTER_LIBRARY, dir / "elements.lib");
        writeClass(dir.path());
    }

    // Grades the whole class again on each call and returns the pages by value, so a test that
    // keeps a reference from fileText must first keep the vector.
    std::vector<ReportFile> pages(bool everyStep = false) {
        return classReportFiles(gradeClass(dir.path(), everyStep));
    }

    // The options go before the student files, and the files in the order of classStudents, which
    // is also the order of the rows.
    ProcessResult grade(const std::vector<std::string>& options) {
        std::vector<std::string> args = {"--grade", "teacher.kfq", "--clocks", std::to_string(kClassClocks)};
        args.insert(args.end(), options.begin(), options.end());
        for (const std::string& f : classFiles()) args.push_back(f);
        return runProgram(ROVELAN_RUN, args, dir.path());
    }

    TempDir dir;
};

#if defined(_WIN32)
// Written out by hand instead of being computed with htmlText, so that an error in the escaping
// cannot make both sides of a comparison agree.
const std::string kMarkupEscaped = "&amp;o&#39;neil.kfq";
#else
const std::string kMarkupEscaped = "&lt;b&gt;&amp;&quot;o&#39;neil&quot;.kfq";
#endif

}  // namespace

TEST(HtmlText, EscapesMarkupAndReplacesWhatIsNotText) {
    // U+FFFD, the replacement character, in UTF-8.
    const std::string bad = "\xEF\xBF\xBD";
    // Malformed input gives one replacement for each byte: the three bytes of a surrogate give
    // three. A well-formed but forbidden character gives one for the whole: the two bytes C2 85
    // become a single mark.
    const struct {
        std::string in, out;
    } cases[] = {
        {"a<b>&\"'", "a&lt;b&gt;&amp;&quot;&#39;"},
        {"Иванов ё.kfq", "Иванов ё.kfq"},
        {"tab\tline\n", "tab\tline\n"},
        {"\xFF.kfq", bad + ".kfq"},                   // not UTF-8 at all
        {"\xD0", bad},                                // cut off
        {"\xE2\x82<", bad + bad + "&lt;"},            // cut off before markup
        {"\xC0\xAF", bad + bad},                      // overlong '/'
        {"\xED\xA0\x80", bad + bad + bad},            // a surrogate
        {"\xF4\x90\x80\x80", bad + bad + bad + bad},  // beyond U+10FFFF
        {"a\x01z\x7F", "a" + bad + "z" + bad},        // control characters
        {"\xC2\x85", bad},                            // a C1 control
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},     // outside the BMP
    };
    for (const auto& c : cases) EXPECT_EQ(htmlText(c.in), c.out) << c.in;
}

TEST_F(ClassReportTest, TheIndexHasOneRowPerFileInOrderWithCountsOnTop) {
    // Kept in a variable because index below is a reference into it; taken from a temporary, the
    // reference would dangle after its statement.
    const auto files = pages();
    const std::string& index = fileText(files, kReportIndexName);
    const std::string body = between(index, "<tbody>", "</tbody>");
    const auto& students = classStudents();
    // Fatal on a mismatch, since the loop below relies on finding a row for each student.
    ASSERT_EQ(count(body, "<tr "), students.size());
    std::size_t at = 0;
    std::set<std::string> expectedPages = {kReportIndexName};
    for (std::size_t i = 0; i < students.size(); ++i) {
        at = body.find("<tr ", at);
        const std::string row = body.substr(at, body.find("</tr>", at) - at);
        // One step past the row's start, so that the next search finds the following row and not
        // this one again.
        ++at;
        EXPECT_NE(row.find("data-verdict=\"" + std::string(students[i].verdict) + "\""), std::string::npos) << row;
        // A page for every student whose project did not match, linked from the row.
        const bool matched = std::string(students[i].verdict) == "match";
        // Compares two truths, so it fails both on a missing link and on a link from the row of a
        // match.
        EXPECT_EQ(row.find("href=\"" + studentPageName(i + 1) + "\"") != std::string::npos, !matched) << row;
        if (!matched) expectedPages.insert(studentPageName(i + 1));
    }
    std::set<std::string> names;
    for (const ReportFile& f : files) names.insert(f.name);
    // Equal sets rule out stray pages too: six students without a match and the index make seven
    // files.
    EXPECT_EQ(names, expectedPages);

    const std::string counts = between(index, "<ul class=\"counts\">", "</ul>");
    // The first four counts add up to the class, 1 + 4 + 1 + 1 = 7. The fifth overlaps them:
    // popov.kfq is among the diverged and is also the one of another automaton type.
    for (const char* expected :
         {"совпадает</span><b>1</b>", "расходится</span><b>4</b>", "не установилась</span><b>1</b>",
          "не принята</span><b>1</b>", "другой тип автомата</span><b>1</b>"})
        EXPECT_NE(counts.find(expected), std::string::npos) << expected << " in " << counts;
    // The step column sorts by the step's number; steps and verdicts read as words.
    EXPECT_NE(index.find("data-sort=\"2\">такт 2</td>"), std::string::npos);
    // The reset is step 0 and sorts before pulse 1; popov.kfq already differs there.
    EXPECT_NE(index.find("data-sort=\"0\">сброс</td>"), std::string::npos);
    EXPECT_EQ(count(index, "<button type=\"button\">"), 5u) << "every column sorts";
}

TEST_F(ClassReportTest, EveryPageIsWellFormedAndNeedsNothingFromOutside) {
    // Both modes are checked because the pages with every step carry a table of differences as
    // well.
    for (bool everyStep : {false, true}) {
        for (const ReportFile& f : pages(everyStep)) {
            SCOPED_TRACE(f.name);
            EXPECT_EQ(tagProblem(f.text), "");
            EXPECT_EQ(f.text.rfind("<!DOCTYPE html>", 0), 0u);
            EXPECT_NE(f.text.find("<meta charset=\"utf-8\">"), std::string::npos);
            EXPECT_NE(f.text.find("@media print"), std::string::npos);
            EXPECT_NE(f.text.find("data-report-ready"), std::string::npos) << "the script that marks the page loaded";
            // Relative links between the pages stay allowed; the last pattern catches addresses
            // that leave out the scheme.
            for (const char* outside : {" src=", "<link", "url(http", "@import", "href=\"http", "href=\"//"})
                EXPECT_EQ(f.text.find(outside), std::string::npos) << outside;
        }
    }
    // The runner replaces an older report only if its index bears this mark; the lookalike folder
    // in a later test lacks it and is refused.
    EXPECT_NE(fileText(pages(), kReportIndexName).find(kReportMarker), std::string::npos);
}

TEST_F(ClassReportTest, FileNamesAndReasonsAreEscaped) {
    ClassReport report = gradeClass(dir.path(), false);
    // The teacher's name and an eighth student are put in after grading, so names that some file
    // systems do not allow can be tried without creating such files.
    report.referenceFile = "t<e>acher&.kfq";
    report.entries.push_back({"\xFF<i>.kfq", refusedResult("Файл «\xFF<i>.kfq» не найден."), {}});
    for (const ReportFile& f : classReportFiles(report)) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.text.find(kMarkupName), std::string::npos);
        EXPECT_EQ(f.text.find("<i>"), std::string::npos);
        EXPECT_EQ(f.text.find('\xFF'), std::string::npos);
        EXPECT_EQ(f.text.find("t<e>"), std::string::npos);
        EXPECT_EQ(tagProblem(f.text), "");
    }
    const auto files = classReportFiles(report);
    // Once in the class table, once among the similar submissions (it is petrova's circuit).
    EXPECT_EQ(count(between(fileText(files, kReportIndexName), "<table id=\"class\"", "</table>"), kMarkupEscaped), 1u);
    EXPECT_EQ(count(between(fileText(files, kReportIndexName), "<ul id=\"similar\">", "</ul>"), kMarkupEscaped), 1u);
    // Pages count from 1: the markup name is the seventh student, and the entry added above
    // becomes page 8.
    const std::string& page = fileText(files, studentPageName(7));
    EXPECT_NE(page.find("<title>" + kMarkupEscaped + "</title>"), std::string::npos);
    EXPECT_NE(page.find("<h1 class=\"file\">" + kMarkupEscaped + "</h1>"), std::string::npos);
    EXPECT_NE(fileText(files, studentPageName(8)).find("\xEF\xBF\xBD&lt;i&gt;.kfq"), std::string::npos);
}

// petrova.kfq takes ¬x1 from x1: from pulse 2 on RGA and CT2 stay as the reset left them, and
// y2, y24 do not fire where the teacher's do (pulses 2 and 4).
TEST(ClassReportPages, ACarryAboveTheRegistersBitsIsExplainedAndANameWrapsOnlyAtItsFolders) {
    GradeResult r;
    r.verdict = Verdict::Diverged;
    // 24 is 00011000: the lower four bits hold 8, and the 16 above them is the carry. The page has
    // to say so, or the two values would look unrelated.
    r.differences = {{1, 0, 24, 8}};  // RGA: the teacher's 8 with a carry, the student's plain 8
    const ClassReport report{"t.kfq", kAutomatonMoore, 2, false, {{"group-1/ivanov.kfq", r}}};
    const std::vector<ReportFile> files = classReportFiles(report);
    const std::string& page = fileText(files, studentPageName(1));
    EXPECT_NE(page.find("24 (00011000: 8 в разрядах 0–3 и перенос в старших)"), std::string::npos);
    EXPECT_NE(page.find("8 (00001000)"), std::string::npos);
    // The break is offered after the slash, so a long path wraps between folder and file.
    EXPECT_NE(fileText(files, kReportIndexName).find(">group-1/<wbr>ivanov.kfq<"), std::string::npos);
}

TEST_F(ClassReportTest, ADivergencePageShowsBothMachinesAroundTheFirstDifference) {
    const auto files = pages();
    const std::string& page = fileText(files, studentPageName(2));
    EXPECT_NE(page.find("впервые на шаге «такт 2»"), std::string::npos);

    const std::string values = between(page, "<table class=\"values\">", "</table>");
    for (const char* row :
         {"<td>RGA</td><td>6 (00000110)</td><td class=\"diff\">3 (00000011)</td>",
          "<td>CT2</td><td>1 (00000001)</td><td class=\"diff\">2 (00000010)</td>",
          "<td>y2</td><td>срабатывает</td><td class=\"diff\">не срабатывает</td>", "<td>y24</td><td>срабатывает</td>"})
        EXPECT_NE(values.find(row), std::string::npos) << row << " in " << values;
    // Four rows and no more: the table is limited to what differs at the first diverging pulse.
    EXPECT_EQ(count(values, "<tr><td>"), 4u);

    const std::string svg = between(page, "<svg", "</svg>");
    ASSERT_FALSE(svg.empty());
    // Steps 0..5: the reset and pulse 1 before, three pulses after; pulse 2 shaded in both panels.
    EXPECT_EQ(count(svg, ">сброс</text>"), 2u);
    // One shaded step in the teacher's panel and one in the student's.
    EXPECT_EQ(count(svg, "class=\"marked-step\""), 2u);
    // The teacher's RGA goes from 3 to 6 at pulse 2 and stands at 12 by pulse 5; the student's
    // still holds the 3 of the reset.
    EXPECT_NE(svg.find("<title>RGA, такт 5: ожидалось 12, получено 3</title>"), std::string::npos);
    EXPECT_EQ(svg.find("такт 6"), std::string::npos);
    // Marked in both machines: RGA and CT2 at pulses 2..5, y2 and y24 at pulses 2 and 4.
    EXPECT_EQ(count(svg, "class=\"diff\""), 2u * (2 * 4 + 2 * 2));
    // Lanes for what fires in the window, in either machine, and only those.
    for (const char* lane : {">y2</text>", ">y4</text>", ">y22</text>", ">y24</text>"})
        EXPECT_NE(svg.find(lane), std::string::npos) << lane;
    // y7 does differ, but only at pulse 8, as the test of --all shows. Its missing lane proves
    // that lanes are chosen from the window, not from the whole run.
    EXPECT_EQ(svg.find(">y7</text>"), std::string::npos);
    EXPECT_EQ(svg.find(">y5</text>"), std::string::npos);
}

TEST_F(ClassReportTest, NotSettledNamesTheElementsAndRefusedGivesTheReason) {
    const auto files = pages();
    const std::string& ring = fileText(files, studentPageName(5));
    // D11 is the inverter that writeClass feeds with its own output.
    EXPECT_NE(ring.find("всё ещё меняются: D11"), std::string::npos);
    EXPECT_NE(ring.find("url(#unsettled)"), std::string::npos) << "the unsettled step is hatched";
    // A circuit that never settles is reported as such, without marking any value as different.
    EXPECT_EQ(ring.find("class=\"diff\""), std::string::npos);
    const std::string& refused = fileText(files, studentPageName(3));
    EXPECT_NE(refused.find("файл обрезан"), std::string::npos);
    // A refused project never ran, so there are no steps to draw.
    EXPECT_EQ(refused.find("<svg"), std::string::npos);
}

TEST_F(ClassReportTest, AnotherAutomatonTypeIsFlaggedNotCounted) {
    const auto files = pages();
    const std::string& index = fileText(files, kReportIndexName);
    EXPECT_EQ(count(index, "<span class=\"flag\">тип автомата: Мили, у эталона Мура</span>"), 1u);
    // The link stands inside the row, so the slice holds the rest of popov's row and nothing of
    // the next one.
    const std::string popovRow = between(index, "<a href=\"" + studentPageName(6) + "\">", "</tr>");
    EXPECT_NE(popovRow.find("тип автомата: Мили"), std::string::npos) << popovRow;
    EXPECT_NE(fileText(files, studentPageName(6)).find("Это не считается расхождением"), std::string::npos);
    // The reset of a Mealy automaton runs no micro-operation: the difference is what decides.
    EXPECT_NE(popovRow.find("RGA = 0, у эталона 3"), std::string::npos) << popovRow;
}

TEST_F(ClassReportTest, ATeacherProjectThatDidNotSettleIsWarnedOf) {
    ClassReport report = gradeClass(dir.path(), false);
    EXPECT_EQ(fileText(classReportFiles(report), kReportIndexName).find("class=\"warning\""), std::string::npos);
    // The flag is set by hand on one entry because the example itself settles; a single entry is
    // enough to bring the warning up.
    report.entries[3].result.referenceSettled = false;
    EXPECT_NE(fileText(classReportFiles(report), kReportIndexName).find("class=\"warning\""), std::string::npos);
}

TEST_F(ClassReportTest, EveryStepListsAllDifferencesOnThePage) {
    const auto files = pages(true);
    const std::string table = between(fileText(files, studentPageName(2)), "<table id=\"differences\"", "</table>");
    // As the CSV of --all: 4 values at pulses 2 and 4, 2 at 3 and 5, 4 at 6..8 (RGC and y7 join).
    EXPECT_EQ(count(table, "<tr><td"), 4u + 2 + 4 + 2 + 4 + 4 + 4);
    EXPECT_NE(table.find("такт 8</td><td>y7</td><td>срабатывает</td><td>не срабатывает</td>"), std::string::npos);
    // petrova.kfq differs at each of the pulses 2 to 8, which makes seven steps. The 24 table rows
    // count single values, so the two numbers are not meant to agree.
    EXPECT_NE(fileText(files, kReportIndexName).find("шагов с различиями: 7"), std::string::npos);
}

TEST_F(ClassReportTest, TheRunnerWritesTheReportAndTheSameCsv) {
    // The run without options is the yardstick: asking for a report must not change a byte of the
    // CSV.
    const ProcessResult plain = grade({});
    const ProcessResult reported = grade({"--report", "report"});
    ASSERT_EQ(reported.exitCode, 0) << reported.err;
    EXPECT_EQ(reported.out, plain.out);
    EXPECT_EQ(reported.err, "");
    std::set<std::string> written;
    for (const auto& e : fs::directory_iterator(dir / "report")) written.insert(e.path().filename().string());
    std::set<std::string> expected;
    for (const ReportFile& f : pages()) expected.insert(f.name);
    // The folder must hold exactly the pages built in memory, with no temporary file left among
    // them.
    EXPECT_EQ(written, expected);
    // Equal only while gradeClass passes the same file names, pulse count and detail as the
    // command line does; a change in one needs the same change in the other.
    EXPECT_EQ(readText(dir / "report" / kReportIndexName), fileText(pages(), kReportIndexName));
}

TEST_F(ClassReportTest, AllGivesALineForEveryDifferenceFirstAsWithoutIt) {
    const ProcessResult first = grade({});
    const ProcessResult all = grade({"--all"});
    ASSERT_EQ(all.exitCode, 0) << all.err;
    std::vector<std::string> petrova;
    const auto allLines = all.lines();
    for (const std::string& line : allLines)
        if (line.rfind("petrova.kfq,", 0) == 0) petrova.push_back(line);
    // The same 24 differences that the table on petrova's page lists.
    ASSERT_EQ(petrova.size(), 24u);
    // Every line of a student carries what the graphs say.
    const std::string graph =
        ",\"переход в другое состояние: из a1 при x1=0 эталон переходит в a2 (код 0010), работа — в состояние с кодом "
        "0000\"";
    // The fields after the verdict are the step, the value's name, the teacher's value and the
    // student's.
    EXPECT_EQ(petrova[0], "petrova.kfq,diverged,2,RGA,6,3" + graph);
    EXPECT_EQ(petrova[1], "petrova.kfq,diverged,2,CT2,1,2" + graph);
    EXPECT_EQ(petrova.back(), "petrova.kfq,diverged,8,y7,1,0" + graph);
    // Each student's first line is the line of grading without --all.
    const auto firstLines = first.lines();
    for (std::size_t i = 0; i < classFiles().size(); ++i) {
        // The markup name is quoted in the CSV, so the raw file name would not match the start of
        // its lines.
        const std::string prefix = csvField(classFiles()[i]) + ",";
        const auto line = std::find_if(allLines.begin(), allLines.end(),
                                       [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
        ASSERT_NE(line, allLines.end()) << prefix;
        // The first line of the output without --all is the header, hence the + 1.
        EXPECT_EQ(*line, firstLines[i + 1]);
    }
}

TEST_F(ClassReportTest, TheReportFolderIsReplacedOnlyWhenItIsAnOlderReport) {
    ASSERT_EQ(grade({"--report", "old"}).exitCode, 0);
    // Named like a page of the report, so it does not block the replacement, yet no new page
    // overwrites it.
    writeBytes(dir / "old" / studentPageName(99), {'x'});  // a page the new report does not have
    fs::create_directories(dir / "notes");
    writeBytes(dir / "notes" / "mine.txt", {'m'});
    fs::create_directories(dir / "empty");
    writeBytes(dir / "plain", {'p'});
    fs::create_directories(dir / "lookalike");
    writeBytes(dir / "lookalike" / kReportIndexName, {'<'});  // our name, not our page

    struct Case {
        std::string target;
        bool written;
    };
    // An older report, an empty folder and a new name with a trailing slash are accepted. Foreign
    // contents, a plain file, an index without the mark and a missing parent folder are refused;
    // the parent is not created.
    const Case cases[] = {{"old", true},    {"empty", true},      {"fresh/", true},         {"notes", false},
                          {"plain", false}, {"lookalike", false}, {"missing/report", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const ProcessResult r = grade({"--report", c.target});
        if (c.written) {
            EXPECT_EQ(r.exitCode, 0) << r.err;
            EXPECT_NE(r.out, "");
            EXPECT_TRUE(fs::exists(dir / c.target / kReportIndexName));
        } else {
            EXPECT_EQ(r.exitCode, 2);
            // Output on stdout here would mean that the grades were printed before the folder was
            // known to be usable.
            EXPECT_EQ(r.out, "") << "nothing printed when the report is not written";
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
            // For "missing/report" only "missing" is looked for; a target without a slash is
            // looked for whole, since find then gives npos.
            EXPECT_NE(r.err.find(c.target.substr(0, c.target.find('/'))), std::string::npos) << r.err;
        }
    }
    EXPECT_FALSE(fs::exists(dir / "old" / studentPageName(99))) << "the older report went as a whole";
    EXPECT_EQ(readText(dir / "notes" / "mine.txt"), "m");
    EXPECT_EQ(readText(dir / "plain"), "p");
    EXPECT_EQ(readText(dir / "lookalike" / kReportIndexName), "<");
    // Neither the successful runs nor the refused ones may leave a temporary folder behind.
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

TEST_F(ClassReportTest, AFailedWriteLeavesTheOlderReportAsItWas) {
    const fs::path target = dir / "report";
    ASSERT_TRUE(writeReportFolder(target, {{kReportIndexName, std::string(kReportMarker) + "old"}}));
    // The second file lies in a subfolder that does not exist, so the write fails although the
    // index before it is fine.
    const Status failed = writeReportFolder(
        target, {{kReportIndexName, std::string(kReportMarker) + "new"}, {"no-such-folder/x.html", "x"}});
    EXPECT_FALSE(failed);
    const std::string said = failed.message().str();
    EXPECT_NE(said.find("«" + target.string() + "»"), std::string::npos) << "the report's own folder: " << said;
    EXPECT_EQ(said.find(".tmp-"), std::string::npos) << "not the hidden one it was built in: " << said;
    EXPECT_EQ(readText(target / kReportIndexName), std::string(kReportMarker) + "old");
    std::size_t entries = 0;
    // The temporary folder bears the target's name as well, so it would be counted here beside the
    // report; each match adds 1.
    for (const auto& e : fs::directory_iterator(dir.path()))
        entries += e.path().filename().string().find("report") != std::string::npos;
    EXPECT_EQ(entries, 1u) << "no half-built folder beside it";
}

TEST_F(ClassReportTest, AFileSavedIntoTheOlderReportWhileTheNewOneIsWrittenIsKept) {
    const fs::path target = dir / "report";
    const std::string old = std::string(kReportMarker) + "old";
    ASSERT_TRUE(writeReportFolder(target, {{kReportIndexName, old}, {studentPageName(1), "s"}}));
    // The teacher's notes arrive after the folder was checked, before it changes places.
    const Status written = writeReportFolder(target, {{kReportIndexName, std::string(kReportMarker) + "new"}},
                                             [&] { writeBytes(target / "notes.txt", {'n'}); });
    ASSERT_FALSE(written);
    // The message must name the file that stopped the replacement, so that the teacher can move
    // it.
    EXPECT_NE(written.message().str().find("«notes.txt»"), std::string::npos) << written.message().str();
    EXPECT_EQ(readText(target / "notes.txt"), "n");
    EXPECT_EQ(readText(target / kReportIndexName), old) << "the older report came back as it was";
    // The new report has no page 1, so its presence shows that the whole older folder was put
    // back.
    EXPECT_EQ(readText(target / studentPageName(1)), "s");
    for (const std::string& name : dir.entries()) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
}

TEST_F(ClassReportTest, AReportFolderThatIsNotPlainlyTheReportsIsRefusedSayingWhy) {
    // Both folders start as genuine reports, so the refusals below come from the link and from the
    // added files, not from a missing mark.
    ASSERT_EQ(grade({"--report", "old"}).exitCode, 0);
    if (kPosixLinks) fs::create_directory_symlink("old", dir / "link");
    ASSERT_EQ(grade({"--report", "mixed"}).exitCode, 0);
    writeBytes(dir / "mixed" / "notes.txt", {'n'});
    // Made after notes.txt but expected before it: the message lists the names in alphabetical
    // order. A folder counts as foreign just as a file does.
    fs::create_directories(dir / "mixed" / "drafts");
    const struct {
        std::string target;
        std::string said;  // part of the message
    } cases[] = {
#if !defined(_WIN32)
        {"link", "ссылка на «old»"},
#endif
        {".", "текущий каталог"},
        {"..", "текущий каталог"},
        {"mixed", "«drafts», «notes.txt»"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const ProcessResult r = grade({"--report", c.target});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
    if (kPosixLinks) {
        // The refusal must leave the link itself in place, not replace it with a folder.
        EXPECT_TRUE(fs::is_symlink(dir / "link"));
    }
    EXPECT_EQ(readText(dir / "mixed" / "notes.txt"), "n");
    EXPECT_TRUE(fs::exists(dir / "mixed" / kReportIndexName));
}

TEST_F(ClassReportTest, AKilledReportsFolderIsRemovedByTheNextButNotWhatItDidNotWrite) {
    const fs::path target = dir / "report";
    const auto leave = [&](const std::string& name, const std::vector<std::string>& files, bool old) {
        fs::create_directories(dir / name);
        for (const std::string& f : files) writeBytes(dir / name / f, {'x'});
        // The age is set last because creating a file in a folder renews the folder's time. Twice
        // the limit keeps the case clear of the boundary.
        if (old) setLastWriteTime(dir / name, fs::file_time_type::clock::now() - 2 * kStaleTemporaryAge);
    };
    // All three names are ones a report writes, the last being a half-written index, so the folder
    // can go entirely.
    leave(".report.tmp-1", {kReportIndexName, studentPageName(2), "index.html.tmp-77"}, true);
    // The report's own file is removed but the foreign one stays, and so its folder stays too.
    leave(".report.tmp-2", {kReportIndexName, "notes.txt"}, true);
    leave(".report.tmp-3", {kReportIndexName}, false);  // a report being written right now
    leave(".other.tmp-4", {kReportIndexName}, true);    // another target's
    // The target does not exist yet, so this write succeeds and clears the leftovers of earlier
    // ones for the same target.
    ASSERT_TRUE(writeReportFolder(target, {{kReportIndexName, "x"}}));
    EXPECT_FALSE(fs::exists(dir / ".report.tmp-1"));
    EXPECT_TRUE(fs::exists(dir / ".report.tmp-2" / "notes.txt"));
    EXPECT_FALSE(fs::exists(dir / ".report.tmp-2" / kReportIndexName));
    EXPECT_TRUE(fs::exists(dir / ".report.tmp-3" / kReportIndexName));
    EXPECT_TRUE(fs::exists(dir / ".other.tmp-4" / kReportIndexName));
}

TEST_F(ClassReportTest, AFolderNameIsShownWithItsControlBytesEscaped) {
    // The parent folder was never created, so the write fails and the message has to quote the
    // path.
    const Status failed = writeReportFolder(dir / "a\x1B[2Jb\nc" / "report", {{kReportIndexName, "x"}});
    ASSERT_FALSE(failed);
    const std::string said = failed.message().str();
    EXPECT_NE(said.find("a\\x1B[2Jb\\x0Ac"), std::string::npos) << said;
    // Searches for the raw bytes: the escaped forms are plain characters and do not match.
    EXPECT_EQ(said.find_first_of("\x1B\n"), std::string::npos) << said;
}

TEST(RunOptions, ReportAndAllBelongToGrading) {
    // The value of --report is joined with '=' here; the runs in the tests above pass it as a
    // separate argument.
    const Result<RunOptions> p =
        parseRunOptions({"--grade", "t.kfq", "--clocks", "3", "--all", "--report=out", "a.kfq"});
    ASSERT_TRUE(p) << p.message().str();
    EXPECT_TRUE(p->everyStep);
    EXPECT_EQ(p->reportDir, "out");
    for (const char* option : {"--report", "--all"})
        EXPECT_NE(Message(kRunUsage).str().find(option), std::string::npos) << option;
    // Refused in turn: --all without grading, --report without grading, --report with no value,
    // and --all with one. The first list names its type so that the type of the whole set can be
    // deduced.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--all", "p.kfq"},
                                                 {"--report", "out", "p.kfq"},
                                                 {"--grade", "t.kfq", "--clocks", "3", "a.kfq", "--report"},
                                                 {"--grade", "t.kfq", "--clocks", "3", "--all=yes", "a.kfq"}}) {
        const Result<RunOptions> refused = parseRunOptions(args);
        EXPECT_FALSE(refused) << args.front();
        EXPECT_FALSE(refused.message().empty());
    }
}
