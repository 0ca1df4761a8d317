#pragma once
// A widget that owns a bitmap and its canvas and shows it 1:1 at its top-left corner;
// mouse moves report bitmap coordinates, clicks carry no position (the hover state of the
// last move decides what a click does).
#include <QImage>
#include <QWidget>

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

    QSize sizeHint() const override { return image_.size(); }

signals:
    void mouseMoved(int x, int y);
    void clicked();
    void doubleClicked();
    void contextMenuRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QImage image_;
    Canvas canvas_;
};
