/*
 * Fills a combo box with the library's file entries and converts between its rows and entry
 * indices, which differ by kFirstFileEntry. Dialog and caller share transfer_.chosenEntry:
 * activate reads it at each show to preselect a row, and OK or cancel overwrites it before the
 * dialog closes. The typing mode is set before showing, since activate clears typed text only in a
 * box that is already editable.
 */
#include "library_editor/tform8.h"

#include "ui_tform8.h"

#include <QLineEdit>

#include "model/library_maintenance.h"
#include "model/project_tables.h"
#include "platform/text_codec.h"

TForm8::TForm8(ProjectState& state, DialogTransfer& transfer, QWidget* parent)
    : QDialog(parent), state_(state), transfer_(transfer), ui_(std::make_unique<Ui::TForm8>()) {
    ui_->setupUi(this);
    setFixedSize(size());
    connect(ui_->Button1, &QPushButton::clicked, this, &TForm8::Button1Click);
    connect(ui_->Button2, &QPushButton::clicked, this, &TForm8::Button2Click);
}

TForm8::~TForm8() = default;

void TForm8::setTypingMode(bool typing) {
    typing_ = typing;
    ui_->ComboBox1->setEditable(typing);
    if (typing) {
        // Names are compared byte for byte, so the list must not complete or re-case them.
        ui_->ComboBox1->setCompleter(nullptr);
        ui_->ComboBox1->setInsertPolicy(QComboBox::NoInsert);
        // The line edit exists only while the box is editable, so this must follow
        // setEditable(true).
        ui_->ComboBox1->lineEdit()->setMaxLength(255);
    }
}

QString TForm8::typedText() const { return ui_->ComboBox1->currentText(); }

void TForm8::showEvent(QShowEvent* event) {
    activate();
    QDialog::showEvent(event);
}

void TForm8::activate() {
    ui_->ComboBox1->clear();
    ui_->ComboBox1->setCurrentIndex(-1);
    if (ui_->ComboBox1->isEditable()) ui_->ComboBox1->clearEditText();
    for (const LibraryElement& entry : fileEntries(state_)) ui_->ComboBox1->addItem(fromCp1251(entry.name.str()));
    // addItem selects the first item of an empty non-editable list; only a preselection counts.
    ui_->ComboBox1->setCurrentIndex(-1);
    if (ui_->ComboBox1->isEditable()) ui_->ComboBox1->clearEditText();
    // With a first file entry of 2, chosenEntry 5 selects row 3; an index outside the library
    // selects nothing.
    if (transfer_.chosenEntry >= kFirstFileEntry && transfer_.chosenEntry < state_.libraryCount)
        ui_->ComboBox1->setCurrentIndex(transfer_.chosenEntry - kFirstFileEntry);
    ui_->ComboBox1->setFocus();
}

void TForm8::Button1Click() {
    transfer_.chosenEntry = static_cast<std::int16_t>(ui_->ComboBox1->currentIndex() + kFirstFileEntry);
    accept();
}

void TForm8::Button2Click() { reject(); }

void TForm8::reject() {
    transfer_.chosenEntry = -1;
    QDialog::reject();
}
