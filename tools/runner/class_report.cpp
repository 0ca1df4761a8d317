/*
 * Turns graded student works into a set of HTML pages: an index with a sortable table, and a page
 * of its own for each work whose verdict is not a match. classReportFiles drives it: indexPage
 * gathers the counts and asks classRow for the table rows, studentPage lays out one work, and both
 * hand their finished body to page, which adds the head, style and script. The helpers share no
 * mutable state; they read the ClassReport and return strings. Entry numbers and column order are
 * agreed between several functions, so a change to either has to be made in all of them. Texts go
 * through PageText, while file names and refusal reasons go through htmlText before they enter a
 * body.
 */
#include "tools/runner/class_report.h"

#include <array>
#include <cstddef>

#include "model/engine.h"
#include "tools/html/html_text.h"
#include "tools/runner/report_svg.h"

namespace {

// Differences named in one cell of the index; the student's page lists them all.
constexpr std::size_t kIndexDifferences = 3;

// The v-* selectors pair with the names verdictClass builds, and the sort arrows are drawn from
// the aria-sort attribute that sortableHead writes and the script updates, so renaming either side
// loses the colour or the arrow. In print the navigation and the arrows disappear, and the table
// head is repeated on each sheet.
constexpr const char* kStyle = R"(
:root { color-scheme: light; }
body { font: 14px/1.45 "DejaVu Sans", Arial, sans-serif; color: #1a1a1a; margin: 24px auto; max-width: 1100px; padding: 0 16px; }
h1 { font-size: 22px; margin: 0 0 4px; }
h2 { font-size: 17px; margin: 24px 0 8px; }
.meta { color: #4a4a4a; margin: 0 0 16px; }
.file { overflow-wrap: anywhere; }
td.file { overflow-wrap: normal; white-space: nowrap; }
.counts { display: flex; flex-wrap: wrap; gap: 8px; list-style: none; padding: 0; margin: 0 0 16px; }
.counts li { border: 1px solid #c8c8c8; border-radius: 4px; padding: 4px 10px; }
.counts b { font-size: 18px; margin-left: 6px; }
table { border-collapse: collapse; width: 100%; }
table.values, #differences { width: auto; }
th, td { border: 1px solid #c8c8c8; padding: 4px 8px; text-align: left; vertical-align: top; }
thead th { background: #f0f0f0; }
th button { font: inherit; font-weight: bold; color: inherit; background: none; border: 0; padding: 0; cursor: pointer; }
th[aria-sort=ascending] button::after { content: " \25B2"; }
th[aria-sort=descending] button::after { content: " \25BC"; }
td.num { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
.verdict { font-weight: bold; }
.v-match .verdict, p.v-match { color: #17632a; }
.v-diverged .verdict, p.v-diverged { color: #a30000; }
.v-not-settled .verdict, p.v-not-settled { color: #8a4b00; }
.v-refused .verdict, p.v-refused { color: #4a4a4a; }
.v-rule .verdict, p.v-rule { color: #6a1b9a; }
.flag { display: inline-block; margin-top: 2px; padding: 0 6px; border: 1px dashed #8a4b00; border-radius: 3px; font-size: 12px; color: #8a4b00; }
.warning { border: 2px solid #a30000; padding: 8px 12px; }
figure { margin: 12px 0; }
figure svg { max-width: 100%; height: auto; }
figcaption { color: #4a4a4a; font-size: 12px; max-width: 760px; }
nav { margin-bottom: 12px; }
@page { margin: 15mm; }
@media print {
  body { margin: 0; max-width: none; padding: 0; font-size: 10pt; }
  nav { display: none; }
  th button { cursor: auto; }
  th[aria-sort] button::after { content: none; }
  a { color: inherit; text-decoration: none; }
  tr, figure, .counts { break-inside: avoid; }
  thead { display: table-header-group; }
  * { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
}
)";

// Sorts a table.sortable by the column whose header button is clicked (again: the other way),
// by each cell's data-sort when it has one, else by its text; empty keys stay last, and equal
// ones keep the order the page was written in. The marker attribute on <html> tells that the
// page's script ran.
constexpr const char* kScript = R"(
(function () {
  function key(cell) { return cell.hasAttribute('data-sort') ? cell.getAttribute('data-sort') : cell.textContent.trim(); }
  function sortBy(table, column) {
    var heads = table.tHead.rows[0].cells, th = heads[column];
    var ascending = th.getAttribute('aria-sort') !== 'ascending';
    var numeric = th.getAttribute('data-type') === 'number';
    var body = table.tBodies[0];
    var rows = Array.prototype.slice.call(body.rows);
    rows.sort(function (a, b) {
      var x = key(a.cells[column]), y = key(b.cells[column]);
      var c = x === '' || y === '' ? (x === '') - (y === '')
            : (ascending ? 1 : -1) * (numeric ? Number(x) - Number(y) : x.localeCompare(y, 'ru', { numeric: true }));
      return c || a.originalIndex - b.originalIndex;
    });
    rows.forEach(function (r) { body.appendChild(r); });
    for (var i = 0; i < heads.length; ++i) heads[i].setAttribute('aria-sort', 'none');
    th.setAttribute('aria-sort', ascending ? 'ascending' : 'descending');
  }
  document.querySelectorAll('table.sortable').forEach(function (table) {
    Array.prototype.forEach.call(table.tBodies[0].rows, function (row, i) { row.originalIndex = i; });
    Array.prototype.forEach.call(table.tHead.rows[0].cells, function (th, column) {
      var button = th.querySelector('button');
      if (button) button.addEventListener('click', function () { sortBy(table, column); });
    });
  });
  document.documentElement.setAttribute('data-report-ready', '1');
})();
)";

// One row per verdict, tying together its label and its place when the index is sorted by outcome.
struct VerdictText {
    Verdict verdict;
    MessageTemplate label;  // in the table
    int rank;               // the order the verdict column sorts in
};
// The position in the array sets the order of the count tiles on the index, while rank sets the
// order of sorting. Ascending by rank puts diverged works (1) on top and matching ones (5) at the
// bottom, although Match is the first row here. The size is part of the type, so a new verdict
// needs both a row and a larger count.
constexpr std::array<VerdictText, 5> kVerdicts = {{
    {Verdict::Match, RV_TEXT("ClassReport", "совпадает"), 5},
    {Verdict::Diverged, RV_TEXT("ClassReport", "расходится"), 1},
    {Verdict::NotSettled, RV_TEXT("ClassReport", "не установилась"), 2},
    {Verdict::Rule, RV_TEXT("ClassReport", "нарушает правила"), 3},
    {Verdict::Refused, RV_TEXT("ClassReport", "не принята"), 4},
}};

// Linear search over the table; the reference points into a constant with static storage, so
// callers may keep it.
const VerdictText& verdictText(Verdict v) {
    for (const VerdictText& t : kVerdicts)
        if (t.verdict == v) return t;
    // Reached only by a verdict without a row in kVerdicts, which would then carry the label and
    // rank of the first row, so the table has to cover the whole enumeration.
    return kVerdicts[0];
}

// The CSS class used on table rows, count tiles and verdict paragraphs; the part after "v-" has to
// equal a suffix spelled in kStyle.
std::string verdictClass(Verdict v) { return std::string("v-") + verdictName(v); }

// Zero is a Mealy automaton, and every other type byte reads as Moore.
Message automatonName(std::uint8_t type) {
    return type != 0 ? RV_TEXT("ClassReport", "Мура") : RV_TEXT("ClassReport", "Мили");
}

// Shows a register as decimal and eight binary digits, so 5 becomes "5 (00000101)". The absent
// marker is tested first because it is not a value whose bits mean anything.
Message registerValue(int value) {
    if (value == kAbsent) return RV_TEXT("ClassReport", "нет в файле");
    std::string bits;
    for (int b = 7; b >= 0; --b) bits += (value >> b) & 1 ? '1' : '0';
    // A step leaves the whole byte: above the four bits of the register sits the carry, borrow
    // or shifted-out bit, which the next step cuts away (24 in RGA is 8 with a carry).
    if (value > 15)
        return message(RV_TEXT("ClassReport", "%1 (%2: %3 в разрядах 0–3 и перенос в старших)"), value, bits,
                       value & 15);
    // Values up to 15 fit the register's four bits and need no remark. For 24 the branch above
    // gives the bits 00011000 and 24 & 15 = 8 as the part in digits 0–3.
    return Message::plain(std::to_string(value) + " (" + bits + ")");
}

// The index decides how the value reads: a negative one marks the step a test case ended on,
// indexes from kRegisterCapacity up are micro-operations that either fire or do not, and those in
// between are registers.
Message valueText(int index, int value) {
    if (index < 0) return message(RV_TEXT("ClassReport", "конец на шаге %1"), value);  // a case's stop
    if (index >= kRegisterCapacity)
        return value != 0 ? RV_TEXT("ClassReport", "срабатывает") : RV_TEXT("ClassReport", "не срабатывает");
    return registerValue(value);
}

// "RGA = 3, у эталона 6", "y5 срабатывает, у эталона нет": the student's value first.
Message differenceSentence(const Difference& d) {
    // d.value is the index of the observed thing, not its contents; those are in d.actual and
    // d.expected. A negative index has no name to look up, so it is handled before observedName is
    // called.
    if (d.value < 0)
        return message(RV_TEXT("ClassReport", "случай кончился на шаге %1, а должен был на шаге %2"), d.actual,
                       d.expected);
    const std::string name = observedName(d.value);
    // For a micro-operation only zero or non-zero matters. Since a Difference means that the two
    // sides disagree, the reference's side follows from the student's and is not read.
    if (d.value >= kRegisterCapacity)
        return d.actual != 0 ? message(RV_TEXT("ClassReport", "%1 срабатывает, у эталона нет"), name)
                             : message(RV_TEXT("ClassReport", "%1 не срабатывает, у эталона срабатывает"), name);
    // The reference can lack a register too, and its marker must not be printed as a number.
    const auto value = [](int v) {
        return v == kAbsent ? Message(RV_TEXT("ClassReport", "нет такого регистра"))
                            : Message::plain(std::to_string(v));
    };
    // A register missing from the student's file gets its own wording; past this line d.actual is
    // a real value and can be printed as a number.
    if (d.actual == kAbsent)
        return message(RV_TEXT("ClassReport", "%1: нет в файле, у эталона %2"), name, value(d.expected));
    return message(RV_TEXT("ClassReport", "%1 = %2, у эталона %3"), name, d.actual, value(d.expected));
}

// Says at which step the student's circuit kept changing and after how many iterations the attempt
// was given up. The elements still changing are named only when the grading recorded them,
// otherwise the sentence would end in an empty list.
Message unsettledSentence(const GradeResult& r) {
    if (r.unsettledElements.empty())
        return message(
            RV_TEXT("ClassReport",
                    "Схема работы не установилась на шаге «%1» за %2 итераций. Дальше работа не сравнивалась."),
            reportStepName(r.unsettledStep), kSettleIterationLimit);
    return message(RV_TEXT("ClassReport",
                           "Схема работы не установилась на шаге «%1» за %2 итераций; всё ещё меняются: "
                           "%3. Дальше работа не сравнивалась."),
                   reportStepName(r.unsettledStep), kSettleIterationLimit, r.unsettledElements);
}

// The student's type comes first and the reference's second, as in differenceSentence. Callers ask
// automatonTypesDiffer beforehand, since the text makes sense only for unequal types.
Message automatonFlag(const GradeResult& r) {
    return message(RV_TEXT("ClassReport", "тип автомата: %1, у эталона %2"), automatonName(r.studentAutomaton),
                   automatonName(r.referenceAutomaton));
}

// The shared frame of all pages. The title is passed through htmlText here, so callers give it as
// plain text, but the body is inserted unchanged and must already be finished HTML.
std::string page(const std::string& title, const std::string& body, const PageText& text) {
    // The page's language code is translated with its texts.
    std::string out = "<!DOCTYPE html>\n<html lang=\"" + text(RV_TEXT("ClassReport", "ru")) +
                      "\">\n<head>\n<meta charset=\"utf-8\">\n"
                      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    // Goes into the head as it stands, without htmlText, so the constant itself has to be valid
    // markup.
    out += kReportMarker;
    out += "\n<title>" + htmlText(title) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
    out += body;
    // The script stands at the end of the body because it looks for its tables as soon as it runs;
    // in the head it would find none and the header buttons would do nothing.
    out += "<script>" + std::string(kScript) + "</script>\n</body>\n</html>\n";
    return out;
}

// The rows come in the order of their first column, which the header says.
std::string sortableHead(const std::vector<std::pair<MessageTemplate, bool>>& columns, const PageText& text) {
    // The flag paired with each title says whether the column sorts as numbers. Marking the first
    // column ascending also makes the first click on it reverse the rows, because the script turns
    // an ascending column to descending.
    std::string out = "<thead><tr>";
    for (std::size_t c = 0; c < columns.size(); ++c)
        out += std::string("<th") + (columns[c].second ? " data-type=\"number\"" : "") + " aria-sort=\"" +
               (c == 0 ? "ascending" : "none") + "\"><button type=\"button\">" + text(columns[c].first) +
               "</button></th>";
    return out + "</tr></thead>\n";
}

// A file name in the index, kept whole: a long path may only wrap after one of its folders.
std::string fileCellText(const std::string& file) {
    std::string out;
    // The break hints are added after htmlText has run, otherwise the tag itself would be turned
    // into visible text. Going byte by byte is fine for UTF-8 names, as the slash byte never
    // occurs inside a multi-byte character. "a/b/c" may wrap after "a/" and after "b/".
    for (const char c : htmlText(file)) {
        out += c;
        if (c == '/') out += "<wbr>";
    }
    return out;
}

// Asked both when classRow makes the link and when classReportFiles writes the page; deciding it
// in one place keeps links and files in step.
bool hasPage(const GradeResult& r) { return r.verdict != Verdict::Match; }

// The steps of a student's run with a difference.
std::size_t differingSteps(const GradeResult& r) {
    std::size_t steps = 0;
    // Counts the places where the step changes, so differences of the same step have to stand next
    // to each other. Steps 2, 2, 5 give 2, while 2, 5, 2 would give 3.
    for (std::size_t i = 0; i < r.differences.size(); ++i)
        if (i == 0 || r.differences[i].step != r.differences[i - 1].step) ++steps;
    return steps;
}

// The last column of the index: nothing for a match, the reason for a refused or rule-breaking
// work, the restless elements for an unsettled one. Only a diverged work leaves the switch and
// gets its differences spelled out below.
std::string whatCell(const GradeResult& r, bool everyStep, const PageText& text) {
    switch (r.verdict) {
        case Verdict::Match: return {};
        case Verdict::Refused:
        case Verdict::Rule: return htmlText(r.reason);
        case Verdict::NotSettled:
            return text(r.unsettledElements.empty()
                            ? Message(RV_TEXT("ClassReport", "схема не установилась"))
                            : message(RV_TEXT("ClassReport", "всё ещё меняются: %1"), r.unsettledElements));
        case Verdict::Diverged: break;
    }
    std::vector<Message> named;
    std::size_t atFirst = 0;
    // Only the differences of the first step are described, and the loop stops at the first one of
    // another step. All of them are counted but no more than kIndexDifferences are put into words:
    // with five at that step, three are named and the text ends by saying that there are 2 more.
    for (const Difference& d : r.differences) {
        if (d.step != r.differences.front().step) break;
        ++atFirst;
        if (named.size() < kIndexDifferences) named.push_back(differenceSentence(d));
    }
    // Taken before the list is moved from, because named can't be relied on for its size
    // afterwards.
    const std::size_t shown = named.size();
    Message said = Message::list(std::move(named), "; ");
    if (atFirst > shown) said = message(RV_TEXT("ClassReport", "%1; и ещё %2"), said, atFirst - shown);
    // Wraps the sentence built so far, so the total number of differing steps comes after the
    // remark about unnamed differences. It is added only when differences were collected for every
    // step, as otherwise the count would say nothing about the whole run.
    if (everyStep) said = message(RV_TEXT("ClassReport", "%1 (шагов с различиями: %2)"), said, differingSteps(r));
    return text(said);
}

// A cell of a sortable column of numbers: the key it sorts by, and what it shows.
std::string numberCell(const std::string& sortKey, const std::string& shown) {
    // The sort key is always written, even when empty. The script takes an empty data-sort as a
    // missing value and puts it last in both directions, whereas a cell without the attribute
    // would be sorted by its text.
    return "<td class=\"num\" data-sort=\"" + sortKey + "\">" + shown + "</td>";
}

// The passed cases, and the score when the set has weights: empty for a project no case ran on.
std::string testCells(const ClassReport& report, const ClassReportEntry& entry, const PageText& text) {
    const std::optional<TestReportEntry>& tests = entry.tests;
    // A refused or rule-breaking work ran no case, so its cells stay blank even if test data is
    // attached to it; "0 of N" would look like a tested work that failed everything.
    const bool counted = tests && entry.result.verdict != Verdict::Refused && entry.result.verdict != Verdict::Rule;
    const std::string blank = numberCell({}, {});
    std::string out = counted
                          ? numberCell(std::to_string(tests->passed),
                                       text(message(RV_TEXT("ClassReport", "%1 из %2"), tests->passed, tests->total)))
                          : blank;
    // Reads report.tests without testing it, so the function may be called only for a report over
    // a test set. The score cell appears under the same condition as its column in indexPage, and
    // a blank one is still written to keep the later cells under their headings.
    if (report.tests->weighted)
        out += counted ? numberCell(std::to_string(tests->score),
                                    std::to_string(tests->score) + " / " + std::to_string(tests->maxScore))
                       : blank;
    return out;
}

// The table's row of entry i.
std::string classRow(const ClassReport& report, std::size_t i, const PageText& text) {
    // The cells below follow the columns listed in indexPage: number, file, outcome, the optional
    // test columns, step, differences. The script sorts by cell position, so an added or moved
    // cell needs the same change in the head.
    const ClassReportEntry& entry = report.entries[i];
    const GradeResult& r = entry.result;
    const std::string file = fileCellText(entry.file);
    const VerdictText& v = verdictText(r.verdict);
    const long long step = r.firstStep();
    std::string row = "<tr class=\"" + verdictClass(r.verdict) + "\" data-verdict=\"" + verdictName(r.verdict) + "\">";
    row += numberCell(std::to_string(i + 1), std::to_string(i + 1));
    // Pages are numbered from 1, so the first entry links to studentPageName(1), the same number
    // classReportFiles uses for the file. A matching work has no page and shows its name without a
    // link.
    row += "<td class=\"file\">" + (hasPage(r) ? "<a href=\"" + studentPageName(i + 1) + "\">" + file + "</a>" : file) +
           "</td>";
    // Sorts by rank and not by the label, so the order follows kVerdicts in whatever language the
    // page is written.
    row += "<td data-sort=\"" + std::to_string(v.rank) + "\"><span class=\"verdict\">" + text(v.label) + "</span>";
    if (r.verdict != Verdict::Refused && r.automatonTypesDiffer())
        row += "<br><span class=\"flag\">" + text(automatonFlag(r)) + "</span>";
    row += "</td>";
    if (report.tests) row += testCells(report, entry, text);
    // A negative step means there is no step to show, and the empty key keeps such rows below the
    // others. Otherwise the row sorts by the step's number while the reader sees its name.
    row += step >= 0 ? numberCell(std::to_string(step), text(reportStepName(step))) : numberCell({}, {});
    std::string what = whatCell(r, report.everyStep, text);
    // With tests, the differences belong to the first failed case, so its name is put in front of
    // them.
    if (entry.tests && !entry.tests->failedCases.empty())
        what = text(message(RV_TEXT("ClassReport", "случай %1:"), entry.tests->failedCases.front())) + " " + what;
    return row + "<td>" + what + "</td></tr>\n";
}

// The groups of entries that are one circuit; nothing when there are none.
std::string similarSection(const ClassReport& report, const PageText& text) {
    if (report.similarGroups.empty()) return {};
    std::string out = "<h2>" + text(RV_TEXT("ClassReport", "Похожие работы")) + "</h2>\n<p>" +
                      text(RV_TEXT("ClassReport",
                                   "Одна и та же схема с точностью до имён связей, порядка и расположения "
                                   "элементов. Это не итог проверки: работы стоит посмотреть самому.")) +
                      "</p>\n<ul id=\"similar\">\n";
    // Each group holds indexes into report.entries, not entry numbers, so they have to be in range
    // and must be updated if the entries are reordered.
    for (const auto& group : report.similarGroups) {
        out += "<li>";
        for (std::size_t k = 0; k < group.size(); ++k) {
            if (k > 0) out += ", ";
            out += "<span class=\"file\">" + htmlText(report.entries[group[k]].file) + "</span>";
        }
        out += "</li>\n";
    }
    return out + "</ul>\n";
}

// What was compared, under the title.
std::string indexHeader(const ClassReport& report, const PageText& text) {
    const Message compared =
        message(RV_TEXT("ClassReport",
                        "(автомат %1). Сброс и %2 тактов; после каждого шага сравниваются регистры и то, "
                        "какие микрооперации срабатывают. %3"),
                automatonName(report.referenceAutomaton), report.clocks,
                report.everyStep ? RV_TEXT("ClassReport", "Перечислены все шаги с различиями.")
                                 : RV_TEXT("ClassReport", "Указан первый шаг с различиями."));
    // For a test set the number of clocks is an upper limit per case, while in the comparison with
    // a reference it is the length of the run, hence two separate sentences.
    const Message overTests = report.tests
                                  ? message(RV_TEXT("ClassReport",
                                                    "— случаев: %1, в каждом сброс и до %2 тактов; проверяется то, что "
                                                    "задано в случаях. Указан первый непройденный случай."),
                                            report.tests->caseCount, report.clocks)
                                  : Message();
    return "<header>\n<h1>" + text(RV_TEXT("ClassReport", "Проверка работ")) + "</h1>\n<p class=\"meta\">" +
           text(report.tests ? RV_TEXT("ClassReport", "Набор тестов:") : RV_TEXT("ClassReport", "Эталон:")) +
           " <span class=\"file\">" + htmlText(report.referenceFile) + "</span> " +
           text(report.tests ? overTests : compared) + "</p>\n</header>\n";
}

std::string indexPage(const ClassReport& report, const PageText& text) {
    bool referenceSettled = true;
    // Runs parallel to kVerdicts: counts[v] belongs to the verdict in row v, and the tiles below
    // read it by the same index.
    std::array<std::size_t, kVerdicts.size()> counts{};
    std::size_t otherType = 0;
    for (const ClassReportEntry& e : report.entries) {
        // One entry that reports an unsettled reference is enough to bring up the warning for the
        // whole class.
        referenceSettled = referenceSettled && e.result.referenceSettled;
        for (std::size_t v = 0; v < kVerdicts.size(); ++v)
            if (kVerdicts[v].verdict == e.result.verdict) ++counts[v];
        // The same condition as in classRow, so the number in the tile equals the number of flags
        // in the table.
        if (e.result.verdict != Verdict::Refused && e.result.automatonTypesDiffer()) ++otherType;
    }

    std::string body = indexHeader(report, text);
    if (!referenceSettled)
        body += "<p class=\"warning\">" +
                text(message(RV_TEXT("ClassReport",
                                     "Схема эталона не установилась за %1 итераций: сравнение с ней "
                                     "ненадёжно."),
                             kSettleIterationLimit)) +
                "</p>\n";

    body += "<ul class=\"counts\">\n";
    for (std::size_t v = 0; v < kVerdicts.size(); ++v)
        body += "<li class=\"" + verdictClass(kVerdicts[v].verdict) + "\"><span class=\"verdict\">" +
                text(kVerdicts[v].label) + "</span><b>" + std::to_string(counts[v]) + "</b></li>\n";
    body += "<li><span class=\"flag\">" + text(RV_TEXT("ClassReport", "другой тип автомата")) + "</span><b>" +
            std::to_string(otherType) + "</b></li>\n</ul>\n";

    // The outcome column is declared numeric because its cells carry the rank as their key.
    std::vector<std::pair<MessageTemplate, bool>> columns = {{RV_TEXT("ClassReport", "№"), true},
                                                             {RV_TEXT("ClassReport", "Файл"), false},
                                                             {RV_TEXT("ClassReport", "Итог"), true}};
    if (report.tests) {
        columns.push_back({RV_TEXT("ClassReport", "Пройдено"), true});
        if (report.tests->weighted) columns.push_back({RV_TEXT("ClassReport", "Баллы"), true});
    }
    columns.push_back({RV_TEXT("ClassReport", "Шаг"), true});
    columns.push_back({RV_TEXT("ClassReport", "Что различается"), false});
    body += "<table id=\"class\" class=\"sortable\">\n" + sortableHead(columns, text) + "<tbody>\n";
    for (std::size_t i = 0; i < report.entries.size(); ++i) body += classRow(report, i, text);
    body += "</tbody>\n</table>\n";
    body += similarSection(report, text);
    // The title is taken as a plain translated string, since page passes it through htmlText.
    return page(message(RV_TEXT("ClassReport", "Проверка работ: %1"), report.referenceFile).str(text.translator()),
                body, text);
}

// Lists what differs at one step, with the reference before the work, the opposite order to the
// sentences on the index. Things that agree at that step are absent from the differences and so
// from the table.
std::string valuesTable(const GradeResult& r, long long step, const PageText& text) {
    std::string out = "<table class=\"values\">\n<thead><tr><th>" + text(RV_TEXT("ClassReport", "Что")) + "</th><th>" +
                      text(RV_TEXT("ClassReport", "Эталон")) + "</th><th>" + text(RV_TEXT("ClassReport", "Работа")) +
                      "</th></tr></thead>\n<tbody>\n";
    for (const Difference& d : r.differences) {
        if (d.step != step) continue;
        out += "<tr><td>" + htmlText(observedName(d.value)) + "</td><td>" + text(valueText(d.value, d.expected)) +
               "</td><td class=\"diff\">" + text(valueText(d.value, d.actual)) + "</td></tr>\n";
    }
    return out + "</tbody>\n</table>\n";
}

std::string everyDifferenceTable(const GradeResult& r, const PageText& text) {
    std::string out = "<table id=\"differences\" class=\"sortable\">\n" +
                      sortableHead({{RV_TEXT("ClassReport", "Шаг"), true},
                                    {RV_TEXT("ClassReport", "Что"), false},
                                    {RV_TEXT("ClassReport", "Эталон"), false},
                                    {RV_TEXT("ClassReport", "Работа"), false}},
                                   text) +
                      "<tbody>\n";
    // Only the step cell carries a sort key; the other columns sort by their visible text, where
    // the script compares digits as numbers, so y2 comes before y10. The header claims ascending
    // steps, which holds only if the differences are stored in that order.
    for (const Difference& d : r.differences)
        out += "<tr>" + numberCell(std::to_string(d.step), text(reportStepName(d.step))) + "<td>" +
               htmlText(observedName(d.value)) + "</td><td>" + text(valueText(d.value, d.expected)) + "</td><td>" +
               text(valueText(d.value, d.actual)) + "</td></tr>\n";
    return out + "</tbody>\n</table>\n";
}

// Draws the steps around the point of interest and builds the caption from the parts that apply.
// Without recorded steps it returns nothing, so no empty figure appears.
std::string timelineFigure(const GradeResult& r, bool overTests, const PageText& text) {
    if (r.timeline.empty()) return {};
    const long long marked = r.firstStep();
    std::vector<Message> caption{message(RV_TEXT("ClassReport",
                                                 "Слева эталон, справа работа; столбцы — шаги (сброс и номера тактов), "
                                                 "выделен шаг «%1». Строки — регистры (их значения числами) и "
                                                 "микрооперации, срабатывающие на этих шагах (полоса — срабатывает)."),
                                         reportStepName(marked))};
    bool unsettled = false;
    bool differs = false;
    for (const ObservedStep& s : r.timeline) {
        unsettled = unsettled || !s.studentSettled;
        // A step on which the student's circuit did not settle doesn't count as differing; the
        // caption explains it as hatched instead. The remark on red outlines is thus added only if
        // some settled step has unequal values.
        differs = differs || (s.studentSettled && s.expected.values != s.actual.values);
    }
    if (overTests)
        caption.push_back(RV_TEXT("ClassReport",
                                  "Слева здесь — то, что требует случай; где случаю всё равно, там "
                                  "значение работы."));
    if (differs) caption.push_back(RV_TEXT("ClassReport", "Значения, которые различаются, обведены красным."));
    if (unsettled)
        caption.push_back(RV_TEXT("ClassReport", "Штриховка — шаг, на котором схема работы не установилась."));
    return "<figure>\n" + timelineSvg(r.timeline, marked, text.translator()) + "\n<figcaption>" +
           text(Message::list(std::move(caption), " ")) + "</figcaption>\n</figure>\n";
}

// Builds one work's page from top to bottom: link back, verdict, failed cases, automaton flag,
// differences, timeline and graph. Refused and rule-breaking works return early, because nothing
// was run and the later sections have no data.
std::string studentPage(const ClassReport& report, const ClassReportEntry& entry, const PageText& text) {
    const GradeResult& r = entry.result;
    std::string body = "<nav><a href=\"" + std::string(kReportIndexName) + "\">" +
                       text(RV_TEXT("ClassReport", "← Все работы")) + "</a></nav>\n";
    body += "<h1 class=\"file\">" + htmlText(entry.file) + "</h1>\n";
    body += "<p class=\"meta\">" +
            text(report.tests ? RV_TEXT("ClassReport", "Набор тестов:") : RV_TEXT("ClassReport", "Эталон:")) +
            " <span class=\"file\">" + htmlText(report.referenceFile) + "</span>" +
            text(message(RV_TEXT("ClassReport", "; сброс и %1 тактов."), report.clocks)) + "</p>\n";
    const std::string verdict = "<p class=\"verdict " + verdictClass(r.verdict) + "\">";
    switch (r.verdict) {
        case Verdict::Refused:
            body +=
                verdict + text(RV_TEXT("ClassReport", "Файл не принят.")) + "</p>\n<p>" + htmlText(r.reason) + "</p>\n";
            return page(entry.file, body, text);
        case Verdict::Rule:
            body += verdict + text(RV_TEXT("ClassReport", "Нарушены правила набора тестов; случаи не выполнялись.")) +
                    "</p>\n<p>" + htmlText(r.reason) + "</p>\n";
            return page(entry.file, body, text);
        case Verdict::NotSettled: body += verdict + text(unsettledSentence(r)) + "</p>\n"; break;
        case Verdict::Diverged:
            // With tests attached, a diverged work must have at least one failed case, since
            // front() on an empty vector is undefined.
            body += verdict +
                    text(entry.tests
                             ? message(RV_TEXT("ClassReport", "Не пройден случай %1; первое различие на шаге «%2»."),
                                       entry.tests->failedCases.front(), reportStepName(r.firstStep()))
                             : message(RV_TEXT("ClassReport", "Расходится с эталоном; впервые на шаге «%1»."),
                                       reportStepName(r.firstStep()))) +
                    "</p>\n";
            break;
        case Verdict::Match: body += verdict + text(RV_TEXT("ClassReport", "Совпадает с эталоном.")) + "</p>\n"; break;
    }
    if (entry.tests && !entry.tests->failedCases.empty()) {
        body += "<h2>" +
                text(message(RV_TEXT("ClassReport", "Не пройдены случаи (%1 из %2); ниже — первый из них"),
                             entry.tests->failedCases.size(), entry.tests->total)) +
                "</h2>\n<ul id=\"failed-cases\">\n";
        for (const std::string& c : entry.tests->failedCases) body += "<li>" + htmlText(c) + "</li>\n";
        body += "</ul>\n";
    }
    if (r.automatonTypesDiffer())
        body += "<p><span class=\"flag\">" + text(automatonFlag(r)) + "</span> " +
                text(RV_TEXT("ClassReport",
                             "Это не считается расхождением: сравнивается только то, что делают автоматы.")) +
                "</p>\n";

    // Only a diverged work has a first step of difference to tabulate; for one that did not settle
    // the timeline shows the steps leading up to it.
    if (r.verdict == Verdict::Diverged) {
        body += "<h2>" +
                text(message(RV_TEXT("ClassReport", "Что различается на шаге «%1»"), reportStepName(r.firstStep()))) +
                "</h2>\n";
        body += valuesTable(r, r.firstStep(), text);
    }
    if (!r.timeline.empty())
        body += "<h2>" +
                text(r.verdict == Verdict::Diverged ? RV_TEXT("ClassReport", "Шаги вокруг первого расхождения")
                                                    : RV_TEXT("ClassReport", "Шаги до этого")) +
                "</h2>\n" + timelineFigure(r, entry.tests.has_value(), text);
    // A run can diverge first and stop settling at a later step. The verdict above names only the
    // divergence, so this sentence tells why nothing after that later step was compared.
    if (r.verdict == Verdict::Diverged && r.unsettledStep >= 0) body += "<p>" + text(unsettledSentence(r)) + "</p>\n";
    if (r.verdict == Verdict::Diverged && report.everyStep) {
        body +=
            "<h2>" + text(message(RV_TEXT("ClassReport", "Все различия (шагов: %1)"), differingSteps(r))) + "</h2>\n";
        body += everyDifferenceTable(r, text);
    }
    // Inserted without htmlText, so whoever fills graphSection must supply finished HTML; an empty
    // one adds nothing.
    body += entry.graphSection;
    return page(entry.file, body, text);
}

}  // namespace

// The timeline kept around the step of interest is bounded by the two constants. The report's own
// everyStep flag switches on the full table, which can list only what the grading stored, so both
// flags have to be given the same value.
GradeDetail reportGradeDetail(bool everyStep) { return {everyStep, kReportStepsBefore, kReportStepsAfter}; }

// The index always comes first, even for a class without entries, followed by the student pages in
// entry order.
std::vector<ReportFile> classReportFiles(const ClassReport& report, const Translator& translate) {
    const PageText text(translate);
    std::vector<ReportFile> files;
    files.push_back({kReportIndexName, indexPage(report, text)});
    // A page keeps its entry's number, and skipped matches leave gaps. If entries 1 and 3 match
    // and 2 and 4 do not, the pages are numbered 2 and 4, which is what the links in the index
    // expect.
    for (std::size_t i = 0; i < report.entries.size(); ++i)
        if (hasPage(report.entries[i].result))
            files.push_back({studentPageName(i + 1), studentPage(report, report.entries[i], text)});
    return files;
}
