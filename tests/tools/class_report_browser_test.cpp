// The class report in a real browser: headless Chromium opens the pages rovelan-run wrote,
// offline (every host name resolves to nothing), runs their script and takes screenshots.
// Skipped only where Chromium is not installed; ./test.sh installs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "class_fixture.h"
#include "tools/runner/report_folder.h"

#if !defined(_WIN32)
#include <unistd.h>
#endif

using namespace tooltest;

namespace {

// What the page wrote to the console, errors among it: Chromium logs each line with this tag.
std::string consoleLines(const std::string& log) {
    std::istringstream in(log);
    std::string lines;
    for (std::string line; std::getline(in, line);)
        if (line.find(":CONSOLE") != std::string::npos) lines += line + "\n";
    return lines;
}

class ClassReportBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string(ROVELAN_CHROMIUM).empty()) GTEST_SKIP() << "chromium is not installed";
        fs::copy_file(ROVELAN_STARTER_LIBRARY, dir / "elements.lib");
        writeClass(dir.path());
        std::vector<std::string> args = {"--grade",  "teacher.kfq", "--clocks", std::to_string(kClassClocks),
                                         "--report", "report"};
        for (const std::string& f : classFiles()) args.push_back(f);
        const ProcessResult r = runProgram(ROVELAN_RUN, args, dir.path());
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }

    ProcessResult open(const fs::path& page, const std::vector<std::string>& what) {
        std::vector<std::string> args = {"--headless",
                                         "--disable-gpu",
                                         "--no-first-run",
                                         "--disable-background-networking",
                                         "--disable-component-update",
                                         "--disable-sync",
                                         "--host-resolver-rules=MAP * ~NOTFOUND",
                                         "--hide-scrollbars",
                                         "--user-data-dir=" + (dir / "profile").string(),
                                         "--enable-logging=stderr",
                                         "--v=0"};
#if !defined(_WIN32)
        if (::geteuid() == 0) args.push_back("--no-sandbox");  // Chromium's sandbox refuses to run as root
#endif
        args.insert(args.end(), what.begin(), what.end());
        args.push_back("file://" + page.string());
        return runProgram(ROVELAN_CHROMIUM, args, dir.path(), {}, {}, 120);
    }

    // The page's DOM once loaded; fails the test on anything written to the console.
    std::string loadedDom(const fs::path& page) {
        const ProcessResult r = open(page, {"--dump-dom"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(consoleLines(r.err), "");
        EXPECT_NE(r.out.find("data-report-ready=\"1\""), std::string::npos) << "the page's script did not run";
        return r.out;
    }

    void expectScreenshot(const fs::path& page, const std::string& name) {
        const fs::path shot = dir / name;
        const ProcessResult r = open(page, {"--screenshot=" + shot.string(), "--window-size=1200,900"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(consoleLines(r.err), "");
        const std::string png = readText(shot);
        EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1A\n");
        // A page of text and tables; a blank one compresses to a few kilobytes.
        EXPECT_GT(png.size(), 20000u);
    }

    fs::path report(const std::string& page) const { return dir / "report" / page; }

    TempDir dir;
};

}  // namespace

TEST_F(ClassReportBrowserTest, TheIndexLoadsWithOneRowPerFile) {
    const std::string dom = loadedDom(report(kReportIndexName));
    const std::string body = between(dom, "<tbody>", "</tbody>");
    EXPECT_EQ(count(body, "<tr "), classStudents().size()) << body;
    for (const ClassStudent& s : classStudents())
        EXPECT_NE(body.find("data-verdict=\"" + std::string(s.verdict) + "\""), std::string::npos) << s.verdict;
    expectScreenshot(report(kReportIndexName), "index.png");
}

TEST_F(ClassReportBrowserTest, TheDivergencePageOfAKnownStudentLoads) {
    const std::string dom = loadedDom(report(studentPageName(2)));  // petrova.kfq
    EXPECT_NE(dom.find("впервые на шаге «такт 2»"), std::string::npos);
    const std::string svg = between(dom, "<svg", "</svg>");
    ASSERT_FALSE(svg.empty());
    EXPECT_EQ(count(svg, "class=\"diff\""), 24u) << "RGA, CT2 at pulses 2..5 and y2, y24 at 2 and 4, in both machines";
    // Both automata's graphs, each with the edge a1 -> a2 under ¬x1 (its second) marked.
    const std::string graphs = dom.substr(dom.find("Граф автомата"));
    EXPECT_EQ(count(graphs, "<g id=\"graph0\" class=\"graph\""), 2u);
    EXPECT_EQ(count(between(graphs, "<g id=\"transition_1\"", "</g>"), "stroke=\"#d02020\""), 2u)
        << "path and arrowhead";
    expectScreenshot(report(studentPageName(2)), "petrova.png");
}

// The page's own script sorts: a second script, added after it, clicks every header twice
// and writes down the order of the rows (by their numbers) after each click.
TEST_F(ClassReportBrowserTest, TheTableSortsByEachColumnBothWays) {
    std::string page = readText(report(kReportIndexName));
    const std::string clicks = R"(<script>
(function () {
  function order() {
    return Array.prototype.map.call(document.querySelectorAll('#class tbody tr'), function (r) { return r.cells[0].textContent; }).join(',');
  }
  var buttons = document.querySelectorAll('#class thead button'), orders = [];
  for (var i = 0; i < buttons.length; ++i) { buttons[i].click(); orders.push(order()); buttons[i].click(); orders.push(order()); }
  document.documentElement.setAttribute('data-orders', orders.join(';'));
})();
</script>
)";
    page.insert(page.rfind("</body>"), clicks);
    writeBytes(report("sorted.html"), {page.begin(), page.end()});

    const std::string dom = loadedDom(report("sorted.html"));
    const std::string name = "data-orders=\"";
    const auto from = dom.find(name);
    ASSERT_NE(from, std::string::npos);
    const std::string attribute =
        dom.substr(from + name.size(), dom.find('"', from + name.size()) - from - name.size());
    std::vector<std::string> orders;
    std::istringstream in(attribute);
    for (std::string o; std::getline(in, o, ';');) orders.push_back(o);
    ASSERT_EQ(orders.size(), 10u) << attribute;
    // №: shown ascending, so the first click turns it round.
    EXPECT_EQ(orders[0], "7,6,5,4,3,2,1");
    EXPECT_EQ(orders[1], "1,2,3,4,5,6,7");
    // The file names as text; the one of markup characters aside, by the alphabet.
    const auto withoutMarkupName = [](const std::string& order) {
        std::istringstream rows(order);
        std::string kept;
        for (std::string row; std::getline(rows, row, ',');)
            if (row != "7") kept += (kept.empty() ? "" : ",") + row;
        return kept;
    };
    EXPECT_EQ(withoutMarkupName(orders[2]), "1,5,2,6,3,4") << orders[2];
    EXPECT_EQ(withoutMarkupName(orders[3]), "4,3,6,2,5,1") << orders[3];
    // The verdict: diverged, not settled, refused, match; equal ones in the order of the command line.
    EXPECT_EQ(orders[4], "2,4,6,7,5,3,1");
    EXPECT_EQ(orders[5], "1,3,5,2,4,6,7");
    // The step by its number, the rows without one last either way.
    EXPECT_EQ(orders[6], "5,6,2,7,4,1,3");
    EXPECT_EQ(orders[7], "4,2,7,5,6,1,3");
    // What differs: the match's empty cell stays last.
    EXPECT_EQ(orders[8].back(), '1');
    EXPECT_EQ(orders[9].back(), '1');
}
