#pragma once
// Why a click on the schematic did nothing, for the status bar.
#include <QString>

#include "model/element_move.h"
#include "model/link_driver.h"
#include "model/project_state.h"

// A place an element cannot take; empty for a free one.
QString placeRefusalText(const PlaceCheck& check);
// An output pin refused a link that `driver` drives already (which may be that very pin).
QString drivenOutputText(const ProjectState& state, std::int16_t link, const OutputPin& driver, const OutputPin& pin);
QString linkNotChosenText();
QString runModeText();
