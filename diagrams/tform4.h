#pragma once
// The diagram settings dialog: which signals the diagrams trace, how many cycles they show
// and whether every settle iteration is sampled. Created once and reused; every showing
// rebuilds both lists from the project.
#include <QDialog>
#include <array>
#include <cstdint>
#include <memory>

#include "diagrams/diagram_view.h"
#include "model/project_state.h"
#include "platform/window_controls.h"

namespace Ui {
class TForm4;
}

class TForm4 : public QDialog {
    Q_OBJECT
public:
    TForm4(ProjectState& state, DiagramSettings& settings, WindowControls& window, QWidget* parent = nullptr);
    ~TForm4() override;

    // FormActivate: run on every showing (from showEvent), callable directly by tests.
    void activate();

public slots:
    void TabControl1Change();
    void Button1Click();
    void ListBox1DblClick();
    void Button2Click();
    void ListBox2DblClick();
    void Button3Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The spin box follows the setting when it holds a number the box can show.
    void showVisibleCycles();

    ProjectState& state_;
    DiagramSettings& settings_;
    WindowControls& window_;
    std::unique_ptr<Ui::TForm4> ui_;
    // firstItem[i] is the list position of element i's first pin line on the pin tabs;
    // firstItem[i + 1] − 1 its last one.
    std::array<std::int16_t, kElementCapacity + 1> firstItem_{};
};
