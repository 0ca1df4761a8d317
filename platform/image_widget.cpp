#include "platform/image_widget.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

ImageWidget::ImageWidget(QWidget* parent, int width, int height)
    : QWidget(parent), image_(width, height, QImage::Format_RGB32), canvas_(image_) {
    image_.fill(Qt::white);
    setMouseTracking(true);
    setFixedSize(width, height);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageWidget::setImageSize(int width, int height) {
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    if (width == image_.width() && height == image_.height()) return;
    QImage grown(width, height, QImage::Format_RGB32);
    grown.fill(Qt::white);
    {
        QPainter p(&grown);
        p.drawImage(0, 0, image_);
    }
    image_ = grown;  // the canvas points at image_, which stays the same object
    setFixedSize(width, height);
    update();
}

void ImageWidget::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect dirty = event->rect();
    p.drawImage(dirty.topLeft(), image_, dirty);
}

void ImageWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    emit mouseMoved(pos.x(), pos.y());
}

void ImageWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void ImageWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit doubleClicked();
}

void ImageWidget::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    emit contextMenuRequested();
}
