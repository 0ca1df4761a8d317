/*
 * Fills a list with the library's entries, draws the current one on a preview canvas and hands the
 * choice back through transfer_. activate() loads the widgets from transfer_ and then calls
 * ListBox1Click() to draw the preview. Mouse moves over the preview record the output under the
 * pointer, and a click flips that output's bit in chosenInitialState at once, while the library
 * index and the two flags wait for a button. A list row and a library index are the same number,
 * so the list must keep the library's order.
 */
#include "editor/tform2.h"

#include <QKeyEvent>
#include <QShowEvent>
#include <QStyle>

#include "editor/schematic_hit_test.h"
#include "editor/schematic_names.h"
#include "editor/schematic_render.h"
#include "platform/image_widget.h"
#include "platform/text_codec.h"
#include "ui_tform2.h"

namespace {
const char* const kCaptionAdd = QT_TRANSLATE_NOOP("TForm2", "Добавить элемент");
const char* const kCaptionProperties = QT_TRANSLATE_NOOP("TForm2", "Свойства элемента");

// The output name without a leading "~": Q and ~Q share the base Q.
std::string baseName(const FixedText<4>& name) {
    std::string s = name.str();
    // Only one mark is removed: "~Q" gives "Q" and "Q" stays as it is. The empty test comes first
    // because front() needs at least one character.
    if (!s.empty() && s.front() == '~') s.erase(0, 1);
    return s;
}
}  // namespace

