/*
 * Converts an element library between its binary records and an editable JSON text, so that what a
 * record holds survives the trip there and back. The binary side cuts a file into fixed-size
 * records plus an incomplete tail, and the text side writes or reads a LibraryImage built of the
 * same parts. Reading walks the JSON from document to element to pin, carrying a "place" message
 * that names the spot for any error. A malformed source throws TextError and stops at the first
 * fault, while breaches of the program's rules are collected and reported together, and only under
 * SourceCheck::Full.
 */
#include "tools/libtool/library_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "model/byte_io.h"
#include "model/cp1251.h"
#include "model/element_library.h"
#include "model/message.h"
#include "model/message_text.h"

// Ordered, so the fields come out in the order a reader expects them.
using json = nlohmann::ordered_json;

namespace {

// ---- operations ---------------------------------------------------------------------------

constexpr std::array<const char*, 4> kConditionKeys = {"low", "high", "fall", "rise"};

// Operations whose operand is written even when it is 0. A code in this table or the next is
// written as the single character it stands for, so it has to be a printable character other than
// the space that separates the operand.
constexpr std::array<std::uint8_t, 8> kParametricCodes = {OpAnd,        OpOr,  OpXor,      OpShiftLeft,
                                                          OpShiftRight, OpAdd, OpSubtract, OpAssign};
// Operations written bare unless their stored parameter is nonzero.
constexpr std::array<std::uint8_t, 3> kPlainCodes = {OpNot, OpNextGroup, OpReset};

bool isParametric(std::uint8_t code) {
    return std::find(kParametricCodes.begin(), kParametricCodes.end(), code) != kParametricCodes.end();
}
bool isPlain(std::uint8_t code) { return std::find(kPlainCodes.begin(), kPlainCodes.end(), code) != kPlainCodes.end(); }

// Used in both directions: indexing turns a value into its digit, and find() turns a digit into
// its value. The digits must stay in ascending order, and lower case is what both readers look
// for.
const char kHexDigits[] = "0123456789abcdef";

// Two lower-case digits per byte, high half first, without separators: 0x0a 0xff gives "0aff".
// parseHex reads this form back.
std::string hexOf(std::span<const std::uint8_t> bytes) {
    std::string s;
    for (std::uint8_t b : bytes) {
        s += kHexDigits[b >> 4];
        s += kHexDigits[b & 15];
    }
    return s;
}

// "= 1", "B", "none", "0x41 7": the operation code as it is stored, then the operand.
std::string operationText(std::uint8_t code, std::int16_t parameter) {
    std::string s;
    // The three branches keep every code apart: OpNone has a word, a known code its character, and
    // any other code two hex digits, so an unknown operation still gets through the text
    // unchanged.
    if (code == OpNone)
        s = "none";
    else if (isParametric(code) || isPlain(code))
        s = std::string(1, static_cast<char>(code));
    else
        s = std::string("0x") + kHexDigits[code >> 4] + kHexDigits[code & 15];
    // A zero operand is dropped for codes outside the parametric table, but a nonzero one is kept
    // even there ("B 5", "none 7"), because the record stores it and the text must give it back.
    if (isParametric(code) || parameter != 0) s += " " + std::to_string(parameter);
    return s;
}

// ---- errors -------------------------------------------------------------------------------

struct TextError {
    // Already complete with its place, since fail() joins the two. It is thrown below
    // libraryFromText and caught there, so it does not leave through the public functions.
    Message message;
};

// A piece of the source in a message, which may hold any control character: shown escaped.
Message source(const std::string& text) { return Message::plain(escapeControlBytes(text)); }

// The place one field further in: "элемент 3, вход 1, name".
Message field(const Message& where, const std::string& key) { return Message::joined("%1, %2", {where, source(key)}); }

// Being noreturn, this lets callers use a value straight after the check that guards it, such as
// dereferencing an optional, without an else branch.
[[noreturn]] void fail(const Message& where, const Message& what) {
    throw TextError{Message::joined("%1: %2", {where, what})};
}

// The parser's own messages are English; the place and the common faults are said here.
Message syntaxErrorText(std::string_view text, const json::parse_error& e) {
    // e.byte counts from 1; one past the end means the text ended too early.
    const std::size_t at = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
    const std::string_view before = text.substr(0, at);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
    // Counted in characters, as an editor shows them: UTF-8 continuation bytes do not count.
    const std::string_view lineBefore = before.substr(lineStart);
    // UTF-8 continuation bytes have the form 10xxxxxx, so masking with 0xC0 leaves 0x80 for them
    // alone. A two-byte Cyrillic letter therefore moves the column by one, not two.
    const std::size_t column =
        1 + static_cast<std::size_t>(std::count_if(lineBefore.begin(), lineBefore.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));

    const std::string parser = e.what();
    // The first match wins, and the order matters: "unexpected end of input" contains "expected
    // end of input", so with the first two rows swapped a truncated text would be reported as
    // having extra text after its end.
    const struct {
        const char* says;
        MessageTemplate means;
    } faults[] = {
        {"unexpected end of input", RV_TEXT("rovelan-libtool", "текст обрывается")},
        {"expected end of input", RV_TEXT("rovelan-libtool", "после конца документа идёт ещё текст")},
        {"invalid string",
         RV_TEXT("rovelan-libtool", "недопустимая строка (управляющий знак или неверная запись UTF-8)")},
        {"invalid number", RV_TEXT("rovelan-libtool", "недопустимое число")},
        {"invalid literal", RV_TEXT("rovelan-libtool", "недопустимое значение")},
    };
    // Kept when none of the phrases occurs in the parser's message.
    Message fault = RV_TEXT("rovelan-libtool", "неожиданный знак");
    for (const auto& f : faults)
        if (parser.find(f.says) != std::string::npos) {
            fault = f.means;
            break;
        }
    return message(RV_TEXT("rovelan-libtool", "синтаксическая ошибка JSON в строке %1, столбце %2: %3"), line, column,
                   fault);
}

// Strict decimal: the whole view has to be consumed, so "1 ", " 1", "+1" and an empty view give
// nullopt, and so does a number that overflows int. A leading minus is accepted.
std::optional<int> parseInt(std::string_view s) {
    int v = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc() || p != end || s.empty()) return std::nullopt;
    return v;
}

