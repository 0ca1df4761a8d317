#pragma once
// The 16 × 16 pictures of the tool bar, drawn in code. Each icon carries a second, greyed
// picture for the disabled state, embossed the way the classic toolkits grey their glyphs.
#include <QIcon>
#include <QImage>

enum class ToolGlyph {
    PointingHand,     // Свойства
    Pencil,           // Добавить элемент
    WasteBin,         // Удалить элемент
    ArrowIntoSheet,   // Добавить связь
    ScissorsOnSheet,  // Удалить связь
    Tools,            // Режим
    RedButton,        // Сброс автомата
    RightTriangle,    // Такт автомата
    Sigma,            // операционный автомат
    TwoTraceChart,    // временные диаграммы
};

QImage glyphImage(ToolGlyph glyph);
// The embossed grey version of a glyph: its dark pixels in shadow grey over a white copy
// shifted by one pixel down and right.
QImage disabledGlyph(const QImage& glyph);
QIcon glyphIcon(ToolGlyph glyph);
