/*
 * Ties two particles, the surface spanning them and an optional clip binding into one platform
 * that is set up and torn down as a unit. The constructor builds the surface, Attacher() may then
 * bind a clip to it, and unload() ends both for good. Subclasses supply the timers through
 * stopTimers().
 */
#include "game/SceneModel/MovingSurface.hpp"

#include <stdexcept>

#include "game/SceneModel/ClipDisplay.hpp"
#include "game/SceneModel/LevelData.hpp"
#include "keltoengine/core/KeltoEngine.hpp"
#include "keltoengine/graphics/SurfaceAttacher.hpp"
#include "keltoengine/surfaces/DynamicSurface.hpp"

namespace rolvanes::game {

MovingSurface::MovingSurface(std::shared_ptr<keltoengine::KeltoEngine> engine,
                             std::shared_ptr<keltoengine::Particle> a,
                             std::shared_ptr<keltoengine::Particle> b, double radius)
    : particleA(std::move(a)), particleB(std::move(b)), myEngine(std::move(engine)) {
    // The members are tested because the parameters have already been moved from.
    if (!myEngine || !particleA || !particleB)
        throw std::invalid_argument("a moving surface needs its world and both end particles");
    ds = myEngine->newDynamicSurface(particleA, particleB, radius);
    // Static also freezes both particles: only the platform's timers move them.
    ds->makeStatic();
    ds->setMaterial(roadKey);
}

MovingSurface::~MovingSurface() = default;

void MovingSurface::Attacher(std::shared_ptr<runtime::DisplayObject> display) {
    // After unload() the engine and surface pointers are null, so a late call must stop here.
    if (unloaded_) return;
    if (attacher) attacher->unload();
    attacher = myEngine->newSurfaceAttacher(ClipDisplay::of(std::move(display)), ds);
}

void MovingSurface::unload() {
    if (unloaded_) return;
    unloaded_ = true;
    if (ds) ds->unload();
    if (particleA) particleA->unload();
    if (particleB) particleB->unload();
    if (attacher) attacher->unload();
    // Timers stop before dispose() drops the particles they move.
    stopTimers();
    dispose();
}

void MovingSurface::dispose() {
    attacher.reset();
    ds.reset();
    particleA.reset();
    particleB.reset();
    myEngine.reset();
}

}  // namespace rolvanes::game
