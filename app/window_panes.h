#pragma once
// The window's two pictures: the schematic on Image1, and on Image2 the datapath view or the
// timing diagrams. After a pulse only what it changed is redrawn; a resized right pane gets a
// bitmap of its size.
#include <QObject>
#include <memory>

#include "diagrams/diagram_view.h"
#include "editor/schematic_levels.h"
#include "model/project_state.h"
#include "model/transfer_values.h"

class DatapathView;
class ImageWidget;
class QAbstractButton;
class QScrollArea;
class RunAdapter;
class WindowControls;

class WindowPanes : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        ImageWidget& image1;
        ImageWidget& image2;
        QScrollArea& scrollBox2;
        QAbstractButton& diagramsButton;  // SpeedButton8: the diagrams follow the pane's size
    };
    WindowPanes(ProjectState& state, DialogTransfer& transfer, WindowControls& controls, RunAdapter& run,
                const Widgets& widgets);
    ~WindowPanes() override;

    DatapathView& datapathView() { return *datapathView_; }
    DiagramSettings& diagramSettings() { return diagramSettings_; }

    void redrawSchematic();
    void drawDatapathView();
    // The diagrams on Image2 at its size.
    void drawDiagramsView();
    // The datapath view when SpeedButton6 is down, otherwise the diagrams.
    void drawRightPane();
    void redrawAfterPulse();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ProjectState& state_;
    WindowControls& controls_;
    RunAdapter& run_;
    Widgets widgets_;
    std::unique_ptr<DatapathView> datapathView_;
    SchematicLevels schematicLevels_;  // what the schematic shows, for the redraw after a pulse
    DiagramSettings diagramSettings_;
};
