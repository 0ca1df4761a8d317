#include "platform/canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/interface_look.h"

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
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

}  // namespace

Canvas::Canvas(QImage& image) : image_(&image) {}

// Without a hold the bitmap is looked up for every shape: bits() may detach the image, and
// the image object may have been given new pixels (a resize) since the last shape.
Canvas::Raster Canvas::takeRaster() {
    Raster ras{reinterpret_cast<QRgb*>(image_->bits()),
               static_cast<int>(image_->bytesPerLine() / 4),
               0,
               0,
               image_->width(),
               image_->height()};
    if (clipped_) {
        ras.left = std::max(ras.left, clipLeft_);
        ras.top = std::max(ras.top, clipTop_);
        ras.right = std::min(ras.right, clipRight_);
        ras.bottom = std::min(ras.bottom, clipBottom_);
    }
    return ras;
}

Canvas::Raster Canvas::raster() { return holds_ > 0 ? held_ : takeRaster(); }

void Canvas::setClip(int l, int t, int r, int b) {
    normalise(l, t, r, b);
    clipped_ = true;
    clipLeft_ = l;
    clipTop_ = t;
    clipRight_ = r;
    clipBottom_ = b;
    if (holds_ > 0) held_ = takeRaster();
}

void Canvas::dropClip() {
    clipped_ = false;
    if (holds_ > 0) held_ = takeRaster();
}

Canvas::Hold::Hold(Canvas& canvas) : canvas_(canvas) {
    if (canvas_.holds_++ == 0) canvas_.held_ = canvas_.takeRaster();
}

Canvas::Hold::~Hold() { --canvas_.holds_; }

QRgb Canvas::combine(QRgb pixel, QRgb color) const {
    if (penMode_ == PenMode::Copy) return color | 0xFF000000u;
    return (~(color ^ pixel) & 0x00FFFFFFu) | 0xFF000000u;
}

void Canvas::plot(int x, int y, QRgb color) {
    const Raster ras = raster();
    if (x < ras.left || y < ras.top || x >= ras.right || y >= ras.bottom) return;
    QRgb& pixel = ras.bits[static_cast<std::ptrdiff_t>(y) * ras.stride + x];
    pixel = combine(pixel, color);
}

void Canvas::penPixel(int x, int y) { plot(x, y, penColor_); }

// Columns x0..x1−1 of one row, clipped to the bitmap, combined with one colour.
void Canvas::span(const Raster& ras, int y, int x0, int x1, QRgb color) {
    if (y < ras.top || y >= ras.bottom) return;
    x0 = std::max(x0, ras.left);
    x1 = std::min(x1, ras.right);
    if (x0 >= x1) return;
    QRgb* line = ras.bits + static_cast<std::ptrdiff_t>(y) * ras.stride;
    if (penMode_ == PenMode::Copy) {
        std::fill(line + x0, line + x1, color | 0xFF000000u);
    } else {
        for (int x = x0; x < x1; ++x) line[x] = (~(color ^ line[x]) & 0x00FFFFFFu) | 0xFF000000u;
    }
}

void Canvas::fillArea(int l, int t, int r, int b, QRgb color) {
    const Raster ras = raster();
    for (int y = std::max(t, ras.top); y < std::min(b, ras.bottom); ++y) span(ras, y, l, r, color);
}

void Canvas::rectangle(int l, int t, int r, int b) {
    normalise(l, t, r, b);
    if (r - l < 1 || b - t < 1) return;
    const Raster ras = raster();
    for (int y = std::max(t, ras.top); y < std::min(b, ras.bottom); ++y) {
        if (y == t || y == b - 1) {
            span(ras, y, l, r, penColor_);
        } else {
            span(ras, y, l, l + 1, penColor_);
            span(ras, y, l + 1, r - 1, brushColor_);
            if (r - 1 > l) span(ras, y, r - 1, r, penColor_);
        }
    }
}

void Canvas::fillRect(int l, int t, int r, int b) {
    normalise(l, t, r, b);
    fillArea(l, t, r, b, brushColor_);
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
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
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
    if (penWidth_ == 1)
        rasterLine(position_.x(), position_.y(), x, y, [&](int px, int py) { penPixel(px, py); });
    else if (position_.x() == x || position_.y() == y)
        wideAxisLine(x, y);
    else
        wideSlantedLine(x, y);
    position_ = QPoint(x, y);
}

// Along an axis the pen's squares join into one rectangle: each pixel once, no set.
void Canvas::wideAxisLine(int x, int y) {
    if (position_ == QPoint(x, y)) return;
    const int back = penWidth_ / 2;
    const int lastX = position_.x() == x ? x : (x > position_.x() ? x - 1 : x + 1);
    const int lastY = position_.y() == y ? y : (y > position_.y() ? y - 1 : y + 1);
    const int l = std::min(position_.x(), lastX) - back, t = std::min(position_.y(), lastY) - back;
    const int r = std::max(position_.x(), lastX) - back + penWidth_;
    const int b = std::max(position_.y(), lastY) - back + penWidth_;
    fillArea(l, t, r, b, penColor_);
}

