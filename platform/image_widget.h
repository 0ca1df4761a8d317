#pragma once
// A widget that owns a bitmap and its canvas and shows it at its top-left corner, enlarged
// by the zoom factor; mouse moves report bitmap coordinates, clicks carry no position (the
// hover state of the last move decides what a click does).
//
// Three coordinate systems meet here: bitmap pixels (what the canvas draws and every handler
// behind the widget works in), widget pixels (logical pixels of the window system: bitmap
// pixels × zoom) and device pixels (widget pixels × the screen's device pixel ratio). The
// bitmap is never resampled; only its display is scaled, pixel for pixel whenever the
// bitmap-to-device factor is a whole number. Every mouse position is mapped back to the
// bitmap pixel under it before it leaves the widget.
#include <QImage>
#include <QPointF>
#include <QWidget>
#include <functional>

class QPainter;

#include "platform/canvas.h"

class ImageWidget : public QWidget {
    Q_OBJECT
public:
    explicit ImageWidget(QWidget* parent = nullptr, int width = 1024, int height = 768);

    QImage& image() { return image_; }
    const QImage& image() const { return image_; }
    Canvas& canvas() { return canvas_; }
    int imageWidth() const { return image_.width(); }
    int imageHeight() const { return image_.height(); }

    // Resizes the bitmap (and the widget to match), keeping the pixels that still fit;
    // new area is white. Canvas settings are kept.
    void setImageSize(int width, int height);
    // Schedules a repaint after drawing through canvas().
    void refresh() { update(); }

    // Display scale, widget pixels per bitmap pixel; 1 shows the bitmap as drawn.
    void setZoom(double zoom);
    double zoom() const { return zoom_; }
    // The bitmap pixel under a widget position (may lie outside the bitmap).
    QPoint imagePointAt(QPointF widgetPos) const;

    // Text shown as a tooltip at a bitmap position; empty shows none. Unset: no tooltips.
    using ToolTipProvider = std::function<QString(int x, int y)>;
    void setToolTipProvider(ToolTipProvider provider) { toolTipProvider_ = std::move(provider); }

    // Drawn over the bitmap at every paint (widget pixels, the bitmap at the zoom): marks that
    // are no part of the picture, such as a selection, which a copy of the picture leaves out.
    using Overlay = std::function<void(QPainter& painter)>;
    void setOverlay(Overlay overlay) {
        overlay_ = std::move(overlay);
        update();
    }
    // The keys held at the last press or release of the left button.
    Qt::KeyboardModifiers lastModifiers() const { return lastModifiers_; }

    QSize sizeHint() const override { return displaySize(); }

signals:
    void mouseMoved(int x, int y);
    // The left button went down or up at a bitmap position; a release inside the widget is
    // followed by clicked().
    void pressed(int x, int y);
    void released(int x, int y);
    void clicked();
    void doubleClicked();
    void contextMenuRequested();
    // Ctrl + wheel: angle in eighths of a degree (120 per notch), position in widget pixels.
    void zoomWheel(int angleDelta, QPointF widgetPos);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QSize displaySize() const;

    QImage image_;
    Canvas canvas_;
    double zoom_ = 1.0;
    ToolTipProvider toolTipProvider_;
    Overlay overlay_;
    Qt::KeyboardModifiers lastModifiers_;
};
