/*
 * Shows how one library element behaves and lets the user vary the input sequence of an element
 * with memory. The path is one-way: showRecord copies the record, recompute runs the bench on the
 * record and the plan and replaces table_, then fillTable and fillFlags draw from it. An edit
 * changes plan_ and runs recompute again, so the grid is never the source of a level. Paging
 * redraws from the table already computed. Handlers that can run before the first showRecord check
 * table_ or the record first.
 */
#include "library_editor/element_bench_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "library_editor/field_text.h"
#include "library_editor/number_fields.h"
#include "platform/int_conversion.h"
#include "translations/language.h"

namespace {

// Both colours are 0xAARRGGBB: a pale red for rows that did not settle and a pale blue for cells a
// click can flip.
constexpr QRgb kUnsettledRow = 0xFFFFE0E0;
constexpr QRgb kEditableCell = 0xFFF0F4FF;

QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Push buttons in a QDialog are auto-default, so Enter in the initial state field would press
    // one of them; this turns that off.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Builds the controls and connections only. There is no table until showRecord runs, so the grid
// stays empty and pageCount() gives 1.
ElementBenchDialog::ElementBenchDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ElementBench"));
    setWindowTitle(tr("Проверка элемента"));
    resize(640, 560);

    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("LabelKind"));
    rule_ = new QLabel(this);
    rule_->setObjectName(QStringLiteral("LabelRule"));
    rule_->setWordWrap(true);

    sequenceBar_ = new QWidget(this);
    auto* initialLabel = new QLabel(tr("Начальное состояние:"), sequenceBar_);
    initialState_ = new QLineEdit(sequenceBar_);
    initialState_->setObjectName(QStringLiteral("EInitialState"));
    initialState_->setMaxLength(6);
    initialState_->setFixedWidth(73);
    initialState_->setToolTip(tr("Состояние, которое даёт сброс: бит k — выход k"));
    initialLabel->setBuddy(initialState_);
    QPushButton* add = button(tr("Добавить шаг"), "ButtonAddStep", sequenceBar_);
    QPushButton* remove = button(tr("Удалить шаг"), "ButtonRemoveStep", sequenceBar_);
    QPushButton* reset = button(tr("Заново"), "ButtonResetSequence", sequenceBar_);
    reset->setToolTip(tr("Последовательность по умолчанию: каждый вход по очереди"));
    auto* sequenceRow = new QHBoxLayout(sequenceBar_);
    sequenceRow->setContentsMargins(0, 0, 0, 0);
    sequenceRow->addWidget(initialLabel);
    sequenceRow->addWidget(initialState_);
    sequenceRow->addStretch();
    sequenceRow->addWidget(add);
    sequenceRow->addWidget(remove);
    sequenceRow->addWidget(reset);

    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("Table"));
    // Cells are not edited as text; a level changes through toggleCell, which works on the plan.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The table has the keyboard focus when a cell is current, so its key presses have to be
    // caught here to reach eventFilter.
    grid_->installEventFilter(this);

    pageBar_ = new QWidget(this);
    previous_ = button(tr("< Назад"), "ButtonPreviousPage", pageBar_);
    next_ = button(tr("Вперёд >"), "ButtonNextPage", pageBar_);
    pageLabel_ = new QLabel(pageBar_);
    pageLabel_->setObjectName(QStringLiteral("LabelPage"));
    auto* pageRow = new QHBoxLayout(pageBar_);
    pageRow->setContentsMargins(0, 0, 0, 0);
    pageRow->addWidget(previous_);
    pageRow->addWidget(pageLabel_, 1, Qt::AlignCenter);
    pageRow->addWidget(next_);

    auto* flagsLabel = new QLabel(tr("Замечания:"), this);
    flags_ = new QListWidget(this);
    flags_->setObjectName(QStringLiteral("ListFlags"));
    flags_->setWordWrap(true);
    flags_->setMaximumHeight(96);

    QPushButton* copy = button(tr("Копировать"), "ButtonCopy", this);
    copy->setToolTip(tr("Вся таблица как текст, столбцы через табуляцию"));
    QPushButton* close = button(tr("Закрыть"), "ButtonClose", this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(copy);
    bottom->addStretch();
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(rule_);
    layout->addWidget(sequenceBar_);
    layout->addWidget(grid_, 1);
    layout->addWidget(pageBar_);
    layout->addWidget(flagsLabel);
    layout->addWidget(flags_);
    layout->addLayout(bottom);

    // textEdited is not emitted when the program sets the text, so showRecord and resetSequence
    // can fill this field without starting a second run.
    connect(initialState_, &QLineEdit::textEdited, this, &ElementBenchDialog::initialStateEdited);
    connect(add, &QPushButton::clicked, this, &ElementBenchDialog::addStep);
    connect(remove, &QPushButton::clicked, this, &ElementBenchDialog::removeStep);
    connect(reset, &QPushButton::clicked, this, &ElementBenchDialog::resetSequence);
    connect(grid_, &QTableWidget::cellClicked, this, &ElementBenchDialog::toggleCell);
    connect(previous_, &QPushButton::clicked, this, &ElementBenchDialog::previousPage);
    connect(next_, &QPushButton::clicked, this, &ElementBenchDialog::nextPage);
    connect(copy, &QPushButton::clicked, this, &ElementBenchDialog::copyTable);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

ElementBenchDialog::~ElementBenchDialog() = default;

void ElementBenchDialog::showRecord(const LibraryElement& record) {
    // Later runs, after a step is added or a cell flipped, use this copy and not the caller's
    // record.
    record_ = record;
    page_ = 0;
    const bool sequence = record_.hasMemory != 0;
    // planInputs_ starts at −1, which equals no input count, so the first record with memory gets
    // a default plan. After that a plan for 3 inputs stays while records with 3 inputs come, and
    // is replaced when one with 4 does. Records without memory leave the plan alone.
    if (sequence && planInputs_ != record_.usedInputCount()) {
        plan_ = defaultSequence(record_);
        planInputs_ = record_.usedInputCount();
    }
    heading_->setText(sequence ? tr("Элемент с памятью: состояние и выходы после сброса и после каждого шага. "
                                    "Щелчок по входу меняет его уровень.")
                               : tr("Элемент без памяти: таблица истинности, все сочетания входов."));
    rule_->setText(translated(kUnconnectedInputRule) +
                   (sequence ? QString() : QStringLiteral(" ") + translated(kUnconnectedInputsRow)));
    sequenceBar_->setVisible(sequence);
    showFieldText(initialState_, formatNumber(plan_.initialState, false));
    recompute();
}

// Rebuilds everything from record_ and plan_, with nothing carried over from the last run but the
// page and the current cell. Call it after each change to either of them.
void ElementBenchDialog::recompute() {
    QApplication::setOverrideCursor(Qt::WaitCursor);  // sixteen inputs take a moment
    BenchFlags flags;
    if (record_.hasMemory != 0) {
        SequenceBench bench = benchSequence(record_, plan_);
        table_.emplace(record_, bench.run);
        // The flags outlive this block because fillFlags needs them after the table is drawn.
        flags = std::move(bench.flags);
    } else {
        const TruthTable truth = truthTable(record_);
        table_.emplace(record_, truth);
        flags = truthTableFlags(truth);
    }
    QApplication::restoreOverrideCursor();
    // Has to follow the replacing of table_, since pageCount() reads it. pageCount() is at least
    // 1, so the upper bound is never below the lower one, as std::clamp requires.
    page_ = std::clamp(page_, 0, pageCount() - 1);
    fillTable();
    fillFlags(flags);
}

int ElementBenchDialog::pageCount() const {
    // A sequence is shown whole, and so is one page whatever its length.
    if (!table_ || table_->isSequence()) return 1;
    // Rounds up: 600 rows give (600 + 255) / 256 = 3 pages, 512 rows give 2. An empty table still
    // counts as one page.
    return std::max(1, (table_->rowCount() + kRowsPerPage - 1) / kRowsPerPage);
}

void ElementBenchDialog::fillTable() {
    // Read before clear(), which resets the table's model and with it the current cell.
    const int keepRow = grid_->currentRow(), keepColumn = grid_->currentColumn();
    const std::vector<BenchColumn>& columns = table_->columns();
    const bool sequence = table_->isSequence();
    const int first = sequence ? 0 : page_ * kRowsPerPage;
    // The last page holds what is left: with 600 rows, page_ 2 starts at row 512 and shows
    // min(256, 88) = 88 rows.
    const int count = sequence ? table_->rowCount() : std::min(kRowsPerPage, table_->rowCount() - first);

    grid_->clear();
    grid_->setColumnCount(static_cast<int>(columns.size()));
    grid_->setRowCount(count);
    QStringList titles;
    for (const BenchColumn& c : columns) titles << translated(c.title);
    grid_->setHorizontalHeaderLabels(titles);
    QFont outputFont = grid_->font();  // what the element gives stands out from what it is given
    outputFont.setBold(true);
    for (int r = 0; r < count; ++r) {
        // r is the row in the grid, row the one in the whole table; they differ from the second
        // page on.
        const int row = first + r;
        const bool unsettled = !table_->rowSettled(row);
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
            auto* item = new QTableWidgetItem(translated(table_->cell(row, c)));
            item->setTextAlignment(Qt::AlignCenter);
            const BenchColumnKind kind = columns[static_cast<std::size_t>(c)].kind;
            // An unsettled row is coloured across all its columns, and this wins over the colour
            // of the editable cells.
            if (unsettled)
                item->setBackground(QColor::fromRgb(kUnsettledRow));
            else if (sequence && kind == BenchColumnKind::Input)
                item->setBackground(QColor::fromRgb(kEditableCell));
            if (kind == BenchColumnKind::Output) item->setFont(outputFont);
            // The grid takes ownership of the item, and clear() deletes it at the next filling.
            grid_->setItem(r, c, item);
        }
    }
    // Keeps the user's place after a cell is flipped, so the space bar can be pressed again on the
    // same cell. If the table has become shorter than that row, no cell is made current.
    if (keepRow >= 0 && keepRow < count) grid_->setCurrentCell(keepRow, keepColumn);

    pageBar_->setVisible(!sequence && pageCount() > 1);
    previous_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < pageCount());
    // Rows and pages are counted from 1 for the reader: page_ 1 of 600 rows reads as rows 257–512
    // of 600, page 2 of 3.
    pageLabel_->setText(tr("Строки %1–%2 из %3, страница %4 из %5")
                            .arg(first + 1)
                            .arg(first + count)
                            .arg(table_->rowCount())
                            .arg(page_ + 1)
                            .arg(pageCount()));
}

