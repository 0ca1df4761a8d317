#pragma once
// The datapath pane: control signals y1…y24 on the left with their links, the registers the
// bound micro-operations involve, logic conditions x1…x8 on the right. Also where rows are
// bound to links (Add link / Delete link tools) and constant bits toggled (Properties tool).
#include <QWidget>
#include <cstdint>

#include "model/project_state.h"
#include "model/transfer_values.h"
#include "platform/image_widget.h"
#include "platform/window_controls.h"

class DatapathView {
public:
    static constexpr int datapathViewWidth = 185;

    // `pane` is the scroll box whose visible extent each drawing clears.
    DatapathView(ProjectState& state, DialogTransfer& transfer, WindowControls& window, ImageWidget& image,
                 QWidget& pane);

    void draw();                   // drawDatapathView(Image2)
    void mouseMove(int x, int y);  // Image2MouseMove
    void click();                  // Image2Click

private:
    ProjectState& state_;
    DialogTransfer& transfer_;
    WindowControls& window_;
    ImageWidget& image_;
    QWidget& pane_;
};
