/*
 * Paints the datapath picture and turns mouse positions on it into edits of links and register
 * constants. A full draw computes the layout, paints the base picture, puts run marks and the link
 * highlight on top, and records what was painted. After a pulse, redrawChangedBits compares the
 * state with that record and inverts just the changed bit cells when nothing else differs. For
 * editing, mouseMove stores the row or bit under the pointer, and click acts on those stored
 * values, so a move must come before a click.
 */
#include "datapath/datapath_view.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QPoint>
#include <algorithm>
#include <array>
#include <span>

#include "model/datapath_layout.h"
#include "model/project_model.h"
#include "model/project_tables.h"
#include "platform/text_codec.h"

namespace {

constexpr int V = DatapathView::datapathViewWidth;
constexpr int kRowPitch = 15;
constexpr int kRowLineOffset = 25;  // line of row k at 15k + 25
constexpr int kRowTextOffset = 12;  // text of row k at 15k + 12
constexpr int kBitColumn = 10;      // width of the name and bit columns inside a box

// Row 2, for example, has its line at y = 55 and its text at y = 42. rowAt is the inverse of this
// and must change together with it.
int rowLine(int k) { return kRowPitch * k + kRowLineOffset; }
int rowText(int k) { return kRowPitch * k + kRowTextOffset; }

// Register bytes have bits 0 to 7; any other index reads as clear, so a larger bit count never
// shifts out of range.
bool bitSet(unsigned value, int bit) { return bit >= 0 && bit < 8 && ((value >> bit) & 1u) != 0; }

}  // namespace

DatapathView::DatapathView(ProjectState& state, DialogTransfer& transfer, WindowControls& window, ImageWidget& image,
                           QWidget& pane)
    : state_(state), transfer_(transfer), window_(window), image_(image), pane_(pane) {}

int DatapathView::columnC() const { return layout_.columnC; }

// The scroll box's visible extent: its viewport when it is a scroll area, else the widget.
int DatapathView::clearWidth() const {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(&pane_)) return area->viewport()->width();
    return pane_.width();
}

int DatapathView::clearHeight() const {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(&pane_)) return area->viewport()->height();
    return pane_.height();
}

// In not-xor mode the same fill applied twice restores the pixels, so one call sets a cell and the
// next clears it. With top 50, bit 2 spans y from 90 to 103. The canvas is left in not-xor mode
// with light blue pen and brush, so code that paints afterwards must set what it needs.
void DatapathView::invertBitCell(int cellLeft, int top, int bit) {
    Canvas& cv = image_.canvas();
    cv.setBrushColor(canvas_colors::kLightBlue);
    cv.setPenColor(canvas_colors::kLightBlue);
    cv.setPenMode(PenMode::NotXor);
    cv.rectangle(cellLeft, top + kRowPitch * bit + 10, cellLeft + 8, top + kRowPitch * bit + 23);
}

// The order is part of the result. The layout comes first because every later step reads it, the
// image must be large enough before it is painted, and the marks and highlight go last to cover
// the ordinary lines and names. The record is taken at the end, when it describes the finished
// picture.
void DatapathView::draw() {
    layout_ = layoutDatapath(state_);
    growImage();
    clearPane();
    drawOutlineAndFrame();
    drawRegisters();
    drawBoundLinkNames();
    drawRunMarks();
    drawLinkHighlight();
    rememberDrawing();
    image_.refresh();
}

// Gives each register in the form the picture shows it, for comparison between drawings. Entries
// past the register count stay at their defaults.
std::array<DatapathView::DrawnRegister, kRegisterCapacity> DatapathView::registersAsShown(bool run) const {
    std::array<DrawnRegister, kRegisterCapacity> out{};
    const auto shown = registers(state_);
    for (std::size_t r = 0; r < shown.size(); ++r) {
        const DatapathRegister& reg = shown[r];
        // Keeps only bits that have a cell: a bit count of 4 gives the mask 15, so a change in bit
        // 5 is not taken for a visible one. The clamp keeps the shift within a byte.
        const unsigned cells = (1u << std::clamp<int>(reg.bitCount, 0, 8)) - 1u;
        out[r] = {reg.shown != 0, reg.bitCount, reg.boxTop, reg.boxWidth, (run ? reg.value : reg.constant) & cells};
    }
    return out;
}

