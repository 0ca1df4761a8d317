#pragma once
// The control signals and logic conditions dialog: defines x1…x8 (in use, register tested,
// each bit 0, 1 or "does not matter"), the constants of RGA, RGB, RGC and CT2, and the
// automaton type, and lists the micro-operations. Every change is stored at once; there is
// only "Закрыть". Created once and reused; every showing reloads it from the records.
#include <QDialog>
#include <array>
#include <cstdint>
#include <memory>

#include "model/project_state.h"

class QCheckBox;

namespace Ui {
class TForm5;
}

class TForm5 : public QDialog {
    Q_OBJECT
public:
    TForm5(ProjectState& state, QWidget* parent = nullptr);
    ~TForm5() override;

    // FormActivate: run on every showing (from showEvent), callable directly by tests.
    void activate();

    // RadioGroup1's selected item: 0 "Мура", 1 "Мили". Setting it stores nothing; the project
    // loader uses it to follow the loaded automaton type.
    int automatonTypeItem() const;
    void setAutomatonTypeItem(int item);
    // Selects item 0 for a non-zero (Moore) type, item 1 for Mealy.
    void followAutomatonType(std::uint8_t automatonType);

public slots:
    void ComboBox1Change();
    void CheckBox5Click();
    void ComboBox2Change();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void CheckBox4Click();
    void CheckBox6Click();
    void CBA0Click();
    void CBA1Click();
    void CBA2Click();
    void CBA3Click();
    void CBB0Click();
    void CBB1Click();
    void CBB2Click();
    void CBB3Click();
    void CBC0Click();
    void CBC1Click();
    void CBC2Click();
    void CBC3Click();
    void CBCT0Click();
    void CBCT1Click();
    void CBCT2Click();
    void CBCT3Click();
    void RadioGroup1Click();
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void commitCondition();
    void storeConstants();
    // Bit boxes by bit number: 0…3 are CheckBox1…CheckBox4, 4 (the carry column) CheckBox6.
    std::array<QCheckBox*, 5> bitBoxes() const;
    // Constant boxes of register row r (RGA, RGB, RGC, CT2) by bit number.
    std::array<QCheckBox*, 4> constantBoxes(int row) const;

    ProjectState& state_;
    std::unique_ptr<Ui::TForm5> ui_;
    bool loadingControls_ = false;
};
