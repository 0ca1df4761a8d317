#include "tools/libtool/element_picture.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include "editor/schematic_render.h"
#include "platform/canvas.h"

namespace {

constexpr int kMargin = 4;

// The rectangle holding every pixel that is not white.
QRect drawnArea(const QImage& image) {
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] | 0xFF000000u) == canvas_colors::kWhite) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

struct ElementPictures::Session {
    std::unique_ptr<QGuiApplication> app;  // only when the process has none yet
    int argc = 1;
    char name[16] = "rovelan-libtool";
    char* argv[2] = {name, nullptr};
};

ElementPictures::ElementPictures() : session_(std::make_unique<Session>()) {
    if (QCoreApplication::instance()) return;
    // A command-line tool never shows a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // What the toolkit says while it starts is about a desktop session the tool does not use
    // ("XDG_RUNTIME_DIR not set"); the tool's own messages are its only output on standard error.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    session_->app = std::make_unique<QGuiApplication>(session_->argc, session_->argv);
    qInstallMessageHandler(previous);
}

ElementPictures::~ElementPictures() = default;

std::optional<ElementPicture> ElementPictures::draw(const LibraryElement& entry) const {
    // Room for the widest body, the pin stubs, the number above and sixteen pin rows below.
    const int width = entry.width + 2 * (10 + kMargin) + 40;
    const int height = std::max<int>(entry.height, 15 * kMaxPins) + 13 + 2 * kMargin + 20;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(canvas_colors::kWhite);
    Canvas canvas(image);
    canvas.setBrushColor(canvas_colors::kWhite);
    // As a placed element is drawn on the schematic's white sheet.
    canvas.setPenColor(canvas_colors::kBlue);
    canvas.setPenMode(PenMode::NotXor);
    drawElement(entry, width / 2, 13 + kMargin, canvas, 1, false);

    const QRect drawn = drawnArea(image);
    if (drawn.isEmpty()) return std::nullopt;
    const QImage cropped = image.copy(drawn.adjusted(-kMargin, -kMargin, kMargin, kMargin).intersected(image.rect()));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!cropped.save(&buffer, "PNG")) return std::nullopt;
    return ElementPicture{std::vector<std::uint8_t>(png.begin(), png.end()), cropped.width(), cropped.height()};
}
