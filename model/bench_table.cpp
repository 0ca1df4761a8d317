/*
 * Turns the rows of a bench run, either a truth table or a sequence of steps, into titled columns
 * with readable cells, and turns its flags into sentences. The constructors take over the rows and
 * lay out the columns; the other public methods only read these two lists. cell picks a value by
 * the kind of its column, and tabSeparated joins the cells into lines. flagTexts builds its
 * sentences from pinWord and rowName, which look up pins in the columns, so a named pin is called
 * the same in a sentence as in its title.
 */
#include "model/bench_table.h"

#include <algorithm>

#include "model/cp1251.h"
#include "model/message_text.h"

const MessageTemplate kUnconnectedInputRule =
    RV_TEXT("BenchTable", "Неподключённый вход читается как 1 и никогда не даёт ни фронта, ни спада.");
const MessageTemplate kUnconnectedInputsRow =
    RV_TEXT("BenchTable",
            "Элемент, у которого ни один вход не подключён, ведёт себя как в последней строке таблицы "
            "(все входы равны 1).");

namespace {

constexpr MessageTemplate kStepTitle = RV_TEXT("BenchTable", "Шаг");
constexpr MessageTemplate kResetStep = RV_TEXT("BenchTable", "Сброс");
constexpr MessageTemplate kStateTitle = RV_TEXT("BenchTable", "Состояние");
constexpr MessageTemplate kNoteTitle = RV_TEXT("BenchTable", "Примечание");
constexpr MessageTemplate kUnsettledNote = RV_TEXT("BenchTable", "не устанавливается");
constexpr std::size_t kListedRows = 8;  // rows named in a flag before "и ещё"

Message number(long long n) { return Message::plain(std::to_string(n)); }

// A stored name is in CP1251, so it is converted to UTF-8 before its control bytes are escaped. An
// unnamed pin gets a numbered title counted from 0: the third input becomes "вход 2".
Message pinName(const FixedText<4>& name, bool input, int k) {
    if (!name.empty()) return Message::plain(escapeControlBytes(cp1251ToUtf8(name.str())));
    return input ? message(RV_TEXT("BenchTable", "вход %1"), k) : message(RV_TEXT("BenchTable", "выход %1"), k);
}

}  // namespace

// The rows are in place before the body runs, which addNoteColumn relies on. The order of the
// calls is the order of the columns: two inputs and one output give inputs in columns 0 and 1 and
// the output in column 2.
BenchTable::BenchTable(const LibraryElement& entry, const TruthTable& table) : rows_(table.rows), sequence_(false) {
    addPinColumns(entry, BenchColumnKind::Input, table.inputCount);
    addPinColumns(entry, BenchColumnKind::Output, table.outputCount);
    addNoteColumn();
}

BenchTable::BenchTable(const LibraryElement& entry, const SequenceRun& run) : rows_(run.rows), sequence_(true) {
    // Step and state columns belong to no pin, hence the pin −1 and no name of their own.
    columns_.push_back({BenchColumnKind::Step, -1, kStepTitle, false});
    addPinColumns(entry, BenchColumnKind::Input, run.inputCount);
    columns_.push_back({BenchColumnKind::State, -1, kStateTitle, false});
    addPinColumns(entry, BenchColumnKind::Output, run.outputCount);
    addNoteColumn();
}

void BenchTable::addNoteColumn() {
    // One unsettled row is enough for the column; with no rows at all there is none. It must be
    // added last to stand at the right edge.
    if (std::any_of(rows_.begin(), rows_.end(), [](const BenchRow& r) { return !r.settled; }))
        columns_.push_back({BenchColumnKind::Note, -1, kNoteTitle, false});
}

