/*
 * Draws on small white images through Canvas and compares the result pixel by pixel, so an edge
 * that moves by one pixel fails a test. The expected pictures come from coordinate arithmetic,
 * from listed points, from a copy taken before drawing, or from a plain QPainter. The tests that
 * measure or draw text call app() first, because Qt needs a QGuiApplication before it can work
 * with fonts. Each test builds its own images, so no picture carries over from one test to
 * another.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <functional>
#include <vector>

#include "platform/canvas.h"

namespace {

// QGuiApplication needs argc and argv to stay valid for its whole life, so these are globals.
int argc = 1;
char arg0[] = "canvas_test";
char* argv[] = {arg0, nullptr};
QGuiApplication& app() {
    static QGuiApplication a(argc, argv);
    return a;
}

QImage blank(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// Pixels differing from white, as "x,y" pairs in scan order.
std::vector<QPoint> marked(const QImage& img) {
    std::vector<QPoint> out;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != 0xFFFFFFFF) out.emplace_back(x, y);
    return out;
}

}  // namespace

TEST(Canvas, RectangleCoversLeftTopUpToRightBottomExclusive) {
    QImage img = blank(8, 8);
    Canvas c(img);
    c.setPenColor(canvas_colors::kBlue);
    c.setBrushColor(canvas_colors::kLevel);
    c.rectangle(1, 2, 4, 6);  // columns 1..3, rows 2..5
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            bool inside = x >= 1 && x <= 3 && y >= 2 && y <= 5;
            // The outermost pixels take the pen and the rest the brush: columns 1 and 3 and rows 2
            // and 5 are border, which leaves only (2,3) and (2,4) in the brush colour.
            bool border = inside && (x == 1 || x == 3 || y == 2 || y == 5);
            QRgb want = !inside ? 0xFFFFFFFF : border ? canvas_colors::kBlue : canvas_colors::kLevel;
            EXPECT_EQ(img.pixel(x, y), want) << x << "," << y;
        }
}

TEST(Canvas, LineOmitsItsLastPoint) {
    struct Case {
        int x1, y1, x2, y2;
        std::vector<QPoint> pixels;
    };
    // The second line runs upwards, so its start (1,3) is drawn and its end (1,0) is not; the last
    // has no length and draws nothing.
    const Case cases[] = {
        {0, 0, 3, 0, {{0, 0}, {1, 0}, {2, 0}}},
        {1, 3, 1, 0, {{1, 1}, {1, 2}, {1, 3}}},
        {0, 0, 2, 2, {{0, 0}, {1, 1}}},
        {2, 2, 2, 2, {}},
    };
    for (const auto& k : cases) {
        QImage img = blank(5, 5);
        Canvas c(img);
        c.line(k.x1, k.y1, k.x2, k.y2);
        auto got = marked(img);
        // QPoint has no operator<, so both lists are put in order by row, then column; the cases
        // may name their pixels in any order.
        std::sort(got.begin(), got.end(),
                  [](QPoint a, QPoint b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
        auto want = k.pixels;
        std::sort(want.begin(), want.end(),
                  [](QPoint a, QPoint b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
        EXPECT_EQ(got, want) << k.x1 << "," << k.y1 << " -> " << k.x2 << "," << k.y2;
    }
}

// NotXor stores NOT (pen XOR pixel). A pen bit of 0 flips the picture's bit and a pen bit of 1
// keeps it, so a second drawing flips the same bits back.
TEST(Canvas, EveryShapeDrawnTwiceInNotXorRestoresThePicture) {
    app();
    const std::vector<std::pair<const char*, std::function<void(Canvas&)>>> shapes = {
        {"rectangle", [](Canvas& c) { c.rectangle(3, 4, 30, 20); }},
        {"fillRect", [](Canvas& c) { c.fillRect(5, 5, 12, 40); }},
        {"frameRect", [](Canvas& c) { c.frameRect(2, 2, 35, 35); }},
        {"ellipse", [](Canvas& c) { c.ellipse(10, 10, 16, 16); }},
        {"polygon",
         [](Canvas& c) {
             const QPoint p[] = {{20, 20}, {26, 14}, {26, 26}};
             c.polygon(p);
         }},
        {"polyline",
         [](Canvas& c) {
             const QPoint p[] = {{0, 25}, {5, 25}, {5, 20}, {10, 20}, {10, 25}, {15, 25}};
             c.polyline(p);
         }},
        {"wide line",
         [](Canvas& c) {
             c.setPenWidth(2);
             c.line(0, 1, 39, 30);
         }},
    };
    for (const auto& [name, draw] : shapes) {
        QImage img = blank(40, 40);
        Canvas base(img);
        base.setPenColor(canvas_colors::kBlack);
        base.line(0, 0, 40, 40);  // something under the shape
        base.setBrushColor(canvas_colors::kSilver);
        base.fillRect(0, 30, 40, 40);
        const QImage before = img.copy();
        Canvas c(img);
        c.setPenMode(PenMode::NotXor);
        c.setPenColor(canvas_colors::kBlue);
        c.setBrushColor(canvas_colors::kLevel);
        draw(c);
        // Without this check a shape that draws nothing would pass as restored.
        EXPECT_NE(img, before) << name;
        draw(c);
        EXPECT_EQ(img, before) << name;
    }
}

// Over a white byte FF a pen byte of 40 gives NOT (40 XOR FF) = NOT BF = 40, the pen's own colour.
TEST(Canvas, NotXorOnWhiteLooksLikeCopy) {
    QImage img = blank(4, 1);
    Canvas c(img);
    c.setPenMode(PenMode::NotXor);
    c.setPenColor(canvas_colors::kBlue);
    c.line(0, 0, 4, 0);
    EXPECT_EQ(img.pixel(0, 0), canvas_colors::kBlue);
}

TEST(Canvas, FontHasTheLineHeightTheLayoutsAssume) {
    app();
    QImage img = blank(4, 4);
    Canvas c(img);
    EXPECT_GE(c.textHeight(), 12);
    EXPECT_LE(c.textHeight(), 14);
}

// Texts are stamped from a cache of rendered texts; they must look exactly as the painter
// draws them, wherever they land and in whatever colours.
TEST(Canvas, TextsMatchThePainterAnywhereInAnyColours) {
    app();
    const QString texts[] = {QStringLiteral("D1"),    QStringLiteral("ГИ"),  QStringLiteral("y24"),
                             QStringLiteral("Схема"), QStringLiteral("WWW"), QStringLiteral("1")};
    // (-4,-5) cuts the text at the left and top edges; (35,25) leaves it 5 columns and 5 rows of
    // the 40 by 30 image.
    const QPoint places[] = {{0, 0}, {5, 3}, {-4, -5}, {35, 25}};
    const std::pair<QRgb, QRgb> colours[] = {{canvas_colors::kWhite, canvas_colors::kBlack},
                                             {canvas_colors::kLevel, canvas_colors::kBlue}};
    for (const QString& text : texts)
        for (QPoint at : places)
            for (auto [brush, ink] : colours) {
                QImage got = blank(40, 30);
                Canvas c(got);
                c.setBrushColor(brush);
                c.setFontColor(ink);
                c.setPenMode(PenMode::NotXor);  // texts ignore the pen mode
                c.textOut(at.x(), at.y(), text);

                QImage want = blank(40, 30);
                {
                    // The block ends the painter before `want` is compared.
                    QPainter p(&want);
                    p.setRenderHint(QPainter::TextAntialiasing, false);
                    p.setFont(canvasFont());
                    const QFontMetrics m(canvasFont());
                    // The background covers the full advance and line height, not just the glyphs,
                    // so textOut must fill the same box.
                    const QRect box(at.x(), at.y(), m.horizontalAdvance(text), m.height());
                    p.fillRect(box, QColor::fromRgb(brush));
                    p.setPen(QColor::fromRgb(ink));
                    p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
                }
                ASSERT_EQ(got, want) << text.toStdString() << " at " << at.x() << "," << at.y();
                EXPECT_EQ(c.textWidth(text), QFontMetrics(canvasFont()).horizontalAdvance(text));
            }
}

TEST(Canvas, WidePenAlongAnAxisCoversWidthByLengthPixels) {
    struct Case {
        int x1, y1, x2, y2;
        QRect covered;
    };
    // At each point of the line except the last, a pen of width 2 covers that coordinate and the
    // one before it. Downwards the points 0..9 give rows -1..9; upwards the points 10..1 give rows
    // 0..10, so the direction shifts the covered strip.
    const Case cases[] = {
        {5, 0, 5, 10, QRect(4, -1, 2, 11)},  // down: rows −1..9, columns 4..5
        {5, 10, 5, 0, QRect(4, 0, 2, 11)},   // up: rows 0..10
        {0, 3, 8, 3, QRect(-1, 2, 9, 2)},    // right
        {8, 3, 0, 3, QRect(0, 2, 9, 2)},     // left
    };
    for (const auto& k : cases) {
        QImage img = blank(12, 12);
        Canvas c(img);
        // No pen colour is set, so the black expected below is the colour a new canvas starts
        // with.
        c.setPenWidth(2);
        c.line(k.x1, k.y1, k.x2, k.y2);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                ASSERT_EQ(img.pixel(x, y), k.covered.contains(x, y) ? canvas_colors::kBlack : 0xFFFFFFFFu)
                    << k.x1 << "," << k.y1 << " -> " << k.x2 << "," << k.y2 << " at " << x << "," << y;
    }
}