// Patching cells in place gives the drawing's pixels only where no name drawn after the cells
// reaches into them (a box wider than the pane's middle).
void DatapathView::rememberDrawing() {
    drawn_ = registersAsShown(window_.runMode());
    // A highlighted link rules out patching, since its overlay belongs to a full drawing.
    drawnInRun_ = window_.runMode() && highlightedLink_ < 0;
    drawnMarks_ = runMarks_ ? runMarks_() : RunMarks{};
    const Canvas& cv = image_.canvas();
    int rightNames = 0;
    // Disabled conditions count too, because drawBoundLinkNames writes the link name of a bound
    // row whether or not it is enabled.
    for (const LogicCondition& c : logicConditions(state_))
        if (c.link >= 0 && c.link < std::ssize(links(state_)))
            rightNames = std::max(rightNames, cv.textWidth(fromCp1251(state_.links[c.link].name.str())));
    for (const DrawnRegister& reg : drawn_)
        if (reg.shown && (V + reg.boxWidth) / 2 >= V - rightNames - 3) drawnInRun_ = false;
}

// Returns false when a whole drawing is needed. All checks come before the first cell is touched,
// so a refusal leaves the canvas as it was and the caller can simply draw again.
bool DatapathView::redrawChangedBits() {
    if (!drawnInRun_ || !window_.runMode() || highlightedLink_ >= 0) return false;
    // Other run marks (rows fired, registers changed) are a whole drawing's work.
    if (const RunMarks marks = runMarks_ ? runMarks_() : RunMarks{};
        marks.fired != drawnMarks_.fired || marks.changedRegisters != drawnMarks_.changedRegisters)
        return false;
    // Computed into a local and compared, because layout_ must keep describing the picture on the
    // canvas until draw replaces it.
    const DatapathLayout layout = layoutDatapath(state_);
    if (layout.height != layout_.height || layout.widestBox != layout_.widestBox || layout.columnC != layout_.columnC)
        return false;
    const auto now = registersAsShown(true);
    for (std::size_t r = 0; r < now.size(); ++r) {
        DrawnRegister before = drawn_[r];
        // With the bits made equal, the comparison covers only the visibility, the bit count and
        // the box geometry.
        before.bits = now[r].bits;
        if (!(before == now[r])) return false;  // a box moved, appeared or changed its size
    }
    for (std::size_t r = 0; r < now.size(); ++r) {
        const DrawnRegister& reg = now[r];
        // Exclusive or marks the cells that differ: from 0101 to 0110 it gives 0011, so cells 0
        // and 1 are inverted and the others stay.
        const unsigned changed = reg.bits ^ drawn_[r].bits;
        if (!reg.shown || changed == 0) continue;
        // Must be the same left edge that drawRegisters passes to invertBitCell, or the second
        // inversion would miss the first.
        const int cellLeft = (V - reg.boxWidth) / 2 + reg.boxWidth - 9;
        for (int b = 0; b < reg.bitCount; ++b)
            if (bitSet(changed, b)) invertBitCell(cellLeft, reg.boxTop, b);
    }
    // The record follows the patched picture; without this the next pulse would be compared with
    // outdated bits and would invert the wrong cells.
    drawn_ = now;
    image_.refresh();
    return true;
}

// The image grows to the drawing and never shrinks.
void DatapathView::growImage() {
    const int H = layout_.height;
    if (image_.imageHeight() < H || image_.imageWidth() < V)
        image_.setImageSize(std::max(image_.imageWidth(), V), std::max(image_.imageHeight(), H));
}

// Clears the visible extent of the pane only.
void DatapathView::clearPane() {
    Canvas& cv = image_.canvas();
    // Drawing registers leaves the canvas in not-xor mode, where a white fill changes nothing, so
    // copy mode is set before clearing.
    cv.setPenMode(PenMode::Copy);
    cv.setPenWidth(1);
    cv.setPenColor(canvas_colors::kWhite);
    cv.setBrushColor(canvas_colors::kWhite);
    cv.rectangle(0, 0, clearWidth() - 1, clearHeight() - 1);
}

