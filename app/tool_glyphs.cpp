/*
 * Paints the tool bar pictures with QPainter and turns them into icons. glyphIcon() has
 * glyphImage() draw the coloured picture on a transparent square, passes it to disabledGlyph() for
 * the greyed one, and stores both in one QIcon. The greying works from the finished pixels, so a
 * new glyph needs only its enumerator and a case in drawGlyph().
 */
#include "app/tool_glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace {

// The coordinates in drawGlyph() are written for this size; a larger value would only add empty
// space at the right and bottom.
constexpr int kSize = 16;

QImage blankGlyph() {
    QImage img(kSize, kSize, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Zero alpha also makes disabledGlyph() treat the
    // background as not dark.
    img.fill(Qt::transparent);
    return img;
}

// Leaves a black pen and a white brush in the painter, so a caller sets its own before drawing on
// top.
void sheet(QPainter& p) {
    // A page with a folded top-right corner.
    const QPolygon page({{2, 1}, {10, 1}, {13, 4}, {13, 14}, {2, 14}});
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawPolygon(page);
    p.drawPolyline(QPolygon({{10, 1}, {10, 4}, {13, 4}}));
}

// Expects a fresh painter. Pen and brush carry over from one shape to the next within a case, and
// later shapes cover earlier ones, so the order of the calls matters. A value without a case
// leaves the picture transparent.
void drawGlyph(QPainter& p, ToolGlyph glyph) {
    const QColor dark(0, 0, 0);
    switch (glyph) {
        case ToolGlyph::PointingHand: {
            // Index finger up, the other fingers folded into the palm.
            const QPolygon hand({{6, 1}, {8, 1}, {8, 6}, {13, 7}, {14, 9}, {13, 14}, {5, 14}, {2, 9}, {3, 8}, {6, 10}});
            p.setPen(dark);
            p.setBrush(QColor(255, 224, 176));
            p.drawPolygon(hand);
            p.drawLine(10, 7, 10, 9);
            p.drawLine(12, 8, 12, 10);
            p.drawLine(5, 15, 13, 15);
            break;
        }
        case ToolGlyph::Pencil: {
            const QPolygon body({{11, 1}, {14, 4}, {5, 13}, {2, 10}});
            p.setPen(dark);
            p.setBrush(QColor(255, 200, 0));
            p.drawPolygon(body);
            // Only the fill changes; the tip keeps the dark outline of the body.
            p.setBrush(QColor(255, 230, 190));
            p.drawPolygon(QPolygon({{2, 10}, {5, 13}, {1, 14}}));
            p.drawLine(1, 14, 2, 13);
            p.setPen(QColor(200, 0, 0));
            p.drawLine(11, 2, 13, 4);
            break;
        }
        case ToolGlyph::WasteBin: {
            p.setPen(dark);
            p.setBrush(QColor(192, 192, 192));
            // With a one-pixel pen a rectangle covers one pixel more than its width and height:
            // this one spans x 3 to 12 and y 4 to 14.
            p.drawRect(3, 4, 9, 10);
            p.drawRect(2, 2, 11, 2);
            p.drawLine(6, 1, 9, 1);
            // Gives three ribs, at x = 5, 7 and 9.
            for (int x = 5; x <= 10; x += 2) p.drawLine(x, 6, x, 12);
            break;
        }
        case ToolGlyph::ArrowIntoSheet: {
            sheet(p);
            p.setPen(QColor(200, 0, 0));
            p.setBrush(QColor(255, 0, 0));
            const QPolygon arrow({{0, 6}, {5, 6}, {5, 4}, {9, 8}, {5, 12}, {5, 10}, {0, 10}});
            p.drawPolygon(arrow);
            break;
        }
        case ToolGlyph::ScissorsOnSheet: {
            sheet(p);
            p.setPen(dark);
            p.drawLine(4, 3, 9, 10);
            p.drawLine(11, 3, 6, 10);
            // Without this the white brush left by sheet() would fill the finger rings and hide
            // the blade ends under them.
            p.setBrush(Qt::NoBrush);
            p.setPen(QColor(0, 0, 160));
            p.drawEllipse(3, 10, 3, 3);
            p.drawEllipse(9, 10, 3, 3);
            break;
        }
        case ToolGlyph::Tools: {
            // A screwdriver and a wrench crossed.
            p.setPen(dark);
            p.setBrush(QColor(255, 0, 0));
            p.drawPolygon(QPolygon({{1, 12}, {4, 9}, {6, 11}, {3, 14}}));
            p.setPen(QColor(96, 96, 96));
            p.drawLine(5, 10, 12, 3);
            p.drawLine(6, 10, 13, 3);
            p.setPen(dark);
            // The wrench comes last and so lies over the screwdriver where they cross.
            p.setBrush(QColor(160, 160, 160));
            p.drawPolygon(QPolygon({{2, 2}, {5, 1}, {6, 4}, {13, 11}, {14, 13}, {12, 14}, {10, 13}, {4, 6}, {1, 5}}));
            break;
        }
        case ToolGlyph::RedButton: {
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(QColor(96, 0, 0));
            p.setBrush(QColor(220, 0, 0));
            p.drawEllipse(1, 1, 13, 13);
            // The highlight is a plain spot; with the pen still set it would get a dark red rim.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 128, 128));
            p.drawEllipse(4, 4, 4, 3);
            break;
        }
        case ToolGlyph::RightTriangle: {
            p.setPen(QColor(0, 64, 0));
            p.setBrush(QColor(0, 160, 0));
            p.drawPolygon(QPolygon({{4, 2}, {12, 8}, {4, 14}}));
            break;
        }
        case ToolGlyph::Sigma: {
            // Without a pen a rectangle covers exactly its width and height, so the bar at (3, 2)
            // fills x 3 to 12 and y 2 to 3.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 128));
            // Σ from strokes two pixels thick.
            p.drawRect(3, 2, 10, 2);
            p.drawRect(3, 12, 10, 2);
            p.drawRect(11, 4, 2, 1);
            p.drawRect(11, 11, 2, 1);
            p.drawPolygon(QPolygon({{3, 4}, {5, 4}, {9, 8}, {5, 12}, {3, 12}, {7, 8}}));
            break;
        }
        case ToolGlyph::TwoTraceChart: {
            p.setPen(dark);
            p.setBrush(Qt::white);
            p.drawRect(0, 1, 15, 13);
            p.setPen(QColor(0, 0, 255));
            p.drawPolyline(QPolygon({{2, 6}, {5, 6}, {5, 3}, {9, 3}, {9, 6}, {13, 6}}));
            p.setPen(QColor(200, 0, 0));
            // The same pulse as the upper trace, moved 2 right and 6 down: it rises at x = 7
            // instead of 5, from y = 12 to 9.
            p.drawPolyline(QPolygon({{2, 12}, {7, 12}, {7, 9}, {11, 9}, {11, 12}, {13, 12}}));
            break;
        }
    }
}

}  // namespace

