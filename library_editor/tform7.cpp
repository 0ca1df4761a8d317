/*
 * Edits one working element, edited_, which stays apart from the library table until it is saved.
 * A user's change goes from the control through its handler into edited_, and the preview is
 * redrawn where the picture may differ; filling the controls goes the other way and stores
 * nothing. Pin and algorithm fields show the one pin chosen in their selector, so their handlers
 * ask the selector first. Opening, saving and deleting go through the shared chooser dialog, and a
 * successful write also adjusts the chosen library index and emits libraryWritten.
 */
#include "library_editor/tform7.h"

#include "ui_tform7.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

#include "editor/schematic_render.h"
#include "library_editor/element_bench_dialog.h"
#include "library_editor/field_text.h"
#include "library_editor/number_fields.h"
#include "library_editor/tform8.h"
#include "model/cp1251.h"
#include "model/library_maintenance.h"
#include "platform/failure_box.h"
#include "platform/int_conversion.h"
#include "platform/questions.h"
#include "platform/text_codec.h"
#include "translations/language.h"

namespace {

constexpr int kPreviewWidth = 180;
constexpr int kPreviewHeight = 220;

// The starting record of the form and of "Новый элемент". Fields not set here keep the defaults of
// LibraryElement. The translation context is given by hand because a free function has no tr() of
// the form.
LibraryElement blankElement() {
    LibraryElement e;
    e.name.assign(cp1251(QCoreApplication::translate("TForm7", "Безымянный").toStdString()));
    e.width = 50;
    e.height = 35;
    return e;
}

// For count 3 the list holds 0, 1, 2 with 0 chosen, so a position is also the pin number. For
// count 0 it is empty with index −1, which the handlers take as no pin.
void fillNumbers(QComboBox* list, int count) {
    list->clear();
    for (int i = 0; i < count; ++i) list->addItem(QString::number(i));
    list->setCurrentIndex(count > 0 ? 0 : -1);
}

}  // namespace

TForm7::TForm7(ProjectState& state, DialogTransfer& transfer, TForm8& chooser, QWidget* parent)
    : QDialog(parent),
      state_(state),
      transfer_(transfer),
      chooser_(chooser),
      edited_(blankElement()),
      ui_(std::make_unique<Ui::TForm7>()) {
    ui_->setupUi(this);
    // uic names members after objects; "_CBinputnumber" would be a reserved identifier, so the
    // .ui file holds another name and the object gets its own here.
    ui_->CBalgorithminput->setObjectName(QStringLiteral("_CBinputnumber"));
    ui_->Image1->setImageSize(kPreviewWidth, kPreviewHeight);
    // The position in these two arrays is the condition number, the same index as in a block's
    // operations and parameters: 0 and 1 are the levels, 2 and 3 the edges that go with them.
    operationLists_ = {ui_->CB0, ui_->CB1, ui_->CB2, ui_->CB3};
    parameterEdits_ = {ui_->Epar0, ui_->Epar1, ui_->Epar2, ui_->Epar3};

    // Nothing of the algorithm block is shown until an input exists. The longest operation
    // name is wider than its list, so the drop-down opens wide enough to read it.
    // The closed list is narrower than most names: its tooltip holds the whole text.
    for (QComboBox* list : operationLists_) {
        list->setCurrentIndex(-1);
        list->view()->setMinimumWidth(list->view()->sizeHintForColumn(0) + 8);
        for (int i = 0; i < list->count(); ++i) list->setItemData(i, list->itemText(i), Qt::ToolTipRole);
        // currentIndexChanged also fires when the program sets the index, so the tooltip stays
        // right when a block is shown, not only after a user's choice.
        connect(list, &QComboBox::currentIndexChanged, list, [list] { list->setToolTip(list->currentText()); });
    }
    ui_->CBprioritygroup->setCurrentIndex(-1);
    ui_->CBpriority->setCurrentIndex(-1);

    // Must come before any text from a record is shown, since it takes the field's present maximum
    // length as the typing limit.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) setUpFieldLimit(edit);
    auto* validator = new Cp1251Validator(this);
    // storeText may call fieldTextToCp1251 only because these five fields carry the validator. The
    // number fields need none: parseNumber skips the characters it does not use.
    for (QLineEdit* edit :
         {ui_->Edisplayname, ui_->Einputfieldname, ui_->Einputfield, ui_->Eoutputfieldname, ui_->Eoutputfield})
        edit->setValidator(validator);

    // chooseEntry reads the result as soon as this call returns, so a replacement must, like the
    // modal exec(), return only once the choice has been made.
    runChooser_ = [](TForm8& c) { c.exec(); };
    ask_ = [this](const QString& question) { return askYesNo(this, question); };
    connectEditors();
    // The toggled connections act only on a change, so the state the check boxes start with is
    // applied here once.
    syncFieldEnabling();
}