void BenchTable::addPinColumns(const LibraryElement& entry, BenchColumnKind kind, int count) {
    const bool input = kind == BenchColumnKind::Input;
    // k serves both as index into the entry's names and, kept in the column, as the bit number
    // that cell shifts by. count must not exceed the number of names the entry holds.
    for (int k = 0; k < count; ++k) {
        const auto& name =
            input ? entry.inputNames[static_cast<std::size_t>(k)] : entry.outputNames[static_cast<std::size_t>(k)];
        // The title alone does not tell a real name from a fallback, so the flag is kept for
        // pinWord, which replaces the fallback by "№k".
        columns_.push_back({kind, k, pinName(name, input, k), !name.empty()});
    }
}

Message BenchTable::cell(int row, int column) const {
    // Neither index is checked: the caller stays within rowCount() and columns().
    const BenchRow& r = rows_[static_cast<std::size_t>(row)];
    const BenchColumn& c = columns_[static_cast<std::size_t>(column)];
    switch (c.kind) {
        case BenchColumnKind::Step: return row == 0 ? Message(kResetStep) : number(row);
        // Bit k of inputs is the level of input k: with inputs = 5 (binary 101), inputs 0 and 2
        // show 1 and input 1 shows 0.
        case BenchColumnKind::Input: return number((r.inputs >> c.pin) & 1);
        case BenchColumnKind::State: return number(r.state);
        // Outputs are not stored apart: output k is bit k of the state. State 6 (binary 110) shows
        // 0, 1, 1 for outputs 0 to 2.
        case BenchColumnKind::Output: return number((r.state >> c.pin) & 1);
        case BenchColumnKind::Note: return r.settled ? Message() : Message(kUnsettledNote);
    }
    // Each kind returns inside the switch, so only a value outside the enumeration gets here.
    return {};
}

std::string BenchTable::tabSeparated(const Translator& translate) const {
    std::string text;
    for (std::size_t c = 0; c < columns_.size(); ++c) text += (c ? "\t" : "") + columns_[c].title.str(translate);
    text += '\n';
    for (int r = 0; r < rowCount(); ++r) {
        for (std::size_t c = 0; c < columns_.size(); ++c)
            text += (c ? "\t" : "") + cell(r, static_cast<int>(c)).str(translate);
        text += '\n';
    }
    return text;
}

// Gives an empty message when the table has no column for the pin.
Message BenchTable::pinWord(BenchColumnKind kind, int pin) const {
    for (const BenchColumn& c : columns_)
        if (c.kind == kind && c.pin == pin) return c.named ? c.title : Message::plain("№" + std::to_string(pin));
    return {};
}

Message BenchTable::rowName(int row) const {
    if (sequence_) return row == 0 ? Message(kResetStep) : number(row);
    // A truth table row has no number on show, so it is named by its input levels, such as "A=1
    // B=0".
    std::vector<Message> levels;
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c].kind == BenchColumnKind::Input)
            levels.push_back(Message::joined(
                "%1=%2", {pinWord(BenchColumnKind::Input, columns_[c].pin), cell(row, static_cast<int>(c))}));
    return Message::list(std::move(levels), " ");
}

// The pins of one flag: "Вход A ни на что не влияет" for one, "Входы A, B ни на что не влияют" for several.
Message BenchTable::pinList(BenchColumnKind kind, const std::vector<int>& pins) const {
    std::vector<Message> words;
    words.reserve(pins.size());
    for (int k : pins) words.push_back(pinWord(kind, k));
    return Message::list(std::move(words));
}