// The outline, the arrows of y1…y24, the enabled conditions x1…x8 and the silver frame.
void DatapathView::drawOutlineAndFrame() {
    Canvas& cv = image_.canvas();
    const int H = layout_.height;
    const int c = layout_.columnC;
    // The right side mirrors the left: a condition's stub runs from d - c to d, and the line of
    // its bound link continues from d to the edge.
    const int d = V - c - 5;

    // Outline: left, top and right edges.
    cv.setPenColor(canvas_colors::kBlack);
    cv.setPenWidth(2);
    const std::array<QPoint, 4> outline{QPoint(0, H), QPoint(0, 0), QPoint(V, 0), QPoint(V, H)};
    cv.polyline(outline);

    // Control signals y1…y24, bound or not.
    cv.setPenWidth(1);
    cv.setPenColor(canvas_colors::kBlue);
    for (int k = 0; k < std::ssize(microOperations(state_)); ++k) {
        const int y = rowLine(k);
        cv.line(c, y, 2 * c, y);
        // A closed triangle with its tip at 2c + 4, one pixel short of the silver frame at 2c + 5.
        const std::array<QPoint, 4> head{QPoint(2 * c, y + 4), QPoint(2 * c, y - 4), QPoint(2 * c + 4, y),
                                         QPoint(2 * c, y + 4)};
        cv.polyline(head);
        const QString label = QStringLiteral("y%1").arg(k + 1);
        cv.textOut(2 * c - cv.textWidth(label) - 3, rowText(k), label);
    }

    // Enabled logic conditions x1…x8.
    for (int k = 0; k < std::ssize(logicConditions(state_)); ++k) {
        // Rows keep their places: with x2 disabled, x3 still stands on the third line and row 1
        // stays blank.
        if (!state_.logicConditions[k].enabled) continue;
        const int y = rowLine(k);
        cv.line(d, y, d - c, y);
        cv.textOut(d - c + 3, rowText(k), QStringLiteral("x%1").arg(k + 1));
    }

    cv.setBrushColor(canvas_colors::kSilver);
    cv.frameRect(2 * c + 5, 5, V - (2 * c + 5), H - 5);
}

// The shown registers where the layout put them. The pen stays in not-xor mode after the first.
void DatapathView::drawRegisters() {
    Canvas& cv = image_.canvas();
    const bool run = window_.runMode();
    for (const DatapathRegister& reg : registers(state_)) {
        if (!reg.shown) continue;
        const int l = (V - reg.boxWidth) / 2;
        const int top = reg.boxTop;
        cv.setBrushColor(canvas_colors::kBlue);
        cv.frameRect(l, top, V - l, top + reg.boxHeight);
        cv.setPenColor(canvas_colors::kBlue);
        cv.line(l + kBitColumn, top, l + kBitColumn, top + reg.boxHeight);
        cv.line(l + reg.boxWidth - kBitColumn, top, l + reg.boxWidth - kBitColumn, top + reg.boxHeight);
        cv.setBrushColor(canvas_colors::kWhite);
        const QString name = fromCp1251(reg.name.str());
        cv.textOut(V / 2 - cv.textWidth(name) / 2, top + 5, name);

        cv.setPenMode(PenMode::NotXor);
        // Run mode shows the live value, setup mode the constant the user can edit.
        const unsigned bits = run ? reg.value : reg.constant;
        // Bit 0 is at the top. Each digit is written first and its cell inverted afterwards, so
        // the number stays readable inside a set bit.
        for (int b = 0; b < reg.bitCount; ++b) {
            cv.setBrushColor(canvas_colors::kWhite);
            cv.textOut(l + reg.boxWidth - 8, top + kRowPitch * b + 10, QString::number(b));
            if (bitSet(bits, b)) invertBitCell(l + reg.boxWidth - 9, top, b);
        }
    }
}

