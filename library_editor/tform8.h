#pragma once
// The library entry chooser "Выбор элемента": picks a file entry (2 and up) of the element
// library by name. The caller presets chosenEntry (the entry to preselect) and the mode,
// shows it modally and reads chosenEntry back: the index chosen, −1 when cancelled, 1 when
// OK was pressed in typing mode with nothing picked from the list (the typed text counts).
#include <QDialog>
#include <memory>

#include "model/project_state.h"
#include "model/transfer_values.h"

namespace Ui {
class TForm8;
}

class TForm8 : public QDialog {
    Q_OBJECT
public:
    TForm8(ProjectState& state, DialogTransfer& transfer, QWidget* parent = nullptr);
    ~TForm8() override;

    // List mode: only an existing name can be picked. Typing mode: a name can also be typed.
    void setTypingMode(bool typing);
    bool typingMode() const { return typing_; }
    // The text of the name field (typing mode).
    QString typedText() const;

public slots:
    void activate();         // FormActivate: refills the list and preselects chosenEntry
    void Button1Click();     // OK
    void Button2Click();     // Отмена
    void reject() override;  // Escape and the close box cancel too

protected:
    void showEvent(QShowEvent* event) override;

private:
    ProjectState& state_;
    DialogTransfer& transfer_;
    bool typing_ = false;
    std::unique_ptr<Ui::TForm8> ui_;
};
