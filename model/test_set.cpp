/*
 * Turns the text of a test set into a TestSet and back. parseTestSet cuts the text into lines and
 * gives each a LineCursor; readLine then picks the header readers or, once a case has begun, the
 * case readers, and checkWholeSet runs last because it needs every line. The first error ends the
 * reading and travels up as a Failure. The checks of a case end up in step order with the end's
 * check last, which the runner of the cases needs, since it walks them once, forwards.
 * writeTestSet produces the same syntax the readers take.
 */
#include "model/test_set.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <span>

#include "model/file_read.h"
#include "model/message_text.h"

namespace {

// The position in this list is the index into TestCase::constants, and applyCaseConstants uses the
// same index for the project's registers. Another order here would send the constants to other
// registers.
constexpr std::array<std::string_view, kConstantCount> kConstantNames = {"A", "B", "C", "CT2"};
constexpr int kMaxWeight = 1000;

// The characters that end a word. "A=5,B=3" gives A, 5, B and 3, with the signs between them left
// for take().
constexpr std::string_view kSeparators = " \t:=,+";

// One line being read: a cursor over its bytes that knows its place for messages.
class LineCursor {
public:
    // Only a view of the text is kept, so the line must outlive the cursor and every word taken
    // from it.
    LineCursor(std::string_view text, int line) : text_(text), line_(line) {}

