#pragma once

// Dragging with the pointer: at the start of every world step the attacher pulls its particle
// towards the pointer by (pointer - position) / ease. The previous position stays, so the pull is
// also velocity: let go, and the particle flies on. Ease 1 puts the particle on the pointer at
// once, ease 4 a quarter of the way per step. Fixed particles are not moved.
//
// The engine knows nothing of the display: the pointer's position comes from a PointerSource
// that the game backs with its display runtime (the pointer in a display object's own space,
// which should be the space the physics lives in).
//
// Ownership: the attacher holds its particle and source by std::shared_ptr until dispose().
// `parent` is a non-owning back-reference to the world whose mouseAttachers list holds it.

#include <memory>

#include "keltoengine/core/EngineObject.hpp"

namespace keltoengine {

class KeltoEngine;
class Particle;

class PointerSource {
  public:
    virtual ~PointerSource() = default;
    virtual double mouseX() const = 0;
    virtual double mouseY() const = 0;
};

class MouseAttacher : public EngineObject {
  public:
    std::shared_ptr<PointerSource> mouseObject;
    KeltoEngine* parent = nullptr;
    // An ease of 0 or below would fling the particle to infinity; it counts as 1.
    double ease = 1;
    std::shared_ptr<Particle> dynamicObject;
    bool active = true;

    MouseAttacher(std::shared_ptr<Particle> particle, std::shared_ptr<PointerSource> pointerSource,
                  double ease = 1);

    void update();
    void unload() override;
    void dispose() override;
};

}  // namespace keltoengine
