#include "datapath/datapath_view.h"

// Placeholder until the view lands: keeps the main window buildable.
DatapathView::DatapathView(ProjectState& state, DialogTransfer& transfer, WindowControls& window, ImageWidget& image,
                           QWidget& pane)
    : state_(state), transfer_(transfer), window_(window), image_(image), pane_(pane) {}

void DatapathView::draw() {}
void DatapathView::mouseMove(int, int) {}
void DatapathView::click() {}
