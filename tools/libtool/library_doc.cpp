/*
 * Builds one self-contained HTML page from a list of library elements: style and pictures are
 * embedded, so the page needs no other file. libraryDocument writes the head, the list of links
 * and then one section per element through writeEntry, which picks a step sequence for elements
 * with memory and a truth table for the rest. The helpers append to one shared output string, so
 * the order of calls is the order of the page. Texts go through PageText or html, which escape
 * them, while strings named as headings or titles are already HTML and are appended as they stand.
 */
#include "tools/libtool/library_doc.h"

#include <algorithm>
#include <string_view>

#include "model/bench_table.h"
#include "model/cp1251.h"
#include "model/element_bench.h"
#include "tools/html/html_text.h"

namespace {

// The rows of a truth table the page shows: those of six inputs. A table of 16 inputs would be
// 65,536 rows and megabytes of page; the library editor's bench shows every row.
constexpr int kShownTruthRows = 64;

// Readable on screen and on paper: sections do not break across pages where it can be helped.
constexpr const char* kStyle = R"(
body { font-family: "DejaVu Sans", sans-serif; margin: 2em; color: #000; }
h1 { font-size: 1.6em; }
nav ol { columns: 3; }
section.element { border-top: 2px solid #888; margin-top: 2em; padding-top: 0.5em; }
h2 { font-size: 1.3em; }
.look img { image-rendering: pixelated; border: 1px solid #ccc; }
.facts { margin: 0.5em 0; }
table { border-collapse: collapse; margin: 0.5em 0 1em 0; }
th, td { border: 1px solid #999; padding: 1px 6px; text-align: center; }
th { background: #eee; }
table.pins td:nth-child(2) { text-align: left; }
col.out { background: #fff8dc; }
tr.unsettled td { background: #fdd; }
.pins-block { display: flex; gap: 2em; align-items: flex-start; }
@media print {
  nav { display: none; }
  section.element { break-inside: avoid-page; }
  thead { display: table-header-group; }
}
)";

// Library texts are held in CP1251, so they become UTF-8 before escaping. In the other order
// htmlText would take Cyrillic bytes for malformed UTF-8 and put U+FFFD in their place.
template <std::size_t N>
std::string html(const FixedText<N>& text) {
    return htmlText(cp1251ToUtf8(text.str()));
}

// The result is already HTML and must not be escaped again. It also serves inside the alt
// attribute, which works because htmlText escapes quotes too.
std::string entryTitle(const LibraryElement& e, const PageText& text) {
    return e.name.empty() ? text(RV_TEXT("LibraryDoc", "(без имени)")) : html(e.name);
}

// The heading is expected as finished HTML. Both arrays must hold at least count items, since they
// arrive as bare pointers and nothing here checks their length.
void writePinTable(std::string& out, const std::string& heading, int count, const FixedText<4>* names,
                   const FixedText<2>* labels, const PageText& text) {
    out += "<table class=\"pins\"><thead><tr><th>";
    out += heading;
    out += "</th><th>" + text(RV_TEXT("LibraryDoc", "Имя")) + "</th><th>" + text(RV_TEXT("LibraryDoc", "Обозначение")) +
           "</th></tr></thead><tbody>\n";
    // Pins are numbered from 0, which agrees with the sequence text, where bit k of the state is
    // output k. The cells have no closing tags: HTML ends a td at the next td or at the end of its
    // row.
    for (int k = 0; k < count; ++k)
        out += "<tr><td>" + std::to_string(k) + "<td>" + html(names[k]) + "<td>" + html(labels[k]) + "</tr>\n";
    out += "</tbody></table>\n";
}

// A side without used pins gets no table at all, not an empty one; the surrounding block is
// written either way.
void writePins(std::string& out, const LibraryElement& e, const PageText& text) {
    out += "<div class=\"pins-block\">\n";
    if (e.usedInputCount() > 0)
        writePinTable(out, text(RV_TEXT("LibraryDoc", "Вход")), e.usedInputCount(), e.inputNames.data(),
                      e.inputLabels.data(), text);
    if (e.usedOutputCount() > 0)
        writePinTable(out, text(RV_TEXT("LibraryDoc", "Выход")), e.usedOutputCount(), e.outputNames.data(),
                      e.outputLabels.data(), text);
    out += "</div>\n";
}

// Two heading rows: the groups (inputs, outputs) over the pins' names; the step, the state and
// the note span both.
void writeBenchTable(std::string& out, const BenchTable& table, const PageText& text, int shownRows) {
    const std::vector<BenchColumn>& columns = table.columns();
    out += "<table class=\"bench\"><colgroup>";
    for (const BenchColumn& c : columns) out += c.kind == BenchColumnKind::Output ? "<col class=\"out\">" : "<col>";
    out += "</colgroup>\n<thead><tr>";
    // The loop header has no increment because each branch moves c itself: by one for a single
    // column, or past the whole run for a group.
    for (std::size_t c = 0; c < columns.size();) {
        const BenchColumnKind kind = columns[c].kind;
        if (kind != BenchColumnKind::Input && kind != BenchColumnKind::Output) {
            out += "<th rowspan=\"2\">" + text(columns[c].title) + "</th>";
            ++c;
            continue;
        }
        // Finds the end of a run of neighbouring columns of the same kind. With the kinds step,
        // input, input, output, c = 1 gives end = 3 and a colspan of 2, and the next turn starts
        // at the output. Inputs that were not adjacent would get several group headings.
        std::size_t end = c;
        while (end < columns.size() && columns[end].kind == kind) ++end;
        out += "<th colspan=\"" + std::to_string(end - c) + "\">" +
               text(kind == BenchColumnKind::Input ? RV_TEXT("LibraryDoc", "Входы") : RV_TEXT("LibraryDoc", "Выходы")) +
               "</th>";
        c = end;
    }
    out += "</tr>\n<tr>";
    // Only pins get a cell in the second row. The other columns already reach into it through
    // rowspan, and a cell for them would shift the names sideways.
    for (const BenchColumn& c : columns)
        if (c.kind == BenchColumnKind::Input || c.kind == BenchColumnKind::Output)
            out += "<th>" + text(c.title) + "</th>";
    out += "</tr></thead>\n<tbody>\n";
    // shownRows must not exceed table.rowCount(); the callers pass the full count or a smaller
    // one.
    for (int r = 0; r < shownRows; ++r) {
        out += table.rowSettled(r) ? "<tr>" : "<tr class=\"unsettled\">";
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) out += "<td>" + text(table.cell(r, c));
        out += "</tr>\n";
    }
    out += "</tbody></table>\n";
}

void writePicture(std::string& out, const LibraryElement& e, const ElementPictureSource& picture,
                  const PageText& text) {
    // The source itself may be empty, so it is tested before the call. A missing source and a
    // source that returns no picture both end in the same replacement text.
    const std::optional<ElementPicture> p = picture ? picture(e) : std::nullopt;
    out += "<div class=\"look\">";
    if (p) {
        // Twice the schematic's size, pixel for pixel, so that thin pins and marks stay readable.
        out += "<img alt=\"" + entryTitle(e, text) + "\" width=\"" + std::to_string(2 * p->width) + "\" height=\"" +
               std::to_string(2 * p->height) + "\" src=\"data:image/png;base64," + base64(p->png) + "\">";
    } else {
        out += "<p>" + text(RV_TEXT("LibraryDoc", "(рисунок недоступен)")) + "</p>";
    }
    out += "</div>\n";
}

// The number counts from 1 and forms the section's id, which must match the link written by
// libraryDocument.
void writeEntry(std::string& out, const LibraryElement& e, int number, const ElementPictureSource& picture,
                const PageText& text) {
    const bool memory = e.hasMemory != 0;
    out += "<section class=\"element\" id=\"element-" + std::to_string(number) + "\">\n";
    out += "<h2>" + entryTitle(e, text) + "</h2>\n";
    writePicture(out, e, picture, text);
    const Message facts = message(
        RV_TEXT("LibraryDoc", "Обозначение: «%1». Входов: %2, выходов: %3. %4"), cp1251ToUtf8(e.displayName.str()),
        e.usedInputCount(), e.usedOutputCount(),
        memory ? RV_TEXT("LibraryDoc", "С внутренней памятью.") : RV_TEXT("LibraryDoc", "Без внутренней памяти."));
    out += "<p class=\"facts\">" + text(facts) + "</p>\n";
    writePins(out, e, text);
    if (memory) {
        // The same plan supplies the initial state named in the paragraph and the run in the
        // table, so the two agree.
        const SequencePlan plan = defaultSequence(e);
        out +=
            "<p>" +
            text(message(RV_TEXT("LibraryDoc",
                                 "Последовательность: сброс в состояние %1 при всех входах 0; затем каждый вход по "
                                 "очереди поднимается до 1 и опускается; затем все входы ставятся в 1 и каждый по "
                                 "очереди опускается до 0 и поднимается%2. Состояние — число, бит k которого есть "
                                 "выход k."),
                         plan.initialState,
                         e.usedInputCount() <= kEveryPairInputs
                             ? Message(RV_TEXT("LibraryDoc", "; затем из каждого сочетания входов — в каждое другое"))
                             : Message())) +
            "</p>\n";
        const BenchTable table(e, runSequence(e, plan));
        writeBenchTable(out, table, text, table.rowCount());
    } else {
        const BenchTable table(e, truthTable(e));
        // With seven inputs the table has 128 rows: 64 are shown, the lead says 64 of 128, and the
        // closing note reports the other 64. With six inputs or fewer shown equals the row count,
        // and the note is left out.
        const int shown = std::min(table.rowCount(), kShownTruthRows);
        const Message lead =
            shown == table.rowCount()
                ? Message(RV_TEXT("LibraryDoc", "Таблица истинности: все сочетания входов."))
                : message(RV_TEXT("LibraryDoc", "Таблица истинности: первые %1 из %2 сочетаний входов."), shown,
                          table.rowCount());
        out += "<p>" + text(lead) + "</p>\n";
        writeBenchTable(out, table, text, shown);
        if (shown < table.rowCount())
            out += "<p class=\"left-out\">" +
                   text(message(RV_TEXT("LibraryDoc", "Не показано строк: %1."), table.rowCount() - shown)) + "</p>\n";
    }
    out += "</section>\n";
}

}  // namespace

// Standard base64 with padding and no line breaks, as the data URI of a picture needs. Empty input
// gives an empty string.
std::string base64(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string s;
    // Each started group of three bytes takes four characters: 10 bytes make 4 groups, so 16
    // characters.
    s.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t v = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (n > 1) v |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (n > 2) v |= bytes[i + 2];
        // A group of n bytes fills n + 1 characters and the rest is padding. The single byte 0x4D
        // gives v = 0x4D0000, whose top six-bit pieces are 19 and 16, so the output is "TQ==".
        for (std::size_t k = 0; k < 4; ++k) s += k <= n ? kAlphabet[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return s;
}

// The entries keep their order. PageText holds only a reference to the translator, which therefore
// has to live until this call returns.
std::string libraryDocument(const std::vector<LibraryElement>& entries, const std::string& sourceName,
                            const ElementPictureSource& picture, const Translator& translate) {
    const PageText text(translate);
    const std::string title = text(RV_TEXT("LibraryDoc", "Библиотека элементов"));
    std::string out;
    // The page's language code is translated with its texts.
    out += "<!DOCTYPE html>\n<html lang=\"" + text(RV_TEXT("LibraryDoc", "ru")) +
           "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + title + "</title>\n<style>";
    out += kStyle;
    out += "</style>\n</head>\n<body>\n<h1>" + title + "</h1>\n";
    // The file name is data like any other text: it is escaped with the message, and bytes that
    // are not UTF-8 turn into U+FFFD.
    out += "<p>" + text(message(RV_TEXT("LibraryDoc", "Файл «%1», элементов: %2."), sourceName, entries.size())) +
           "</p>\n";
    out += "<p>" + text(kUnconnectedInputRule) + "</p>\n";
    if (entries.empty()) out += "<p>" + text(RV_TEXT("LibraryDoc", "Библиотека пуста.")) + "</p>\n";
    out += "<nav><ol>\n";
    // Links go by position and not by name, since names may repeat or be empty. The first entry is
    // element-1 here and in the loop below; change both together.
    for (std::size_t i = 0; i < entries.size(); ++i)
        out += "<li><a href=\"#element-" + std::to_string(i + 1) + "\">" + entryTitle(entries[i], text) + "</a></li>\n";
    out += "</ol></nav>\n";
    for (std::size_t i = 0; i < entries.size(); ++i)
        writeEntry(out, entries[i], static_cast<int>(i + 1), picture, text);
    out += "</body>\n</html>\n";
    return out;
}
