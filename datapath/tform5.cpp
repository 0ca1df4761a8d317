/*
 * Moves logic conditions, register constants and the automaton type between the project records
 * and the dialog's controls, editing the records in place through state_. A non-spontaneous show
 * runs activate, which fills the lists and then calls ComboBox1Change to load the first condition.
 * Clicks travel the other way: bit boxes end in commitCondition, constant boxes in storeConstants,
 * radio buttons in RadioGroup1Click. List positions serve directly as indexes into the record
 * arrays, so the lists must keep record order. loadingControls_ makes the two store routines
 * return early while the controls are being filled.
 */
#include "datapath/tform5.h"

#include <QCheckBox>
#include <QShowEvent>
#include <span>

#include "datapath/datapath_texts.h"
#include "model/project_tables.h"
#include "platform/text_codec.h"
#include "ui_tform5.h"

namespace {
constexpr int kCarryBit = 4;
constexpr int kConstantRows = 4;  // RGA, RGB, RGC, CT2: TP's constant is never used
}  // namespace

TForm5::TForm5(ProjectState& state, QWidget* parent)
    : QDialog(parent), state_(state), ui_(std::make_unique<Ui::TForm5>()) {
    ui_->setupUi(this);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    // User actions only: the dialog's own filling of the controls must not look like edits.
    connect(ui_->ComboBox1, &QComboBox::activated, this, &TForm5::ComboBox1Change);
    connect(ui_->ComboBox2, &QComboBox::activated, this, &TForm5::ComboBox2Change);
    connect(ui_->CheckBox5, &QCheckBox::clicked, this, &TForm5::CheckBox5Click);
    connect(ui_->CheckBox1, &QCheckBox::clicked, this, &TForm5::CheckBox1Click);
    connect(ui_->CheckBox2, &QCheckBox::clicked, this, &TForm5::CheckBox2Click);
    connect(ui_->CheckBox3, &QCheckBox::clicked, this, &TForm5::CheckBox3Click);
    connect(ui_->CheckBox4, &QCheckBox::clicked, this, &TForm5::CheckBox4Click);
    connect(ui_->CheckBox6, &QCheckBox::clicked, this, &TForm5::CheckBox6Click);
    const std::array<std::pair<QCheckBox*, void (TForm5::*)()>, 16> constants{{
        {ui_->CBA0, &TForm5::CBA0Click},
        {ui_->CBA1, &TForm5::CBA1Click},
        {ui_->CBA2, &TForm5::CBA2Click},
        {ui_->CBA3, &TForm5::CBA3Click},
        {ui_->CBB0, &TForm5::CBB0Click},
        {ui_->CBB1, &TForm5::CBB1Click},
        {ui_->CBB2, &TForm5::CBB2Click},
        {ui_->CBB3, &TForm5::CBB3Click},
        {ui_->CBC0, &TForm5::CBC0Click},
        {ui_->CBC1, &TForm5::CBC1Click},
        {ui_->CBC2, &TForm5::CBC2Click},
        {ui_->CBC3, &TForm5::CBC3Click},
        {ui_->CBCT0, &TForm5::CBCT0Click},
        {ui_->CBCT1, &TForm5::CBCT1Click},
        {ui_->CBCT2, &TForm5::CBCT2Click},
        {ui_->CBCT3, &TForm5::CBCT3Click},
    }};
    for (const auto& [box, slot] : constants) connect(box, &QCheckBox::clicked, this, slot);
    connect(ui_->RadioGroup1Item0, &QRadioButton::clicked, this, &TForm5::RadioGroup1Click);
    connect(ui_->RadioGroup1Item1, &QRadioButton::clicked, this, &TForm5::RadioGroup1Click);
    connect(ui_->Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
}

// Defined here because the header only forward-declares Ui::TForm5, and unique_ptr needs the
// complete type to delete it.
TForm5::~TForm5() = default;

void TForm5::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, such as restoring a minimised window;
    // reloading then would throw the user back to the first condition.
    if (!event->spontaneous()) activate();
    QDialog::showEvent(event);
}

std::array<QCheckBox*, 5> TForm5::bitBoxes() const {
    return {ui_->CheckBox1, ui_->CheckBox2, ui_->CheckBox3, ui_->CheckBox4, ui_->CheckBox6};
}

std::array<QCheckBox*, 4> TForm5::constantBoxes(int row) const {
    switch (row) {
        case 0: return {ui_->CBA0, ui_->CBA1, ui_->CBA2, ui_->CBA3};
        case 1: return {ui_->CBB0, ui_->CBB1, ui_->CBB2, ui_->CBB3};
        case 2: return {ui_->CBC0, ui_->CBC1, ui_->CBC2, ui_->CBC3};
        // Row 3 lands here, as would any other value, so callers keep to 0…3.
        default: return {ui_->CBCT0, ui_->CBCT1, ui_->CBCT2, ui_->CBCT3};
    }
}

