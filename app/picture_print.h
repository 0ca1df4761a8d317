#pragma once
// "Файл → Печать..." and "Экспорт в PDF...": the schematic on the first page and the right
// pane's view on the second, each scaled to fit its page under a header with the project's
// file name and the date.
#include <QDateTime>
#include <QImage>
#include <QString>
#include <vector>

#include "model/result.h"

class QPagedPaintDevice;

// "shift_left.kfq — 05.03.2025 14:30"; a project never saved is called so.
QString printHeader(const QString& projectFile, const QDateTime& when);
// Where a PDF of the project is best written: beside its file, named as it; for a project never
// saved, in the working folder.
QString suggestedPdfFile(const QString& projectFile);
// The part of a view's bitmap that holds the drawing, with a small white border: the rest of
// the bitmap is empty room that would only shrink the drawing on its page.
QImage drawnPart(const QImage& image);
// One page per picture, each turned to suit its picture; false when the device cannot be
// painted on.
bool paintPages(QPagedPaintDevice& device, const QString& header, const std::vector<QImage>& pages);
// Writes the pages as PDF atomically (the previous file survives a failure).
Status writePdf(const QString& file, const QString& header, const std::vector<QImage>& pages);
