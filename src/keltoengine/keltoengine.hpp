#pragma once

// keltoengine: a position-based (Verlet) particle engine for soft bodies on line-segment ground.
// The world, KeltoEngine, is the root assembly; an assembly (KeltoObject) owns particles (circles,
// wheels, guide and polygon points), surfaces (capsule-shaped pieces of ground), constraints
// (springs, sticks, angles), child assemblies, containers, magnets and display attachers. One
// mainLoop(dt) is one step: integrate every particle, relax constraints and collisions together
// `iterations` times, answer the contacts with bounce, friction and wheel traction, then move the
// attached pictures.
//
// Units and conventions:
//   - positions and lengths in stage pixels, x to the right, y downwards;
//   - time in steps: the game runs mainLoop(1) once per frame, velocity is pos - old in pixels per
//     step, and dt multiplies an acceleration once, so gravity (0, 1) adds one pixel per step to
//     the speed at every step; clock and timer readings (EngineClock) are in milliseconds;
//   - angles in degrees, positive turns clockwise on screen, in the three conventions that
//     MyVector.hpp sets out (direction, bearing, drop), each operation naming its own;
//   - colours 0xRRGGBB, -1 for none; friction, bounce and traction are fractions, usually 0..1.
//
// Ownership: everything in the world is held by std::shared_ptr in the lists of the assembly it
// belongs to, and `parent` is always a non-owning back-reference. Vectors that several objects
// follow are shared, not copied: a particle's `pos` is the very vector its surfaces, constraints,
// attachers and magnets read. An object leaves with unload() (out of its assembly, then dispose()),
// and dispose() only drops references. The lists are public but re-sorted in place during every
// step, so keep objects, never indices; a contact record (`lastCollision`) is rewritten at every
// contact and is to be read only within the step that wrote it.
//
// The engine uses the standard library only and knows nothing of the game, the display runtime or
// any window. The game fills four seams: AttachableDisplay (what attachers move), DrawingContext
// (where debug outlines go), EngineClock (milliseconds and a timer) and RandomSource (seeded random
// numbers, so terrain and replays come out the same).
//
// Worlds: a world owns everything its steps keep from one call to the next (its objects, and the
// SweepContext in which the broad phase keeps what it reuses), so separate worlds are independent:
// a world runs on one thread at a time, unlocked, and two worlds may run side by side on threads
// of their own. The only state shared by every world is the default random source (the stand-in
// for the platform's one global random function; it is not locked, so draw from it on one thread
// at a time) and the material registry, which locks itself.
//
// This header brings in what a game builds worlds with; the collision passes behind the step
// (broad phase, narrow phase, reactions) and the list helpers stay out of it.

#include "keltoengine/collisions/CollisionData.hpp"
#include "keltoengine/collisions/DetectionModes.hpp"
#include "keltoengine/collisions/ReactionModes.hpp"
#include "keltoengine/constraints/AngularConstraint.hpp"
#include "keltoengine/constraints/SpringConstraint.hpp"
#include "keltoengine/constraints/StickConstraint.hpp"
#include "keltoengine/containers/CircleContainer.hpp"
#include "keltoengine/containers/WheelContainer.hpp"
#include "keltoengine/core/CollisionObject.hpp"
#include "keltoengine/core/EngineClock.hpp"
#include "keltoengine/core/EngineObject.hpp"
#include "keltoengine/core/KeltoEngine.hpp"
#include "keltoengine/core/KeltoObject.hpp"
#include "keltoengine/core/MyVector.hpp"
#include "keltoengine/graphics/AttachableDisplay.hpp"
#include "keltoengine/graphics/ConstraintAttacher.hpp"
#include "keltoengine/graphics/DisplayAttacher.hpp"
#include "keltoengine/graphics/DisplayAttacher2.hpp"
#include "keltoengine/graphics/DisplayAttacher3.hpp"
#include "keltoengine/graphics/DrawingContext.hpp"
#include "keltoengine/graphics/ParticleAttacher.hpp"
#include "keltoengine/graphics/SurfaceAttacher.hpp"
#include "keltoengine/graphics/WheelAttacher.hpp"
#include "keltoengine/materials/Material.hpp"
#include "keltoengine/materials/MaterialFactory.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/GuideParticle.hpp"
#include "keltoengine/particles/PolygonParticle.hpp"
#include "keltoengine/particles/WheelEdgeParticle.hpp"
#include "keltoengine/particles/WheelParticle.hpp"
#include "keltoengine/primitives/Constraint.hpp"
#include "keltoengine/primitives/KeltoContainer.hpp"
#include "keltoengine/primitives/Magnet.hpp"
#include "keltoengine/primitives/Particle.hpp"
#include "keltoengine/primitives/Surface.hpp"
#include "keltoengine/resources/FractalTerrain.hpp"
#include "keltoengine/resources/RandomSource.hpp"
#include "keltoengine/surfaces/DynamicSurface.hpp"
#include "keltoengine/utils/BoundingBox.hpp"
#include "keltoengine/utils/IntersectionData.hpp"
#include "keltoengine/utils/Line.hpp"
#include "keltoengine/utils/MathEngine.hpp"
#include "keltoengine/utils/MouseAttacher.hpp"
