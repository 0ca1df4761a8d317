#pragma once
// "Проверка элемента": the test bench for the library editor's working record, before it is
// saved. An element without memory shows its truth table, a page of rows at a time; an element
// with memory a sequence of steps from a reset, whose input levels the teacher sets by clicking
// the cells, with the state and the outputs after each step. Below the table, the flags for what
// the author most likely did not mean; "Копировать" puts the whole table on the clipboard as
// tab-separated text. The computing is the Qt-free bench of model/element_bench.h.
#include <QDialog>
#include <memory>
#include <optional>

#include "model/bench_table.h"
#include "model/element_bench.h"
#include "model/library_element.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QWidget;

class ElementBenchDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRowsPerPage = 256;

    explicit ElementBenchDialog(QWidget* parent = nullptr);
    ~ElementBenchDialog() override;

    // Runs the bench on a copy of the record and fills the dialog; showing it is the caller's.
    // A sequence the teacher filled is kept for the next record with as many inputs.
    void showRecord(const LibraryElement& record);

    int page() const { return page_; }
    int pageCount() const;
    const SequencePlan& plan() const { return plan_; }
    QString tableText() const;  // what "Копировать" puts on the clipboard

public slots:
    void copyTable();
    void previousPage();
    void nextPage();
    void addStep();     // after the current row, with its input levels
    void removeStep();  // the current step, or the last one
    void resetSequence();
    // Flips input `column`'s level in `row` (0: during the reset); other cells ignore it.
    void toggleCell(int row, int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void initialStateEdited();
    void recompute();
    void fillTable();
    void fillFlags(const BenchFlags& flags);
    int currentRow() const;

    LibraryElement record_;
    SequencePlan plan_;
    int planInputs_ = -1;  // input count the plan was made for; −1: none yet
    std::optional<BenchTable> table_;
    int page_ = 0;

    QLabel* heading_;
    QLabel* rule_;
    QWidget* sequenceBar_;
    QLineEdit* initialState_;
    QTableWidget* grid_;
    QWidget* pageBar_;
    QPushButton* previous_;
    QPushButton* next_;
    QLabel* pageLabel_;
    QListWidget* flags_;
};