TForm7::~TForm7() = default;

void TForm7::connectEditors() {
    // Only user actions store: textEdited, activated and clicked are not emitted when the
    // controls are filled from the record.
    for (QLineEdit* edit :
         {ui_->Edisplayname, ui_->Einputfieldname, ui_->Einputfield, ui_->Eoutputfieldname, ui_->Eoutputfield})
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { storeText(edit); });
    for (QLineEdit* edit : {ui_->Eheight, ui_->Ewidth, ui_->Estartconstant})
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { storeNumber(edit); });
    // k is captured by value, so each connection keeps its own condition number.
    for (int k = 0; k < 4; ++k) {
        connect(operationLists_[k], &QComboBox::activated, this, [this, k] { operationPicked(k); });
        connect(parameterEdits_[k], &QLineEdit::textEdited, this, [this, k] { parameterEdited(k); });
    }
    connect(ui_->CBprioritygroup, &QComboBox::activated, this, &TForm7::priorityPicked);
    connect(ui_->CBpriority, &QComboBox::activated, this, &TForm7::priorityPicked);

    connect(ui_->CBinputcount, &QComboBox::activated, this, &TForm7::CBinputcountChange);
    connect(ui_->CBoutputcount, &QComboBox::activated, this, &TForm7::CBoutputcountChange);
    connect(ui_->CBinputnumber, &QComboBox::activated, this, &TForm7::CBinputnumberChange);
    connect(ui_->CBoutputnumber, &QComboBox::activated, this, &TForm7::CBoutputnumberChange);
    connect(ui_->CBalgorithminput, &QComboBox::activated, this, &TForm7::CBalgorithminputChange);

    connect(ui_->CBinputsymbol, &QComboBox::activated, this, [this](int position) {
        const int i = selectedInput();
        if (i < 0) return;
        // The position in the list is itself the stored symbol number, so the order of the entries
        // in the list must not change.
        edited_.inputSymbols[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(position);
        redrawPreview();
    });
    connect(ui_->CBoutputsymbol, &QComboBox::activated, this, [this](int position) {
        const int j = selectedOutput();
        if (j < 0) return;
        edited_.outputSymbols[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(position);
        redrawPreview();
    });

    connect(ui_->CBleftfield, &QCheckBox::clicked, this, [this](bool ticked) {
        edited_.leftField = ticked ? 1 : 0;
        redrawPreview();
    });
    connect(ui_->CBrightfield, &QCheckBox::clicked, this, [this](bool ticked) {
        edited_.rightField = ticked ? 1 : 0;
        redrawPreview();
    });
    // The label fields follow their check box however it changes.
    connect(ui_->CBleftfield, &QCheckBox::toggled, this, &TForm7::syncFieldEnabling);
    connect(ui_->CBrightfield, &QCheckBox::toggled, this, &TForm7::syncFieldEnabling);
    connect(ui_->CBmemory, &QCheckBox::clicked, this, [this](bool ticked) { edited_.hasMemory = ticked ? 1 : 0; });
    connect(ui_->CBloadconstant, &QCheckBox::clicked, this,
            [this](bool ticked) { edited_.loadConstant = ticked ? 1 : 0; });

    connect(ui_->Button1, &QPushButton::clicked, this, &TForm7::Button1Click);
    connect(ui_->Button2, &QPushButton::clicked, this, &TForm7::Button2Click);
    connect(ui_->Button3, &QPushButton::clicked, this, &TForm7::Button3Click);
    connect(ui_->Button4, &QPushButton::clicked, this, &TForm7::Button4Click);
    connect(ui_->Button5, &QPushButton::clicked, this, &TForm7::Button5Click);
    connect(ui_->Button6, &QPushButton::clicked, this, &TForm7::Button6Click);
}

void TForm7::showEvent(QShowEvent* event) {
    activate();
    QDialog::showEvent(event);
}

// Drawn anew at every showing, from the working record as it was left.
void TForm7::activate() { redrawPreview(); }

void TForm7::redrawPreview() {
    Canvas& canvas = ui_->Image1->canvas();
    const int w = ui_->Image1->imageWidth();
    const int h = ui_->Image1->imageHeight();
    // The image keeps what was drawn before, so a white rectangle over its full size wipes it
    // first; without that, a smaller element would appear on top of the larger one before it.
    canvas.setPenMode(PenMode::Copy);
    canvas.setBrushColor(canvas_colors::kWhite);
    canvas.setPenColor(canvas_colors::kWhite);
    canvas.rectangle(0, 0, w, h);
    canvas.setPenColor(canvas_colors::kBlue);
    // Centres the element vertically: a height of 35 in the 220 high image gives (220 − 35) / 2 =
    // 92. A height above 220 gives a negative offset.
    drawElement(edited_, w / 2, (h - edited_.height) / 2, canvas, 1, false);
    ui_->Image1->refresh();
}

// Only the use of the label fields is switched; the label texts stay in the record when a side
// field is turned off.
void TForm7::syncFieldEnabling() {
    ui_->Einputfield->setEnabled(ui_->CBleftfield->isChecked());
    ui_->Eoutputfield->setEnabled(ui_->CBrightfield->isChecked());
}

// The three selectors give −1 while their list is empty, that is, while the count is 0. Check for
// it before using the value as an index.
int TForm7::selectedInput() const { return ui_->CBinputnumber->currentIndex(); }
int TForm7::selectedOutput() const { return ui_->CBoutputnumber->currentIndex(); }
int TForm7::selectedAlgorithm() const { return ui_->CBalgorithminput->currentIndex(); }

// Points into edited_, so writing through it edits the working record. It is null while no input
// exists.
InputAlgorithm* TForm7::selectedBlock() {
    const int a = selectedAlgorithm();
    return a < 0 ? nullptr : &edited_.inputAlgorithms[static_cast<std::size_t>(a)];
}

// --- counts and pin selectors ---------------------------------------------------------

void TForm7::CBinputcountChange() {
    // The list of counts starts at 0, so its position is the count. Lowering the count clears
    // nothing: the data of the pins beyond it stays in the record and shows again when the count
    // is raised.
    const int count = ui_->CBinputcount->currentIndex();
    if (count < 0) return;
    edited_.inputCount = static_cast<std::uint8_t>(count);
    refillInputSelectors();
}

void TForm7::CBoutputcountChange() {
    const int count = ui_->CBoutputcount->currentIndex();
    if (count < 0) return;
    edited_.outputCount = static_cast<std::uint8_t>(count);
    refillOutputSelectors();
}

// The pin fields keep their texts until a pin is chosen or an entry is opened.
void TForm7::refillInputSelectors() {
    // Takes the count from the control and not from the record, so the control has to be set
    // first, as fillControlsFromRecord does.
    const int count = std::max(0, ui_->CBinputcount->currentIndex());
    fillNumbers(ui_->CBinputnumber, count);
    fillNumbers(ui_->CBalgorithminput, count);
    redrawPreview();
    // Refilling the selector by program emits no activated, so the block of input 0 has to be
    // shown by a direct call.
    showAlgorithmBlock();
}

void TForm7::refillOutputSelectors() {
    fillNumbers(ui_->CBoutputnumber, std::max(0, ui_->CBoutputcount->currentIndex()));
    redrawPreview();
}

namespace {

// The fields of the pin chosen in one side's list (inputs or outputs), as the entry holds them.
template <class Labels, class Names, class Symbols>
void showPinFields(std::size_t k, QLineEdit* label, QLineEdit* name, QComboBox* symbolList, const Labels& labels,
                   const Names& names, const Symbols& symbols) {
    showFieldText(label, fromCp1251(labels[k].str()));
    showFieldText(name, fromCp1251(names[k].str()));
    const int symbol = symbols[k];
    // A symbol number beyond the list shows as the first entry, while the record keeps its own
    // number until the user picks one.
    symbolList->setCurrentIndex(symbol < symbolList->count() ? symbol : 0);
}

}  // namespace

void TForm7::CBinputnumberChange() {
    const int i = selectedInput();
    // Without a pin the fields are left untouched; Button6Click clears them itself for that
    // reason.
    if (i < 0) return;
    showPinFields(static_cast<std::size_t>(i), ui_->Einputfield, ui_->Einputfieldname, ui_->CBinputsymbol,
                  edited_.inputLabels, edited_.inputNames, edited_.inputSymbols);
    redrawPreview();
}

void TForm7::CBoutputnumberChange() {
    const int j = selectedOutput();
    if (j < 0) return;
    showPinFields(static_cast<std::size_t>(j), ui_->Eoutputfield, ui_->Eoutputfieldname, ui_->CBoutputsymbol,
                  edited_.outputLabels, edited_.outputNames, edited_.outputSymbols);
    redrawPreview();
}

void TForm7::CBalgorithminputChange() { showAlgorithmBlock(); }

// Showing a block is not an edit: nothing here stores.
void TForm7::showAlgorithmBlock() {
    const InputAlgorithm* block = selectedBlock();
    if (!block) return;
    // One byte holds both parts, the group in the high four bits and the level in the low four:
    // 0x35 shows as group 3, level 5. priorityPicked puts them together again.
    ui_->CBprioritygroup->setCurrentIndex(block->priority >> 4);
    ui_->CBpriority->setCurrentIndex(block->priority & 0x0F);
    for (std::size_t k = 0; k < 4; ++k) {
        // A code the editor does not know shows as "(Нет)" but stays stored until changed.
        const int position = opIndexFromCode(block->operations[k]);
        operationLists_[k]->setCurrentIndex(position < 0 ? 0 : position);
        showFieldText(parameterEdits_[k], formatNumber(block->parameters[k], true));
    }
}

// --- user edits -------------------------------------------------------------------------

void TForm7::storeText(QLineEdit* edit) {
    // textEdited comes only for text the validator accepted, which is what this conversion
    // requires.
    const std::string text = fieldTextToCp1251(edit->text());
    const int i = selectedInput();
    const int j = selectedOutput();
    // The display name belongs to the whole element and is stored even when no pin exists. The
    // other four fields belong to the pin chosen on their side, and without one nothing is stored.
    if (edit == ui_->Edisplayname) {
        edited_.displayName.assign(text);
    } else if (edit == ui_->Einputfieldname || edit == ui_->Einputfield) {
        if (i < 0) return;
        auto k = static_cast<std::size_t>(i);
        if (edit == ui_->Einputfieldname)
            edited_.inputNames[k].assign(text);
        else
            edited_.inputLabels[k].assign(text);
    } else {
        if (j < 0) return;
        auto k = static_cast<std::size_t>(j);
        if (edit == ui_->Eoutputfieldname)
            edited_.outputNames[k].assign(text);
        else
            edited_.outputLabels[k].assign(text);
    }
    redrawPreview();
}

void TForm7::storeNumber(QLineEdit* edit) {
    guardHandler(this, [&] {
        // An exception from parseNumber leaves here before any assignment, so the record keeps its
        // last value. An empty field reads as 0.
        const int value = parseNumber(edit->text());
        if (edit == ui_->Estartconstant) {
            // Keeps the low 16 bits as a signed number: FFFFh is stored as −1. The start constant
            // is not part of the redraw, hence the early return.
            edited_.startConstant = static_cast<std::int16_t>(value);
            return;
        }
        if (edit == ui_->Eheight)
            edited_.height = static_cast<std::uint8_t>(value);
        else
            edited_.width = static_cast<std::uint8_t>(value);
        redrawPreview();
    });
}

// A level condition's choice is copied to the edge that ends in that level: НУ → Спад,
// ВУ → Фронт. The edges can then be set apart.
void TForm7::operationPicked(int condition) {
    InputAlgorithm* block = selectedBlock();
    if (!block) return;
    const int position = operationLists_[static_cast<std::size_t>(condition)]->currentIndex();
    const std::uint8_t code = opCodeFromIndex(position);
    block->operations[static_cast<std::size_t>(condition)] = code;
    // Condition 0 is copied to 2 and condition 1 to 3; picking 2 or 3 changes that edge alone.
    // Setting the other list by program emits no activated, so this handler is not entered again.
    if (condition < 2) {
        operationLists_[static_cast<std::size_t>(condition) + 2]->setCurrentIndex(position);
        block->operations[static_cast<std::size_t>(condition) + 2] = code;
    }
}

void TForm7::parameterEdited(int condition) {
    InputAlgorithm* block = selectedBlock();
    if (!block) return;
    guardHandler(this, [&] {
        const QString text = parameterEdits_[static_cast<std::size_t>(condition)]->text();
        // Narrowed as the start constant is: FFFFh becomes −1, which showAlgorithmBlock later
        // displays as FFFFFFFFh.
        const auto value = static_cast<std::int16_t>(parseNumber(text));
        block->parameters[static_cast<std::size_t>(condition)] = value;
        if (condition < 2) {
            // The edge's field gets the text as typed, not a formatted number, so both fields read
            // alike during typing. showFieldText emits no textEdited, so the copy does not trigger
            // this handler.
            showFieldText(parameterEdits_[static_cast<std::size_t>(condition) + 2], text);
            block->parameters[static_cast<std::size_t>(condition) + 2] = value;
        }
    });
}

void TForm7::priorityPicked() {
    InputAlgorithm* block = selectedBlock();
    if (!block) return;
    // Both lists stand at −1 until a block is shown, and −1 counts as 0 here. Group 3 with level 5
    // gives 3 * 16 + 5 = 53, the 0x35 that showAlgorithmBlock takes apart.
    const int group = std::max(0, ui_->CBprioritygroup->currentIndex());
    const int level = std::max(0, ui_->CBpriority->currentIndex());
    block->priority = static_cast<std::uint8_t>(group * 16 + level);
}

// --- buttons ----------------------------------------------------------------------------

void TForm7::Button1Click() { accept(); }

// transfer_.chosenEntry carries the value both ways: it holds the entry to preselect when the
// dialog starts and the result when it ends. Callers must check the result before using it as an
// index.
int TForm7::chooseEntry(bool typing, int preselect) {
    chooser_.setTypingMode(typing);
    transfer_.chosenEntry = static_cast<std::int16_t>(preselect);
    runChooser_(chooser_);
    return transfer_.chosenEntry;
}

// "Открыть...": copies an entry into the working record and shows it.
void TForm7::Button4Click() {
    // Entries below kFirstFileEntry cannot be opened or deleted here, so without any entry from
    // there on the chooser is not shown at all.
    if (state_.libraryCount <= kFirstFileEntry) return;
    const int chosen = chooseEntry(false, kFirstFileEntry);
    if (chosen < kFirstFileEntry || chosen >= state_.libraryCount) return;
    // A copy: edits do not reach the library table until "Сохранить как...".
    edited_ = state_.library[static_cast<std::size_t>(chosen)];
    fillControlsFromRecord();
}

// The order matters: the counts are set first, the selectors are refilled from them, and only then
// are the fields of the selected pins shown. All of this is done by program, so no handler that
// stores is started and the record stays as it is.
void TForm7::fillControlsFromRecord() {
    showFieldText(ui_->Edisplayname, fromCp1251(edited_.displayName.str()));
    showFieldText(ui_->Eheight, formatNumber(edited_.height, false));
    showFieldText(ui_->Ewidth, formatNumber(edited_.width, false));
    // If this changes the box, toggled runs syncFieldEnabling, so the label field is enabled or
    // disabled without a call here.
    ui_->CBleftfield->setChecked(edited_.leftField != 0);
    ui_->CBrightfield->setChecked(edited_.rightField != 0);
    ui_->CBinputcount->setCurrentIndex(edited_.usedInputCount());
    ui_->CBoutputcount->setCurrentIndex(edited_.usedOutputCount());
    refillInputSelectors();
    refillOutputSelectors();
    CBinputnumberChange();
    CBoutputnumberChange();
    ui_->CBmemory->setChecked(edited_.hasMemory != 0);
    ui_->CBloadconstant->setChecked(edited_.loadConstant != 0);
    showFieldText(ui_->Estartconstant, formatNumber(edited_.startConstant, true));
}

// "Сохранить как...": stores the working record under the typed or picked name.
void TForm7::Button2Click() {
    // In typing mode −1 means that nothing was confirmed; the name is then read from the chooser's
    // text and not from an entry number.
    if (chooseEntry(true, 0) == -1) return;
    const QString text = chooser_.typedText();
    if (text.isEmpty()) return;
    // Checked before the library is touched: a name that does not fit Windows-1251 could not be
    // stored in a record.
    const std::optional<std::string> name = toCp1251(text);
    if (!name) {
        showErrorBox(this, tr("В имени «%1» есть знаки, которых нет в кодировке Windows-1251: "
                              "элемент не сохранён.")
                               .arg(text));
        return;
    }
    if (const int existing = findFileEntry(state_, *name); existing >= 0) {
        // The question shows the name as it stands in the library, not as it was typed.
        const QString entry = fromCp1251(state_.library[static_cast<std::size_t>(existing)].name.str());
        if (!ask_(tr("Элемент «%1» уже есть в библиотеке. Заменить его?").arg(entry))) return;
    }
    const Result<LibraryChange> result = saveLibraryEntryAs(state_, edited_, *name, libraryFile_);
    // On a failure the working record's name and the chosen index stay as they were, and no signal
    // is sent.
    if (!reportFailure(this, result)) return;
    switch (result->outcome) {
        case LibraryChange::Outcome::Overwritten:
        case LibraryChange::Outcome::Inserted:
            // Takes the name back from the table, so that the working record carries the name it
            // was stored under. An overwrite moves no entries, so the index is adjusted after an
            // insertion alone.
            edited_.name = state_.library[static_cast<std::size_t>(result->index)].name;
            // The entry chosen for the add-element tool moves with the table, as placed elements do.
            if (result->outcome == LibraryChange::Outcome::Inserted)
                transfer_.chosenLibraryIndex = libraryIndexAfterInsert(transfer_.chosenLibraryIndex, result->index);
            emit libraryWritten();
            break;
        default: break;
    }
}

// "Удалить...": removes an entry; the working record stays as it is.
void TForm7::Button3Click() {
    if (state_.libraryCount <= kFirstFileEntry) return;
    const int chosen = chooseEntry(false, kFirstFileEntry);
    // The number comes from the dialog, so it is checked against both ends of the table before it
    // is used as an index.
    if (chosen < kFirstFileEntry || chosen >= state_.libraryCount) return;
    // An entry in use is refused with its own message; asking first would be for nothing.
    if (countElementsUsing(state_, chosen) == 0) {
        const QString entry = fromCp1251(state_.library[static_cast<std::size_t>(chosen)].name.str());
        if (!ask_(tr("Удалить элемент «%1» из библиотеки?").arg(entry))) return;
    }
    // deleteLibraryEntry runs even for an entry in use, because the refusal and its reason come
    // from there.
    const Result<LibraryChange> result = deleteLibraryEntry(state_, chosen, libraryFile_);
    if (!reportFailure(this, result)) return;
    if (result->outcome == LibraryChange::Outcome::Deleted) {
        // Entries behind the deleted one move up, so the entry chosen for the add-element tool has
        // to be found again from the position that was removed.
        transfer_.chosenLibraryIndex = libraryIndexAfterRemove(transfer_.chosenLibraryIndex, result->index);
        emit libraryWritten();
    }
}

// "Проверить...": the bench runs on the record as it stands, saved or not; the editor waits
// behind it, so the record cannot change under the table.
void TForm7::Button5Click() {
    // Made at the first use and then kept, with the form as its parent. This is also what lets a
    // test sequence survive from one opening to the next, since the plan lives in the dialog.
    if (!bench_) bench_ = new ElementBenchDialog(this);
    bench_->showRecord(edited_);
    // open() makes the dialog modal to this window and returns at once, so the table has to be
    // filled before it.
    bench_->open();
}

// "Новый элемент": the working record and its controls as at program start, so nothing of the
// entry opened last carries over unnoticed into the next "Сохранить как...".
void TForm7::Button6Click() {
    edited_ = blankElement();
    fillControlsFromRecord();
    // Has to follow fillControlsFromRecord, which passes over the pin and algorithm fields when
    // there is no pin and would leave the previous entry's texts in them.
    clearPinAndAlgorithmFields();
    // Replaces the text just set, because formatNumber writes a hexadecimal zero as "0h".
    showFieldText(ui_->Estartconstant, QStringLiteral("0"));
}

// Changes the controls only and stores nothing: setting an index or a text by program starts none
// of the storing handlers. The algorithm lists go back to −1, as the constructor leaves them.
void TForm7::clearPinAndAlgorithmFields() {
    for (QLineEdit* edit : {ui_->Einputfieldname, ui_->Einputfield, ui_->Eoutputfieldname, ui_->Eoutputfield})
        showFieldText(edit, QString());
    ui_->CBinputsymbol->setCurrentIndex(0);
    ui_->CBoutputsymbol->setCurrentIndex(0);
    for (QComboBox* list : operationLists_) list->setCurrentIndex(-1);
    for (QLineEdit* edit : parameterEdits_) showFieldText(edit, QString());
    ui_->CBprioritygroup->setCurrentIndex(-1);
    ui_->CBpriority->setCurrentIndex(-1);
}