// Names of the links bound to the rows, left of the signals and right of the conditions.
void DatapathView::drawBoundLinkNames() {
    Canvas& cv = image_.canvas();
    const int c = layout_.columnC;
    cv.setPenColor(canvas_colors::kBlue);
    cv.setBrushColor(canvas_colors::kWhite);
    // The index is checked before use; one outside the list yields an empty name.
    auto linkName = [&](int link) {
        return link >= 0 && link < std::ssize(links(state_)) ? fromCp1251(state_.links[link].name.str()) : QString();
    };
    for (int k = 0; k < std::ssize(microOperations(state_)); ++k) {
        const int link = state_.microOperations[k].link;
        // Only -1 counts as unbound; such a row gets neither name nor line here.
        if (link == -1) continue;
        cv.textOut(3, rowText(k), linkName(link));
        cv.line(2, rowLine(k), c, rowLine(k));
    }
    for (int k = 0; k < std::ssize(logicConditions(state_)); ++k) {
        const int link = state_.logicConditions[k].link;
        if (link == -1) continue;
        const QString name = linkName(link);
        cv.textOut(V - cv.textWidth(name) - 3, rowText(k), name);
        cv.line(V - 3, rowLine(k), V - c - 5, rowLine(k));
    }
}

// In red over the drawing: the arrows and names of the rows that fired, a frame around each
// register they changed.
void DatapathView::drawRunMarks() {
    if (!runMarks_ || !window_.runMode()) return;
    const RunMarks marks = runMarks_();
    Canvas& cv = image_.canvas();
    // These settings are saved and put back at the end, so the overlay doesn't change how later
    // steps paint.
    const PenMode mode = cv.penMode();
    const QRgb pen = cv.penColor(), brush = cv.brushColor(), font = cv.fontColor();
    constexpr QRgb kRed = 0xFFE00000;
    // Needed because the register drawing leaves not-xor mode on, in which red would mix with the
    // pixels below instead of covering them.
    cv.setPenMode(PenMode::Copy);
    cv.setPenColor(kRed);
    cv.setFontColor(kRed);
    cv.setBrushColor(canvas_colors::kWhite);
    const int c = layout_.columnC;
    for (int k = 0; k < std::ssize(microOperations(state_)); ++k) {
        // Bit k stands for row k, counted from 0: a fired value of 5 marks y1 and y3.
        if (!((marks.fired >> k) & 1)) continue;
        const int y = rowLine(k);
        cv.setPenWidth(2);
        cv.line(c, y, 2 * c, y);
        cv.setPenWidth(1);
        const QString label = QStringLiteral("y%1").arg(k + 1);
        cv.textOut(2 * c - cv.textWidth(label) - 3, rowText(k), label);
    }
    cv.setBrushColor(kRed);
    for (int r = 0; r < std::ssize(registers(state_)); ++r) {
        const DatapathRegister& reg = state_.registers[static_cast<std::size_t>(r)];
        if (!reg.shown || !((marks.changedRegisters >> r) & 1)) continue;
        const int l = (V - reg.boxWidth) / 2;
        // Two pixels outside the box on each side, so the blue border remains visible inside the
        // red one.
        cv.frameRect(l - 2, reg.boxTop - 2, V - l + 2, reg.boxTop + reg.boxHeight + 2);
    }
    cv.setPenMode(mode);
    cv.setPenColor(pen);
    cv.setBrushColor(brush);
    cv.setFontColor(font);
}

// Returns the link bound to the row under a position, or nothing for a gap, the middle zone, a row
// past the end or an unbound row. Unlike mouseMove it leaves the hover fields alone, so it can be
// called without affecting the next click.
std::optional<int> DatapathView::linkAt(int x, int y) const {
    const std::optional<int> row = rowAt(y);
    if (!row || *row < 0) return std::nullopt;
    int link = -1;
    switch (zoneAt(x)) {
        case HoverZone::ControlSide:
            if (*row < std::ssize(microOperations(state_))) link = state_.microOperations[*row].link;
            break;
        case HoverZone::ConditionSide:
            if (*row < std::ssize(logicConditions(state_))) link = state_.logicConditions[*row].link;
            break;
        case HoverZone::None: break;
    }
    // One test covers both the -1 of an unbound row and an index beyond the current links.
    if (link < 0 || link >= state_.linkCount) return std::nullopt;
    return link;
}

