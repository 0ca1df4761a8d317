/*
 * Keeps a list of the project's links and a name box in step and ends with one link index in
 * transfer_.chosenLink. The name box leads: a list click copies the row's text into it, and
 * Edit1Change() looks that text up and selects the first equal row. Button1Click() then takes the
 * selected link, or creates one when the text matches none. Row i of the list is link i, except
 * for the placeholder shown when the project has no links.
 */
#include "editor/tform3.h"

#include <QKeyEvent>
#include <QShowEvent>
#include <QValidator>

#include "model/project_model.h"
#include "platform/failure_box.h"
#include "platform/text_codec.h"
#include "ui_tform3.h"

namespace {
const char* const kNoLinks = QT_TRANSLATE_NOOP("TForm3", "(Нет созданых связей)");
const char* const kLinkTableFull = QT_TRANSLATE_NOOP("TForm3", "Создано %1 связей: новую связь создать нельзя.");
const char* const kBadLinkName =
    QT_TRANSLATE_NOOP("TForm3", "Имя связи должно состоять из 1–3 символов кодировки Windows-1251.");

constexpr int kLinkNameLength = 3;

// Link names are stored as Windows-1251 bytes: a character it cannot hold cannot be typed.
class LinkNameValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        // The encoding uses one byte per character, so three characters are also three stored
        // bytes. Invalid makes the edit box refuse the keystroke: "abc" can be typed, a fourth
        // letter cannot.
        if (input.size() > kLinkNameLength || !representableInCp1251(input)) return Invalid;
        // Empty text is Intermediate rather than Invalid, otherwise the last character could not
        // be deleted to type another name.
        return input.isEmpty() ? Intermediate : Acceptable;
    }
};
}  // namespace

