#pragma once
// A bench result laid out for reading, in one place for every reader: the bench dialog shows
// it, its "Копировать" and the library page write it. Texts are messages (model/message.h),
// rendered by the reader in its language.
//
// A truth table has the columns inputs, outputs; a sequence has step, inputs, state, outputs.
// A note column follows when some row did not settle. Levels are 0 or 1, the state a decimal
// number.
#include <string>
#include <vector>

#include "model/element_bench.h"
#include "model/library_element.h"
#include "model/message.h"

enum class BenchColumnKind { Step, Input, State, Output, Note };

struct BenchColumn {
    BenchColumnKind kind;
    int pin;        // input or output number; −1 for the other kinds
    Message title;  // the pin's name, or a fallback for an unnamed pin
    bool named;     // the pin has a name of its own
};

// Said beside every table: what an input without a link reads.
extern const MessageTemplate kUnconnectedInputRule;
// Added under a truth table.
extern const MessageTemplate kUnconnectedInputsRow;

class BenchTable {
public:
    BenchTable(const LibraryElement& entry, const TruthTable& table);
    BenchTable(const LibraryElement& entry, const SequenceRun& run);

    bool isSequence() const { return sequence_; }
    const std::vector<BenchColumn>& columns() const { return columns_; }
    int rowCount() const { return static_cast<int>(rows_.size()); }
    Message cell(int row, int column) const;
    bool rowSettled(int row) const { return rows_[static_cast<std::size_t>(row)].settled; }

    // The titles and every row, cells separated by tabs, each line ending in a newline; in
    // the translator's language (Russian without one).
    std::string tabSeparated(const Translator& translate = {}) const;
    // Sentences for the flags: the unsettled rows, the constant outputs (those at 0, then those
    // at 1) and the unread inputs, each kind in one sentence. Flags name an unnamed pin by its
    // number, "№k".
    std::vector<Message> flagTexts(const BenchFlags& flags) const;

private:
    void addPinColumns(const LibraryElement& entry, BenchColumnKind kind, int count);
    void addNoteColumn();
    Message rowName(int row) const;  // a step's label, or a truth table row's inputs
    Message pinWord(BenchColumnKind kind, int pin) const;
    Message pinList(BenchColumnKind kind, const std::vector<int>& pins) const;
    // The parts of flagTexts, one kind of flag each.
    Message unsettledText(const BenchFlags& flags) const;
    void addConstantOutputTexts(const BenchFlags& flags, std::vector<Message>& texts) const;
    Message unreadInputText(const BenchFlags& flags) const;

    std::vector<BenchColumn> columns_;
    std::vector<BenchRow> rows_;
    bool sequence_;
};
