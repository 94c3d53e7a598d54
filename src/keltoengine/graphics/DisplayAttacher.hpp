#pragma once

// Display attachers make pictures follow physics: each update copies the current value of the
// physics points it holds into a display's position (and, for the rotating kinds, its rotation).
// The points are the physics objects' own shared vectors, so the attacher needs no notification
// when they move; it reads them when its assembly's updateDisplays runs, once per step after
// solving.
//
// Ownership: the attacher holds its display and vectors by std::shared_ptr but owns neither the
// picture nor the physics; dispose() only drops those references. `parent` is a non-owning
// back-reference to the assembly whose displayAttachers list holds it.

#include <memory>

#include "keltoengine/core/EngineObject.hpp"
#include "keltoengine/core/MyVector.hpp"

namespace keltoengine {

class AttachableDisplay;
class KeltoObject;

// Position only: the display sits on the anchor plus a fixed offset.
class DisplayAttacher : public EngineObject {
  public:
    std::shared_ptr<AttachableDisplay> disp;
    KeltoObject* parent = nullptr;
    double xOffset = 0;
    double yOffset = 0;
    std::shared_ptr<MyVector> anchor;

    DisplayAttacher(std::shared_ptr<AttachableDisplay> disp, std::shared_ptr<MyVector> anchor,
                    double xOffset = 0, double yOffset = 0);

    // A disposed attacher (no display or no anchor) does nothing.
    virtual void update();
    // Out of its assembly's list (if it is in one), then dispose().
    void unload() override;
    void dispose() override;
};

}  // namespace keltoengine