// Reads what operationText writes. The text is split at its first space: "= 1" gives "=" and 1,
// "B" has no operand and takes 0, while "B " has an empty operand and is refused.
void parseOperation(const Message& where, const std::string& text, std::uint8_t& code, std::int16_t& parameter) {
    const auto space = text.find(' ');
    const std::string op = text.substr(0, space);
    std::optional<int> param = 0;
    if (space != std::string::npos) param = parseInt(std::string_view(text).substr(space + 1));
    // Checked in int before the narrowing cast below; otherwise 40000 would silently turn into a
    // negative operand.
    if (!param || *param < -32768 || *param > 32767)
        fail(where, message(RV_TEXT("rovelan-libtool", "операнд «%1» должен быть целым числом от -32768 до 32767"),
                            source(text)));
    parameter = static_cast<std::int16_t>(*param);
    if (op == "none") {
        code = OpNone;
    } else if (op.size() == 1 &&
               (isParametric(static_cast<std::uint8_t>(op[0])) || isPlain(static_cast<std::uint8_t>(op[0])))) {
        code = static_cast<std::uint8_t>(op[0]);
    } else if (op.size() == 4 && op[0] == '0' && op[1] == 'x') {
        // A character that is not a digit makes find() return npos, which becomes -1 in the cast
        // and is caught by the check below. Upper-case digits are refused here, unlike in
        // parseHex.
        auto hex = [](char c) { return static_cast<int>(std::string_view(kHexDigits).find(c)); };
        const int hi = hex(op[2]), lo = hex(op[3]);
        if (hi < 0 || lo < 0) fail(where, message(RV_TEXT("rovelan-libtool", "неизвестная операция «%1»"), source(op)));
        // "0x41" gives 4 * 16 + 1 = 65. A code the program does not know is accepted at this
        // point; checkElement reports it when the full check is asked for.
        code = static_cast<std::uint8_t>(hi * 16 + lo);
    } else {
        fail(where,
             message(RV_TEXT("rovelan-libtool",
                             "неизвестная операция «%1» (ожидается одна из & | ^ ~ < > + - = B R none или 0xNN)"),
                     source(op)));
    }
}

// ---- texts --------------------------------------------------------------------------------

