#pragma once
// Real mouse events on an image widget at a bitmap position, shown at the widget's zoom: the
// middle of the bitmap pixel, as a mouse over it would report.
#include <QApplication>
#include <QMouseEvent>
#include <QPointF>

#include "platform/image_widget.h"

namespace image_mouse {

inline QPointF at(const ImageWidget& image, int x, int y) {
    return QPointF((x + 0.5) * image.zoom(), (y + 0.5) * image.zoom());
}
// The button is held from its press until its release.
inline void send(ImageWidget& image, QEvent::Type type, int x, int y, Qt::MouseButton button = Qt::NoButton,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPointF point = at(image, x, y);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, point, image.mapToGlobal(point), button, held, modifiers);
    QApplication::sendEvent(&image, &e);
}
inline void click(ImageWidget& image, int x, int y, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    send(image, QEvent::MouseMove, x, y, Qt::NoButton, modifiers);
    send(image, QEvent::MouseButtonPress, x, y, Qt::LeftButton, modifiers);
    send(image, QEvent::MouseButtonRelease, x, y, Qt::LeftButton, modifiers);
}
// Pressed at the first point, moved through the steps in between and released at the second.
inline void drag(ImageWidget& image, int x0, int y0, int x1, int y1, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    send(image, QEvent::MouseMove, x0, y0, Qt::NoButton, modifiers);
    send(image, QEvent::MouseButtonPress, x0, y0, Qt::LeftButton, modifiers);
    constexpr int kSteps = 4;
    for (int k = 1; k <= kSteps; ++k)
        send(image, QEvent::MouseMove, x0 + (x1 - x0) * k / kSteps, y0 + (y1 - y0) * k / kSteps, Qt::LeftButton,
             modifiers);
    send(image, QEvent::MouseButtonRelease, x1, y1, Qt::LeftButton, modifiers);
}

}  // namespace image_mouse
