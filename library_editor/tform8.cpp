#include "library_editor/tform8.h"

#include <QLineEdit>

#include "platform/text_codec.h"

TForm8::TForm8(ProjectState& state, DialogTransfer& transfer, QWidget* parent)
    : QDialog(parent), state_(state), transfer_(transfer) {
    ui.setupUi(this);
    setFixedSize(size());
    connect(ui.Button1, &QPushButton::clicked, this, &TForm8::Button1Click);
    connect(ui.Button2, &QPushButton::clicked, this, &TForm8::Button2Click);
}

void TForm8::setTypingMode(bool typing) {
    typing_ = typing;
    ui.ComboBox1->setEditable(typing);
    if (typing) {
        // Names are compared byte for byte, so the list must not complete or re-case them.
        ui.ComboBox1->setCompleter(nullptr);
        ui.ComboBox1->setInsertPolicy(QComboBox::NoInsert);
        ui.ComboBox1->lineEdit()->setMaxLength(255);
    }
}

QString TForm8::typedText() const { return ui.ComboBox1->currentText(); }

void TForm8::showEvent(QShowEvent* event) {
    activate();
    QDialog::showEvent(event);
}

void TForm8::activate() {
    ui.ComboBox1->clear();
    ui.ComboBox1->setCurrentIndex(-1);
    if (ui.ComboBox1->isEditable()) ui.ComboBox1->clearEditText();
    for (int i = 2; i < state_.libraryCount; ++i)
        ui.ComboBox1->addItem(fromCp1251(state_.library[static_cast<std::size_t>(i)].name.str()));
    // addItem selects the first item of an empty non-editable list; only a preselection counts.
    ui.ComboBox1->setCurrentIndex(-1);
    if (ui.ComboBox1->isEditable()) ui.ComboBox1->clearEditText();
    if (transfer_.chosenEntry >= 2 && transfer_.chosenEntry < state_.libraryCount)
        ui.ComboBox1->setCurrentIndex(transfer_.chosenEntry - 2);
    ui.ComboBox1->setFocus();
}

void TForm8::Button1Click() {
    transfer_.chosenEntry = static_cast<std::int16_t>(ui.ComboBox1->currentIndex() + 2);
    accept();
}

void TForm8::Button2Click() { reject(); }

void TForm8::reject() {
    transfer_.chosenEntry = -1;
    QDialog::reject();
}