template <std::size_t N>
json textValue(const FixedText<N>& t) {
    // A plain string is written only if it can rebuild all N bytes. That needs a terminator inside
    // the field and nothing but zeros from there on, since bytes left behind the terminator would
    // be lost in a string.
    const std::size_t len = t.length();
    const bool terminated = len < N;
    const bool cleanTail = terminated && std::all_of(t.bytes.begin() + static_cast<std::ptrdiff_t>(len), t.bytes.end(),
                                                     [](std::uint8_t b) { return b == 0; });
    if (cleanTail) {
        const std::string utf8 = cp1251ToUtf8(t.str());
        // A byte that does not survive the conversion to UTF-8 and back sends the field to the hex
        // form, which keeps the bytes exactly.
        if (utf8ToCp1251(utf8) == t.str()) return utf8;
    }
    // The full field is written, terminator and tail included, because readText accepts exactly N
    // bytes in this form.
    return json{{"hex", hexOf(t.bytes)}};
}

// Stricter than an empty string: a field that starts with a zero but has bytes behind it counts as
// filled, so it is written out and not lost.
template <std::size_t N>
bool isEmptyText(const FixedText<N>& t) {
    return std::all_of(t.bytes.begin(), t.bytes.end(), [](std::uint8_t b) { return b == 0; });
}

// Inverse of hexOf, but takes digits of either case: "0aFf" gives 0x0a 0xff. An empty string gives
// no bytes. The even length checked first is what keeps s[i + 1] inside the string.
std::vector<std::uint8_t> parseHex(const Message& where, const std::string& s) {
    if (s.size() % 2 != 0)
        fail(where, RV_TEXT("rovelan-libtool", "шестнадцатеричная запись должна иметь чётное число цифр"));
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < s.size(); i += 2) {
        const auto hi = std::string_view(kHexDigits).find(static_cast<char>(std::tolower(s[i])));
        const auto lo = std::string_view(kHexDigits).find(static_cast<char>(std::tolower(s[i + 1])));
        if (hi == std::string_view::npos || lo == std::string_view::npos)
            fail(where, message(RV_TEXT("rovelan-libtool", "недопустимая шестнадцатеричная цифра в «%1»"), source(s)));
        bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return bytes;
}

// Accepts both forms textValue writes. A string is measured after conversion to Windows-1251, so
// the limit counts characters and not UTF-8 bytes; the hex form replaces the whole field.
template <std::size_t N>
void readText(const Message& where, const json& v, FixedText<N>& t) {
    if (v.is_string()) {
        const auto bytes = utf8ToCp1251(v.get<std::string>());
        if (!bytes)
            fail(where, RV_TEXT("rovelan-libtool", "текст содержит символы, которых нет в кодировке Windows-1251"));
        if (bytes->size() > FixedText<N>::capacity)
            fail(where, message(RV_TEXT("rovelan-libtool", "текст длиннее %1 символов"), FixedText<N>::capacity));
        // JSON can carry a zero character as an escape. Inside a zero-terminated field it would
        // end the text early, so it is refused.
        if (bytes->find('\0') != std::string::npos)
            fail(where, RV_TEXT("rovelan-libtool", "текст содержит нулевой символ"));
        t.assign(*bytes);
        return;
    }
    // Exactly one key is allowed, so a stray field beside "hex" is an error and is not silently
    // ignored.
    if (v.is_object() && v.size() == 1 && v.contains("hex") && v["hex"].is_string()) {
        const auto bytes = parseHex(where, v["hex"].get<std::string>());
        if (bytes.size() != N)
            fail(where, message(RV_TEXT("rovelan-libtool", "ожидается ровно %1 байт в записи hex"), N));
        std::copy(bytes.begin(), bytes.end(), t.bytes.begin());
        return;
    }
    fail(where, RV_TEXT("rovelan-libtool", "ожидается строка или {\"hex\": \"...\"}"));
}

// ---- numbers ------------------------------------------------------------------------------

int readInt(const Message& where, const json& v, int lo, int hi) {
    // A number with a fraction part is refused even if it is whole, as 1.0 is, and so are true and
    // false.
    if (!v.is_number_integer()) fail(where, RV_TEXT("rovelan-libtool", "ожидается целое число"));
    const auto n = v.get<long long>();
    if (n < lo || n > hi) fail(where, message(RV_TEXT("rovelan-libtool", "ожидается число от %1 до %2"), lo, hi));
    return static_cast<int>(n);
}

// Refuses unknown fields, so a misspelt optional key such as "lable" is an error and does not
// leave the field quietly at its default. It also makes sure that the value is an object before
// the callers look fields up in it.
void checkKeys(const Message& where, const json& obj, std::initializer_list<const char*> allowed) {
    if (!obj.is_object()) fail(where, RV_TEXT("rovelan-libtool", "ожидается объект"));
    for (const auto& item : obj.items()) {
        const std::string& key = item.key();
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }))
            fail(where, message(RV_TEXT("rovelan-libtool", "неизвестное поле «%1»"), source(key)));
    }
}