// The names and lines of the rows bound to the highlighted link, in the highlight colour.
void DatapathView::drawLinkHighlight() {
    const int link = highlightedLink_;
    if (link < 0 || link >= state_.linkCount) return;
    Canvas& cv = image_.canvas();
    const PenMode mode = cv.penMode();
    const QRgb pen = cv.penColor(), brush = cv.brushColor(), font = cv.fontColor();
    // Copy mode makes the highlight replace the blue name and line already there. The same
    // coordinates as in drawBoundLinkNames are used, so the text lands exactly on the old one.
    cv.setPenMode(PenMode::Copy);
    cv.setPenColor(canvas_colors::kHighlight);
    cv.setFontColor(canvas_colors::kHighlight);
    cv.setBrushColor(canvas_colors::kWhite);
    const int c = layout_.columnC;
    const QString name = fromCp1251(state_.links[link].name.str());
    cv.setPenWidth(2);
    for (int k = 0; k < std::ssize(microOperations(state_)); ++k) {
        if (state_.microOperations[k].link != link) continue;
        cv.textOut(3, rowText(k), name);
        cv.line(2, rowLine(k), c, rowLine(k));
    }
    for (int k = 0; k < std::ssize(logicConditions(state_)); ++k) {
        if (state_.logicConditions[k].link != link) continue;
        cv.textOut(V - cv.textWidth(name) - 3, rowText(k), name);
        cv.line(V - 3, rowLine(k), V - c - 5, rowLine(k));
    }
    cv.setPenWidth(1);
    cv.setPenMode(mode);
    cv.setPenColor(pen);
    cv.setBrushColor(brush);
    cv.setFontColor(font);
}

// The middle zone is as wide as the widest box plus 10 pixels on each side. It comes from the
// stored layout, so it matches the last drawing.
DatapathView::HoverZone DatapathView::zoneAt(int x) const {
    if (x < (V - layout_.widestBox) / 2 - 10) return HoverZone::ControlSide;
    if (x > (V + layout_.widestBox) / 2 + 10) return HoverZone::ConditionSide;
    return HoverZone::None;
}

// A row reaches from 3 pixels above its line to 3 below. For row 2, with its line at 55: y = 52
// gives t = 27, remainder 12, so 1 + 1 = 2; y = 58 gives remainder 3 and row 2; y = 59 gives
// remainder 4 and no row. Division truncates toward zero, so y from 11 to 24 gives row 0, and
// smaller y a negative row that callers must reject.
std::optional<int> DatapathView::rowAt(int y) {
    const int t = y - kRowLineOffset;
    const int rem = t % kRowPitch;
    if (rem >= 4 && rem <= 11) return std::nullopt;
    return t / kRowPitch + (rem > 11 ? 1 : 0);
}

void DatapathView::mouseMove(int x, int y) {
    // Both flags are cleared first, so a click can't act on a place the pointer has left.
    // hoverRow_ and hoverZone_ may keep older values and mean something only while a flag is set.
    rowHot_ = false;
    bitHot_ = false;
    if (!window_.datapathViewShown()) return;

    const EditingTool tool = window_.currentTool();
    if (tool == EditingTool::AddLink || tool == EditingTool::DeleteLink || tool == EditingTool::Properties)
        hoverSignalRow(x, y);
    // Runs second because both helpers write hoverRow_: over a bit column it must hold the bit
    // number, which click uses with the Properties tool.
    if (tool == EditingTool::Properties) hoverRegisterBit(x, y);
    image_.setCursor(rowHot_ || bitHot_ ? Qt::CrossCursor : Qt::ArrowCursor);
}

