#pragma once
// Texts about the datapath shared by the control-signals dialog and the tooltips of the
// datapath view.
#include <QString>

#include "model/project_state.h"

// Line k of the dialog's micro-operation list: "Y1) RGA:=RGC".
QString microOperationLine(const ProjectState& state, int k);
// What logic condition k tests, e.g. "x2 = 1, когда CT2 = 0000" or, with bits that do not
// matter and the carry column, "x1 = 1, когда RGA = 1**0, П = 1 (* — любое значение)". Every
// tested bit shows, those beyond the register's width too: they count all the same.
QString logicConditionDefinition(const ProjectState& state, int k);
// A register value in the three bases, the binary one at least as wide as the register:
// "0101 (двоичное), 5 (десятичное), 5h (шестнадцатеричное)".
QString registerValueText(unsigned value, int bitCount);