// ---- pins ---------------------------------------------------------------------------------

bool inputSlotUsed(const LibraryElement& e, int k) {
    const auto i = static_cast<std::size_t>(k);
    // These are the same fields inputJson writes. A field added to the pin has to be added here,
    // in inputJson, and in readInputs with its key list, or a spare slot holding only that field
    // would be lost.
    return !isEmptyText(e.inputLabels[i]) || !isEmptyText(e.inputNames[i]) || e.inputSymbols[i] != 0 ||
           e.inputAlgorithms[i] != InputAlgorithm{};
}
bool outputSlotUsed(const LibraryElement& e, int k) {
    const auto i = static_cast<std::size_t>(k);
    return !isEmptyText(e.outputLabels[i]) || !isEmptyText(e.outputNames[i]) || e.outputSymbols[i] != 0;
}

// Slots written: the used pins, and further slots up to the last one that holds anything.
template <typename Used>
int slotsToWrite(int used, Used slotUsed) {
    // Searches down from the last slot, so empty slots in a gap are written too: a slot is known
    // by its position in the list. With 2 pins used and something left in slot 5 the result is 6,
    // two pins and four spare slots.
    int n = used;
    for (int k = kMaxPins - 1; k >= n; --k)
        if (slotUsed(k)) return k + 1;
    return n;
}

// Name and priority are always written because readInputs requires them. The rest appears only
// when it differs from zero or empty.
json inputJson(const LibraryElement& e, int k) {
    const auto i = static_cast<std::size_t>(k);
    const InputAlgorithm& a = e.inputAlgorithms[i];
    json pin = json::object();
    pin["name"] = textValue(e.inputNames[i]);
    if (!isEmptyText(e.inputLabels[i])) pin["label"] = textValue(e.inputLabels[i]);
    if (e.inputSymbols[i] != 0) pin["symbol"] = e.inputSymbols[i];
    pin["priority"] = a.priority;
    // A condition is skipped only when both its operation and its parameter are empty. OpNone with
    // a leftover parameter is still written, as "none 7".
    for (std::size_t c = 0; c < 4; ++c)
        if (a.operations[c] != OpNone || a.parameters[c] != 0)
            pin[kConditionKeys[c]] = operationText(a.operations[c], a.parameters[c]);
    if (a.reserved != 0) pin["reserved"] = a.reserved;
    return pin;
}

// The output counterpart of inputJson; its optional fields are left out by the same rule.
json outputJson(const LibraryElement& e, int k) {
    const auto i = static_cast<std::size_t>(k);
    json pin = json::object();
    pin["name"] = textValue(e.outputNames[i]);
    if (!isEmptyText(e.outputLabels[i])) pin["label"] = textValue(e.outputLabels[i]);
    if (e.outputSymbols[i] != 0) pin["symbol"] = e.outputSymbols[i];
    return pin;
}

// One pin per line keeps the file short enough to read and to compare in a review.
void appendPins(std::string& out, const char* key, const std::vector<json>& pins, bool last) {
    // Built by hand because dump() would either put everything on one line or give every field its
    // own. The caller passes last for the final list of the element, which must have no comma
    // behind it.
    out += "    \"";
    out += key;
    out += "\": [";
    for (std::size_t i = 0; i < pins.size(); ++i) {
        out += i == 0 ? "\n" : ",\n";
        out += "      " + pins[i].dump();
    }
    out += pins.empty() ? "]" : "\n    ]";
    out += last ? "\n" : ",\n";
}