// A wide pen covers width × width pixels per point, reaching back by width / 2.
void Canvas::wideSlantedLine(int x, int y) {
    PixelSet pixels;
    const int back = penWidth_ / 2;
    rasterLine(position_.x(), position_.y(), x, y, [&](int px, int py) {
        for (int oy = 0; oy < penWidth_; ++oy)
            for (int ox = 0; ox < penWidth_; ++ox) pixels.add(px - back + ox, py - back + oy);
    });
    for (const auto& p : pixels.points) penPixel(p.x(), p.y());
}

void Canvas::polyline(std::span<const QPoint> points) {
    if (points.empty()) return;
    moveTo(points[0].x(), points[0].y());
    for (std::size_t i = 1; i < points.size(); ++i) lineTo(points[i].x(), points[i].y());
}

namespace {

// A text as the canvas font renders it, black on white, within its box of advance × line
// height. The font is not antialiased, so every pixel is ink or background and the text can
// be stamped anywhere in any colours; a text that renders with intermediate shades (a
// fallback font that ignores the strategy) is drawn by the painter instead.
struct RenderedText {
    int width = 0;
    int height = 0;
    bool binary = true;
    std::vector<std::uint8_t> ink;
};

const QFontMetrics& canvasMetrics() {
    static const QFontMetrics metrics(canvasFont());
    return metrics;
}

void paintText(QImage& image, int x, int y, const QString& text, QRgb background, QRgb ink, const QRect& clip) {
    QPainter painter(&image);
    painter.setClipRect(clip);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(canvasFont());
    const QRect box(x, y, canvasMetrics().horizontalAdvance(text), canvasMetrics().height());
    painter.fillRect(box, QColor::fromRgb(background));
    painter.setPen(QColor::fromRgb(ink));
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

const RenderedText& renderedText(const QString& text) {
    // Texts on the pictures are few and short (names, numbers, labels); the bound only keeps
    // a pathological run from growing the cache without end.
    static std::unordered_map<QString, RenderedText> cache;
    constexpr std::size_t kCacheLimit = 4096;
    if (auto it = cache.find(text); it != cache.end()) return it->second;
    if (cache.size() >= kCacheLimit) cache.clear();

    RenderedText r;
    r.width = canvasMetrics().horizontalAdvance(text);
    r.height = canvasMetrics().height();
    if (r.width > 0 && r.height > 0) {
        QImage img(r.width, r.height, QImage::Format_RGB32);
        paintText(img, 0, 0, text, canvas_colors::kWhite, canvas_colors::kBlack, img.rect());
        r.ink.resize(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height));
        for (int y = 0; y < r.height; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < r.width; ++x) {
                const QRgb p = line[x] & 0x00FFFFFFu;
                if (p != 0 && p != 0x00FFFFFFu) r.binary = false;
                r.ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(r.width) + static_cast<std::size_t>(x)] =
                    p == 0 ? 1 : 0;
            }
        }
    }
    return cache.emplace(text, std::move(r)).first->second;
}

}  // namespace

void Canvas::textOut(int x, int y, const QString& text) {
    if (text.isEmpty()) return;
    const RenderedText& r = renderedText(text);
    if (!r.binary) {
        const Raster ras = raster();
        paintText(*image_, x, y, text, brushColor_, fontColor_,
                  QRect(ras.left, ras.top, ras.right - ras.left, ras.bottom - ras.top));
        return;
    }
    const Raster ras = raster();
    const QRgb background = brushColor_ | 0xFF000000u, ink = fontColor_ | 0xFF000000u;
    const int x0 = std::max(x, ras.left), x1 = std::min(x + r.width, ras.right);
    const int y0 = std::max(y, ras.top), y1 = std::min(y + r.height, ras.bottom);
    for (int py = y0; py < y1; ++py) {
        QRgb* line = ras.bits + static_cast<std::ptrdiff_t>(py) * ras.stride;
        const std::uint8_t* mask = r.ink.data() + static_cast<std::size_t>(py - y) * static_cast<std::size_t>(r.width);
        for (int px = x0; px < x1; ++px) line[px] = mask[px - x] ? ink : background;
    }
}

// From the rendered texts: the pictures measure the texts they draw, so most are cached.
int Canvas::textWidth(const QString& text) const { return text.isEmpty() ? 0 : renderedText(text).width; }

int Canvas::textHeight() const { return canvasMetrics().height(); }

const QFont& canvasFont() {
    static const QFont font = [] {
        // The forms' font at 8 points on a 96-dpi screen, in pixels: the pictures are pixels.
        QFont f(QString::fromLatin1(kInterfaceFontFamily));
        f.setPixelSize(11);
        f.setStyleStrategy(QFont::NoAntialias);
        f.setHintingPreference(QFont::PreferFullHinting);
        return f;
    }();
    return font;
}