    void skipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
    }
    bool atEnd() {
        skipSpace();
        return at_ >= text_.size();
    }
    // The next character is `c` (after blanks); it is taken.
    bool take(char c) {
        // The blanks are skipped even when the character then turns out to be another one, so an
        // error reported afterwards points at the offending sign and not at the gap before it.
        skipSpace();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // A run of characters up to a blank or one of the separators; empty when there is none.
    std::string_view word() {
        // The separator that ends the word is not taken. With a separator right at the cursor the
        // word is empty and the cursor stays there, so a loop over words must take the sign or
        // fail, or it would never end.
        skipSpace();
        const std::size_t begin = at_;
        while (at_ < text_.size() && kSeparators.find(text_[at_]) == std::string_view::npos) ++at_;
        return text_.substr(begin, at_ - begin);
    }
    // Everything up to the end of the line, separators included, without the blanks around it. The
    // cursor is at the end afterwards, so a later atEnd() holds.
    std::string_view rest() {
        skipSpace();
        std::string_view r = text_.substr(at_);
        at_ = text_.size();
        while (!r.empty() && (r.back() == ' ' || r.back() == '\t')) r.remove_suffix(1);
        return r;
    }
    std::size_t position() {
        skipSpace();
        return at_;
    }
    // Goes back to an offset got from position(), to read a word a second time.
    void moveTo(std::size_t at) { at_ = at; }

    // "строка 3, столбец 7" for a byte offset of the line; columns count characters from 1.
    Message place(std::size_t at) const {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. For "Я=5" the
        // "=" is at byte 2 but in column 2: the first byte raises the column from 1 to 2, the
        // second leaves it. A tab counts as one column.
        int column = 1;
        for (std::size_t i = 0; i < at && i < text_.size(); ++i)
            if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++column;
        return message(RV_TEXT("TestSet", "строка %1, столбец %2"), line_, column);
    }
    // What was expected at a byte offset of the line, and the word or sign that stands there.
    Failure expected(Message what, std::size_t at) const {
        // The offset is cut to the length because substr throws when it starts beyond the end.
        std::string_view found = text_.substr(std::min(at, text_.size()));
        const std::size_t end = found.find_first_of(kSeparators);
        // A separator at the offset is shown by itself, as a length of 0 would show nothing: "=5"
        // gives "=", while "foo=5" gives "foo". Without any separator the whole remainder is
        // shown.
        found = found.substr(0, end == 0 ? 1 : end);
        if (found.empty())
            return Failure{
                message(RV_TEXT("TestSet", "%1: ожидалось %2, а строка кончилась"), place(at), std::move(what))};
        return Failure{message(RV_TEXT("TestSet", "%1: ожидалось %2, найдено «%3»"), place(at), std::move(what),
                               escapeControlBytes(found))};
    }
    Failure expectedHere(Message what) { return expected(std::move(what), position()); }

private:
    std::string_view text_;
    int line_;
    std::size_t at_ = 0;
};

// The whole word must be a number within the limits, both included. from_chars stops at the first
// character that does not fit, so "12x" is refused by the comparison of `end`; a value too large
// for long long is refused through `ec`.
std::optional<long long> number(std::string_view w, long long low, long long high) {
    long long v = 0;
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (w.empty() || ec != std::errc() || end != w.data() + w.size() || v < low || v > high) return std::nullopt;
    return v;
}

Message range(long long low, long long high) { return message(RV_TEXT("TestSet", "число от %1 до %2"), low, high); }

int constantIndex(std::string_view name) {
    for (int i = 0; i < kConstantCount; ++i)
        if (name == kConstantNames[static_cast<std::size_t>(i)]) return i;
    return -1;
}

// Registers come first in the numbering of observed values and the y rows follow from
// kRegisterCapacity on, so the upper limit refuses a y name where only a register will do.
int registerIndex(std::string_view name) {
    const int i = observedIndex(name);
    return i >= 0 && i < kRegisterCapacity ? i : -1;
}

// "NAME = VALUE", optionally followed by a comma.
struct Assignment {
    // A view into the line being read; the two offsets let a caller point at the name or the value
    // in an error after the cursor has moved on.
    std::string_view name;
    std::size_t nameAt = 0;
    std::size_t valueAt = 0;
};

// Stops in front of the value, because how it is to be read depends on the name, which the caller
// judges. `names` is the wording for what could have stood there when the name is empty.
Result<Assignment> assignment(LineCursor& c, const Message& names) {
    Assignment a;
    a.nameAt = c.position();
    a.name = c.word();
    if (a.name.empty()) return c.expected(names, a.nameAt);
    if (!c.take('=')) return c.expectedHere(RV_TEXT("TestSet", "«=»"));
    a.valueAt = c.position();
    return a;
}

// "fires=y2+y24" or "fires=none": sets all 24; a later yK=X on the line takes one back.
Status readFires(LineCursor& c, StepCheck& check) {
    std::array<bool, kMicroOperationCapacity> fires{};
    const std::size_t at = c.position();
    if (c.word() != "none") {
        // The word was not "none", so the cursor returns to it and the loop reads it again as the
        // first y name.
        c.moveTo(at);
        do {
            const std::size_t yAt = c.position();
            const int k = observedIndex(c.word());
            // One comparison refuses both an unknown name, whose index is negative, and a
            // register, whose index lies below the y rows.
            if (k < kRegisterCapacity) return c.expected(RV_TEXT("TestSet", "y1…y24 или none"), yAt);
            fires[static_cast<std::size_t>(k - kRegisterCapacity)] = true;
        } while (c.take('+'));
    }
    // Rows that were not named are expected to be 0, not X: "fires=y2" asks for 1 in y2 and 0 in
    // all the others, so a micro-operation that fires unasked is a difference too.
    for (std::size_t k = 0; k < fires.size(); ++k)
        check.expected[static_cast<std::size_t>(kRegisterCapacity) + k] = fires[k] ? 1 : 0;
    return {};
}

// The value of one register or y row: a number, or X for any.
Status readValue(LineCursor& c, const Assignment& a, int index, StepCheck& check) {
    const bool isRegister = index < kRegisterCapacity;
    const std::string_view v = c.word();
    // X stores kDontCare over whatever the line has set so far. In "fires=y2 y5=X" the 0 that
    // fires put into y5 is replaced, and y5 is no longer compared.
    int value = kDontCare;
    if (v != "X" && v != "x") {
        const auto n = number(v, 0, isRegister ? 255 : 1);
        if (!n)
            return c.expected(isRegister ? Message(RV_TEXT("TestSet", "число от 0 до 255 или X"))
                                         : Message(RV_TEXT("TestSet", "0, 1 или X")),
                              a.valueAt);
        value = static_cast<int>(*n);
    }
    check.expected[static_cast<std::size_t>(index)] = value;
    return {};
}

// The values a check line names, into `check`.
Status readCheckValues(LineCursor& c, StepCheck& check) {
    const Message names = RV_TEXT("TestSet", "имя регистра (RGA, RGB, RGC, CT2, TP), y1…y24 или fires");
    // Refuses a line such as "at 3:" that names nothing to check. It counts the names read, so a
    // line with only an X passes.
    bool any = false;
    while (!c.atEnd()) {
        const Result<Assignment> a = assignment(c, names);
        if (!a) return a.failure();
        const int index = observedIndex(a->name);
        if (a->name != "fires" && index < 0) return c.expected(names, a->nameAt);
        if (Status read = a->name == "fires" ? readFires(c, check) : readValue(c, *a, index, check); !read) return read;
        any = true;
        // The comma is optional: "RGA=1, RGB=2" and "RGA=1 RGB=2" read the same.
        c.take(',');
    }
    if (!any) return c.expectedHere(RV_TEXT("TestSet", "проверяемые значения (например, RGC=15)"));
    return {};
}

// Reads "NAME: A=3 CT2=7 weight=2" after the word "case". The name is a single word, so it holds
// no blanks or separators, and it must differ from those of the earlier cases. Constants and
// weight may come in any order; one given twice keeps the later value.
Status readCaseHeader(LineCursor& c, TestCase& tc, const std::vector<TestCase>& earlier) {
    const std::size_t nameAt = c.position();
    const std::string_view name = c.word();
    if (name.empty()) return c.expected(RV_TEXT("TestSet", "имя случая"), nameAt);
    for (const TestCase& other : earlier)
        if (other.name == name)
            return Failure{message(RV_TEXT("TestSet", "%1: случай «%2» уже описан в строке %3"), c.place(nameAt),
                                   escapeControlBytes(name), other.line)};
    tc.name = std::string(name);
    if (!c.take(':')) return c.expectedHere(RV_TEXT("TestSet", "«:» после имени случая"));
    const Message names = RV_TEXT("TestSet", "константа (A, B, C, CT2) или weight");
    while (!c.atEnd()) {
        const Result<Assignment> a = assignment(c, names);
        if (!a) return a.failure();
        const std::string_view v = c.word();
        if (a->name == "weight") {
            const auto n = number(v, 1, kMaxWeight);
            if (!n) return c.expected(range(1, kMaxWeight), a->valueAt);
            tc.weight = static_cast<int>(*n);
        } else if (const int k = constantIndex(a->name); k >= 0) {
            const auto n = number(v, 0, 15);
            if (!n) return c.expected(range(0, 15), a->valueAt);
            tc.constants[static_cast<std::size_t>(k)] = static_cast<int>(*n);
        } else {
            return c.expected(names, a->nameAt);
        }
        c.take(',');
    }
    return {};
}

// Returns a part of the same view and copies nothing; a view of blanks only becomes empty.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A number from `low` to `high` where the cursor stands.
Result<long long> readNumber(LineCursor& c, long long low, long long high) {
    // Taken before the word is read, so that the error points at the start of the number.
    const std::size_t at = c.position();
    const auto n = number(c.word(), low, high);
    if (!n) return c.expected(range(low, high), at);
    return *n;
}

Status readUntil(LineCursor& c, TestSet& set) {
    const std::size_t at = c.position();
    const int r = registerIndex(c.word());
    if (r < 0) return c.expected(RV_TEXT("TestSet", "имя регистра (RGA, RGB, RGC, CT2, TP)"), at);
    if (!c.take('=')) return c.expectedHere(RV_TEXT("TestSet", "«=»"));
    const Result<long long> v = readNumber(c, 0, 255);
    if (!v) return v.failure();
    // The whole condition is replaced, so of several "until" lines the last one counts.
    set.until = {true, r, static_cast<unsigned>(*v)};
    return {};
}

Status readAutomaton(LineCursor& c, TestSet& set) {
    const std::size_t at = c.position();
    const std::string_view w = c.word();
    if (w != "moore" && w != "mealy") return c.expected(RV_TEXT("TestSet", "moore или mealy"), at);
    set.rules.automaton = w == "moore" ? kAutomatonMoore : kAutomatonMealy;
    return {};
}

// Type names may hold blanks: the list is split at commas only.
Status readAllowed(LineCursor& c, TestSet& set) {
    // The items are cut from this view and not by the cursor, whose words would end at a blank.
    // From "a b, c" come "a b" and then "c"; an empty item, as after a trailing comma, is an
    // error. A further "allow" line adds to the list.
    std::string_view list = c.rest();
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view item = trimmed(list.substr(0, comma));
        if (item.empty()) return c.expected(RV_TEXT("TestSet", "имя типа элемента"), c.position());
        set.rules.allowedTypes.emplace_back(item);
        if (comma == std::string_view::npos) return {};
        list.remove_prefix(comma + 1);
    }
}