void appendElement(std::string& out, const LibraryElement& e) {
    // The values are the raw stored bytes. The counts are not clamped, and hasMemory is a number
    // and not true or false, so an unusual value comes back as it was.
    const std::pair<const char*, json> scalars[] = {
        {"name", textValue(e.name)},
        {"designation", textValue(e.displayName)},
        {"inputCount", e.inputCount},
        {"outputCount", e.outputCount},
        {"width", e.width},
        {"height", e.height},
        {"leftField", e.leftField},
        {"rightField", e.rightField},
        {"startConstant", e.startConstant},
        {"loadConstant", e.loadConstant},
        {"hasMemory", e.hasMemory},
    };
    out += "  {\n";
    // Each scalar can end in a comma because the "inputs" list follows, even when it is empty.
    for (const auto& [key, value] : scalars) out += std::string("    \"") + key + "\": " + value.dump() + ",\n";

    // The pins the counts take, then the slots behind them that still hold something.
    std::vector<json> inputs, outputs, spareInputs, spareOutputs;
    const int nIn = slotsToWrite(e.usedInputCount(), [&](int k) { return inputSlotUsed(e, k); });
    const int nOut = slotsToWrite(e.usedOutputCount(), [&](int k) { return outputSlotUsed(e, k); });
    // The used count decides which list a slot goes to. Reading puts the spare list straight
    // behind the main one, so each slot returns to its own index.
    for (int k = 0; k < nIn; ++k) (k < e.usedInputCount() ? inputs : spareInputs).push_back(inputJson(e, k));
    for (int k = 0; k < nOut; ++k) (k < e.usedOutputCount() ? outputs : spareOutputs).push_back(outputJson(e, k));
    appendPins(out, "inputs", inputs, false);
    if (!spareInputs.empty()) appendPins(out, "spareInputs", spareInputs, false);
    // "outputs" closes the element unless spare outputs follow, and the comma depends on that.
    appendPins(out, "outputs", outputs, spareOutputs.empty());
    if (!spareOutputs.empty()) appendPins(out, "spareOutputs", spareOutputs, true);
    out += "  }";
}

// Fills slots from first onwards. Fields the source omits keep what a fresh LibraryElement holds,
// so those defaults have to agree with what inputJson leaves out. The caller has already limited
// the lists through pinLists, and nothing here checks k against the arrays.
void readInputs(const Message& where, const json& pins, int first, LibraryElement& e) {
    for (std::size_t n = 0; n < pins.size(); ++n) {
        const auto k = static_cast<std::size_t>(first) + n;
        // Slots are numbered from 0 in messages and spare ones continue the count: behind two main
        // inputs the first spare is input 2. Elements, by contrast, are numbered from 1.
        const Message at = message(RV_TEXT("rovelan-libtool", "%1, вход %2"), where, k);
        const json& pin = pins[n];
        checkKeys(at, pin, {"name", "label", "symbol", "priority", "low", "high", "fall", "rise", "reserved"});
        // Tested before the lookups below, because operator[] on a const JSON object must not be
        // given a missing key.
        if (!pin.contains("name") || !pin.contains("priority"))
            fail(at, RV_TEXT("rovelan-libtool", "нужны поля «name» и «priority»"));
        readText(field(at, "name"), pin["name"], e.inputNames[k]);
        if (pin.contains("label")) readText(field(at, "label"), pin["label"], e.inputLabels[k]);
        if (pin.contains("symbol"))
            e.inputSymbols[k] = static_cast<std::uint8_t>(readInt(field(at, "symbol"), pin["symbol"], 0, 255));
        InputAlgorithm& a = e.inputAlgorithms[k];
        a.priority = static_cast<std::uint8_t>(readInt(field(at, "priority"), pin["priority"], 0, 255));
        if (pin.contains("reserved"))
            a.reserved = static_cast<std::uint8_t>(readInt(field(at, "reserved"), pin["reserved"], 0, 255));
        for (std::size_t c = 0; c < 4; ++c) {
            // An absent condition means no operation, matching what inputJson skips.
            if (!pin.contains(kConditionKeys[c])) continue;
            const json& op = pin[kConditionKeys[c]];
            const Message atOp = field(at, kConditionKeys[c]);
            if (!op.is_string()) fail(atOp, RV_TEXT("rovelan-libtool", "ожидается строка вида \"= 1\""));
            parseOperation(atOp, op.get<std::string>(), a.operations[c], a.parameters[c]);
        }
    }
}

// The same scheme as readInputs, with the same reliance on pinLists for the slot range.
void readOutputs(const Message& where, const json& pins, int first, LibraryElement& e) {
    for (std::size_t n = 0; n < pins.size(); ++n) {
        const auto k = static_cast<std::size_t>(first) + n;
        const Message at = message(RV_TEXT("rovelan-libtool", "%1, выход %2"), where, k);
        const json& pin = pins[n];
        checkKeys(at, pin, {"name", "label", "symbol"});
        if (!pin.contains("name")) fail(at, RV_TEXT("rovelan-libtool", "нужно поле «name»"));
        readText(field(at, "name"), pin["name"], e.outputNames[k]);
        if (pin.contains("label")) readText(field(at, "label"), pin["label"], e.outputLabels[k]);
        if (pin.contains("symbol"))
            e.outputSymbols[k] = static_cast<std::uint8_t>(readInt(field(at, "symbol"), pin["symbol"], 0, 255));
    }
}

