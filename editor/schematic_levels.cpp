/*
 * Keeps one bit per pin for each level box on the picture and compares these masks after a pulse
 * to find the boxes to draw again. remember() takes the snapshot that redrawChanged() compares
 * with, so it has to follow a full drawing.
 */
#include "editor/schematic_levels.h"

#include "model/project_tables.h"

namespace {

// Past this many boxes one full drawing costs less than drawing each box's neighbourhood.
constexpr int kMostBoxes = 24;

}  // namespace

SchematicLevels::Shown SchematicLevels::shownLevels(const ProjectState& state, int element) {
    const CircuitElement& e = state.elements[static_cast<std::size_t>(element)];
    const LibraryElement* entry = libraryEntryOf(state, e);
    if (!entry) return {};
    // Three used pins give (1 << 3) - 1 = 0b111, which drops the bits of pins the element does not
    // use; no pins give 0.
    const auto used = [](int pins) { return static_cast<std::uint16_t>((1u << pins) - 1u); };
    return {static_cast<std::uint16_t>(e.showInputs ? e.inputs & used(entry->usedInputCount()) : 0),
            static_cast<std::uint16_t>(e.showOutputs ? e.state & used(entry->usedOutputCount()) : 0)};
}

void SchematicLevels::remember(const ProjectState& state, const Canvas& canvas) {
    elementCount_ = static_cast<int>(elements(state).size());
    reaches_.resize(static_cast<std::size_t>(elementCount_));
    for (int e = 0; e < elementCount_; ++e) {
        shown_[static_cast<std::size_t>(e)] = shownLevels(state, e);
        reaches_[static_cast<std::size_t>(e)] = elementReach(state, e, canvas);
    }
    known_ = true;
}

bool SchematicLevels::redrawChanged(const ProjectState& state, Canvas& canvas) {
    // A differing element count means that the masks and reaches_ describe another picture.
    if (!known_ || elementCount_ != static_cast<int>(elements(state).size())) return false;
    std::vector<PixelBox> boxes;
    for (int e = 0; e < elementCount_; ++e) {
        const Shown now = shownLevels(state, e);
        const Shown before = shown_[static_cast<std::size_t>(e)];
        // XOR leaves the changed pins: 0b101 now against 0b100 before gives 0b001, so pin 0 alone
        // is redrawn.
        const auto inputs = static_cast<std::uint16_t>(now.inputs ^ before.inputs);
        const auto outputs = static_cast<std::uint16_t>(now.outputs ^ before.outputs);
        if (!(inputs | outputs)) continue;
        const CircuitElement& element = state.elements[static_cast<std::size_t>(e)];
        const LibraryElement& entry = *libraryEntryOf(state, element);  // a level shown: an entry
        for (int k = 0; k < kMaxPins; ++k) {
            if (inputs >> k & 1u) boxes.push_back(inputLevelBox(entry, element, k));
            if (outputs >> k & 1u) boxes.push_back(outputLevelBox(entry, element, k));
        }
        // At this point nothing is drawn and shown_ is untouched, so giving up leaves the full
        // drawing to the caller with no half-done work. Exactly 24 boxes still pass.
        if (std::ssize(boxes) > kMostBoxes) return false;
    }
    Canvas::Hold hold(canvas);
    for (const PixelBox& box : boxes) redrawSchematicWithin(state, canvas, true, box, reaches_);
    for (int e = 0; e < elementCount_; ++e) shown_[static_cast<std::size_t>(e)] = shownLevels(state, e);
    return true;
}
