#pragma once
// The add-link dialog: picks the link the Add link tool attaches, an existing one from the
// list or a new one by typing its name, and shows where the highlighted link is used. Its
// only outputs are chosenLink and, for a new name, one appended link.
#include <QDialog>
#include <memory>

#include "model/project_state.h"
#include "model/transfer_values.h"

namespace Ui {
class TForm3;
}

class TForm3 : public QDialog {
    Q_OBJECT
public:
    TForm3(ProjectState& state, DialogTransfer& transfer, QWidget* parent = nullptr);
    ~TForm3() override;

    // Rebuilds both lists from the project; runs on every showing.
    void activate();

public slots:
    void ListBox1Click();
    void Edit1Change();
    void Edit1KeyPress(QChar key);
    void Button1Click();  // "OK"
    void Button2Click();  // "Отмена"
    // Also the close box and Escape: no index of an earlier showing survives.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int selectedLink() const;
    void fillUses(int link);

    ProjectState& state_;
    DialogTransfer& transfer_;
    std::unique_ptr<Ui::TForm3> ui_;
    bool syncing_ = false;  // the selection is being changed by the dialog itself
};
