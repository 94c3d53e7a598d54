#pragma once

// How anything leaves the physics world. Collision objects, constraints, containers, magnets,
// display attachers and the pointer attacher all live in some assembly's lists, held there by
// std::shared_ptr; the game takes one out with unload(), and an assembly's own dispose() passes
// on to its particles, guides, constraints, surfaces and child assemblies. Both only drop
// references: a picture of the game's or a vector still shared with another object lives on.

namespace keltoengine {

// What every engine object offers for leaving the world: unload() takes it out of its holder and
// releases it; dispose() releases its references. A disposed object is not used again.
class EngineObject {
  public:
    virtual ~EngineObject() = default;
    virtual void unload() = 0;
    virtual void dispose() = 0;
};

}  // namespace keltoengine