TForm2::TForm2(ProjectState& state, DialogTransfer& transfer, QWidget* parent)
    : QDialog(parent), state_(state), transfer_(transfer), ui_(std::make_unique<Ui::TForm2>()) {
    ui_->setupUi(this);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    // Children of a bordered panel are placed from inside its border.
    ui_->Image1->move(ui_->Panel1->contentsRect().topLeft());
    ui_->Image1->setImageSize(180, 220);
    ui_->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui_->BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

    // Arrow keys and a click on another row move the current row; a click on the current row
    // moves nothing and still runs the list click.
    connect(ui_->ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    connect(ui_->ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    connect(ui_->ListBox1, &QListWidget::itemDoubleClicked, this, [this] { BitBtn1Click(); });
    connect(ui_->Image1, &ImageWidget::mouseMoved, this, &TForm2::Image1MouseMove);
    connect(ui_->Image1, &ImageWidget::clicked, this, &TForm2::Image1Click);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TForm2::BitBtn2Click);
}

// Defined here because destroying ui_ needs the complete Ui::TForm2, which the header only
// declares.
TForm2::~TForm2() = default;

ImageWidget& TForm2::image1() { return *ui_->Image1; }

void TForm2::showEvent(QShowEvent* event) {
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. Rebuilding then would throw away what the user has chosen so far.
    if (!event->spontaneous()) activate();
    QDialog::showEvent(event);
}

void TForm2::keyPressEvent(QKeyEvent* event) {
    // Escape is the "Отмена" button; only the window's close box leaves the values as they are.
    if (event->key() == Qt::Key_Escape) {
        // QDialog's own Escape handling calls reject() directly and would skip the -1 that
        // BitBtn2Click() stores.
        BitBtn2Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

const LibraryElement* TForm2::selectedEntry() const {
    const int row = ui_->ListBox1->currentRow();
    // The row is -1 when nothing is current. The upper bound is checked against the present
    // library, since the list is filled only in activate().
    if (row < 0 || row >= state_.libraryCount) return nullptr;
    return &state_.library[static_cast<std::size_t>(row)];
}

// Centres the entry vertically: a height of 100 in the 220-pixel image gives 60. The drawing, the
// state boxes and the mouse test all measure from this value, so they must go on sharing it.
int TForm2::previewTop(const LibraryElement& entry) const { return (ui_->Image1->imageHeight() - entry.height) / 2; }

void TForm2::clearPreview() {
    Canvas& c = ui_->Image1->canvas();
    c.setPenMode(PenMode::Copy);
    c.setBrushColor(canvas_colors::kWhite);
    c.setPenColor(canvas_colors::kWhite);
    c.rectangle(0, 0, ui_->Image1->imageWidth(), ui_->Image1->imageHeight());
}

void TForm2::activate() {
    {
        // Clearing and refilling would emit currentRowChanged and run ListBox1Click() halfway,
        // which in add mode also overwrites chosenInitialState. The list click is made once by
        // hand below.
        const QSignalBlocker block(ui_->ListBox1);
        ui_->ListBox1->clear();
        for (int i = 0; i < state_.libraryCount; ++i)
            ui_->ListBox1->addItem(entryName(state_.library[static_cast<std::size_t>(i)]));
        setWindowTitle(tr(transfer_.propertiesMode ? kCaptionProperties : kCaptionAdd));
        clearPreview();
        const int row = transfer_.chosenLibraryIndex;
        // An index outside the list leaves no current row; ListBox1Click() then returns early and
        // the preview stays blank.
        ui_->ListBox1->setCurrentRow(row >= 0 && row < ui_->ListBox1->count() ? row : -1);
    }
    ui_->CheckBox1->setChecked(transfer_.chosenShowInputs);
    ui_->CheckBox2->setChecked(transfer_.chosenShowOutputs);
    ListBox1Click();
    ui_->ListBox1->setEnabled(!transfer_.propertiesMode);
    ui_->Image1->refresh();
}

void TForm2::ListBox1Click() {
    const LibraryElement* entry = selectedEntry();
    if (!entry) return;
    // In add mode each list click starts from the entry's default state, so a click on the current
    // row also drops bits flipped on the preview. In properties mode the transferred state is kept
    // and drawn.
    if (!transfer_.propertiesMode) {
        transfer_.chosenInitialState = defaultInitialState(*entry);
    }
    clearPreview();
    Canvas& c = ui_->Image1->canvas();
    c.setPenColor(canvas_colors::kBlue);
    // The label shows the number the next new element gets, also when editing one.
    drawElement(*entry, ui_->Image1->imageWidth() / 2, previewTop(*entry), c, state_.elementCount + 1, false);
    if (entry->hasMemory) {
        // The boxes are inverted, not painted, so this must follow a fresh drawing. With three
        // outputs, a state of 5 (binary 101) fills boxes 0 and 2.
        for (int k = 0; k < entry->usedOutputCount(); ++k)
            if (transfer_.chosenInitialState & (1u << k)) toggleInitialStateBox(*entry, k);
    }
    ui_->Image1->refresh();
}

void TForm2::toggleInitialStateBox(const LibraryElement& entry, int output) {
    Canvas& c = ui_->Image1->canvas();
    const int top = previewTop(entry);
    const int bx = ui_->Image1->imageWidth() / 2 + entry.width / 2 - 10;
    // Drawing twice in NotXor mode gives the earlier pixels back, so the same call fills a box and
    // clears it. With an entry 60 wide in the 180-pixel image and top at 60, bx is 110 and output
    // 1 covers the rectangle from (111, 78) to (120, 91).
    c.setPenMode(PenMode::NotXor);
    c.setBrushColor(canvas_colors::kLevel);
    c.setPenColor(canvas_colors::kLevel);
    c.rectangle(bx + 1, top + 15 * output + 3, bx + 10, top + 15 * output + 16);
    c.setBrushColor(canvas_colors::kWhite);
    c.setPenColor(canvas_colors::kBlue);
    c.setPenMode(PenMode::Copy);
}

void TForm2::Image1MouseMove(int x, int y) {
    // Cleared before the early return, so a click cannot act on a pin hovered earlier when the
    // entry has no memory.
    previewPinHovered_ = false;
    const LibraryElement* entry = selectedEntry();
    if (!entry || !entry->hasMemory) return;
    const int dy = static_cast<std::int16_t>(y - previewTop(*entry));
    const int dx = static_cast<std::int16_t>(x - ui_->Image1->imageWidth() / 2);
    // The sensitive strip starts 10 pixels inside the entry's right edge, where the boxes are, and
    // runs out to half a column: for a width of 60, dx must be above 20.
    if (dy > 0 && dy < entry->height && entry->width / 2 - 10 < dx && dx < state_.columnWidth / 2) {
        const std::optional<int> pin = pinRowAt(dy);
        // A height may belong to no pin row, or to a row below the last used output; neither
        // counts as a hover.
        if (pin && *pin < entry->usedOutputCount()) {
            previewPin_ = static_cast<std::int16_t>(*pin);
            previewPinHovered_ = true;
        }
    }
    ui_->Image1->setCursor(previewPinHovered_ ? Qt::CrossCursor : Qt::ArrowCursor);
}

void TForm2::Image1Click() {
    const LibraryElement* entry = selectedEntry();
    if (!previewPinHovered_ || !entry) return;
    const int p = previewPin_;
    toggleInitialStateBox(*entry, p);
    transfer_.chosenInitialState ^= static_cast<std::uint16_t>(1u << p);
    // Complementary outputs keep opposite levels, outputs of the same name equal ones.
    const std::string base = baseName(entry->outputNames[static_cast<std::size_t>(p)]);
    // Flipping the whole group keeps whatever relation its outputs had: with Q at 1 and ~Q at 0, a
    // click on either one gives 0 and 1. Output p is skipped because it has been flipped above.
    for (int k = 0; k < entry->usedOutputCount(); ++k) {
        if (k == p || baseName(entry->outputNames[static_cast<std::size_t>(k)]) != base) continue;
        toggleInitialStateBox(*entry, k);
        transfer_.chosenInitialState ^= static_cast<std::uint16_t>(1u << k);
    }
    ui_->Image1->refresh();
}

void TForm2::BitBtn1Click() {
    const LibraryElement* entry = selectedEntry();
    // OK without a current row stores -1, as cancelling does, though the dialog still ends as
    // accepted.
    transfer_.chosenLibraryIndex = entry ? static_cast<std::int16_t>(ui_->ListBox1->currentRow()) : -1;
    transfer_.chosenShowInputs = ui_->CheckBox1->isChecked();
    transfer_.chosenShowOutputs = ui_->CheckBox2->isChecked();
    accept();
}

void TForm2::BitBtn2Click() {
    transfer_.chosenLibraryIndex = -1;
    reject();
}
