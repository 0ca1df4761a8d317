/*
 * Draws the two panes and picks the cheapest redraw that still gives the right picture. Full
 * redraws paint the whole canvas and then refresh its widget. After a pulse, redrawAfterPulse
 * first tries to patch the existing pictures and falls back to a full redraw for each pane that
 * can't be patched. The event filter on the scroll box resizes the right bitmap with its pane.
 */
#include "app/window_panes.h"

#include <QAbstractButton>
#include <QEvent>
#include <QResizeEvent>
#include <QScrollArea>

#include "app/run_adapter.h"
#include "datapath/datapath_view.h"
#include "editor/schematic_render.h"
#include "model/run.h"
#include "platform/image_widget.h"
#include "platform/window_controls.h"

namespace {

// Image2 is kept this much smaller than its scroll box, the box's frame.
constexpr int kPaneFrameAllowance = 4;

}  // namespace

WindowPanes::WindowPanes(ProjectState& state, DialogTransfer& transfer, WindowControls& controls, RunAdapter& run,
                         const Widgets& widgets)
    : state_(state),
      controls_(controls),
      run_(run),
      widgets_(widgets),
      datapathView_(std::make_unique<DatapathView>(state, transfer, controls, widgets.image2, widgets.scrollBox2)) {
    widgets_.scrollBox2.installEventFilter(this);
}

// Defined here because unique_ptr needs the complete DatapathView type to delete it.
WindowPanes::~WindowPanes() = default;

void WindowPanes::redrawSchematic() {
    Canvas& canvas = widgets_.image1.canvas();
    ::redrawSchematic(state_, canvas, controls_.runMode());
    // The remembered levels are the baseline for redrawChanged after the next pulse, so they are
    // taken from the canvas just painted and dropped outside run mode.
    if (controls_.runMode())
        schematicLevels_.remember(state_, canvas);
    else
        schematicLevels_.forget();
    widgets_.image1.refresh();
}

void WindowPanes::drawDatapathView() {
    datapathView_->draw();
    widgets_.image2.refresh();
}

void WindowPanes::drawDiagramsView() {
    ImageWidget& image = widgets_.image2;
    // Set again before each drawing, so the diagrams don't keep a pointer to the history of a run
    // that is no longer active.
    diagramSettings_.window.history = run_.active() ? run_.run()->history() : nullptr;
    drawDiagrams(state_, diagramSettings_, image.canvas(), image.imageWidth(), image.imageHeight());
    image.refresh();
}

void WindowPanes::drawRightPane() {
    if (controls_.datapathViewShown())
        drawDatapathView();
    else
        drawDiagramsView();
}

void WindowPanes::redrawAfterPulse() {
    // A pulse changes only level boxes on the schematic and register bits in the datapath view.
    if (schematicLevels_.redrawChanged(state_, widgets_.image1.canvas()))
        widgets_.image1.refresh();
    else
        redrawSchematic();
    // The order matters: redrawChangedBits is tried only while the datapath view is shown, and its
    // false result means a full drawing is needed.
    if (!controls_.datapathViewShown() || !datapathView_->redrawChangedBits()) drawRightPane();
}

bool WindowPanes::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &widgets_.scrollBox2 && event->type() == QEvent::Resize) {
        // The bitmap follows the pane at any zoom: a zoomed pane shows the same picture larger.
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        widgets_.image2.setImageSize(size.width() - kPaneFrameAllowance, size.height() - kPaneFrameAllowance);
        // Only the diagrams are laid out to the bitmap's size, so only they are drawn again here.
        if (widgets_.diagramsButton.isChecked()) drawDiagramsView();
    }
    return QObject::eventFilter(watched, event);
}
