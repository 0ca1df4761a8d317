#pragma once
// The main window as the views behind it see it, played by the test: the tool and the mode
// are set directly, the presses of the properties tool and the undo steps announced are
// recorded.
#include <QString>
#include <QStringList>

#include "platform/window_controls.h"

class FakeWindow : public WindowControls {
public:
    EditingTool tool = EditingTool::Properties;
    bool run = false;
    bool datapathShown = true;
    int propertiesPressed = 0;
    QStringList steps;  // what the undo history would record

    EditingTool currentTool() const override { return tool; }
    bool runMode() const override { return run; }
    bool datapathViewShown() const override { return datapathShown; }
    void pressPropertiesTool() override {
        tool = EditingTool::Properties;
        ++propertiesPressed;
    }
    void aboutToChange(const QString& stepText) override { steps << stepText; }
};
