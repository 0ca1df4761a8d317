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
inline void send(ImageWidget& image, QEvent::Type type, int x, int y, Qt::MouseButton button = Qt::NoButton) {
    const QPointF point = at(image, x, y);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, point, image.mapToGlobal(point), button, held, Qt::NoModifier);
    QApplication::sendEvent(&image, &e);
}
inline void click(ImageWidget& image, int x, int y) {
    send(image, QEvent::MouseMove, x, y);
    send(image, QEvent::MouseButtonPress, x, y, Qt::LeftButton);
    send(image, QEvent::MouseButtonRelease, x, y, Qt::LeftButton);
}

}  // namespace image_mouse