// A pin list and the spare slots behind it: together at most 16 slots.
std::pair<const json*, const json*> pinLists(const Message& where, const json& v, const char* key, const char* spareKey,
                                             MessageTemplate what) {
    if (!v.contains(key)) fail(where, message(RV_TEXT("rovelan-libtool", "нет поля «%1»"), key));
    const json& pins = v[key];
    // Static because a pointer to it is returned when the spare list is absent. The other pointers
    // lead into the parsed document and are valid only while it lives.
    static const json kNone = json::array();
    const json& spare = v.contains(spareKey) ? v[spareKey] : kNone;
    // The sum is what matters: 10 pins and 7 spare slots would each fit, yet together they would
    // run past the 16 slots of the arrays.
    if (!pins.is_array() || !spare.is_array() || pins.size() + spare.size() > kMaxPins)
        fail(field(where, key),
             message(RV_TEXT("rovelan-libtool", "ожидается список, вместе с «%1» не более чем из 16 %2"), spareKey,
                     what));
    return {&pins, &spare};
}

// What the program needs of an element beyond a readable source: counts that match the listed
// pins, marks and operations it knows.
void checkElement(const Message& where, const LibraryElement& e, std::size_t listedInputs, std::size_t listedOutputs,
                  std::vector<Message>& problems) {
    // Adds to the list and does not throw, so one run shows the problems of all elements.
    auto problem = [&](const Message& place, const Message& what) {
        problems.push_back(Message::joined("%1, %2: %3", {where, place, what}));
    };
    // The stored count and the list are independent in the source, and a pin added to one is
    // easily forgotten in the other. An inputCount of 3 with two pins in "inputs" is reported;
    // pins in the spare list do not count.
    auto count = [&](const char* field, int value, std::size_t listed, const char* list) {
        if (value > kMaxPins)
            problem(source(field), message(RV_TEXT("rovelan-libtool", "%1, а выводов может быть не больше 16"), value));
        else if (static_cast<std::size_t>(value) != listed)
            problem(source(field), message(RV_TEXT("rovelan-libtool", "%1, а в списке «%2» %3"), value, list, listed));
    };
    count("inputCount", e.inputCount, listedInputs, "inputs");
    count("outputCount", e.outputCount, listedOutputs, "outputs");
    // Only pins within the count are checked. Spare slots may hold leftovers with any mark or
    // operation.
    for (int k = 0; k < e.usedInputCount(); ++k) {
        const auto i = static_cast<std::size_t>(k);
        const Message at = message(RV_TEXT("rovelan-libtool", "вход %1"), k);
        if (e.inputSymbols[i] > SymbolRisingEdge)
            problem(field(at, "symbol"),
                    message(RV_TEXT("rovelan-libtool", "%1, а у входа бывают 0..3"), e.inputSymbols[i]));
        for (std::size_t c = 0; c < 4; ++c) {
            const std::uint8_t code = e.inputAlgorithms[i].operations[c];
            if (code != OpNone && !isParametric(code) && !isPlain(code))
                problem(field(at, kConditionKeys[c]),
                        message(RV_TEXT("rovelan-libtool", "операция %1 не из списка & | ^ ~ < > + - = B R"),
                                operationText(code, 0)));
        }
    }
    for (int k = 0; k < e.usedOutputCount(); ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (e.outputSymbols[i] > SymbolInversion)
            problem(field(message(RV_TEXT("rovelan-libtool", "выход %1"), k), "symbol"),
                    message(RV_TEXT("rovelan-libtool", "%1, а у выхода бывают 0..1"), e.outputSymbols[i]));
    }
}

// The element's own fields: names, pin counts, size, side fields and constants.
void readElementFields(const Message& where, const json& v, LibraryElement& e) {
    // Every field read through this lambda is required. It hides the free function of the same
    // name, which is why the place is built with ::field below.
    auto field = [&](const char* key) -> const json& {
        if (!v.contains(key)) fail(where, message(RV_TEXT("rovelan-libtool", "нет поля «%1»"), key));
        return v[key];
    };
    auto byteField = [&](const char* key) {
        return static_cast<std::uint8_t>(readInt(::field(where, key), field(key), 0, 255));
    };
    readText(::field(where, "name"), field("name"), e.name);
    readText(::field(where, "designation"), field("designation"), e.displayName);
    e.inputCount = byteField("inputCount");
    e.outputCount = byteField("outputCount");
    e.width = byteField("width");
    e.height = byteField("height");
    e.leftField = byteField("leftField");
    e.rightField = byteField("rightField");
    e.startConstant =
        static_cast<std::int16_t>(readInt(::field(where, "startConstant"), field("startConstant"), -32768, 32767));
    e.loadConstant = byteField("loadConstant");
    e.hasMemory = byteField("hasMemory");
}

