#pragma once
// A clock pulse changes nothing on the schematic but level boxes. After a full drawing in run
// mode the levels it shows are kept; after a pulse only the boxes whose level changed are
// drawn again, each exactly as a full drawing would leave it (see redrawSchematicWithin).
#include <array>
#include <cstdint>
#include <vector>

#include "editor/schematic_render.h"
#include "model/project_state.h"
#include "platform/canvas.h"

class SchematicLevels {
public:
    // After redrawSchematic in run mode: what the picture shows. The structure must not
    // change until the next full drawing or forget().
    void remember(const ProjectState& state, const Canvas& canvas);
    void forget() { known_ = false; }
    // Draws the boxes whose level changed since and keeps the new levels. False when it does
    // not know the picture or so many boxes changed that drawing it all is cheaper: the caller
    // draws it all (and remembers).
    bool redrawChanged(const ProjectState& state, Canvas& canvas);

private:
    struct Shown {
        std::uint16_t inputs = 0, outputs = 0;  // the pins whose level box is drawn
    };
    static Shown shownLevels(const ProjectState& state, int element);

    bool known_ = false;
    int elementCount_ = 0;
    std::array<Shown, kElementCapacity> shown_{};
    std::vector<PixelBox> reaches_;
};
