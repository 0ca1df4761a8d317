/*
 * Shows a bitmap scaled by a zoom factor and turns input events into signals. image_ holds the
 * picture, canvas_ draws into that same object, and a new size or zoom refits the widget through
 * displaySize(). Painting maps the dirty area back to bitmap pixels, draws those and lets the
 * overlay paint on top. Mouse and tooltip positions are mapped the same way through
 * imagePointAt().
 */
#include "platform/image_widget.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

namespace {

bool wholeNumber(double v) { return std::abs(v - std::round(v)) < 1e-9; }

}  // namespace

// image_ must be built before canvas_, which is bound to it; the member order in the class ensures
// this.
ImageWidget::ImageWidget(QWidget* parent, int width, int height)
    : QWidget(parent), image_(width, height, QImage::Format_RGB32), canvas_(image_) {
    image_.fill(Qt::white);
    setMouseTracking(true);
    setFixedSize(width, height);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize ImageWidget::displaySize() const {
    // Rounding up keeps a partly covered last pixel: 3 wide at 1.5 gives 5. The 1e-9 stops
    // floating-point excess from adding one: 100 × 1.1 computes as slightly over 110 and would
    // give 111.
    return QSize(static_cast<int>(std::ceil(image_.width() * zoom_ - 1e-9)),
                 static_cast<int>(std::ceil(image_.height() * zoom_ - 1e-9)));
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
    setFixedSize(displaySize());
    update();
}

void ImageWidget::setZoom(double zoom) {
    // Written as a negation so that NaN is refused along with zero and negative factors.
    if (!(zoom > 0) || zoom == zoom_) return;
    zoom_ = zoom;
    setFixedSize(displaySize());
    update();
}

QPoint ImageWidget::imagePointAt(QPointF widgetPos) const {
    // floor, not truncation: at zoom 2 a position of -1 gives -0.5 and so pixel -1, outside the
    // bitmap, where truncation would give 0.
    return QPoint(static_cast<int>(std::floor(widgetPos.x() / zoom_)),
                  static_cast<int>(std::floor(widgetPos.y() / zoom_)));
}

void ImageWidget::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect dirty = event->rect();
    if (zoom_ == 1.0) {
        p.drawImage(dirty.topLeft(), image_, dirty);
        if (overlay_) overlay_(p);
        return;
    }
    // The bitmap pixels the dirty area touches, drawn whole; the paint clip keeps the rest.
    const int left = static_cast<int>(std::floor(dirty.left() / zoom_));
    const int top = static_cast<int>(std::floor(dirty.top() / zoom_));
    // QRect::right() is the last pixel inside, hence the + 1. At zoom 2 a dirty range of 3 to 6
    // gives left 1 and right 4, so bitmap pixels 1 to 3.
    const int right = static_cast<int>(std::ceil((dirty.right() + 1) / zoom_));
    const int bottom = static_cast<int>(std::ceil((dirty.bottom() + 1) / zoom_));
    const QRect source = QRect(left, top, right - left, bottom - top).intersected(image_.rect());
    if (source.isEmpty()) {
        if (overlay_) overlay_(p);
        return;
    }
    const QRectF target(source.left() * zoom_, source.top() * zoom_, source.width() * zoom_, source.height() * zoom_);
    // Whole-number factors copy each bitmap pixel to a block of device pixels; only a
    // fractional factor, which cannot, is smoothed.
    p.setRenderHint(QPainter::SmoothPixmapTransform, !wholeNumber(zoom_ * devicePixelRatioF()));
    p.drawImage(target, image_, source);
    if (overlay_) overlay_(p);
}

bool ImageWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QPoint at = imagePointAt(help->pos());
        const QString text = toolTipProvider_ ? toolTipProvider_(at.x(), at.y()) : QString();
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, this);
        }
        return true;
    }
    return QWidget::event(event);
}

void ImageWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    lastModifiers_ = event->modifiers();
    const QPoint at = imagePointAt(event->position());
    emit pressed(at.x(), at.y());
}

void ImageWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = imagePointAt(event->position());
    emit mouseMoved(at.x(), at.y());
}

void ImageWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    lastModifiers_ = event->modifiers();
    const QPoint at = imagePointAt(event->position());
    emit released(at.x(), at.y());
    // Qt keeps sending a drag's events to the widget that took the press, so the release can lie
    // outside; that gives released() without clicked().
    if (rect().contains(event->position().toPoint())) emit clicked();
}

// Qt sends the second press of a double click here instead of to mousePressEvent, so it emits no
// pressed(), while its release still emits released() and clicked().
void ImageWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit doubleClicked();
}

void ImageWidget::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    emit contextMenuRequested();
}

void ImageWidget::wheelEvent(QWheelEvent* event) {
    // A plain wheel scrolls the surrounding scroll area.
    if (!(event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    event->accept();
    emit zoomWheel(event->angleDelta().y(), event->position());
}