TForm3::TForm3(ProjectState& state, DialogTransfer& transfer, QWidget* parent)
    : QDialog(parent), state_(state), transfer_(transfer), ui_(std::make_unique<Ui::TForm3>()) {
    ui_->setupUi(this);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    // setValidator() does not take ownership; the edit box passed as parent deletes the validator.
    ui_->Edit1->setValidator(new LinkNameValidator(ui_->Edit1));
    ui_->Edit1->installEventFilter(this);

    // A mouse press makes the pressed row current before it selects it, so the list click
    // follows the selection once it is made (mouse or arrow keys); a click on the row already
    // selected changes no selection and is taken from the click itself.
    connect(ui_->ListBox1, &QListWidget::itemSelectionChanged, this, [this] {
        if (!syncing_) ListBox1Click();
    });
    connect(ui_->ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    connect(ui_->ListBox1, &QListWidget::itemDoubleClicked, this, [this] { Button1Click(); });
    connect(ui_->Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(ui_->Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(ui_->Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
}

TForm3::~TForm3() = default;

void TForm3::showEvent(QShowEvent* event) {
    // Only a showing made by the program rebuilds the dialog; restoring a minimised window keeps
    // the typed name.
    if (!event->spontaneous()) activate();
    QDialog::showEvent(event);
}

bool TForm3::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->Edit1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Edit1KeyPress(QChar(13));
            // Both Enter keys end here. Passing them on would let QDialog's own Enter handling
            // press a button as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm3::activate() {
    // Clearing and selecting emit itemSelectionChanged; without the flag ListBox1Click() would run
    // against a list that is only partly filled.
    syncing_ = true;
    ui_->ListBox1->clear();
    ui_->ListBox2->clear();
    {
        // A name typed at an earlier showing must not silently create a link now.
        const QSignalBlocker block(ui_->Edit1);
        ui_->Edit1->clear();
    }
    for (int i = 0; i < state_.linkCount; ++i)
        ui_->ListBox1->addItem(fromCp1251(state_.links[static_cast<std::size_t>(i)].name.str()));
    if (state_.linkCount != 0) {
        ui_->ListBox1->setCurrentRow(0);
        syncing_ = false;
        // Called by hand once the flag is down, so the first link's name stands in the edit box
        // and an immediate OK takes link 0.
        ListBox1Click();
        ui_->ListBox1->setEnabled(true);
    } else {
        // The placeholder is a real row but never a link: selectedLink() answers -1 while
        // linkCount is 0, and the list is disabled.
        ui_->ListBox1->addItem(tr(kNoLinks));
        ui_->ListBox1->setCurrentRow(-1);
        syncing_ = false;
        ui_->ListBox1->setEnabled(false);
    }
    ui_->Edit1->setFocus();
}

int TForm3::selectedLink() const {
    if (state_.linkCount == 0) return -1;
    // Reads the selection, not the current row, because Edit1Change() and the mouse handling treat
    // the selection as the choice.
    const QList<QListWidgetItem*> selected = ui_->ListBox1->selectedItems();
    if (selected.isEmpty()) return -1;
    const int row = ui_->ListBox1->row(selected.front());
    return row < state_.linkCount ? row : -1;
}

void TForm3::ListBox1Click() {
    const int s = selectedLink();
    if (s < 0) {
        // A control-click can take the selection away; the name in the edit box still decides,
        // so that OK never creates a second link of an existing name.
        if (state_.linkCount != 0) Edit1Change();
        return;
    }
    {
        // setText() emits nothing when the text is unchanged, so Edit1Change() is called
        // explicitly below. The blocker keeps it from running twice when the text does change.
        const QSignalBlocker block(ui_->Edit1);
        ui_->Edit1->setText(ui_->ListBox1->item(s)->text());
    }
    Edit1Change();
    // The selection is read again because the lookup may have moved it: if links 2 and 5 share a
    // name, a click on row 5 ends on row 2.
    fillUses(selectedLink());
}

void TForm3::Edit1Change() {
    syncing_ = true;
    // Dropping the old selection first means that text equal to no link leaves no row selected,
    // which Button1Click() takes as a new name.
    ui_->ListBox1->clearSelection();
    ui_->ListBox1->setCurrentItem(nullptr);
    const QString text = ui_->Edit1->text();
    if (state_.linkCount != 0 && !text.isEmpty()) {
        // Names are unique in practice; the first equal one is taken.
        for (int i = 0; i < state_.linkCount; ++i) {
            // The whole text must match, case included. While "a1" is being typed, a link named
            // "a" is selected after the first letter and dropped after the second.
            if (ui_->ListBox1->item(i)->text() == text) {
                ui_->ListBox1->setCurrentRow(i);
                break;
            }
        }
    }
    syncing_ = false;
    const int s = selectedLink();
    if (s >= 0)
        fillUses(s);
    else
        ui_->ListBox2->clear();
}

void TForm3::fillUses(int link) {
    // Cleared on each call, so filling twice for one click does not double the rows.
    ui_->ListBox2->clear();
    // Without this return, pins that hold the same negative number would be listed as uses.
    if (link < 0) return;
    for (int e = 0; e < state_.elementCount; ++e) {
        const CircuitElement& el = state_.elements[static_cast<std::size_t>(e)];
        // An element whose library index is out of range has no entry to take pin names from and
        // is passed over.
        if (el.libraryIndex < 0 || el.libraryIndex >= state_.libraryCount) continue;
        const LibraryElement& entry = state_.library[static_cast<std::size_t>(el.libraryIndex)];
        const QString prefix = QStringLiteral("D%1(%2).").arg(e + 1).arg(fromCp1251(entry.displayName.str()));
        // One row per pin: element index 2 gives "D3(...).", and an element that has the link on
        // an input and an output appears twice.
        for (int k = 0; k < entry.usedInputCount(); ++k)
            if (el.inputLinks[static_cast<std::size_t>(k)] == link)
                ui_->ListBox2->addItem(prefix + fromCp1251(entry.inputNames[static_cast<std::size_t>(k)].str()));
        for (int k = 0; k < entry.usedOutputCount(); ++k)
            if (el.outputLinks[static_cast<std::size_t>(k)] == link)
                ui_->ListBox2->addItem(prefix + fromCp1251(entry.outputNames[static_cast<std::size_t>(k)].str()));
    }
    for (int i = 0; i < state_.logicConditionCount; ++i)
        if (state_.logicConditions[static_cast<std::size_t>(i)].link == link)
            ui_->ListBox2->addItem(QStringLiteral("x%1").arg(i + 1));
    for (int i = 0; i < state_.microOperationCount; ++i)
        if (state_.microOperations[static_cast<std::size_t>(i)].link == link)
            ui_->ListBox2->addItem(QStringLiteral("y%1").arg(i + 1));
}

void TForm3::Edit1KeyPress(QChar key) {
    if (key == QChar(13)) Button1Click();
}

void TForm3::Button1Click() {
    const int s = selectedLink();
    const QString text = ui_->Edit1->text();
    // A selected link wins over the text. With no selection and an empty box, the else branch
    // stores -1 and the dialog is still accepted.
    if (s < 0 && !text.isEmpty()) {
        const std::optional<std::string> name = toCp1251(text);
        // The typing check is repeated on the converted bytes before anything is stored; on
        // failure the dialog stays open and no link is created.
        if (!name || name->empty() || name->size() > kLinkNameLength) {
            showErrorBox(this, tr(kBadLinkName));
            return;
        }
        // createLink() is not called when the table is full; an empty result of its own leads to
        // the same message.
        const std::optional<std::int16_t> created =
            state_.linkCount < kLinkCapacity ? createLink(state_, *name) : std::nullopt;
        if (!created) {
            // The dialog stays open: an existing link can still be chosen.
            showErrorBox(this, tr(kLinkTableFull).arg(kLinkCapacity));
            return;
        }
        transfer_.chosenLink = *created;
    } else {
        transfer_.chosenLink = static_cast<std::int16_t>(s);
    }
    accept();
}

void TForm3::Button2Click() { reject(); }

void TForm3::reject() {
    // Stored before QDialog::reject() emits its signals, so a handler of them already reads -1.
    transfer_.chosenLink = -1;
    QDialog::reject();
}