void ElementBenchDialog::fillFlags(const BenchFlags& flags) {
    flags_->clear();
    // The table words the flags, so table_ must already come from the same run as the flags.
    for (const Message& text : table_->flagTexts(flags)) flags_->addItem(translated(text));
    if (flags_->count() == 0) flags_->addItem(tr("Замечаний нет."));
}

// Gives the whole table and not just the page on view; before the first showRecord the text is
// empty.
QString ElementBenchDialog::tableText() const {
    return table_ ? QString::fromStdString(table_->tabSeparated(applicationTranslator())) : QString();
}

void ElementBenchDialog::copyTable() { QGuiApplication::clipboard()->setText(tableText()); }

void ElementBenchDialog::previousPage() {
    // As a public slot this can be called while its button is disabled, so the bound is checked
    // here too.
    if (page_ <= 0) return;
    --page_;
    fillTable();
}

void ElementBenchDialog::nextPage() {
    if (page_ + 1 >= pageCount()) return;
    ++page_;
    fillTable();
}

int ElementBenchDialog::currentRow() const { return grid_->currentRow(); }

// Row 0 of the grid is the reset and row r is steps[r − 1]. Inserting at index r therefore puts
// the new step right below the current row: with row 2 current, the copy of steps[1] becomes
// steps[2] and shows in row 3. With no current row it goes to the end.
void ElementBenchDialog::addStep() {
    if (!table_ || !table_->isSequence()) return;
    const int row = currentRow() < 0 ? static_cast<int>(plan_.steps.size()) : currentRow();
    // With the reset row current, or with no steps at all, the levels come from the reset.
    const std::uint16_t levels = row == 0 ? plan_.resetInputs : plan_.steps[static_cast<std::size_t>(row - 1)];
    plan_.steps.insert(plan_.steps.begin() + row, levels);
    recompute();
    // The new row exists in the grid only after recompute, so it is made current last. The column
    // is −1 when no cell was current, and then becomes 0.
    grid_->setCurrentCell(row + 1, std::max(0, grid_->currentColumn()));
}

