#pragma once
// The datapath pane: control signals y1…y24 on the left with their links, the registers the
// bound micro-operations involve, logic conditions x1…x8 on the right. Also where rows are
// bound to links (Add link / Delete link tools) and constant bits toggled (Properties tool).
//
// Coordinates are bitmap pixels of Image2, origin top left. The drawing is V = 185 pixels
// wide; row k of the signal lists has its line at y = 15k + 25 and its text at y = 15k + 12.
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "model/datapath_layout.h"
#include "model/project_state.h"
#include "model/transfer_values.h"
#include "platform/image_widget.h"
#include "platform/window_controls.h"

class DatapathView {
public:
    static constexpr int datapathViewWidth = kDatapathViewWidth;

    enum class HoverZone { None, ControlSide, ConditionSide };

    // `pane` is the scroll box whose visible extent each drawing clears.
    DatapathView(ProjectState& state, DialogTransfer& transfer, WindowControls& window, ImageWidget& image,
                 QWidget& pane);

    void draw();  // drawDatapathView(Image2)

    // What the pulse on show did, marked in run mode: its fired rows (bit k for y(k+1)) and the
    // registers it changed (bit r for register r). Unset or empty marks nothing.
    struct RunMarks {
        std::uint32_t fired = 0;
        std::uint32_t changedRegisters = 0;
    };
    void setRunMarks(std::function<RunMarks()> marks) { runMarks_ = std::move(marks); }
    // The link whose rows are drawn highlighted (−1: none), and the link of the row under a point.
    void setHighlightedLink(int link) { highlightedLink_ = link; }
    std::optional<int> linkAt(int x, int y) const;
    // After a pulse only register values change: the bit cells whose lit state differs from
    // the last drawing are inverted in place, as a click on a constant bit does. False when
    // the last drawing was not of the run or the boxes moved since: draw() instead.
    bool redrawChangedBits();
    void mouseMove(int x, int y);  // Image2MouseMove
    void click();                  // Image2Click

    // Derived geometry of the last drawing.
    int widestBox() const { return layout_.widestBox; }
    int drawingHeight() const { return layout_.height; }  // H: 20 + (boxHeight + 10) per register, at least 395
    int columnC() const;                                  // c = ((V − M) div 2 − 15) div 2

    // The side x lies on: left of the register boxes the control signals, right of them the
    // logic conditions (as of the last drawing's widest box).
    HoverZone zoneAt(int x) const;
    // The signal row whose line lies within 3 pixels of y, or nullopt between two rows.
    // Truncating division: row 0 also answers just above its band (y 11…24), and rows above
    // it come out negative.
    static std::optional<int> rowAt(int y);

    // Hover state left by the last mouse move (read by click()).
    HoverZone hoverZone() const { return hoverZone_; }
    int hoverRow() const { return hoverRow_; }
    int hoverRegister() const { return hoverRegister_; }
    bool rowHot() const { return rowHot_; }
    bool bitHot() const { return bitHot_; }

private:
    // The parts of mouseMove: what is under the mouse, a signal row or a register bit.
    void hoverSignalRow(int x, int y);
    void hoverRegisterBit(int x, int y);
    // The phases of draw(), in drawing order: each leaves the pen as the next expects it.
    void growImage();
    void clearPane();
    void drawOutlineAndFrame();
    void drawRegisters();
    void drawBoundLinkNames();
    void drawRunMarks();
    void drawLinkHighlight();
    // The menu text of binding the hovered row to `link` (−1 or none: unbinding it).
    QString stepText(int link) const;
    int clearWidth() const;
    int clearHeight() const;
    // The bit cell of a register at bit row `bit`, lit or unlit by a not-xor fill.
    void invertBitCell(int cellLeft, int top, int bit);

    ProjectState& state_;
    DialogTransfer& transfer_;
    WindowControls& window_;
    ImageWidget& image_;
    QWidget& pane_;

    // Before the first drawing the boxes are as wide as at start-up.
    DatapathLayout layout_{kMinimumDatapathHeight, 50, datapathColumnC(50)};
    HoverZone hoverZone_ = HoverZone::None;
    std::int8_t hoverRow_ = 0;
    std::int16_t hoverRegister_ = 0;
    bool rowHot_ = false;
    bool bitHot_ = false;
    std::function<RunMarks()> runMarks_;
    int highlightedLink_ = -1;

    // What the last drawing showed of the registers, for redrawChangedBits.
    struct DrawnRegister {
        bool shown = false;
        std::uint8_t bitCount = 0;
        std::int16_t boxTop = 0, boxWidth = 0;
        unsigned bits = 0;
        bool operator==(const DrawnRegister&) const = default;
    };
    bool drawnInRun_ = false;  // and no text drawn after the cells reaches into them
    RunMarks drawnMarks_;      // the run marks of the last drawing: other marks need a whole one
    std::array<DrawnRegister, kRegisterCapacity> drawn_{};
    void rememberDrawing();
    std::array<DrawnRegister, kRegisterCapacity> registersAsShown(bool run) const;
};
