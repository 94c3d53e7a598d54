// The level model as the other subsystems see it: the physics world and the level built in it.
//
// Ownership: Main owns the one level model of a run; the model owns the physics world for the
// run. The tank builds its own assembly into that world. The model steps the world on Main's
// per-frame tick from Initialize on, and must remove that listener when it is destroyed, so that a
// discarded run stops stepping.
#pragma once

#include <memory>

namespace keltoengine {
class KeltoEngine;
}

namespace rolvanes::game {

class IGameBase;

class ISceneModel {
  public:
    virtual ~ISceneModel() = default;

    // Called once right after construction; creates the world (empty, stepping every frame).
    virtual void Initialize(IGameBase& gameBase) = 0;

    // The one physics world of the run.
    virtual std::shared_ptr<keltoengine::KeltoEngine> Engine() const = 0;

    // Builds the physics of level PassNumber.
    virtual void Create() = 0;
    // Clears the current level and builds level PassNumber.
    virtual void Update() = 0;
    // Removes the level's physics objects and decorations; the world goes on stepping.
    virtual void Clear() = 0;
};

}  // namespace rolvanes::game
