#include "model/bench_table.h"

#include <algorithm>

#include "model/cp1251.h"

const char* const kUnconnectedInputRule = "Неподключённый вход читается как 1 и никогда не даёт ни фронта, ни спада.";
const char* const kUnconnectedInputsRow =
    "Элемент, у которого ни один вход не подключён, ведёт себя как в последней строке таблицы (все входы равны 1).";

namespace {

constexpr const char* kStepTitle = "Шаг";
constexpr const char* kResetStep = "Сброс";
constexpr const char* kStateTitle = "Состояние";
constexpr const char* kNoteTitle = "Примечание";
constexpr const char* kUnsettledNote = "не устанавливается";
constexpr std::size_t kListedRows = 8;  // rows named in a flag before "и ещё"

std::string pinName(const FixedText<4>& name, const char* fallback, int k) {
    return name.empty() ? fallback + std::to_string(k) : cp1251ToUtf8(name.str());
}

std::string joined(const std::vector<std::string>& parts, const char* separator) {
    std::string s;
    for (const std::string& p : parts) s += (s.empty() ? "" : separator) + p;
    return s;
}

}  // namespace

BenchTable::BenchTable(const LibraryElement& entry, const TruthTable& table) : rows_(table.rows), sequence_(false) {
    addPinColumns(entry, BenchColumnKind::Input, table.inputCount);
    addPinColumns(entry, BenchColumnKind::Output, table.outputCount);
    addNoteColumn();
}

BenchTable::BenchTable(const LibraryElement& entry, const SequenceRun& run) : rows_(run.rows), sequence_(true) {
    columns_.push_back({BenchColumnKind::Step, -1, kStepTitle, false});
    addPinColumns(entry, BenchColumnKind::Input, run.inputCount);
    columns_.push_back({BenchColumnKind::State, -1, kStateTitle, false});
    addPinColumns(entry, BenchColumnKind::Output, run.outputCount);
    addNoteColumn();
}

void BenchTable::addNoteColumn() {
    if (std::any_of(rows_.begin(), rows_.end(), [](const BenchRow& r) { return !r.settled; }))
        columns_.push_back({BenchColumnKind::Note, -1, kNoteTitle, false});
}

void BenchTable::addPinColumns(const LibraryElement& entry, BenchColumnKind kind, int count) {
    const bool input = kind == BenchColumnKind::Input;
    for (int k = 0; k < count; ++k) {
        const auto& name = input ? entry.inputNames[static_cast<std::size_t>(k)] : entry.outputNames[static_cast<std::size_t>(k)];
        columns_.push_back({kind, k, pinName(name, input ? "вход " : "выход ", k), !name.empty()});
    }
}

std::string BenchTable::cell(int row, int column) const {
    const BenchRow& r = rows_[static_cast<std::size_t>(row)];
    const BenchColumn& c = columns_[static_cast<std::size_t>(column)];
    switch (c.kind) {
    case BenchColumnKind::Step:
        return row == 0 ? kResetStep : std::to_string(row);
    case BenchColumnKind::Input:
        return std::to_string((r.inputs >> c.pin) & 1);
    case BenchColumnKind::State:
        return std::to_string(r.state);
    case BenchColumnKind::Output:
        return std::to_string((r.state >> c.pin) & 1);
    case BenchColumnKind::Note:
        return r.settled ? "" : kUnsettledNote;
    }
    return {};
}

std::string BenchTable::tabSeparated() const {
    std::string text;
    for (std::size_t c = 0; c < columns_.size(); ++c) text += (c ? "\t" : "") + columns_[c].title;
    text += '\n';
    for (int r = 0; r < rowCount(); ++r) {
        for (std::size_t c = 0; c < columns_.size(); ++c) text += (c ? "\t" : "") + cell(r, static_cast<int>(c));
        text += '\n';
    }
    return text;
}

std::string BenchTable::pinWord(BenchColumnKind kind, int pin) const {
    for (const BenchColumn& c : columns_)
        if (c.kind == kind && c.pin == pin) return c.named ? c.title : "№" + std::to_string(pin);
    return {};
}

std::string BenchTable::rowName(int row) const {
    if (sequence_) return row == 0 ? kResetStep : std::to_string(row);
    std::vector<std::string> levels;
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c].kind == BenchColumnKind::Input)
            levels.push_back(pinWord(BenchColumnKind::Input, columns_[c].pin) + "=" + cell(row, static_cast<int>(c)));
    return joined(levels, " ");
}

// The pins of one flag: "Вход A ни на что не влияет" for one, "Входы A, B ни на что не влияют" for several.
std::string BenchTable::pinList(BenchColumnKind kind, const std::vector<int>& pins) const {
    std::vector<std::string> words;
    for (int k : pins) words.push_back(pinWord(kind, k));
    const bool input = kind == BenchColumnKind::Input;
    const char* noun = pins.size() == 1 ? (input ? "Вход " : "Выход ") : (input ? "Входы " : "Выходы ");
    return noun + joined(words, ", ");
}

std::vector<std::string> BenchTable::flagTexts(const BenchFlags& flags) const {
    std::vector<std::string> texts;
    if (!flags.unsettledRows.empty()) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < flags.unsettledRows.size() && i < kListedRows; ++i) names.push_back(rowName(flags.unsettledRows[i]));
        std::string list = joined(names, sequence_ ? ", " : "; ");
        if (flags.unsettledRows.size() > kListedRows) list += " и ещё " + std::to_string(flags.unsettledRows.size() - kListedRows);
        const std::string what = "Элемент не устанавливается сам: его состояние меняется без конца";
        if (sequence_) texts.push_back(what + " на шагах: " + list + ".");
        else if (list.empty()) texts.push_back(what + ".");
        else texts.push_back(what + " при входах " + list + ".");
    }
    const char* where = sequence_ ? "на всех шагах" : "во всех строках таблицы";
    for (unsigned level : {0u, 1u}) {
        std::vector<int> pins;
        for (int k : flags.constantOutputs)
            if (!rows_.empty() && ((rows_.front().state >> k) & 1u) == level) pins.push_back(k);
        if (pins.empty()) continue;
        const bool one = pins.size() == 1;
        texts.push_back(pinList(BenchColumnKind::Output, pins) + (one ? " не меняется: " : " не меняются: ") + where +
                        (one ? " он равен " : " они равны ") + std::to_string(level) + ".");
    }
    if (!flags.unreadInputs.empty()) {
        const bool one = flags.unreadInputs.size() == 1;
        const char* change = one ? "его изменение" : "изменение любого из них";
        texts.push_back(pinList(BenchColumnKind::Input, flags.unreadInputs) +
                        (one ? " ни на что не влияет: " : " ни на что не влияют: ") + change +
                        (sequence_ ? " на любом шаге не меняет ни состояния, ни выходов." : " не меняет выходов ни в одной строке."));
    }
    return texts;
}
