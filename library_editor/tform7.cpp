#include "library_editor/tform7.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "editor/schematic_render.h"
#include "library_editor/cp1251_fields.h"
#include "library_editor/number_fields.h"
#include "library_editor/tform8.h"
#include "model/cp1251.h"
#include "model/library_maintenance.h"
#include "platform/int_conversion.h"
#include "platform/text_codec.h"

namespace {

constexpr int kPreviewWidth = 180;
constexpr int kPreviewHeight = 220;
constexpr int kFirstFileEntry = 2;

LibraryElement blankElement() {
    LibraryElement e;
    e.name.assign(cp1251("Безымянный"));
    e.width = 50;
    e.height = 35;
    return e;
}

void fillNumbers(QComboBox* list, int count) {
    list->clear();
    for (int i = 0; i < count; ++i) list->addItem(QString::number(i));
    list->setCurrentIndex(count > 0 ? 0 : -1);
}

}  // namespace

TForm7::TForm7(ProjectState& state, DialogTransfer& transfer, TForm8& chooser, QWidget* parent)
    : QDialog(parent), state_(state), transfer_(transfer), chooser_(chooser), edited_(blankElement()) {
    ui.setupUi(this);
    // uic names members after objects; "_CBinputnumber" would be a reserved identifier, so the
    // .ui file holds another name and the object gets its own here.
    ui.CBalgorithminput->setObjectName(QStringLiteral("_CBinputnumber"));
    ui.Image1->setImageSize(kPreviewWidth, kPreviewHeight);
    operationLists_ = {ui.CB0, ui.CB1, ui.CB2, ui.CB3};
    parameterEdits_ = {ui.Epar0, ui.Epar1, ui.Epar2, ui.Epar3};

    // Nothing of the algorithm block is shown until an input exists.
    for (QComboBox* list : operationLists_) list->setCurrentIndex(-1);
    ui.CBprioritygroup->setCurrentIndex(-1);
    ui.CBpriority->setCurrentIndex(-1);

    auto* validator = new Cp1251Validator(this);
    for (QLineEdit* edit : {ui.Edisplayname, ui.Einputfieldname, ui.Einputfield, ui.Eoutputfieldname, ui.Eoutputfield})
        edit->setValidator(validator);

    runChooser_ = [](TForm8& c) { c.exec(); };
    connectEditors();
    syncFieldEnabling();
}

