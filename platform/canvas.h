#pragma once
// The drawing surface of every picture in the program (schematic, datapath view, diagrams,
// both previews). It reproduces the raster rules the layouts are written for:
//  - coordinates are bitmap pixels, origin top left, y downwards;
//  - a rectangle (l, t, r, b) covers columns l..r−1 and rows t..b−1, outlined with the pen
//    and filled with the brush; an ellipse is fitted into such a rectangle;
//  - a line colours its first point and omits its last one; a polyline is its segments;
//  - pen mode copy replaces pixels, not-xor makes each channel NOT (pen XOR pixel), fills
//    included; every pixel of one shape is touched once, so a shape drawn twice in not-xor
//    mode restores the picture exactly;
//  - nothing is antialiased; texts are drawn opaque on the brush colour, unaffected by the
//    pen mode, in one fixed font.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <span>

enum class PenMode { Copy, NotXor };

namespace canvas_colors {
inline constexpr QRgb kBlue = 0xFF0000FF;
inline constexpr QRgb kBlack = 0xFF000000;
inline constexpr QRgb kWhite = 0xFFFFFFFF;
inline constexpr QRgb kSilver = 0xFFC0C0C0;
inline constexpr QRgb kLevel = 0xFFFFC0C0;      // level boxes of the schematic
inline constexpr QRgb kLightBlue = 0xFFC0C0FF;  // lit register bits
inline constexpr QRgb kHighlight = 0xFFFF8000;  // the link under the mouse, wherever it shows
}  // namespace canvas_colors

class Canvas {
public:
    // The image must be Format_RGB32; the canvas does not own it.
    explicit Canvas(QImage& image);

    void setPenColor(QRgb c) { penColor_ = c; }
    QRgb penColor() const { return penColor_; }
    void setPenWidth(int w) { penWidth_ = w < 1 ? 1 : w; }
    int penWidth() const { return penWidth_; }
    void setPenMode(PenMode m) { penMode_ = m; }
    PenMode penMode() const { return penMode_; }
    void setBrushColor(QRgb c) { brushColor_ = c; }
    QRgb brushColor() const { return brushColor_; }
    void setFontColor(QRgb c) { fontColor_ = c; }
    QRgb fontColor() const { return fontColor_; }

    // Outline with the pen, interior with the brush.
    void rectangle(int l, int t, int r, int b);
    // Brush only, no outline (covers the same pixels as rectangle).
    void fillRect(int l, int t, int r, int b);
    // A one-pixel frame in the brush colour along the border of (l, t, r, b).
    void frameRect(int l, int t, int r, int b);
    void ellipse(int l, int t, int r, int b);
    // Closed polygon: outline with the pen, interior with the brush.
    void polygon(std::span<const QPoint> points);

    void moveTo(int x, int y);
    void lineTo(int x, int y);  // from the current position; the end point is not drawn
    void line(int x1, int y1, int x2, int y2) {
        moveTo(x1, y1);
        lineTo(x2, y2);
    }
    void polyline(std::span<const QPoint> points);

    // Top-left corner of the text at (x, y).
    void textOut(int x, int y, const QString& text);
    int textWidth(const QString& text) const;
    int textHeight() const;

    QImage& image() { return *image_; }
    const QImage& image() const { return *image_; }

    // Shapes touch only the pixels of `clip` (l, t, r, b as a rectangle covers them) until
    // the clip is dropped; the rest of the picture stays as it is.
    void setClip(int l, int t, int r, int b);
    void dropClip();

    // While a hold lasts, every shape draws into the pixels taken when it began: one detach
    // check for a whole picture instead of one per shape or pixel. Nothing may copy, resize
    // or replace the image meanwhile. Holds nest.
    class Hold {
    public:
        explicit Hold(Canvas& canvas);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        Canvas& canvas_;
    };

private:
    struct Raster {
        QRgb* bits;
        int stride;  // pixels per row
        // The pixels shapes may touch: the image, within the clip.
        int left, top, right, bottom;
    };
    Raster takeRaster();
    Raster raster();
    QRgb combine(QRgb pixel, QRgb color) const;  // the pen mode applied to one pixel
    void span(const Raster& ras, int y, int x0, int x1, QRgb color);
    void fillArea(int l, int t, int r, int b, QRgb color);
    void plot(int x, int y, QRgb color);
    void penPixel(int x, int y);  // one point of the pen, widened by the pen width
    // The two kinds of line a wide pen draws (lineTo).
    void wideAxisLine(int x, int y);
    void wideSlantedLine(int x, int y);

    QImage* image_;
    QRgb penColor_ = canvas_colors::kBlack;
    int penWidth_ = 1;
    PenMode penMode_ = PenMode::Copy;
    QRgb brushColor_ = canvas_colors::kWhite;
    QRgb fontColor_ = canvas_colors::kBlack;
    QPoint position_;
    int holds_ = 0;
    Raster held_{};
    bool clipped_ = false;
    int clipLeft_ = 0, clipTop_ = 0, clipRight_ = 0, clipBottom_ = 0;
};

// The one font every canvas text uses: the layouts assume about 8 pixels per character
// and 13 pixels of line height.
const QFont& canvasFont();
