/*
 * Lays out images one to a page under a text header and paints them on a paged device, so a
 * printer and a PDF writer go through the same paintPages. writePdf aims it at a memory buffer and
 * passes the finished bytes to the atomic file write. Cropping is a separate step: drawnPart trims
 * a bitmap to its drawing before the caller hands it over as a page. The header text and the
 * suggested PDF path are derived from the project file's name, with a fallback for a project
 * without one.
 */
#include "app/picture_print.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "model/atomic_file.h"
#include "platform/file_path.h"
#include "platform/interface_look.h"

namespace {

// The context of these texts in the translation.
struct PicturePrint {
    Q_DECLARE_TR_FUNCTIONS(PicturePrint)
};

constexpr double kMarginMm = 12.0;
constexpr int kHeaderPoints = 10;

QPageLayout::Orientation orientationFor(const QImage& image) {
    return image.width() >= image.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

}  // namespace

QString printHeader(const QString& projectFile, const QDateTime& when) {
    const QString name =
        projectFile.isEmpty() ? PicturePrint::tr("проект не сохранён") : QFileInfo(projectFile).fileName();
    // The two-argument arg() fills both places in one pass, so a file name that itself contains
    // "%2" stays as it is.
    return QStringLiteral("%1 — %2").arg(name, when.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
}

QString suggestedPdfFile(const QString& projectFile) {
    if (projectFile.isEmpty())
        return QDir::current().absoluteFilePath(PicturePrint::tr("проект") + QStringLiteral(".pdf"));
    const QFileInfo project(projectFile);
    return project.absoluteDir().absoluteFilePath(project.completeBaseName() + QStringLiteral(".pdf"));
}

// Finds the bounding box of all pixels that are not white. A drawing in columns 100 to 400 and
// rows 50 to 200 is cut to columns 92 to 408 and rows 42 to 208; near an edge the border is
// clipped to the bitmap.
QImage drawnPart(const QImage& image) {
    constexpr int kBorder = 8;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const QRgb white = qRgb(255, 255, 255);
    // The bounds start inside out, so the first coloured pixel sets all four, and `right` still at
    // -1 means none was found.
    int left = rgb.width(), top = rgb.height(), right = -1, bottom = -1;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // The top byte of an RGB32 pixel carries no colour, so it is forced to 0xFF before the
            // comparison.
            if ((line[x] | 0xFF000000u) == white) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // A blank picture has no box to cut and is returned whole.
    if (right < 0) return image;
    return image.copy(QRect(QPoint(left, top), QPoint(right, bottom))
                          .adjusted(-kBorder, -kBorder, kBorder, kBorder)
                          .intersected(image.rect()));
}

bool paintPages(QPagedPaintDevice& device, const QString& header, const std::vector<QImage>& pages) {
    if (pages.empty()) return false;
    // Margins and the first page's orientation are set before begin(), which starts that page;
    // later pages are turned just before newPage().
    device.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    device.setPageOrientation(orientationFor(pages.front()));
    QPainter painter;
    if (!painter.begin(&device)) return false;
    QFont font(QString::fromLatin1(kInterfaceFontFamily));
    font.setPointSize(kHeaderPoints);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            // Takes effect on the page that newPage() starts.
            device.setPageOrientation(orientationFor(pages[i]));
            if (!device.newPage()) return false;
        }
        painter.setFont(font);
        // Read again for each page, because a change of orientation swaps width and height.
        const QRect page = painter.viewport();
        const int headerHeight = painter.fontMetrics().height();
        painter.drawText(QRect(0, 0, page.width(), headerHeight), Qt::AlignLeft | Qt::AlignVCenter, header);
        const QRect area(0, headerHeight * 2, page.width(), page.height() - headerHeight * 2);
        const QImage& image = pages[i];
        // Leaves the page with its header alone; this also keeps a null image, whose width is 0,
        // out of the divisions below.
        if (image.isNull() || area.height() <= 0) continue;
        // The smaller ratio fits both sides: a 600 × 300 picture in a 1200 × 500 area gets min(2,
        // 1.67) and becomes 1000 × 500.
        const double scale = std::min(static_cast<double>(area.width()) / image.width(),
                                      static_cast<double>(area.height()) / image.height());
        const QSizeF size(image.width() * scale, image.height() * scale);
        painter.drawImage(QRectF(QPointF(area.left(), area.top()), size), image);
    }
    return painter.end();
}

Status writePdf(const QString& file, const QString& header, const std::vector<QImage>& pages) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    bool painted = buffer.open(QIODevice::WriteOnly);
    if (painted) {
        // The writer is confined to this block, so it is gone before the bytes in `pdf` are used.
        QPdfWriter writer(&buffer);
        writer.setTitle(header);
        writer.setCreator(QStringLiteral("Ровелан"));
        writer.setResolution(300);
        painted = paintPages(writer, header, pages);
    }
    if (!painted)
        return Failure{writeFailureText(
            toFilesystemPath(file), Message::plain(PicturePrint::tr("страницы не удалось нарисовать").toStdString()))};
    return writeFileAtomically(file, pdf);
}
