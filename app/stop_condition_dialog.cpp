/*
 * Builds a small modal form for a stop condition, fills it from the current one and reads the
 * widgets back into a new condition on acceptance. The chosen register sets the range of the value
 * field, so the range has to be right before a value is put in. The project state is only
 * referenced and has to outlive the dialog.
 */
#include "app/stop_condition_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/text_codec.h"

StopConditionDialog::StopConditionDialog(const ProjectState& state, const RegisterStopCondition& current,
                                         QWidget* parent)
    : QDialog(parent), state_(state) {
    setWindowTitle(tr("Условие остановки"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    enabled_ = new QCheckBox(tr("Останавливать пуск, когда"), this);
    enabled_->setObjectName(QStringLiteral("StopEnabled"));
    register_ = new QComboBox(this);
    register_->setObjectName(QStringLiteral("StopRegister"));
    // Bounded by the capacity, as the loop below indexes the register array with it.
    const int registers = std::min<int>(state.registerCount, kRegisterCapacity);
    for (int r = 0; r < registers; ++r)
        register_->addItem(fromCp1251(state.registers[static_cast<std::size_t>(r)].name.str()));
    value_ = new QSpinBox(this);
    value_->setObjectName(QStringLiteral("StopValue"));

    auto* row = new QHBoxLayout;
    row->addWidget(enabled_);
    row->addWidget(register_);
    row->addWidget(new QLabel(QStringLiteral("="), this));
    row->addWidget(value_);
    row->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    auto* note = new QLabel(tr("Пуск останавливается после такта, в котором условие стало истинным."), this);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addWidget(buttons);

    connect(register_, &QComboBox::currentIndexChanged, this, &StopConditionDialog::followRegister);
    connect(enabled_, &QCheckBox::toggled, this, [this](bool on) {
        register_->setEnabled(on);
        value_->setEnabled(on);
    });
    // toggled is emitted only on a change, and a new check box is already unchecked. The two
    // setEnabled calls below therefore cover a condition that is disabled.
    enabled_->setChecked(current.enabled);
    register_->setEnabled(current.enabled);
    value_->setEnabled(current.enabled);
    // An index outside the list falls back to the first register.
    register_->setCurrentIndex(current.registerIndex >= 0 && current.registerIndex < registers ? current.registerIndex
                                                                                               : 0);
    // Called directly because choosing the index that is already current emits no signal. It has
    // to precede setValue: a spin box starts with the range 0 to 99 and would cut a value of 200
    // for an 8-bit register to 99.
    followRegister();
    value_->setValue(static_cast<int>(current.value));
}

void StopConditionDialog::followRegister() {
    const int r = register_->currentIndex();
    // A 3-bit register gives 0 to 7. With no registers the index is -1, and 4 bits, 0 to 15, stand
    // in. When the range shrinks, Qt pulls the present value down to the new maximum.
    const int bits = r >= 0 ? std::clamp<int>(state_.registers[static_cast<std::size_t>(r)].bitCount, 1, 8) : 4;
    value_->setRange(0, (1 << bits) - 1);
}

RegisterStopCondition StopConditionDialog::condition() const {
    // The register and value are returned even when the box is unchecked, so they can be offered
    // again; the index is -1 when the list is empty.
    return RegisterStopCondition{enabled_->isChecked(), register_->currentIndex(),
                                 static_cast<unsigned>(value_->value())};
}

std::optional<RegisterStopCondition> askStopCondition(QWidget* parent, const ProjectState& state,
                                                      const RegisterStopCondition& current) {
    StopConditionDialog dialog(state, current, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.condition();
}
