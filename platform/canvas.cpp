#include "platform/canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_set>
#include <vector>

namespace {

// Pixel sets make every shape touch each pixel once, which is what lets a not-xor shape
// drawn twice vanish even where a wide pen or an outline would overlap itself.
struct PixelSet {
    std::unordered_set<long long> seen;
    std::vector<QPoint> points;
    static long long key(int x, int y) { return (static_cast<long long>(y) << 32) ^ static_cast<unsigned int>(x); }
    void add(int x, int y) {
        if (seen.insert(key(x, y)).second) points.emplace_back(x, y);
    }
    bool contains(int x, int y) const { return seen.count(key(x, y)) != 0; }
};

void normalise(int& l, int& t, int& r, int& b) {
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
}

// Bresenham from (x1, y1) towards (x2, y2), the end point left out.
template <class F>
void rasterLine(int x1, int y1, int x2, int y2, F&& visit) {
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1, y = y1;
    while (x != x2 || y != y2) {
        visit(x, y);
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
    }
}

}  // namespace

Canvas::Canvas(QImage& image) : image_(&image) {}

void Canvas::plot(int x, int y, QRgb color) {
    if (x < 0 || y < 0 || x >= image_->width() || y >= image_->height()) return;
    auto* line = reinterpret_cast<QRgb*>(image_->scanLine(y));
    if (penMode_ == PenMode::Copy) {
        line[x] = color | 0xFF000000u;
    } else {
        line[x] = (~(color ^ line[x]) & 0x00FFFFFFu) | 0xFF000000u;
    }
}

void Canvas::penPixel(int x, int y) { plot(x, y, penColor_); }

void Canvas::rectangle(int l, int t, int r, int b) {
    normalise(l, t, r, b);
    if (r - l < 1 || b - t < 1) return;
    for (int y = t; y < b; ++y) {
        for (int x = l; x < r; ++x) {
            bool border = x == l || x == r - 1 || y == t || y == b - 1;
            plot(x, y, border ? penColor_ : brushColor_);
        }
    }
}

void Canvas::fillRect(int l, int t, int r, int b) {
    normalise(l, t, r, b);
    for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x) plot(x, y, brushColor_);
}

void Canvas::frameRect(int l, int t, int r, int b) {
    normalise(l, t, r, b);
    if (r - l < 1 || b - t < 1) return;
    for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x)
            if (x == l || x == r - 1 || y == t || y == b - 1) plot(x, y, brushColor_);
}

void Canvas::ellipse(int l, int t, int r, int b) {
    normalise(l, t, r, b);
    const int w = r - l, h = b - t;
    if (w < 1 || h < 1) return;
    const double ax = w / 2.0, ay = h / 2.0;
    auto inside = [&](int x, int y) {
        if (x < l || x >= r || y < t || y >= b) return false;
        double nx = (x + 0.5 - l) / ax - 1.0, ny = (y + 0.5 - t) / ay - 1.0;
        return nx * nx + ny * ny <= 1.0 + 1e-9;
    };
    for (int y = t; y < b; ++y) {
        for (int x = l; x < r; ++x) {
            if (!inside(x, y)) continue;
            bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            plot(x, y, edge ? penColor_ : brushColor_);
        }
    }
}

void Canvas::polygon(std::span<const QPoint> points) {
    if (points.empty()) return;
    PixelSet outline;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const QPoint a = points[i], b = points[(i + 1) % n];
        rasterLine(a.x(), a.y(), b.x(), b.y(), [&](int x, int y) { outline.add(x, y); });
        if (n == 1) outline.add(a.x(), a.y());
    }
    int minX = points[0].x(), maxX = minX, minY = points[0].y(), maxY = minY;
    for (const auto& p : points) {
        minX = std::min(minX, p.x()); maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y()); maxY = std::max(maxY, p.y());
    }
    // Interior: even-odd test at pixel centres, the outline excluded.
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            if (outline.contains(x, y)) continue;
            bool in = false;
            for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
                double yi = points[i].y(), yj = points[j].y(), xi = points[i].x(), xj = points[j].x();
                if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
            }
            if (in) plot(x, y, brushColor_);
        }
    }
    for (const auto& p : outline.points) penPixel(p.x(), p.y());
}

void Canvas::moveTo(int x, int y) { position_ = QPoint(x, y); }

void Canvas::lineTo(int x, int y) {
    if (penWidth_ == 1) {
        rasterLine(position_.x(), position_.y(), x, y, [&](int px, int py) { penPixel(px, py); });
    } else {
        // A wide pen covers width × width pixels per point, reaching back by width / 2.
        PixelSet pixels;
        const int back = penWidth_ / 2;
        rasterLine(position_.x(), position_.y(), x, y, [&](int px, int py) {
            for (int oy = 0; oy < penWidth_; ++oy)
                for (int ox = 0; ox < penWidth_; ++ox) pixels.add(px - back + ox, py - back + oy);
        });
        for (const auto& p : pixels.points) penPixel(p.x(), p.y());
    }
    position_ = QPoint(x, y);
}

void Canvas::polyline(std::span<const QPoint> points) {
    if (points.empty()) return;
    moveTo(points[0].x(), points[0].y());
    for (std::size_t i = 1; i < points.size(); ++i) lineTo(points[i].x(), points[i].y());
}

void Canvas::textOut(int x, int y, const QString& text) {
    if (text.isEmpty()) return;
    QPainter painter(image_);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(canvasFont());
    const QFontMetrics metrics(canvasFont());
    const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
    painter.fillRect(box, QColor::fromRgb(brushColor_));
    painter.setPen(QColor::fromRgb(fontColor_));
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

int Canvas::textWidth(const QString& text) const { return QFontMetrics(canvasFont()).horizontalAdvance(text); }

int Canvas::textHeight() const { return QFontMetrics(canvasFont()).height(); }

const QFont& canvasFont() {
    static const QFont font = [] {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(11);
        f.setStyleStrategy(QFont::NoAntialias);
        f.setHintingPreference(QFont::PreferFullHinting);
        return f;
    }();
    return font;
}