void TForm5::activate() {
    ui_->ComboBox1->clear();
    ui_->ListBox1->clear();
    for (int k = 0; k < std::ssize(logicConditions(state_)); ++k)
        ui_->ComboBox1->addItem(QStringLiteral("X%1").arg(k + 1));
    ui_->ComboBox1->setCurrentIndex(0);

    ui_->ComboBox2->clear();
    for (const DatapathRegister& r : registers(state_)) ui_->ComboBox2->addItem(fromCp1251(r.name.str()));
    ui_->ComboBox2->setCurrentIndex(0);

    // setCurrentIndex does not emit activated, so the first condition has to be loaded by an
    // explicit call.
    ComboBox1Change();

    for (int k = 0; k < state_.microOperationCount; ++k) ui_->ListBox1->addItem(microOperationLine(state_, k));

    // Raised only after ComboBox1Change, which ends by clearing the same flag; set earlier, it
    // would no longer cover this loop.
    loadingControls_ = true;
    for (int row = 0; row < kConstantRows; ++row) {
        const auto boxes = constantBoxes(row);
        for (int bit = 0; bit < 4; ++bit) boxes[bit]->setChecked((state_.registers[row].constant >> bit) & 1u);
    }
    loadingControls_ = false;
}

void TForm5::ComboBox1Change() {
    const int selected = ui_->ComboBox1->currentIndex();
    // Returns before the flag is raised; otherwise it would stay set and block later stores.
    if (selected < 0) {
        ui_->CheckBox5->setChecked(false);
        return;
    }
    loadingControls_ = true;
    const LogicCondition& condition = state_.logicConditions[selected];
    ui_->CheckBox5->setChecked(condition.enabled != 0);
    ui_->ComboBox2->setEnabled(ui_->CheckBox5->isChecked());

    const auto boxes = bitBoxes();
    for (int bit = 0; bit <= kCarryBit; ++bit) {
        // Both bits decide the state, and expected is tested last, so it wins over mask. With mask
        // 0x0D and expected 0x01, bit 0 shows checked, bits 2 and 3 unchecked, bits 1 and 4
        // partially checked ("does not matter").
        Qt::CheckState s = Qt::Unchecked;
        if (!((condition.mask >> bit) & 1u)) s = Qt::PartiallyChecked;
        if ((condition.expected >> bit) & 1u) s = Qt::Checked;
        boxes[bit]->setCheckState(s);
    }
    // An index outside the list (−1 included) selects nothing.
    ui_->ComboBox2->setCurrentIndex(condition.registerIndex);
    // Reads both CheckBox5 and the chosen register, so it must follow the lines that set them.
    ComboBox2Change();
    loadingControls_ = false;
}

void TForm5::CheckBox5Click() {
    if (ui_->ComboBox2->count() == 0) return;
    // Inverts the current state instead of copying the check box. This works because
    // ComboBox1Change makes the two agree when it loads a condition, and each click then flips
    // both.
    ui_->ComboBox2->setEnabled(!ui_->ComboBox2->isEnabled());
    ComboBox2Change();
    const int selected = ui_->ComboBox1->currentIndex();
    if (selected >= 0) state_.logicConditions[selected].enabled = ui_->CheckBox5->isChecked() ? 1 : 0;
}

// Only adjusts which bit boxes can be clicked; it writes nothing to the records. For a 3-bit
// register with the condition in use, CheckBox1…CheckBox3 and the carry box are enabled and
// CheckBox4 is disabled.
void TForm5::ComboBox2Change() {
    const int reg = ui_->ComboBox2->currentIndex();
    // Without a register there is no width: all five boxes stay disabled.
    const int b = reg >= 0 ? state_.registers[reg].bitCount : 0;
    const bool e = ui_->CheckBox5->isChecked() && reg >= 0;
    ui_->CheckBox1->setEnabled(b >= 1 && e);
    ui_->CheckBox2->setEnabled(b >= 2 && e);
    ui_->CheckBox3->setEnabled(b >= 3 && e);
    ui_->CheckBox4->setEnabled(b >= 4 && e);
    // The carry box does not depend on a minimum width: it is shut out only for one-bit registers,
    // or when e is false.
    ui_->CheckBox6->setEnabled(b != 1 && e);
}

