#pragma once

// The exact pair tests. Each is handed one candidate pair (by the broad phase, a container or an
// assembly), decides whether the two shapes overlap and, when they do, pushes them apart at once:
// positions move, previous positions do not, so the push is also a change of velocity. Most tests
// then leave the contact in both objects' `lastCollision`, which the reaction pass answers later
// in the step. There is no contact list; the record each object carries is the only memory.
//
// Shapes are circles (CircleParticle and its kinds) and capsules (Surface, DynamicSurface: every
// point within `radius` of the segment). Polygon particles take part in no test.
//
// How a correction is split between the two objects (the weights):
//   0.5 each by default; 1 each when either is fixed (the fixed one does not move, so the other
//   takes all of it); otherwise, when the masses differ, the first gets mB / (mA + mB) and the
//   second mA / (mA + mB), so the lighter one moves more. A surface's mass at a contact is its
//   massOnSurface at the contact parameter clamped to [0, 1].
//
// Pointers are borrowed for the call; a null argument ends a test silently.
//
// Every push goes through one place, which tells the sweep that called the test (through its
// world's PushLog) how far and whose members it moved. A test called outside any sweep passes no
// log: nothing stored then depends on what it moves.

#include "keltoengine/core/MyVector.hpp"

namespace keltoengine {

class CircleParticle;
class PolygonParticle;
class Surface;
class KeltoObject;
class PushLog;
class SweepContext;

class DetectionNarrowPhase {
  public:
    // Circle against circle; touching circles (distance exactly the sum of radii) do not collide.
    // Coincident centres get a zero normal and no push, but the contact is still recorded.
    static void solveParticleParticle(CircleParticle* a, CircleParticle* b, PushLog* log = nullptr);
    // Circle against capsule. The end particles of a dynamic surface never collide with it. A
    // particle whose swept test is on goes through solveParticleSurfaceRaycast unless
    // skipRaycast is set.
    static void solveParticleSurface(CircleParticle* particle, Surface* surface,
                                     bool skipRaycast = false, PushLog* log = nullptr);
    // The swept test against a fixed surface: when the particle's start-of-step position (old2)
    // and its position lie on different sides of the surface's line, newRaycast puts it back on
    // its start side; otherwise, and against a moving surface, the overlap test.
    static void solveParticleSurfaceRaycast(CircleParticle* particle, Surface* surface,
                                            PushLog* log = nullptr);
    // Capsule against capsule. No record is written: such contacts have no reaction and fire no
    // collision events. Surfaces sharing an end vector (neighbouring terrain pieces, a dynamic
    // surface and another on the same particle), parallel surfaces and two fixed ones are never
    // tested. The flag is ignored.
    static void solveSurfaceSurface(Surface* a, Surface* b, bool flag = false,
                                    PushLog* log = nullptr);
    // Keeps a circle inside a circle (containers). Without dynamics only the inner one moves and
    // its record gets the contact; with dynamics both move by the weights and nothing is recorded.
    static void solveParticleInsideParticle(CircleParticle* inner, CircleParticle* container,
                                            bool dynamics, PushLog* log = nullptr);
    // Keeps both ends of a surface inside a circle by moving the end vectors themselves; the
    // container does not move and nothing is recorded.
    static void solveSurfaceInsideParticle(Surface* surface, CircleParticle* container,
                                           PushLog* log = nullptr);
    // b's members against a's, then a against each of b's child assemblies in turn, through the
    // sweeps of the world's context.
    static void solveKeltoObjects(SweepContext& context, KeltoObject* a, KeltoObject* b);

    // Polygon particles collide with nothing.
    static void solveParticlePolygon(CircleParticle* a, PolygonParticle* b, bool flag = false);
    static void solvePolygonPolygon(PolygonParticle* a, PolygonParticle* b, bool flag = false);
    static void solvePolygonSurface(PolygonParticle* a, Surface* b, bool flag = false);

  private:
    static void newRaycast(CircleParticle* particle, Surface* surface, PushLog* log);
};

}  // namespace keltoengine
