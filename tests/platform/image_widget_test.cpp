// The image widget at every zoom: what it shows, and the bitmap pixel it reports for each
// mouse position.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>
#include <vector>

#include "platform/image_widget.h"

namespace {

constexpr double kZooms[] = {1.0, 1.5, 2.0, 3.0};

// A picture in which every pixel differs from its neighbours, so that any shift shows.
void fillNoise(QImage& image) {
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, 0xFF000000u | (random.generate() & 0xFFFFFFu));
}

// `at` is in widget coordinates. sendEvent delivers the event before it returns, so a Recorder
// already holds the result on the next line. A release reports no button as held, as Qt does for a
// real one.
void send(ImageWidget& w, QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::NoButton) {
    QMouseEvent e(type, at, w.mapToGlobal(at), button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                  Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

// Collects what the widget signals, in bitmap pixels. The lambdas keep `this` and are connected
// without a context object, so a Recorder must stay where it is and must not be gone while the
// widget can still signal; the tests declare it after the widget and send nothing once it has
// ended.
struct Recorder {
    explicit Recorder(ImageWidget& w) {
        QObject::connect(&w, &ImageWidget::mouseMoved, [this](int x, int y) { moves.emplace_back(x, y); });
        QObject::connect(&w, &ImageWidget::pressed, [this](int x, int y) { presses.emplace_back(x, y); });
        QObject::connect(&w, &ImageWidget::released, [this](int x, int y) { releases.emplace_back(x, y); });
        QObject::connect(&w, &ImageWidget::clicked, [this] { ++clicks; });
    }
    std::vector<QPoint> moves, presses, releases;
    int clicks = 0;
};

}  // namespace

TEST(ImageWidgetZoom, EveryWidgetPositionMapsBackToTheBitmapPixelUnderIt) {
    const QPoint bitmapPoints[] = {{0, 0}, {5, 7}, {164, 110}, {1023, 767}};
    const double withinPixel[] = {0.0, 0.25, 0.5, 0.999};
    for (double zoom : kZooms) {
        ImageWidget w;
        w.setZoom(zoom);
        // With the default bitmap of 1024 by 768, zoom 1.5 gives 1536 by 1152; the rounding up
        // changes nothing at these zooms.
        EXPECT_EQ(w.size(), QSize(static_cast<int>(std::ceil(1024 * zoom)), static_cast<int>(std::ceil(768 * zoom))))
            << zoom;
        Recorder r(w);
        for (QPoint p : bitmapPoints)
            for (double f : withinPixel) {
                // Pixel p covers the widget positions from p * zoom up to (p + 1) * zoom,
                // exclusive. For x = 5, f = 0.5 and zoom 1.5 the mouse is at 8.25, and 8.25 / 1.5
                // = 5.5 must come back as 5.
                const QPointF at((p.x() + f) * zoom, (p.y() + f) * zoom);
                r.moves.clear();
                send(w, QEvent::MouseMove, at);
                ASSERT_EQ(r.moves.size(), 1u);
                EXPECT_EQ(r.moves[0], p) << "zoom " << zoom << " at " << at.x() << "," << at.y();
            }
        // Press and release carry the position too; a release inside is a click.
        const QPointF at(166.5 * zoom, 110.2 * zoom);
        send(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
        send(w, QEvent::MouseButtonRelease, at, Qt::LeftButton);
        EXPECT_EQ(r.presses, std::vector<QPoint>{QPoint(166, 110)}) << zoom;
        EXPECT_EQ(r.releases, std::vector<QPoint>{QPoint(166, 110)}) << zoom;
        EXPECT_EQ(r.clicks, 1) << zoom;
    }
}

TEST(ImageWidgetZoom, ReleaseOutsideReportsThePositionButIsNoClick) {
    ImageWidget w(nullptr, 100, 80);
    w.setZoom(2);
    Recorder r(w);
    send(w, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    send(w, QEvent::MouseButtonRelease, {-7, 250}, Qt::LeftButton);
    // A position outside is neither clamped nor cut towards zero: -7 / 2 = -3.5 goes down to -4,
    // and 250 / 2 = 125 lies beyond the 80 rows.
    EXPECT_EQ(r.releases, std::vector<QPoint>{QPoint(-4, 125)});
    EXPECT_EQ(r.clicks, 0);
    // Only the left button presses.
    send(w, QEvent::MouseButtonPress, {10, 10}, Qt::RightButton);
    EXPECT_EQ(r.presses.size(), 1u);
}

TEST(ImageWidgetZoom, WholeFactorsShowEachBitmapPixelAsABlockAndLeaveTheBitmapAlone) {
    ImageWidget w(nullptr, 120, 90);
    fillNoise(w.image());
    const QImage drawn = w.image().copy();
    for (int factor : {1, 2, 3}) {
        w.setZoom(factor);
        const QImage shown = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // FastTransformation repeats the nearest pixel without blending, so at factor 3 each pixel
        // becomes a 3 by 3 block.
        const QImage expected = drawn.scaled(120 * factor, 90 * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        EXPECT_EQ(shown, expected) << factor;
        // A repaint of a part that cuts through bitmap pixels shows the same.
        const QRect part(31, 17, 40, 29);
        EXPECT_EQ(w.grab(part).toImage().convertToFormat(QImage::Format_RGB32), expected.copy(part)) << factor;
    }
    // At 1.5 the shown pixels are not compared; the grab makes the widget paint, and the bitmap
    // must come through it unchanged.
    w.setZoom(1.5);
    (void)w.grab();
    EXPECT_EQ(w.image(), drawn);
    EXPECT_EQ(w.imageWidth(), 120);
}

TEST(ImageWidgetZoom, AResizedBitmapIsShownAtTheZoom) {
    ImageWidget w(nullptr, 100, 80);
    w.setZoom(2);
    w.setImageSize(93, 250);
    EXPECT_EQ(w.size(), QSize(186, 500));
    EXPECT_EQ(w.imageWidth(), 93);
    w.setZoom(1.5);
    EXPECT_EQ(w.size(), QSize(140, 375));  // 139.5 rounded up: the last pixel is shown whole
}

TEST(ImageWidgetZoom, TooltipsAskForTheBitmapPosition) {
    ImageWidget w;
    w.setZoom(2);
    QPoint asked(-1, -1);
    w.setToolTipProvider([&](int x, int y) {
        asked = QPoint(x, y);
        return x > 100 ? QStringLiteral("D1") : QString();
    });
    w.show();
    QHelpEvent over(QEvent::ToolTip, QPoint(331, 221), w.mapToGlobal(QPoint(331, 221)));
    QApplication::sendEvent(&w, &over);
    // 331 / 2 = 165.5 and 221 / 2 = 110.5 are both rounded down; 165 is above 100, so the provider
    // answers "D1".
    EXPECT_EQ(asked, QPoint(165, 110));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("D1"));
    // Here x is 10, so the provider answers with an empty text and the earlier tip has to go.
    QHelpEvent empty(QEvent::ToolTip, QPoint(20, 20), w.mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(&w, &empty);
    EXPECT_EQ(asked, QPoint(10, 10));
    // The tip fades out rather than vanishing at once.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

TEST(ImageWidgetZoom, OnlyControlWheelAsksForZoom) {
    ImageWidget w;
    std::vector<int> asked;
    QObject::connect(&w, &ImageWidget::zoomWheel, [&](int angle, QPointF) { asked.push_back(angle); });
    for (Qt::KeyboardModifiers mods :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        QWheelEvent e(QPointF(10, 10), w.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(&w, &e);
        // A plain wheel is left to the scroll area around the widget.
        EXPECT_EQ(e.isAccepted(), mods == Qt::ControlModifier);
    }
    // One entry for two wheel events: the plain one sent no signal.
    EXPECT_EQ(asked, std::vector<int>{-120});
}