Status readHeaderLine(LineCursor& c, std::string_view key, std::size_t keyAt, TestSet& set) {
    // A title and the allowed types use up the whole line, so they return early; the other keys go
    // on to the check for leftovers at the end, which refuses "pulses: 8 9".
    if (key == "title") {
        set.title = std::string(c.rest());
        return {};
    }
    if (key == "allow") return readAllowed(c, set);
    Status read;
    if (key == "pulses") {
        const Result<long long> n = readNumber(c, 1, kMaxTestPulses);
        if (n) set.pulses = *n;
        read = n ? Status{} : n.failure();
    } else if (key == "max-elements") {
        const Result<long long> n = readNumber(c, 0, kElementCapacity);
        // 0 is a real limit, not the lack of one: without this line maxElements stays empty and
        // the count is not checked.
        if (n) set.rules.maxElements = static_cast<int>(*n);
        read = n ? Status{} : n.failure();
    } else if (key == "until") {
        read = readUntil(c, set);
    } else if (key == "automaton") {
        read = readAutomaton(c, set);
    } else {
        // The colon has already been taken by now, hence the saved offset to point back at the
        // unknown key.
        return c.expected(
            RV_TEXT("TestSet", "title, pulses, until, automaton, allow, max-elements, case, at, end или stops"), keyAt);
    }
    if (!read) return read;
    if (!c.atEnd()) return c.expectedHere(RV_TEXT("TestSet", "конец строки"));
    return {};
}

