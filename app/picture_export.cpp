/*
 * Produces a bitmap of the schematic, the datapath view or the diagrams, enlarges it and writes it
 * as PNG, and holds the dialog that asks for picture and size. The right pane has one bitmap for
 * two views: the view on show is copied from it, the other is drawn off screen at the same size,
 * so the pane is not disturbed. A caller goes from askPictureChoice to drawnPicture,
 * enlargedPicture and writePng, passing plain images between the steps.
 */
#include "app/picture_export.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/window_parts.h"
#include "datapath/datapath_view.h"
#include "diagrams/diagram_view.h"
#include "model/atomic_file.h"
#include "platform/failure_box.h"
#include "platform/file_path.h"
#include "platform/image_widget.h"

namespace {

// The context of these texts in the translation.
struct PictureExport {
    Q_DECLARE_TR_FUNCTIONS(PictureExport)
};

QImage freshDatapathView(PictureSource& window) {
    // A view of its own over a scratch bitmap the size of the pane's: the pane keeps its picture.
    const ImageWidget& pane = window.image2();
    ImageWidget scratch(nullptr, pane.imageWidth(), pane.imageHeight());
    DatapathView view(window.state(), window.transfer(), window.controls(), scratch, scratch);
    view.draw();
    // A deep copy, because the scratch widget is destroyed on return.
    return scratch.image().copy();
}

QImage freshDiagrams(PictureSource& window) {
    const ImageWidget& pane = window.image2();
    QImage image(pane.imageWidth(), pane.imageHeight(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before anything is drawn on it.
    image.fill(Qt::white);
    Canvas canvas(image);
    drawDiagrams(window.state(), window.diagramSettings(), canvas, image.width(), image.height());
    return image;
}

}  // namespace

QImage drawnPicture(PictureSource& window, Picture picture) {
    // datapathViewShown() decides for both right-pane pictures, with opposite results: when it is
    // true the datapath view is copied and the diagrams are drawn anew, otherwise the other way
    // round.
    switch (picture) {
        case Picture::Schematic: return window.image1().image().copy();
        case Picture::DatapathView:
            return window.controls().datapathViewShown() ? window.image2().image().copy() : freshDatapathView(window);
        case Picture::Diagrams:
            return window.controls().datapathViewShown() ? freshDiagrams(window) : window.image2().image().copy();
    }
    return {};
}

QImage enlargedPicture(const QImage& image, int factor) {
    // Factor 1 needs no scaling; zero and negative factors also end here and never reach scaled().
    if (factor <= 1) return image;
    // FastTransformation takes the nearest pixel instead of blending: 300 × 200 at factor 2
    // becomes 600 × 400, each source pixel a sharp 2 × 2 block.
    return image.scaled(image.width() * factor, image.height() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

Status writePng(const QImage& image, const QString& file) {
    QByteArray png;
    QBuffer buffer(&png);
    // The PNG is encoded in memory first, so an encoding failure returns before the target file is
    // touched.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return Failure{
            writeFailureText(toFilesystemPath(file),
                             Message::plain(PictureExport::tr("изображение не удалось закодировать").toStdString()))};
    return writeFileAtomically(file, png);
}

// The button ids carry the answer: the picture group uses the enum's values and the size group the
// factor itself, so checkedId() is converted back without a lookup. A new Picture value needs an
// entry in `items` to be offered.
std::optional<PictureChoice> askPictureChoice(QWidget* parent, Picture preselected) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("PictureExportDialog"));
    dialog.setWindowTitle(PictureExport::tr("Экспорт изображения"));
    dialog.setWindowFlags(dialog.windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* what = new QGroupBox(PictureExport::tr("Что сохранить"), &dialog);
    auto* whatLayout = new QVBoxLayout(what);
    // The group is a local with the dialog as parent. Declared after the dialog, it is destroyed
    // first and leaves the parent's child list, so it is not deleted twice; the same holds for
    // `factors`.
    QButtonGroup pictures(&dialog);
    const struct {
        Picture picture;
        QString text;
    } items[] = {{Picture::Schematic, PictureExport::tr("Схема (УА)")},
                 {Picture::DatapathView, PictureExport::tr("Операционный автомат")},
                 {Picture::Diagrams, PictureExport::tr("Временные диаграммы")}};
    for (const auto& item : items) {
        auto* radio = new QRadioButton(item.text, what);
        radio->setChecked(item.picture == preselected);
        pictures.addButton(radio, static_cast<int>(item.picture));
        whatLayout->addWidget(radio);
    }

    auto* size = new QGroupBox(PictureExport::tr("Размер"), &dialog);
    auto* sizeLayout = new QVBoxLayout(size);
    QButtonGroup factors(&dialog);
    for (int factor : {1, 2}) {
        auto* radio = new QRadioButton(factor == 1 ? PictureExport::tr("1× (как на экране при 100 %)")
                                                   : PictureExport::tr("2× (каждый пиксель вдвое)"),
                                       size);
        radio->setChecked(factor == 1);
        factors.addButton(radio, factor);
        sizeLayout->addWidget(radio);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Cancel)->setText(PictureExport::tr("Отмена"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(what);
    layout->addWidget(size);
    layout->addWidget(buttons);

    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // Both groups are exclusive and start with one button checked, so each has a checked id by
    // now.
    return PictureChoice{static_cast<Picture>(pictures.checkedId()), factors.checkedId()};
}
