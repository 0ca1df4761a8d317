/*
 * Keeps a zoom per pane and changes it from the menu, the wheel or a call, passing every change
 * through apply. That method syncs the menu marks, scales the image, stores the choice, announces
 * it and then moves the scroll bars. Relative commands go through step, which walks the kSteps
 * list. The menu's relative items act on activePane_, which follows the mouse through Enter
 * events, mouse moves and wheel turns.
 */
#include "app/zoom_controller.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <algorithm>
#include <cmath>

#include "platform/image_widget.h"
#include "platform/user_settings.h"

namespace {

// Qt reports wheel angles in eighths of a degree, so a common 15 degree notch arrives as 120.
constexpr int kWheelNotch = 120;

const char* settingsKey(ZoomController::Pane pane) {
    return pane == ZoomController::Pane::Schematic ? "view/schematicZoom" : "view/rightPaneZoom";
}

// Guards against a percent from the settings or a caller that has no menu item: 150 stays 150,
// while 125 becomes 100.
int knownStep(int percent) {
    const auto& steps = ZoomController::kSteps;
    return std::find(steps.begin(), steps.end(), percent) != steps.end() ? percent : 100;
}

}  // namespace

ZoomController::ZoomController(PaneWidgets schematic, PaneWidgets rightPane, QMenuBar& menuBar, QAction* before,
                               QObject* parent)
    : QObject(parent),
      panes_{PaneState{&schematic.image, &schematic.box}, PaneState{&rightPane.image, &rightPane.box}},
      settings_(openUserSettings()) {
    // The menu comes first because the loop below checks actions in the groups that buildMenu
    // creates.
    buildMenu(menuBar, before);
    for (Pane pane : {Pane::Schematic, Pane::RightPane}) {
        PaneState& p = paneState(pane);
        p.box->installEventFilter(this);
        connect(p.image, &ImageWidget::zoomWheel, this,
                [this, pane](int angle, QPointF pos) { wheel(pane, angle, pos); });
        connect(p.image, &ImageWidget::mouseMoved, this, [this, pane] { activePane_ = pane; });
        // Quietly: the window draws its panes itself once it is set up.
        const int kept = knownStep(settings_->value(QString::fromLatin1(settingsKey(pane)), 100).toInt());
        p.image->setZoom(kept / 100.0);
        for (QAction* a : p.group->actions()) a->setChecked(a->data().toInt() == kept);
    }
}

// Defined here, where QSettings is a complete type, as unique_ptr needs to delete it.
ZoomController::~ZoomController() = default;

void ZoomController::buildMenu(QMenuBar& menuBar, QAction* before) {
    auto* view = new QMenu(tr("Вид"), &menuBar);
    view->setObjectName(QStringLiteral("ViewMenu"));
    menuBar.insertMenu(before, view);
    view_ = view;
    QMenu* zoom = view->addMenu(tr("Масштаб"));
    zoom->setObjectName(QStringLiteral("ZoomMenu"));

    const struct {
        Pane pane;
        QString title;
        const char* prefix;
    } sections[] = {{Pane::Schematic, tr("Схема"), "ZoomSchematic"},
                    {Pane::RightPane, tr("Правая панель"), "ZoomRightPane"}};
    for (const auto& s : sections) {
        zoom->addSection(s.title);
        auto* group = new QActionGroup(zoom);
        group->setExclusive(true);
        for (int percent : kSteps) {
            QAction* a = zoom->addAction(tr("%1 %").arg(percent));
            a->setObjectName(QString::fromLatin1(s.prefix) + QString::number(percent));
            a->setCheckable(true);
            a->setData(percent);
            group->addAction(a);
            const Pane pane = s.pane;
            // The pane and percent are captured by value, since the loop variables are gone when
            // the item is triggered. The triggered signal comes from the user's choice and not
            // from setChecked, so syncing the marks in apply does not call back here.
            connect(a, &QAction::triggered, this, [this, pane, percent] { setPercent(pane, percent); });
        }
        paneState(s.pane).group = group;
    }

    zoom->addSeparator();
    QAction* in = zoom->addAction(tr("Увеличить"));
    in->setObjectName(QStringLiteral("ZoomIn"));
    connect(in, &QAction::triggered, this, [this] { zoomIn(activePane_); });
    QAction* out = zoom->addAction(tr("Уменьшить"));
    out->setObjectName(QStringLiteral("ZoomOut"));
    connect(out, &QAction::triggered, this, [this] { zoomOut(activePane_); });
    QAction* reset = zoom->addAction(tr("Обычный размер"));
    reset->setObjectName(QStringLiteral("ZoomReset"));
    connect(reset, &QAction::triggered, this, [this] { resetZoom(activePane_); });
    // The pane under the mouse is the one these act on; the items say so in the status tip.
    for (QAction* a : {in, out, reset}) a->setStatusTip(tr("Панель под указателем мыши"));
}