// The bytes of one line without its comment; a '#' starts one at the line's start or after a blank.
std::string_view withoutComment(std::string_view line) {
    // A '#' inside a word belongs to it: "a#b # c" is cut to "a#b ".
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    return line;
}

// Keeps one check per step. The runner compares a single check at each step and then moves on, so
// a second one for the same step would never be met and the case would fail. "at 2: RGA=5" and "at
// 2: RGB=7" therefore become one check with both values.
void addCheck(TestCase& tc, const StepCheck& check) {
    // Two lines for one step add up; the later value wins where both name one.
    for (StepCheck& c : tc.checks)
        if (c.step == check.step) {
            for (std::size_t i = 0; i < c.expected.size(); ++i)
                if (check.expected[i] != kDontCare) c.expected[i] = check.expected[i];
            return;
        }
    tc.checks.push_back(check);
}

// Orders the checks by step, with the end's check counted as later than any number: 5, end, 2
// becomes 2, 5, end. CaseChecker only looks at the next check in the list, so one out of order
// would hold up all those behind it.
void sortChecks(TestCase& tc) {
    std::stable_sort(tc.checks.begin(), tc.checks.end(), [](const StepCheck& a, const StepCheck& b) {
        const long long x = a.step == kEndStep ? LLONG_MAX : a.step;
        const long long y = b.step == kEndStep ? LLONG_MAX : b.step;
        return x < y;
    });
}

}  // namespace

// The index must be from 0 to kConstantCount - 1; it is not checked here.
std::string_view constantName(int index) { return kConstantNames[static_cast<std::size_t>(index)]; }

// True as soon as one case has a weight other than 1; false for a set without cases.
bool TestSet::weighted() const {
    return std::any_of(cases.begin(), cases.end(), [](const TestCase& c) { return c.weight != 1; });
}

// Gives for example "A=3 CT2=7", with unset constants left out and an empty text when none is set.
// writeTestSet puts it into the case line, so it has to stay in the form readCaseHeader accepts.
std::string caseConstantsText(const TestCase& c) {
    std::string text;
    for (int k = 0; k < kConstantCount; ++k) {
        const int v = c.constants[static_cast<std::size_t>(k)];
        if (v == kConstantUnset) continue;
        if (!text.empty()) text += ' ';
        text.append(constantName(k)).append("=").append(std::to_string(v));
    }
    return text;
}

