#pragma once
// "Автомат → Условие остановки...": the register condition that ends a continuous run,
// such as CT2 = 0. The value is limited to the bits the register shows.
#include <QDialog>
#include <optional>

#include "model/project_state.h"
#include "model/stop_condition.h"

class QCheckBox;
class QComboBox;
class QSpinBox;

class StopConditionDialog : public QDialog {
    Q_OBJECT
public:
    StopConditionDialog(const ProjectState& state, const RegisterStopCondition& current, QWidget* parent = nullptr);

    RegisterStopCondition condition() const;

private:
    void followRegister();

    const ProjectState& state_;
    QCheckBox* enabled_;
    QComboBox* register_;
    QSpinBox* value_;
};

// Shows the dialog modally; nullopt when it was cancelled.
std::optional<RegisterStopCondition> askStopCondition(QWidget* parent, const ProjectState& state,
                                                      const RegisterStopCondition& current);