// Rounds rather than truncates, so a zoom such as 1.5 held as a double compares equal to its whole
// step.
int ZoomController::percent(Pane pane) const {
    return static_cast<int>(std::lround(paneState(pane).image->zoom() * 100.0));
}

void ZoomController::setPercent(Pane pane, int percent, std::optional<QPointF> anchor) {
    apply(pane, knownStep(percent), anchor);
}

void ZoomController::zoomIn(Pane pane) { step(pane, +1, std::nullopt); }
void ZoomController::zoomOut(Pane pane) { step(pane, -1, std::nullopt); }
void ZoomController::resetZoom(Pane pane) { apply(pane, 100, std::nullopt); }

// Moves one place in kSteps and stops at the ends: from 150, +1 gives 200; from 300, +1 gives 300
// again, which apply treats as no change. A zoom not in the list counts as the first step.
void ZoomController::step(Pane pane, int direction, std::optional<QPointF> anchor) {
    const auto current = std::find(kSteps.begin(), kSteps.end(), percent(pane));
    const int index = current == kSteps.end() ? 0 : static_cast<int>(current - kSteps.begin());
    const int next = std::clamp(index + direction, 0, static_cast<int>(kSteps.size()) - 1);
    apply(pane, kSteps[static_cast<std::size_t>(next)], anchor);
}

// Keeps the part of a notch left over for the next event: three turns of 50 add up to 150, which
// makes one step and leaves 30. The loops also handle several notches delivered in one event.
void ZoomController::wheel(Pane pane, int angleDelta, QPointF widgetPos) {
    activePane_ = pane;
    PaneState& p = paneState(pane);
    // Touchpads deliver small angles; a step is taken per whole notch.
    p.wheelAngle += angleDelta;
    // Taken once in viewport coordinates, because the pointer stays put there while the image
    // scrolls and grows beneath it.
    const QPointF anchor = p.image->mapTo(p.box->viewport(), widgetPos.toPoint());
    while (p.wheelAngle >= kWheelNotch) {
        p.wheelAngle -= kWheelNotch;
        step(pane, +1, anchor);
    }
    while (p.wheelAngle <= -kWheelNotch) {
        p.wheelAngle += kWheelNotch;
        step(pane, -1, anchor);
    }
}

// Marks are synced before the early return, so they agree with the zoom even when the chosen
// percent is the current one.
void ZoomController::apply(Pane pane, int percent, std::optional<QPointF> anchor) {
    PaneState& p = paneState(pane);
    for (QAction* a : p.group->actions()) a->setChecked(a->data().toInt() == percent);
    if (percent == this->percent(pane)) return;

    const double before = p.image->zoom();
    const double after = percent / 100.0;
    const QPointF at = anchor.value_or(QPointF(0, 0));
    QScrollBar* h = p.box->horizontalScrollBar();
    // Dividing by the old zoom gives a position independent of scale. Going from 1.0 to 2.0 with
    // the scroll at 100 and the anchor at 50, the point is 150, and the new scroll is 150 * 2 - 50
    // = 250.
    QScrollBar* v = p.box->verticalScrollBar();
    // The bitmap point under the anchor, before and after.
    const QPointF bitmapPoint((h->value() + at.x()) / before, (v->value() + at.y()) / before);
    p.image->setZoom(after);
    settings_->setValue(QString::fromLatin1(settingsKey(pane)), percent);
    emit zoomChanged(pane);
    // Scrolled only after setZoom, because a scroll bar clamps its value to its current range.
    // Near an edge that clamping can shift the point away from the anchor.
    h->setValue(static_cast<int>(std::lround(bitmapPoint.x() * after - at.x())));
    v->setValue(static_cast<int>(std::lround(bitmapPoint.y() * after - at.y())));
}

// Only notes which box was entered; the event goes on to the base class and is not consumed.
bool ZoomController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter) {
        if (watched == paneState(Pane::Schematic).box)
            activePane_ = Pane::Schematic;
        else if (watched == paneState(Pane::RightPane).box)
            activePane_ = Pane::RightPane;
    }
    return QObject::eventFilter(watched, event);
}