namespace {

// The part of a line that is read: all of a title, which is text of its own ('#' and all), or
// what comes before a comment.
std::string_view meaningful(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::string_view rest = line.substr(first);
    // The colon is looked for after optional blanks, so "title : x" is a title and "titles: x" is
    // not.
    const bool title = rest.starts_with("title") && trimmed(rest.substr(5)).starts_with(':');
    // The line is returned with its leading blanks, since columns in messages are counted from its
    // real start.
    return title ? line : withoutComment(line);
}

// "at N: …", "end: …" and "stops: N", for the case they follow.
Status readCaseLine(LineCursor& c, std::string_view key, TestCase& tc) {
    StepCheck check;
    // Only "at" has a number between the key and the colon; step 0 is the reset.
    if (key == "at") {
        const std::size_t at = c.position();
        const auto step = number(c.word(), 0, kMaxTestPulses);
        if (!step) return c.expected(RV_TEXT("TestSet", "номер шага (0 — сброс)"), at);
        check.step = *step;
    }
    if (!c.take(':')) return c.expectedHere(RV_TEXT("TestSet", "«:»"));
    if (key == "stops") {
        // The lowest step is 1 because the stop condition is watched only after the reset, so no
        // case can be stopped by it at step 0.
        const Result<long long> step = readNumber(c, 1, kMaxTestPulses);
        if (!step) return step.failure();
        if (!c.atEnd()) return c.expectedHere(RV_TEXT("TestSet", "конец строки"));
        tc.stops = *step;
        return {};
    }
    if (key == "end") check.step = kEndStep;
    if (Status read = readCheckValues(c, check); !read) return read;
    // Reached only when the whole line was read without an error, so a half-read check never gets
    // into the case.
    addCheck(tc, check);
    return {};
}

Status readLine(LineCursor& c, int lineNumber, TestSet& set) {
    const std::size_t keyAt = c.position();
    const std::string_view key = c.word();
    if (key == "case") {
        TestCase tc;
        tc.line = lineNumber;
        // The header goes into a local case that joins the set only when it is complete; until
        // then set.cases holds just the earlier ones, against which the name is compared.
        if (Status read = readCaseHeader(c, tc, set.cases); !read) return read;
        // A new case closes the one before it, which can get no more lines and is sorted now. The
        // last case has no successor and is sorted in checkWholeSet.
        if (!set.cases.empty()) sortChecks(set.cases.back());
        set.cases.push_back(std::move(tc));
        return {};
    }
    const bool caseLine = key == "at" || key == "end" || key == "stops";
    if (caseLine && set.cases.empty()) return c.expected(RV_TEXT("TestSet", "строка «case …» перед проверками"), keyAt);
    // Header lines end with the first case: from there on any other key, even a valid one such as
    // "pulses", is refused.
    if (!caseLine && !set.cases.empty())
        return c.expected(RV_TEXT("TestSet", "case, at, end или stops (заголовок пишется до случаев)"), keyAt);
    if (key.empty()) return c.expected(RV_TEXT("TestSet", "ключевое слово"), keyAt);
    if (caseLine) return readCaseLine(c, key, set.cases.back());
    if (!c.take(':')) return c.expectedHere(RV_TEXT("TestSet", "«:»"));
    return readHeaderLine(c, key, keyAt, set);
}

// What only the whole set shows.
Status checkWholeSet(TestSet& set) {
    // A "pulses" line gives at least 1, so 0 can only mean that there was none.
    if (set.pulses == 0)
        return Failure{RV_TEXT("TestSet", "в наборе тестов нет строки «pulses: N» (число тактов случая)")};
    if (set.cases.empty()) return Failure{RV_TEXT("TestSet", "в наборе тестов нет ни одного случая («case …»)")};
    sortChecks(set.cases.back());
    // A case runs no further than set.pulses, so a check beyond it could never be met. The
    // comparison relies on kEndStep not being greater than the number of pulses; otherwise each
    // "end" line would be refused here.
    for (const TestCase& tc : set.cases)
        for (const StepCheck& check : tc.checks)
            if (check.step > set.pulses)
                return Failure{message(RV_TEXT("TestSet", "случай «%1» (строка %2): шаг %3 дальше последнего такта %4"),
                                       escapeControlBytes(tc.name), tc.line, check.step, set.pulses)};
    return {};
}

}  // namespace

// Reads the text line by line and stops at the first error. The title and the names are copied
// into the set, so the text need not outlive the call.
Result<TestSet> parseTestSet(std::string_view text) {
    // A UTF-8 byte order mark would otherwise become part of the first key.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    TestSet set;
    for (int lineNumber = 1; !text.empty(); ++lineNumber) {
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // The last line may lack its newline; then all that is left is taken and the loop ends.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Checked on the full line, comment included, and before a cursor is made, because
        // counting columns depends on well-formed UTF-8.
        if (!isValidUtf8(line))
            return Failure{message(RV_TEXT("TestSet", "строка %1: текст не в кодировке UTF-8"), lineNumber)};
        LineCursor c(meaningful(line), lineNumber);
        // Blank lines and lines with only a comment are skipped but still counted, so the numbers
        // in messages match the file.
        if (c.atEnd()) continue;
        if (const Status read = readLine(c, lineNumber, set); !read) return read.failure();
    }
    if (const Status whole = checkWholeSet(set); !whole) return whole.failure();
    return set;
}