// A row of y1…y24 on the left or of x1…x8 on the right: hot where a link can be bound to it.
void DatapathView::hoverSignalRow(int x, int y) {
    hoverZone_ = zoneAt(x);
    if (hoverZone_ == HoverZone::None) return;
    const std::optional<int> hit = rowAt(y);
    if (!hit) return;
    const int row = *hit;
    // The field is an 8-bit integer, so a far-off row is clamped instead of wrapping round to a
    // small, valid-looking one.
    hoverRow_ = static_cast<std::int8_t>(std::clamp(row, -128, 127));
    if (row < 0) return;
    // Every control row accepts a link, but a condition row only while it is enabled, since a
    // disabled one isn't drawn as a signal.
    if (hoverZone_ == HoverZone::ControlSide)
        rowHot_ = row < std::ssize(microOperations(state_));
    else
        rowHot_ = row < std::ssize(logicConditions(state_)) && state_.logicConditions[row].enabled;
}

// A constant bit in the column of a register box: hot where a click flips it.
void DatapathView::hoverRegisterBit(int x, int y) {
    const std::span<const DatapathRegister> boxes = registers(state_);
    for (int r = 0; r < std::ssize(boxes); ++r) {
        const DatapathRegister& reg = boxes[r];
        if (!reg.shown) continue;
        const int a = V / 2 + reg.boxWidth / 2;
        // The strip is the 10 pixels inside the box's right edge, where the bit numbers stand; the
        // borders themselves don't count.
        if (!(a - 10 < x && x < a && reg.boxTop < y && y < reg.boxTop + reg.boxHeight)) continue;
        hoverRegister_ = static_cast<std::int16_t>(r);
        // Matches the cell positions of invertBitCell: 42 pixels below the box top, (42 - 10) / 15
        // gives bit 2.
        const int row = (y - reg.boxTop - 10) / kRowPitch;
        hoverRow_ = static_cast<std::int8_t>(std::clamp(row, -128, 127));
        bitHot_ = row >= 0 && row < reg.bitCount;
    }
}

// Names the undo step from the hovered row, so it is meaningful only while rowHot_ is set. A link
// outside the list, such as the -1 of the delete tool, gives the disconnect text.
QString DatapathView::stepText(int link) const {
    const QString row = hoverZone_ == HoverZone::ControlSide ? QStringLiteral("y%1").arg(hoverRow_ + 1)
                                                             : QStringLiteral("x%1").arg(hoverRow_ + 1);
    if (link < 0 || link >= state_.linkCount)
        return QCoreApplication::translate("DatapathView", "отключение %1").arg(row);
    return QCoreApplication::translate("DatapathView", "подключение связи %1 к %2")
        .arg(fromCp1251(state_.links[static_cast<std::size_t>(link)].name.str()), row);
}

// Takes no position: the target is what the last mouseMove found. In both branches aboutToChange
// is called before the state is written, while the old values are still in place, and that order
// must be kept.
void DatapathView::click() {
    const EditingTool tool = window_.currentTool();
    if ((tool == EditingTool::AddLink || tool == EditingTool::DeleteLink) && rowHot_) {
        const std::int16_t link = tool == EditingTool::AddLink ? transfer_.chosenLink : std::int16_t{-1};
        window_.aboutToChange(stepText(link));
        if (hoverZone_ == HoverZone::ControlSide)
            state_.microOperations[hoverRow_].link = link;
        else
            state_.logicConditions[hoverRow_].link = link;
        // Comes after the row is unbound, so the purge sees the state without this binding, and
        // before draw, so the picture shows its result.
        if (tool == EditingTool::DeleteLink) purgeOrphanLinks(state_);
        draw();
        return;
    }
    // A register byte has eight bits; a bit count beyond them (from a file) toggles nothing.
    if (tool == EditingTool::Properties && bitHot_ && !window_.runMode() && hoverRow_ < 8) {
        DatapathRegister& reg = state_.registers[hoverRegister_];
        window_.aboutToChange(
            QCoreApplication::translate("DatapathView", "изменение константы %1").arg(fromCp1251(reg.name.str())));
        // Flips one bit and keeps the rest: with hoverRow_ 2, 0101 becomes 0001, and a second
        // click brings 0101 back.
        reg.constant = static_cast<std::uint8_t>(reg.constant ^ (1u << hoverRow_));
        // Patch the one cell instead of redrawing: the not-xor fill inverts it.
        invertBitCell(V / 2 + reg.boxWidth / 2 - 9, reg.boxTop, hoverRow_);
        image_.refresh();
    }
}