// Lengths of the main lists as the source gives them, without spare slots, for comparison with the
// stored counts.
struct ListedPins {
    std::size_t inputs = 0, outputs = 0;
};

// The pins and the spare slots behind them; returns how many pins the two main lists name.
ListedPins readElementPins(const Message& where, const json& v, LibraryElement& e) {
    const auto [inputs, spareInputs] =
        pinLists(where, v, "inputs", "spareInputs", RV_TEXT("rovelan-libtool", "входов"));
    readInputs(where, *inputs, 0, e);
    // The spare slots start where the main list ends, not at inputCount, so a wrong count does not
    // shift them.
    readInputs(where, *spareInputs, static_cast<int>(inputs->size()), e);
    const auto [outputs, spareOutputs] =
        pinLists(where, v, "outputs", "spareOutputs", RV_TEXT("rovelan-libtool", "выходов"));
    readOutputs(where, *outputs, 0, e);
    readOutputs(where, *spareOutputs, static_cast<int>(outputs->size()), e);
    return {inputs->size(), outputs->size()};
}

// With a null problems pointer the rules of checkElement are skipped, but a source that cannot be
// stored in a record still throws.
LibraryElement elementFromJson(const Message& where, const json& v, std::vector<Message>* problems) {
    checkKeys(where, v,
              {"name", "designation", "inputCount", "outputCount", "width", "height", "leftField", "rightField",
               "startConstant", "loadConstant", "hasMemory", "inputs", "spareInputs", "outputs", "spareOutputs"});
    LibraryElement e;
    readElementFields(where, v, e);
    const ListedPins listed = readElementPins(where, v, e);
    if (problems) checkElement(where, e, listed.inputs, listed.outputs, *problems);
    return e;
}

// A library the program takes whole, each of whose entries a project can find by its name.
void checkLibrary(const LibraryImage& image, const std::vector<Message>& places, std::vector<Message>& problems) {
    if (image.elements.size() > static_cast<std::size_t>(kFileEntryCapacity))
        problems.push_back(
            message(RV_TEXT("rovelan-libtool", "библиотека: %1 элементов, а программа загружает не больше %2"),
                    image.elements.size(), kFileEntryCapacity));
    const LibraryElement builtIns[] = {builtInPulseGenerator(), builtInSetSignalGenerator()};
    for (std::size_t i = 0; i < image.elements.size(); ++i) {
        const LibraryElement& e = image.elements[i];
        for (const LibraryElement& b : builtIns)
            if (e.name.textEquals(b.name))
                problems.push_back(message(
                    RV_TEXT("rovelan-libtool",
                            "%1, name: так называется встроенный генератор, проекты нашли бы его, а не этот элемент"),
                    places[i]));
        // Compares with earlier elements and stops at the first match, so each repeat is reported
        // once and points at the first holder of the name. If elements 1, 2 and 3 share a name,
        // both 2 and 3 are reported against 1.
        for (std::size_t j = 0; j < i; ++j)
            if (e.name.textEquals(image.elements[j].name)) {
                problems.push_back(message(
                    RV_TEXT("rovelan-libtool", "%1, name: то же имя, что у элемента %2; проекты нашли бы только тот"),
                    places[i], j + 1));
                break;
            }
    }
    if (!image.trailingBytes.empty())
        problems.push_back(
            RV_TEXT("rovelan-libtool", "trailingBytes: неполная запись в конце файла, программа её пропускает"));
}

}  // namespace

// Takes any length and never rejects it: with records of 494 bytes, a file of 1000 gives two
// elements and a tail of 12 bytes, and an empty file gives an empty image.
LibraryImage splitLibraryFile(std::span<const std::uint8_t> bytes) {
    LibraryImage image;
    // Integer division rounds down to a whole number of records, so the reader below never runs
    // into an incomplete one.
    const std::size_t whole = bytes.size() / kLibraryElementSize * kLibraryElementSize;
    ByteReader in(bytes.first(whole));
    for (std::size_t i = 0; i < whole / kLibraryElementSize; ++i) image.elements.push_back(readLibraryElement(in));
    image.trailingBytes.assign(bytes.begin() + static_cast<std::ptrdiff_t>(whole), bytes.end());
    return image;
}