namespace {

// Appends the values with a blank before each one, as they follow the colon of a check line. Those
// equal to kDontCare are left out.
void writeValues(std::string& out, const std::array<int, kGradedValues>& expected) {
    auto item = [&](const std::string& text) { out += " " + text; };
    for (int i = 0; i < kRegisterCapacity; ++i) {
        const int v = expected[static_cast<std::size_t>(i)];
        if (v != kDontCare) item(observedName(i) + "=" + std::to_string(v));
    }
    // All micro-operations checked and none of them X: one "fires" says it shortest.
    const auto ys = std::span(expected).subspan(kRegisterCapacity);
    // "fires" sets every row when read back, so it may stand only when no row is X. Rows y2 and
    // y24 at 1 and the rest at 0 give "fires=y2+y24", all at 0 give "fires=none"; a single X leads
    // to the separate "yK=V" items below.
    if (std::none_of(ys.begin(), ys.end(), [](int v) { return v == kDontCare; })) {
        std::string fires;
        for (int k = 0; k < kMicroOperationCapacity; ++k)
            if (ys[static_cast<std::size_t>(k)] == 1) fires += (fires.empty() ? "y" : "+y") + std::to_string(k + 1);
        item("fires=" + (fires.empty() ? std::string("none") : fires));
        return;
    }
    for (int k = 0; k < kMicroOperationCapacity; ++k)
        if (const int v = ys[static_cast<std::size_t>(k)]; v != kDontCare)
            item(observedName(kRegisterCapacity + k) + "=" + std::to_string(v));
}

}  // namespace

// The header lines come before the cases because readLine takes none after the first case.
// "pulses" is written unconditionally, as a set without it is refused; the other header lines
// appear only when they are set.
std::string writeTestSet(const TestSet& set) {
    std::string out;
    if (!set.title.empty()) out += "title: " + set.title + "\n";
    out += "pulses: " + std::to_string(set.pulses) + "\n";
    if (set.until.enabled)
        out += "until: " + observedName(set.until.registerIndex) + " = " + std::to_string(set.until.value) + "\n";
    if (set.rules.automaton)
        out += *set.rules.automaton == kAutomatonMealy ? "automaton: mealy\n" : "automaton: moore\n";
    if (!set.rules.allowedTypes.empty()) {
        out += "allow:";
        for (std::size_t i = 0; i < set.rules.allowedTypes.size(); ++i)
            out += (i == 0 ? " " : ", ") + set.rules.allowedTypes[i];
        out += "\n";
    }
    if (set.rules.maxElements) out += "max-elements: " + std::to_string(*set.rules.maxElements) + "\n";
    for (const TestCase& tc : set.cases) {
        out += "\ncase " + tc.name + ":";
        if (const std::string constants = caseConstantsText(tc); !constants.empty()) out += " " + constants;
        // A weight of 1 is the ordinary one and is not written, as in weighted().
        if (tc.weight != 1) out += " weight=" + std::to_string(tc.weight);
        out += "\n";
        for (const StepCheck& check : tc.checks) {
            out += check.step == kEndStep ? "  end:" : "  at " + std::to_string(check.step) + ":";
            writeValues(out, check.expected);
            out += "\n";
        }
        // A negative value means that the case demands no particular step to stop at.
        if (tc.stops >= 0) out += "  stops: " + std::to_string(tc.stops) + "\n";
    }
    return out;
}

// A failure to read the file is passed on as it is, while an error in the text gets the file's
// name put in front, since parseTestSet knows only lines.
Result<TestSet> readTestSetFile(const std::filesystem::path& file) {
    const Result<FileContents> read = readFileBounded(file, kMaxTestSetFileSize);
    if (!read) return read.failure();
    // Views the bytes held by `read` without copying them, so `read` has to live until the parsing
    // is done.
    const std::string_view text(reinterpret_cast<const char*>(read->bytes.data()), read->bytes.size());
    Result<TestSet> set = parseTestSet(text);
    if (!set)
        return Failure{message(RV_TEXT("TestSet", "Набор тестов %1 не прочитан: %2"), quotedPath(file), set.message())};
    return set;
}
