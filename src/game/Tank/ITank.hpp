// The tank as the other subsystems see it: build and tear down one life, its health, spare lives
// and stars, where its body is. The tank is an event source: "dead", "dropCliff", "overpass",
// "winner", "startup" and "maring" (see GameEvents.hpp).
//
// Units: positions in scene units (the tank layer of the world frame), health 0 to 100.
//
// Ownership: Main owns the one tank of a run and rebuilds it in place (Destroy then Create) for
// every life and level. Others keep a plain reference for the run. The tank must remove every
// listener it placed on longer-lived objects (the stage, the key service, Main) when it is
// destroyed, so that a discarded run leaves nothing behind.
#pragma once

#include "runtime/EventDispatcher.hpp"

#include <memory>

namespace runtime {
class DisplayObjectContainer;
}

namespace rolvanes::game {

class IGameBase;
class ISceneModel;
struct TankPose;

class ITank : public runtime::EventDispatcher {
  public:
    ~ITank() override = default;

    // Builds a fresh tank whose centre is at (x, y) with health 100, and starts its controls and
    // per-frame checks.
    virtual void Create(double x, double y) = 0;
    // Stops controls and checks, removes the tank from the physics world and its clip from the
    // scene.
    virtual void Destroy() = 0;
    // Stops controls and per-frame checks only; the tank stays in the world.
    virtual void DestroyEvent() = 0;
    // Breaks the tank apart (all springs removed) and stops its controls.
    virtual void Mar() = 0;

    virtual int Health() const = 0;
    virtual int LifeNumber() const = 0;
    virtual void LifeNumber(int value) = 0;
    virtual int StarNumber() const = 0;
    virtual void StarNumber(int value) = 0;

    // The body clip's position in scene units.
    virtual double x() const = 0;
    virtual double y() const = 0;
    // The body clip: the camera's focus and the props' hit tests. Empty before the first Create.
    virtual std::shared_ptr<runtime::DisplayObjectContainer> BodyClip() const = 0;
    // The tank as its drawing shows it now (for the ghost of a pass); false while no tank is on
    // the stage, and from tanks that are not drawn from their particles.
    virtual bool Pose(TankPose&) const { return false; }

    // What Main, which owns the tank, uses beyond the others.

    // Called once right after construction; keeps both for the run.
    virtual void Initialize(IGameBase& gameBase, ISceneModel& sceneModel) = 0;
    // Ignored once health is 0 or below; otherwise stored, and "dead" is dispatched when the new
    // value is 0 or below.
    virtual void Health(int value) = 0;
    // Freeze and free the tank in place.
    virtual void Pause() = 0;
    virtual void CancelPause() = 0;
};

}  // namespace rolvanes::game