// Inverse of splitLibraryFile as long as the tail is shorter than one record; the tail goes last,
// where splitting looks for it.
std::vector<std::uint8_t> joinLibraryFile(const LibraryImage& image) {
    ByteWriter out;
    for (const LibraryElement& e : image.elements) writeLibraryElement(out, e);
    out.raw(image.trailingBytes);
    return out.take();
}

std::string libraryToText(const LibraryImage& image) {
    std::string out = "{\n  \"elements\": [\n";
    for (std::size_t i = 0; i < image.elements.size(); ++i) {
        std::string element;
        appendElement(element, image.elements[i]);
        // Indent the element one level deeper inside the list.
        std::string indented = "  ";
        // Safe to do on the finished text, because dump() escapes line breaks inside strings:
        // every real newline here belongs to the layout, and the added spaces cannot get into a
        // value.
        for (char c : element) {
            indented += c;
            if (c == '\n') indented += "  ";
        }
        out += indented;
        out += i + 1 < image.elements.size() ? ",\n" : "\n";
    }
    out += "  ]";
    // Written only when there is a tail, so a library of whole records has no such field.
    if (!image.trailingBytes.empty()) out += ",\n  \"trailingBytes\": \"" + hexOf(image.trailingBytes) + "\"";
    out += "\n}\n";
    return out;
}

// The image is returned only if nothing at all was found. A structural fault ends the reading at
// once and is reported alone, without the rule problems gathered before it.
Result<LibraryImage> libraryFromText(std::string_view text, SourceCheck check) {
    LibraryImage image;
    std::vector<Message> problems;
    // A null pointer switches the rule checks off, and problems then stays empty, so any source
    // that can be read is accepted.
    std::vector<Message>* checked = check == SourceCheck::Full ? &problems : nullptr;
    try {
        const json doc = json::parse(text.begin(), text.end());
        const MessageTemplate library = RV_TEXT("rovelan-libtool", "библиотека");
        checkKeys(library, doc, {"elements", "trailingBytes"});
        if (!doc.contains("elements") || !doc["elements"].is_array())
            fail(library, RV_TEXT("rovelan-libtool", "нет списка «elements»"));
        std::vector<Message> places;
        for (std::size_t i = 0; i < doc["elements"].size(); ++i) {
            const json& v = doc["elements"][i];
            // The name makes an element easier to find, but here it is still unchecked input. An
            // element whose name is missing or in hex form is identified by its number alone.
            const bool named = v.is_object() && v.contains("name") && v["name"].is_string();
            const Message where = named ? message(RV_TEXT("rovelan-libtool", "элемент %1 («%2»)"), i + 1,
                                                  source(v["name"].get<std::string>()))
                                        : message(RV_TEXT("rovelan-libtool", "элемент %1"), i + 1);
            image.elements.push_back(elementFromJson(where, v, checked));
            places.push_back(where);
        }
        if (doc.contains("trailingBytes")) {
            const Message trailing = Message::plain("trailingBytes");
            if (!doc["trailingBytes"].is_string())
                fail(trailing, RV_TEXT("rovelan-libtool", "ожидается строка шестнадцатеричных цифр"));
            image.trailingBytes = parseHex(trailing, doc["trailingBytes"].get<std::string>());
            // A tail of a full record or more would be read back as another element once the
            // binary file is split again.
            if (image.trailingBytes.size() >= kLibraryElementSize)
                fail(trailing, RV_TEXT("rovelan-libtool", "хвост должен быть короче одной записи (494 байта)"));
        }
        if (checked) checkLibrary(image, places, problems);
    } catch (const json::parse_error& e) {
        // parse_error derives from json::exception, so it has to be caught first, or syntax errors
        // would lose their line and column.
        return Failure{syntaxErrorText(text, e)};
    } catch (const json::exception& e) {
        return Failure{message(RV_TEXT("rovelan-libtool", "ошибка разбора JSON (код %1)"), e.id)};
    } catch (const TextError& e) {
        return Failure{e.message};
    }
    if (problems.empty()) return image;
    return Failure{Message::list(std::move(problems), "\n")};
}