// Rebuilds the whole condition from the controls rather than patching the clicked bit. Disabled
// boxes are read too, so their states also enter mask and expected.
void TForm5::commitCondition() {
    if (loadingControls_ || ui_->ComboBox2->count() == 0) return;
    const int selected = ui_->ComboBox1->currentIndex();
    const int reg = ui_->ComboBox2->currentIndex();
    if (selected < 0 || reg < 0) return;  // no register chosen: nothing to test yet
    LogicCondition& condition = state_.logicConditions[selected];
    condition.registerIndex = static_cast<std::int8_t>(reg);
    // Starts with all five bits compared; a partially checked box drops its bit from mask, a
    // checked one sets it in expected. Bit 0 checked, bits 1 and 4 partial and the rest unchecked
    // give mask 0x1F − 0x02 − 0x10 = 0x0D and expected 0x01, which ComboBox1Change turns back into
    // the same boxes.
    std::uint8_t mask = 0x1F, expected = 0;
    const auto boxes = bitBoxes();
    for (int bit = 0; bit <= kCarryBit; ++bit) {
        if (boxes[bit]->checkState() == Qt::PartiallyChecked) mask &= static_cast<std::uint8_t>(~(1u << bit));
        if (boxes[bit]->checkState() == Qt::Checked) expected |= static_cast<std::uint8_t>(1u << bit);
    }
    condition.expected = expected;
    condition.mask = mask;
}

// One click rewrites all four constants, so the boxes must already mirror the records, which
// activate sees to. Boxes 0 and 2 checked store 1 + 4 = 5; bits above 3 are stored as zero.
void TForm5::storeConstants() {
    if (loadingControls_) return;
    for (int row = 0; row < kConstantRows; ++row) {
        const auto boxes = constantBoxes(row);
        std::uint8_t constant = 0;
        for (int bit = 0; bit < 4; ++bit)
            if (boxes[bit]->isChecked()) constant |= static_cast<std::uint8_t>(1u << bit);
        state_.registers[row].constant = constant;
    }
}

int TForm5::automatonTypeItem() const {
    if (ui_->RadioGroup1Item0->isChecked()) return 0;
    if (ui_->RadioGroup1Item1->isChecked()) return 1;
    // Neither button chosen; RadioGroup1Click then leaves the stored type alone.
    return -1;
}

// Other items, −1 included, keep the present selection. setChecked emits no clicked signal, so
// RadioGroup1Click does not run and nothing is written back.
void TForm5::setAutomatonTypeItem(int item) {
    if (item == 0)
        ui_->RadioGroup1Item0->setChecked(true);
    else if (item == 1)
        ui_->RadioGroup1Item1->setChecked(true);
}

// activate does not touch the radio buttons, so code that changes the type in the records has to
// call this to keep them in step.
void TForm5::followAutomatonType(std::uint8_t automatonType) { setAutomatonTypeItem(automatonType != 0 ? 0 : 1); }

void TForm5::RadioGroup1Click() {
    const int item = automatonTypeItem();
    if (item == 0)
        state_.automatonType = kAutomatonMoore;
    else if (item == 1)
        state_.automatonType = kAutomatonMealy;
}

// The bit handlers need not say which box was clicked, since commitCondition reads all five again.
void TForm5::CheckBox1Click() { commitCondition(); }
void TForm5::CheckBox2Click() { commitCondition(); }
void TForm5::CheckBox3Click() { commitCondition(); }
void TForm5::CheckBox4Click() { commitCondition(); }
void TForm5::CheckBox6Click() { commitCondition(); }

void TForm5::CBA0Click() { storeConstants(); }
void TForm5::CBA1Click() { storeConstants(); }
void TForm5::CBA2Click() { storeConstants(); }
void TForm5::CBA3Click() { storeConstants(); }
void TForm5::CBB0Click() { storeConstants(); }
void TForm5::CBB1Click() { storeConstants(); }
void TForm5::CBB2Click() { storeConstants(); }
void TForm5::CBB3Click() { storeConstants(); }
void TForm5::CBC0Click() { storeConstants(); }
void TForm5::CBC1Click() { storeConstants(); }
void TForm5::CBC2Click() { storeConstants(); }
void TForm5::CBC3Click() { storeConstants(); }
void TForm5::CBCT0Click() { storeConstants(); }
void TForm5::CBCT1Click() { storeConstants(); }
void TForm5::CBCT2Click() { storeConstants(); }
void TForm5::CBCT3Click() { storeConstants(); }

// Accepting has nothing left to save: the click handlers write straight into state_, and there is
// no copy to discard.
void TForm5::Button1Click() { accept(); }
