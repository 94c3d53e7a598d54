// What the three moving platforms share: a particle-driven surface between two circle particles
// of the world, made static so that neither gravity nor contacts move it, and moved only by the
// platform's own timers, which tick on the runtime's clock independently of the world's step.
//
// Units: world pixels, y down; timer periods in milliseconds of the runtime's virtual clock.
//
// Ownership: the level's object list owns the platform; the platform keeps the world alive while
// it lives and holds its particles, its surface and its clip's binding until unload(). The
// platform never owns its clip: the level model takes the clip off the display.
#pragma once

#include <memory>

#include "keltoengine/core/EngineObject.hpp"
#include "runtime/Timer.hpp"

namespace keltoengine {
class KeltoEngine;
class Particle;
class DynamicSurface;
class SurfaceAttacher;
}  // namespace keltoengine

namespace runtime {
class DisplayObject;
}

namespace rolvanes::game {

class MovingSurface : public keltoengine::EngineObject {
  public:
    // One platform step per frame at the runtime's 30 frames per second.
    static constexpr double stepPeriodMs = 1000.0 / 30;

    std::shared_ptr<keltoengine::Particle> particleA;
    std::shared_ptr<keltoengine::Particle> particleB;

    ~MovingSurface() override;
    MovingSurface(const MovingSurface&) = delete;
    MovingSurface& operator=(const MovingSurface&) = delete;

    // Binds the platform clip to the surface (placed at particle A's end, turned along the
    // surface) and keeps the binding; a second call replaces the first binding.
    void Attacher(std::shared_ptr<runtime::DisplayObject> display);

    // Surface, particle A, particle B and the binding leave the world; the timers stop for good.
    // A second call does nothing.
    void unload() override;
    // Drops every reference; unload() calls it.
    void dispose() override;

    const std::shared_ptr<keltoengine::DynamicSurface>& surface() const { return ds; }
    const std::shared_ptr<keltoengine::SurfaceAttacher>& binding() const { return attacher; }
    const runtime::Timer& stepTimer() const { return timer; }

  protected:
    // Builds the static surface of `radius` over the two particles, in ordinary road. The
    // subclass connects and starts its timers.
    MovingSurface(std::shared_ptr<keltoengine::KeltoEngine> engine,
                  std::shared_ptr<keltoengine::Particle> a,
                  std::shared_ptr<keltoengine::Particle> b, double radius);

    // Stops and detaches every timer of the platform.
    virtual void stopTimers() = 0;

    std::shared_ptr<keltoengine::KeltoEngine> myEngine;
    std::shared_ptr<keltoengine::SurfaceAttacher> attacher;
    std::shared_ptr<keltoengine::DynamicSurface> ds;
    runtime::Timer timer{stepPeriodMs};

  private:
    bool unloaded_ = false;
};

}  // namespace rolvanes::game