QImage glyphImage(ToolGlyph glyph) {
    QImage img = blankGlyph();
    QPainter p(&img);
    // Hard edges keep each pixel at a pure colour. Blended edge pixels could fall on either side
    // of the grey threshold in disabledGlyph() and fray the embossed outline.
    p.setRenderHint(QPainter::Antialiasing, false);
    drawGlyph(p, glyph);
    return img;
}

QImage disabledGlyph(const QImage& glyph) {
    QImage out = blankGlyph();
    const QRgb highlight = qRgb(255, 255, 255);
    const QRgb shadow = qRgb(128, 128, 128);
    auto dark = [&](int x, int y) {
        // The highlight test asks for the pixel up and to the left, which is at -1 for the first
        // row and column.
        if (x < 0 || y < 0 || x >= glyph.width() || y >= glyph.height()) return false;
        const QRgb c = glyph.pixel(x, y);
        // Dark means more than half opaque and grey below 192. The pencil's yellow (255, 200, 0)
        // has grey 187 and counts; the bin's (192, 192, 192) has exactly 192 and does not, so only
        // its lines are embossed.
        return qAlpha(c) > 128 && qGray(c) < 192;
    };
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Shadow wins over highlight. A lone dark pixel at (4, 4) gives grey there and white
            // at (5, 5); inside a dark area no white shows.
            if (dark(x, y))
                out.setPixel(x, y, shadow);
            else if (dark(x - 1, y - 1))
                out.setPixel(x, y, highlight);
        }
    return out;
}

QIcon glyphIcon(ToolGlyph glyph) {
    const QImage normal = glyphImage(glyph);
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(normal), QIcon::Normal);
    // With no picture for the disabled mode, Qt would derive one from the normal picture in its
    // own style.
    icon.addPixmap(QPixmap::fromImage(disabledGlyph(normal)), QIcon::Disabled);
    return icon;
}