// "Элемент не устанавливается сам…", naming the rows or steps where it does not settle.
Message BenchTable::unsettledText(const BenchFlags& flags) const {
    std::vector<Message> names;
    // At most kListedRows rows are named and the rest are counted: 11 unsettled rows give eight
    // names and "и ещё 3".
    for (std::size_t i = 0; i < flags.unsettledRows.size() && i < kListedRows; ++i)
        names.push_back(rowName(flags.unsettledRows[i]));
    // A step is a bare number, so commas do; a truth table row is itself a list of levels, so
    // semicolons keep the rows apart.
    Message list = Message::list(std::move(names), sequence_ ? ", " : "; ");
    if (flags.unsettledRows.size() > kListedRows)
        list = message(RV_TEXT("BenchTable", "%1 и ещё %2"), list, flags.unsettledRows.size() - kListedRows);
    if (sequence_)
        return message(RV_TEXT("BenchTable",
                               "Элемент не устанавливается сам: его состояние меняется без конца "
                               "на шагах: %1."),
                       list);
    // Without inputs a truth table row has an empty name, and the sentence must do without its
    // "при входах" part.
    if (list.str().empty())
        return RV_TEXT("BenchTable", "Элемент не устанавливается сам: его состояние меняется без конца.");
    return message(RV_TEXT("BenchTable",
                           "Элемент не устанавливается сам: его состояние меняется без конца "
                           "при входах %1."),
                   list);
}

// "Выход … не меняется…", one text for the outputs stuck at 0 and one for those stuck at 1.
void BenchTable::addConstantOutputTexts(const BenchFlags& flags, std::vector<Message>& texts) const {
    // The flags say only that an output is constant, not at which level. As it is the same in
    // every row, the first row tells: with state 2 there, output 0 joins the text for level 0 and
    // output 1 the text for level 1.
    for (unsigned level : {0u, 1u}) {
        std::vector<int> pins;
        for (int k : flags.constantOutputs)
            if (!rows_.empty() && ((rows_.front().state >> k) & 1u) == level) pins.push_back(k);
        if (pins.empty()) continue;
        const Message named = pinList(BenchColumnKind::Output, pins);
        const bool one = pins.size() == 1;
        if (sequence_)
            texts.push_back(
                one ? message(RV_TEXT("BenchTable", "Выход %1 не меняется: на всех шагах он равен %2."), named, level)
                    : message(RV_TEXT("BenchTable", "Выходы %1 не меняются: на всех шагах они равны %2."), named,
                              level));
        else
            texts.push_back(
                one ? message(RV_TEXT("BenchTable", "Выход %1 не меняется: во всех строках таблицы он равен %2."),
                              named, level)
                    : message(RV_TEXT("BenchTable", "Выходы %1 не меняются: во всех строках таблицы они равны %2."),
                              named, level));
    }
}

// "Вход … ни на что не влияет…", for the inputs that change nothing.
Message BenchTable::unreadInputText(const BenchFlags& flags) const {
    const Message named = pinList(BenchColumnKind::Input, flags.unreadInputs);
    const bool one = flags.unreadInputs.size() == 1;
    // The two claims differ: for a sequence the input changes neither state nor outputs at any
    // step, for a truth table only the outputs are spoken of.
    if (sequence_)
        return one ? message(RV_TEXT("BenchTable",
                                     "Вход %1 ни на что не влияет: его изменение на любом шаге не "
                                     "меняет ни состояния, ни выходов."),
                             named)
                   : message(RV_TEXT("BenchTable",
                                     "Входы %1 ни на что не влияют: изменение любого из них на "
                                     "любом шаге не меняет ни состояния, ни выходов."),
                             named);
    return one ? message(RV_TEXT("BenchTable",
                                 "Вход %1 ни на что не влияет: его изменение не меняет выходов "
                                 "ни в одной строке."),
                         named)
               : message(RV_TEXT("BenchTable",
                                 "Входы %1 ни на что не влияют: изменение любого из них не "
                                 "меняет выходов ни в одной строке."),
                         named);
}

std::vector<Message> BenchTable::flagTexts(const BenchFlags& flags) const {
    std::vector<Message> texts;
    if (!flags.unsettledRows.empty()) texts.push_back(unsettledText(flags));
    // Adds nothing, one text or two, so it appends to the list instead of returning a message.
    addConstantOutputTexts(flags, texts);
    if (!flags.unreadInputs.empty()) texts.push_back(unreadInputText(flags));
    return texts;
}
