#pragma once
// "Вид → Масштаб": how large the schematic (Image1) and the right pane (Image2) are shown,
// each on its own: 100, 150, 200 or 300 %, also by Ctrl + wheel over a pane and by
// Ctrl++ / Ctrl+- / Ctrl+0 for the pane under the mouse. 100 % is the window's design size
// in logical pixels, so a screen with a device pixel ratio of 2 shows every bitmap pixel as
// 2 × 2 device pixels from the start. Only the display is scaled (ImageWidget::setZoom);
// the bitmaps stay as drawn. The choice is kept in the user's settings.
#include <QObject>
#include <QPointF>
#include <array>
#include <memory>
#include <optional>

class ImageWidget;
class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QScrollArea;
class QSettings;

class ZoomController : public QObject {
    Q_OBJECT
public:
    enum class Pane { Schematic, RightPane };
    static constexpr std::array<int, 4> kSteps{100, 150, 200, 300};

    struct PaneWidgets {
        ImageWidget& image;
        QScrollArea& box;
    };

    // Inserts the menu "Вид" into `menuBar` before `before` and applies the kept zooms.
    ZoomController(PaneWidgets schematic, PaneWidgets rightPane, QMenuBar& menuBar, QAction* before,
                   QObject* parent = nullptr);
    ~ZoomController() override;

    int percent(Pane pane) const;
    // A percent that is not one of the steps is taken as 100. `anchor`, in the pane's viewport
    // coordinates, keeps the bitmap point under it in place; without one the top left stays.
    void setPercent(Pane pane, int percent, std::optional<QPointF> anchor = std::nullopt);
    void zoomIn(Pane pane);
    void zoomOut(Pane pane);
    void resetZoom(Pane pane);
    // The pane the mouse last entered; the keyboard zooms this one.
    Pane activePane() const { return activePane_; }
    // "Вид", which others add their items to.
    QMenu& viewMenu() const { return *view_; }

signals:
    void zoomChanged(ZoomController::Pane pane);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct PaneState {
        ImageWidget* image;
        QScrollArea* box;
        QActionGroup* group = nullptr;
        int wheelAngle = 0;  // eighths of a degree not yet turned into a step
    };
    PaneState& paneState(Pane pane) { return panes_[static_cast<std::size_t>(pane)]; }
    const PaneState& paneState(Pane pane) const { return panes_[static_cast<std::size_t>(pane)]; }
    void buildMenu(QMenuBar& menuBar, QAction* before);
    void wheel(Pane pane, int angleDelta, QPointF widgetPos);
    void step(Pane pane, int direction, std::optional<QPointF> anchor);
    void apply(Pane pane, int percent, std::optional<QPointF> anchor);

    std::array<PaneState, 2> panes_;
    Pane activePane_ = Pane::Schematic;
    std::unique_ptr<QSettings> settings_;
    QMenu* view_ = nullptr;  // child of the menu bar
};
