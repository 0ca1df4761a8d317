#pragma once
// Pictures for a lab report: "Файл → Экспорт изображения..." saves the schematic, the
// datapath view or the diagrams as PNG, as drawn (1×) or with every pixel doubled (2×).
// A picture the right pane does not show at the moment is drawn afresh at the pane's size.
#include <QImage>
#include <QString>
#include <optional>

#include "model/result.h"

class PictureSource;
class QWidget;

enum class Picture { Schematic, DatapathView, Diagrams };

struct PictureChoice {
    Picture picture = Picture::Schematic;
    int factor = 1;  // 1 or 2
};

// The bitmap as the window draws it.
QImage drawnPicture(PictureSource& window, Picture picture);
// Every pixel as a factor × factor block, without smoothing.
QImage enlargedPicture(const QImage& image, int factor);
// Writes the PNG atomically (the previous file survives a failure).
Status writePng(const QImage& image, const QString& file);

// The dialog that asks which picture and at which size; nullopt when cancelled.
std::optional<PictureChoice> askPictureChoice(QWidget* parent, Picture preselected);