void ElementBenchDialog::removeStep() {
    if (!table_ || !table_->isSequence() || plan_.steps.empty()) return;
    // The reset row cannot be removed: with row 0 or no row current, the last step goes instead.
    // The check for empty steps above keeps row at 1 or more, so row − 1 is a valid index.
    const int row = currentRow() >= 1 ? currentRow() : static_cast<int>(plan_.steps.size());
    plan_.steps.erase(plan_.steps.begin() + (row - 1));
    recompute();
}

void ElementBenchDialog::resetSequence() {
    if (record_.hasMemory == 0) return;
    // planInputs_ needs no change, because the new plan is for the same record.
    plan_ = defaultSequence(record_);
    showFieldText(initialState_, formatNumber(plan_.initialState, false));
    recompute();
}

void ElementBenchDialog::toggleCell(int row, int column) {
    // Also covers the space bar with no current cell, which passes −1 for both row and column.
    if (!table_ || !table_->isSequence() || row < 0 || row >= table_->rowCount()) return;
    if (column < 0 || column >= static_cast<int>(table_->columns().size())) return;
    const BenchColumn& c = table_->columns()[static_cast<std::size_t>(column)];
    if (c.kind != BenchColumnKind::Input) return;
    // A reference into the plan, so that the flip below is stored there and the next run sees it.
    std::uint16_t& levels = row == 0 ? plan_.resetInputs : plan_.steps[static_cast<std::size_t>(row - 1)];
    // Bit k is the level of input k: for pin 3, levels 0x0005 become 0x000D, and a second click
    // brings 0x0005 back.
    levels ^= static_cast<std::uint16_t>(1u << c.pin);
    recompute();
}

void ElementBenchDialog::initialStateEdited() {
    guardHandler(this, [&] {
        // parseNumber throws on a text such as a lone "-", before the assignment, so the plan and
        // the table then stay as they were. The cast keeps the low 16 bits: 65537 becomes 1.
        plan_.initialState = static_cast<std::uint16_t>(parseNumber(initialState_->text()));
        recompute();
    });
}

// The space bar flips the current input cell, as a click does.
bool ElementBenchDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        toggleCell(grid_->currentRow(), grid_->currentColumn());
        // The key ends here, so the table does not also handle the space bar in its own way.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
