// The scene display as the other subsystems see it: backdrop, scenery tiles and props of the
// current level. It is an event source for the pickups: "getStar", "getBomb", "getJerrican" (see
// GameEvents.hpp).
//
// Ownership: Main owns the one scene display of a run. Its per-frame work (parallax, streaming,
// pickups) must end when it is destroyed, so that a discarded run leaves nothing running.
#pragma once

#include "runtime/EventDispatcher.hpp"

namespace rolvanes::game {

class IGameBase;
class ITank;

class ISceneDisplay : public runtime::EventDispatcher {
  public:
    ~ISceneDisplay() override = default;

    // Called once right after construction; keeps both for the run.
    virtual void Initialize(IGameBase& gameBase, ITank& tank) = 0;

    // Creates background, scenery and props for level PassNumber.
    virtual void Create() = 0;
    // Shows level PassNumber again from its start: background frame, scenery and every prop
    // (stars already taken included) re-created.
    virtual void Update() = 0;
    // Removes scenery and props.
    virtual void Destroy() = 0;
};

}  // namespace rolvanes::game
