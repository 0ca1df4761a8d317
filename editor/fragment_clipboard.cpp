/*
 * Carries a piece of the schematic to and from the system clipboard in two forms at once: the
 * encoded bytes, which can be read back, and a picture. The picture is drawn by the ordinary
 * schematic drawing from a copy of the state that holds just the chosen elements.
 */
#include "editor/fragment_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <memory>

#include "editor/schematic_render.h"
#include "editor/selection.h"
#include "model/schematic_fragment.h"

QImage fragmentPicture(const ProjectState& state, const std::vector<std::int16_t>& elements) {
    QImage sheet(state.imageWidth, state.imageHeight, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    Canvas canvas(sheet);
    QRect used;
    // Only these elements, with their stubs and names, as they stand.
    auto alone = std::make_unique<ProjectState>(state);
    // The copy keeps the rest of the state; its element slots are refilled from the front, so
    // elements 3 and 7 become 0 and 1.
    alone->elementCount = 0;
    for (const std::int16_t e : elements) {
        if (e < 0 || e >= state.elementCount) continue;
        alone->elements[static_cast<std::size_t>(alone->elementCount++)] = state.elements[static_cast<std::size_t>(e)];
        const CircuitElement& el = state.elements[static_cast<std::size_t>(e)];
        const int cw = state.columnWidth;
        // Uniting with the initially null rectangle yields the first element's own area. Across it
        // takes the full column: x = 150 with a column width of 100 gives 100 to 200.
        used |= QRect(QPoint(el.x - cw / 2, selectionFrame(state, e).top()),
                      QPoint(el.x + cw / 2, selectionFrame(state, e).bottom()));
    }
    canvas.setBrushColor(canvas_colors::kWhite);
    drawAllElements(*alone, canvas, false);
    return sheet.copy(used.intersected(sheet.rect()));
}

bool copyFragmentToClipboard(ProjectState& state, const std::vector<std::int16_t>& elements) {
    const std::vector<std::uint8_t> bytes = encodeFragment(state, elements);
    // Checked before the clipboard is touched, so a failed copy leaves its earlier content in
    // place.
    if (bytes.empty()) return false;
    auto* data = new QMimeData;  // the clipboard takes it
    data->setData(QString::fromLatin1(kFragmentMimeType),
                  QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    data->setImageData(fragmentPicture(state, elements));
    QGuiApplication::clipboard()->setMimeData(data);
    return true;
}

std::optional<QByteArray> fragmentOnClipboard() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(QString::fromLatin1(kFragmentMimeType))) return std::nullopt;
    return data->data(QString::fromLatin1(kFragmentMimeType));
}
