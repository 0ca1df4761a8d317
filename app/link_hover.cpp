/*
 * Turns mouse movement over either pane into one highlighted link, kept in link_, and shows it in
 * both panes. Moves go through highlight(), which redraws only on a change; leaving a pane clears
 * the link through the event filter. After a pulse or a reset drawAgain() puts the highlight back
 * without clearing anything, so it relies on the window's own redraw having run first.
 */
#include "app/link_hover.h"

#include <QApplication>
#include <QEvent>

#include "app/run_adapter.h"
#include "app/window_parts.h"
#include "datapath/datapath_view.h"
#include "editor/link_highlight.h"

LinkHover::LinkHover(ReviewWindow& window) : QObject(&window.widget()), window_(window) {
    setObjectName(QStringLiteral("LinkHover"));
    connect(&window.image1(), &ImageWidget::mouseMoved, this, [this](int x, int y) {
        if (!schematicFree()) return;
        highlight(linkAtSchematic(window_.state(), x, y).value_or(-1));
    });
    connect(&window.image2(), &ImageWidget::mouseMoved, this, [this](int x, int y) {
        if (!window_.controls().datapathViewShown()) return;
        highlight(window_.datapathView().linkAt(x, y).value_or(-1));
    });
    // The window redraws the schematic after a command of the run: the highlight goes on top again.
    connect(&window.run(), &RunAdapter::pulsesShown, this, &LinkHover::drawAgain);
    connect(&window.run(), &RunAdapter::resetDone, this, &LinkHover::drawAgain);
    window.image1().installEventFilter(this);
    window.image2().installEventFilter(this);
}

bool LinkHover::schematicFree() const {
    return window_.controls().currentTool() != EditingTool::AddElement && QApplication::mouseButtons() == Qt::NoButton;
}

void LinkHover::highlight(int link) {
    // Mouse moves come in a stream; without this test each one would redraw both panes.
    if (link == link_) return;
    link_ = link;
    if (schematicFree()) {
        // The redraw wipes the old highlight: going from link 3 to link 5 clears 3 and then draws
        // 5, while going to -1 only clears.
        window_.redrawSchematic();
        if (link >= 0) {
            drawLinkHighlight(window_.state(), link, window_.image1().canvas());
            window_.image1().refresh();
        }
    }
    // The view is told of the link even when the right pane shows the diagrams or the schematic is
    // busy.
    window_.datapathView().setHighlightedLink(link);
    if (window_.controls().datapathViewShown()) window_.drawDatapathView();
}

void LinkHover::drawAgain() {
    if (link_ < 0 || !schematicFree()) return;
    drawLinkHighlight(window_.state(), link_, window_.image1().canvas());
    window_.image1().refresh();
}

bool LinkHover::eventFilter(QObject* watched, QEvent* event) {
    // Only a leave looks at the window: other events come while it is torn down.
    if (event->type() == QEvent::Leave && link_ >= 0 && (watched == &window_.image1() || watched == &window_.image2()))
        highlight(-1);
    // The base class returns false, so the image still receives its own event.
    return QObject::eventFilter(watched, event);
}