void TForm7::connectEditors() {
    // Only user actions store: textEdited, activated and clicked are not emitted when the
    // controls are filled from the record.
    for (QLineEdit* edit : {ui.Edisplayname, ui.Einputfieldname, ui.Einputfield, ui.Eoutputfieldname, ui.Eoutputfield})
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { storeText(edit); });
    for (QLineEdit* edit : {ui.Eheight, ui.Ewidth, ui.Estartconstant})
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { storeNumber(edit); });
    for (int k = 0; k < 4; ++k) {
        connect(operationLists_[k], &QComboBox::activated, this, [this, k] { operationPicked(k); });
        connect(parameterEdits_[k], &QLineEdit::textEdited, this, [this, k] { parameterEdited(k); });
    }
    connect(ui.CBprioritygroup, &QComboBox::activated, this, &TForm7::priorityPicked);
    connect(ui.CBpriority, &QComboBox::activated, this, &TForm7::priorityPicked);

    connect(ui.CBinputcount, &QComboBox::activated, this, &TForm7::CBinputcountChange);
    connect(ui.CBoutputcount, &QComboBox::activated, this, &TForm7::CBoutputcountChange);
    connect(ui.CBinputnumber, &QComboBox::activated, this, &TForm7::CBinputnumberChange);
    connect(ui.CBoutputnumber, &QComboBox::activated, this, &TForm7::CBoutputnumberChange);
    connect(ui.CBalgorithminput, &QComboBox::activated, this, &TForm7::CBalgorithminputChange);

    connect(ui.CBinputsymbol, &QComboBox::activated, this, [this](int position) {
        const int i = selectedInput();
        if (i < 0) return;
        edited_.inputSymbols[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(position);
        redrawPreview();
    });
    connect(ui.CBoutputsymbol, &QComboBox::activated, this, [this](int position) {
        const int j = selectedOutput();
        if (j < 0) return;
        edited_.outputSymbols[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(position);
        redrawPreview();
    });

    connect(ui.CBleftfield, &QCheckBox::clicked, this, [this](bool ticked) {
        edited_.leftField = ticked ? 1 : 0;
        redrawPreview();
    });
    connect(ui.CBrightfield, &QCheckBox::clicked, this, [this](bool ticked) {
        edited_.rightField = ticked ? 1 : 0;
        redrawPreview();
    });
    // The label fields follow their check box however it changes.
    connect(ui.CBleftfield, &QCheckBox::toggled, this, &TForm7::syncFieldEnabling);
    connect(ui.CBrightfield, &QCheckBox::toggled, this, &TForm7::syncFieldEnabling);
    connect(ui.CBmemory, &QCheckBox::clicked, this, [this](bool ticked) { edited_.hasMemory = ticked ? 1 : 0; });
    connect(ui.CBloadconstant, &QCheckBox::clicked, this, [this](bool ticked) { edited_.loadConstant = ticked ? 1 : 0; });

    connect(ui.Button1, &QPushButton::clicked, this, &TForm7::Button1Click);
    connect(ui.Button2, &QPushButton::clicked, this, &TForm7::Button2Click);
    connect(ui.Button3, &QPushButton::clicked, this, &TForm7::Button3Click);
    connect(ui.Button4, &QPushButton::clicked, this, &TForm7::Button4Click);
}

void TForm7::showEvent(QShowEvent* event) {
    activate();
    QDialog::showEvent(event);
}

void TForm7::activate() { redrawPreview(); }

void TForm7::redrawPreview() {
    Canvas& canvas = ui.Image1->canvas();
    const int w = ui.Image1->imageWidth();
    const int h = ui.Image1->imageHeight();
    canvas.setPenMode(PenMode::Copy);
    canvas.setBrushColor(canvas_colors::kWhite);
    canvas.setPenColor(canvas_colors::kWhite);
    canvas.rectangle(0, 0, w, h);
    canvas.setPenColor(canvas_colors::kBlue);
    drawElement(edited_, w / 2, (h - edited_.height) / 2, canvas, 1, false);
    ui.Image1->refresh();
}

void TForm7::syncFieldEnabling() {
    ui.Einputfield->setEnabled(ui.CBleftfield->isChecked());
    ui.Eoutputfield->setEnabled(ui.CBrightfield->isChecked());
}

int TForm7::selectedInput() const { return ui.CBinputnumber->currentIndex(); }
int TForm7::selectedOutput() const { return ui.CBoutputnumber->currentIndex(); }
int TForm7::selectedAlgorithm() const { return ui.CBalgorithminput->currentIndex(); }

InputAlgorithm* TForm7::selectedBlock() {
    const int a = selectedAlgorithm();
    return a < 0 ? nullptr : &edited_.inputAlgorithms[static_cast<std::size_t>(a)];
}

// --- counts and pin selectors ---------------------------------------------------------

void TForm7::CBinputcountChange() {
    const int count = ui.CBinputcount->currentIndex();
    if (count < 0) return;
    edited_.inputCount = static_cast<std::uint8_t>(count);
    refillInputSelectors();
}

void TForm7::CBoutputcountChange() {
    const int count = ui.CBoutputcount->currentIndex();
    if (count < 0) return;
    edited_.outputCount = static_cast<std::uint8_t>(count);
    refillOutputSelectors();
}

// The pin fields keep their texts until a pin is chosen or an entry is opened.
void TForm7::refillInputSelectors() {
    const int count = std::max(0, ui.CBinputcount->currentIndex());
    fillNumbers(ui.CBinputnumber, count);
    fillNumbers(ui.CBalgorithminput, count);
    redrawPreview();
    showAlgorithmBlock();
}

void TForm7::refillOutputSelectors() {
    fillNumbers(ui.CBoutputnumber, std::max(0, ui.CBoutputcount->currentIndex()));
    redrawPreview();
}

void TForm7::CBinputnumberChange() {
    const int i = selectedInput();
    if (i < 0) return;
    const auto k = static_cast<std::size_t>(i);
    ui.Einputfield->setText(fromCp1251(edited_.inputLabels[k].str()));
    ui.Einputfieldname->setText(fromCp1251(edited_.inputNames[k].str()));
    const int symbol = edited_.inputSymbols[k];
    ui.CBinputsymbol->setCurrentIndex(symbol < ui.CBinputsymbol->count() ? symbol : 0);
    redrawPreview();
}

void TForm7::CBoutputnumberChange() {
    const int j = selectedOutput();
    if (j < 0) return;
    const auto k = static_cast<std::size_t>(j);
    ui.Eoutputfield->setText(fromCp1251(edited_.outputLabels[k].str()));
    ui.Eoutputfieldname->setText(fromCp1251(edited_.outputNames[k].str()));
    const int symbol = edited_.outputSymbols[k];
    ui.CBoutputsymbol->setCurrentIndex(symbol < ui.CBoutputsymbol->count() ? symbol : 0);
    redrawPreview();
}

void TForm7::CBalgorithminputChange() { showAlgorithmBlock(); }

// Showing a block is not an edit: nothing here stores.
void TForm7::showAlgorithmBlock() {
    const InputAlgorithm* block = selectedBlock();
    if (!block) return;
    ui.CBprioritygroup->setCurrentIndex(block->priority >> 4);
    ui.CBpriority->setCurrentIndex(block->priority & 0x0F);
    for (std::size_t k = 0; k < 4; ++k) {
        // A code the editor does not know shows as "(Нет)" but stays stored until changed.
        const int position = opIndexFromCode(block->operations[k]);
        operationLists_[k]->setCurrentIndex(position < 0 ? 0 : position);
        parameterEdits_[k]->setText(formatNumber(block->parameters[k], true));
    }
}

// --- user edits -------------------------------------------------------------------------

void TForm7::storeText(QLineEdit* edit) {
    const std::string text = fieldTextToCp1251(edit->text());
    const int i = selectedInput();
    const int j = selectedOutput();
    if (edit == ui.Edisplayname) {
        edited_.displayName.assign(text);
    } else if (edit == ui.Einputfieldname || edit == ui.Einputfield) {
        if (i < 0) return;
        auto k = static_cast<std::size_t>(i);
        if (edit == ui.Einputfieldname) edited_.inputNames[k].assign(text);
        else edited_.inputLabels[k].assign(text);
    } else {
        if (j < 0) return;
        auto k = static_cast<std::size_t>(j);
        if (edit == ui.Eoutputfieldname) edited_.outputNames[k].assign(text);
        else edited_.outputLabels[k].assign(text);
    }
    redrawPreview();
}

void TForm7::storeNumber(QLineEdit* edit) {
    guardHandler(this, [&] {
        const int value = parseNumber(edit->text());
        if (edit == ui.Estartconstant) {
            edited_.startConstant = static_cast<std::int16_t>(value);
            return;
        }
        if (edit == ui.Eheight) edited_.height = static_cast<std::uint8_t>(value);
        else edited_.width = static_cast<std::uint8_t>(value);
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
    if (condition < 2) {
        operationLists_[static_cast<std::size_t>(condition + 2)]->setCurrentIndex(position);
        block->operations[static_cast<std::size_t>(condition + 2)] = code;
    }
}

void TForm7::parameterEdited(int condition) {
    InputAlgorithm* block = selectedBlock();
    if (!block) return;
    guardHandler(this, [&] {
        const QString text = parameterEdits_[static_cast<std::size_t>(condition)]->text();
        const auto value = static_cast<std::int16_t>(parseNumber(text));
        block->parameters[static_cast<std::size_t>(condition)] = value;
        if (condition < 2) {
            parameterEdits_[static_cast<std::size_t>(condition + 2)]->setText(text);
            block->parameters[static_cast<std::size_t>(condition + 2)] = value;
        }
    });
}

void TForm7::priorityPicked() {
    InputAlgorithm* block = selectedBlock();
    if (!block) return;
    const int group = std::max(0, ui.CBprioritygroup->currentIndex());
    const int level = std::max(0, ui.CBpriority->currentIndex());
    block->priority = static_cast<std::uint8_t>(group * 16 + level);
}

// --- buttons ----------------------------------------------------------------------------

void TForm7::Button1Click() { accept(); }

int TForm7::chooseEntry(bool typing, int preselect) {
    chooser_.setTypingMode(typing);
    transfer_.chosenEntry = static_cast<std::int16_t>(preselect);
    runChooser_(chooser_);
    return transfer_.chosenEntry;
}

// "Открыть...": copies an entry into the working record and shows it.
void TForm7::Button4Click() {
    if (state_.libraryCount <= kFirstFileEntry) return;
    const int chosen = chooseEntry(false, kFirstFileEntry);
    if (chosen < kFirstFileEntry || chosen >= state_.libraryCount) return;
    edited_ = state_.library[static_cast<std::size_t>(chosen)];
    fillControlsFromRecord();
}

void TForm7::fillControlsFromRecord() {
    ui.Edisplayname->setText(fromCp1251(edited_.displayName.str()));
    ui.Eheight->setText(formatNumber(edited_.height, false));
    ui.Ewidth->setText(formatNumber(edited_.width, false));
    ui.CBleftfield->setChecked(edited_.leftField != 0);
    ui.CBrightfield->setChecked(edited_.rightField != 0);
    ui.CBinputcount->setCurrentIndex(edited_.usedInputCount());
    ui.CBoutputcount->setCurrentIndex(edited_.usedOutputCount());
    refillInputSelectors();
    refillOutputSelectors();
    CBinputnumberChange();
    CBoutputnumberChange();
    ui.CBmemory->setChecked(edited_.hasMemory != 0);
    ui.CBloadconstant->setChecked(edited_.loadConstant != 0);
    ui.Estartconstant->setText(formatNumber(edited_.startConstant, true));
}

// "Сохранить как...": stores the working record under the typed or picked name.
void TForm7::Button2Click() {
    if (chooseEntry(true, 0) == -1) return;
    const QString text = chooser_.typedText();
    if (text.isEmpty()) return;
    const std::optional<std::string> name = toCp1251(text);
    if (!name) {
        showErrorBox(this, QStringLiteral("В имени «%1» есть знаки, которых нет в кодировке Windows-1251: "
                                          "элемент не сохранён.").arg(text));
        return;
    }
    const LibraryChangeResult result = saveLibraryEntryAs(state_, edited_, *name, libraryFile_);
    switch (result.outcome) {
    case LibraryChangeResult::Outcome::Overwritten:
    case LibraryChangeResult::Outcome::Inserted:
        edited_.name = state_.library[static_cast<std::size_t>(result.index)].name;
        break;
    case LibraryChangeResult::Outcome::Refused:
        showErrorBox(this, QString::fromStdString(result.message));
        break;
    default:
        break;
    }
}

// "Удалить...": removes an entry; the working record stays as it is.
void TForm7::Button3Click() {
    if (state_.libraryCount <= kFirstFileEntry) return;
    const int chosen = chooseEntry(false, kFirstFileEntry);
    if (chosen < kFirstFileEntry || chosen >= state_.libraryCount) return;
    const LibraryChangeResult result = deleteLibraryEntry(state_, chosen, libraryFile_);
    if (result.outcome == LibraryChangeResult::Outcome::Refused) showErrorBox(this, QString::fromStdString(result.message));
}
