#pragma once
// The schematic as a fresh drawing of the project shows it in setup mode: what Image1 must
// hold after any edit.
#include <QImage>

#include "editor/schematic_render.h"
#include "model/project_state.h"
#include "platform/canvas.h"

inline QImage drawnSchematic(const ProjectState& state) {
    QImage picture(state.imageWidth, state.imageHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    Canvas canvas(picture);
    redrawSchematic(state, canvas, false);
    return picture;
}
