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
    columns_.push_back({BenchColumnKind::Step, -1, kStepTitle});
    addPinColumns(entry, BenchColumnKind::Input, run.inputCount);
    columns_.push_back({BenchColumnKind::State, -1, kStateTitle});
    addPinColumns(entry, BenchColumnKind::Output, run.outputCount);
    addNoteColumn();
}

void BenchTable::addNoteColumn() {
    if (std::any_of(rows_.begin(), rows_.end(), [](const BenchRow& r) { return !r.settled; }))
        columns_.push_back({BenchColumnKind::Note, -1, kNoteTitle});
}

void BenchTable::addPinColumns(const LibraryElement& entry, BenchColumnKind kind, int count) {
    const bool input = kind == BenchColumnKind::Input;
    for (int k = 0; k < count; ++k) {
        const auto& name = input ? entry.inputNames[static_cast<std::size_t>(k)] : entry.outputNames[static_cast<std::size_t>(k)];
        columns_.push_back({kind, k, pinName(name, input ? "вход " : "выход ", k)});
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

const std::string& BenchTable::pinTitle(BenchColumnKind kind, int pin) const {
    for (const BenchColumn& c : columns_)
        if (c.kind == kind && c.pin == pin) return c.title;
    static const std::string none;
    return none;
}

std::string BenchTable::rowName(int row) const {
    if (sequence_) return row == 0 ? kResetStep : std::to_string(row);
    std::vector<std::string> levels;
    for (const BenchColumn& c : columns_)
        if (c.kind == BenchColumnKind::Input) levels.push_back(c.title + "=" + cell(row, static_cast<int>(&c - columns_.data())));
    return joined(levels, " ");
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
    for (int k : flags.constantOutputs) {
        const unsigned level = rows_.empty() ? 0 : (rows_.front().state >> k) & 1u;
        texts.push_back("Выход " + pinTitle(BenchColumnKind::Output, k) + " не меняется: " +
                        (sequence_ ? "на всех шагах" : "во всех строках таблицы") + " он равен " + std::to_string(level) + ".");
    }
    for (int k : flags.unreadInputs)
        texts.push_back("Вход " + pinTitle(BenchColumnKind::Input, k) + " ни на что не влияет: " +
                        (sequence_ ? "его изменение на любом шаге не меняет ни состояния, ни выходов."
                                   : "его изменение не меняет выходов ни в одной строке."));
    return texts;
}
