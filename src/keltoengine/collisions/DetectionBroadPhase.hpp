#pragma once

// The broad phase: finds the candidate pairs for the exact tests of DetectionNarrowPhase.
//
// Every list it works on (an assembly's particles, surfaces, polygons, child assemblies) stays
// sorted by the left edge of its members' boxes, minX. A sweep along x pairs each member only
// with members that can still reach it; a y-overlap test (strict: touching boxes do not pair)
// filters the pairs before the exact test. Members that are not both `collidable` and `active`
// are never paired and do not stop a sweep. Null entries are skipped.
//
// One list (findBroadCollisions): refresh every box, sort, then for each i every later j until
// the first b with a.maxX < b.minX: each pair is offered once, lower index first.
//
// Two lists (findBroadCollisions2) run two sweeps, so each list is the outer one once:
//
//   refresh + sort A and B (each unless its fixed flag says it does not move)
//   sweep 1: for a in A, for b in B from B's start, stop at a.maxX < b.minX  -> test(a, b)
//   refresh + sort again (sweep 1's corrections may have moved members)
//   sweep 2: for b in B, for a in A from A's start, stop at b.maxX < a.minX  -> test(a, b)
//
//   A:   [a0------]
//   B:      [b0----]   [b1--]        (all three overlapping in y)
//
//   sweep 1, a0 outer: b0 is offered; the visit stops at b1, which starts right of a0's end
//   sweep 2, b0 outer: a0 is offered; b1 outer: a0 is offered too (it lies wholly left of b1,
//                      but the stop only cuts members to the right)
//
// so a pair whose x ranges overlap is offered twice, with positions refreshed in between, and a
// y-overlapping pair without x overlap once; the exact test rejects what does not touch. The list
// sizes are taken before sweep 1.
//
// The named find* operations call the exact tests directly, through a copy of each list's boxes
// and flags. They leave out only work whose outcome is already known, so they act exactly like
// the plain sweeps: pairs of two fixed objects; members whose freshly refreshed boxes lie further
// apart than anything can have moved since; a second sweep after a first that pushed nothing;
// and, within one collision pass, refreshes that would find every box as it was (see Pass).
// They allocate nothing once their scratch space has grown to the largest lists.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "keltoengine/utils/Sorter.hpp"

namespace keltoengine {

class CircleParticle;
class PolygonParticle;
class Surface;
class KeltoObject;
class SweepContext;

class DetectionBroadPhase {
  public:
    // One collision pass of an assembly (its solveCollisions). Nothing but the exact tests runs
    // inside one, and they never move a fixed object, so within a pass a fixed member's box is
    // refreshed once and then reused (checked against the vectors it was made of unless nothing
    // else can move those). Sweeps called outside a pass refresh every time.
    class Pass {
      public:
        explicit Pass(SweepContext& context);
        ~Pass();
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

      private:
        SweepContext& context_;
        std::uint64_t outer_;
    };
    // An assembly's relaxation loop: only its constraints and its collision passes run inside,
    // and neither moves a fixed object, so fixed members' boxes are reused across its passes.
    class Relaxation {
      public:
        explicit Relaxation(SweepContext& context);
        ~Relaxation();
        Relaxation(const Relaxation&) = delete;
        Relaxation& operator=(const Relaxation&) = delete;

      private:
        SweepContext& context_;
        std::uint64_t outer_;
    };

    // The named sweeps keep what they reuse in the world's context, and hand it on to the exact
    // tests, whose pushes it logs.
    static void findParticleParticle(SweepContext& context,
                                     std::vector<std::shared_ptr<CircleParticle>>& list);
    static void findSurfaceSurface(SweepContext& context,
                                   std::vector<std::shared_ptr<Surface>>& list);
    static void findPolygonPolygon(std::vector<std::shared_ptr<PolygonParticle>>& list);
    static void findKeltoKelto(SweepContext& context,
                               std::vector<std::shared_ptr<KeltoObject>>& list);

    // A true fixed flag: that list does not move, so its boxes are not refreshed and it is not
    // re-sorted (the caller passes an assembly's `fixed`).
    static void findParticlesParticles(SweepContext& context,
                                       std::vector<std::shared_ptr<CircleParticle>>& listA,
                                       std::vector<std::shared_ptr<CircleParticle>>& listB,
                                       bool fixedA, bool fixedB);
    static void findParticlesSurfaces(SweepContext& context,
                                      std::vector<std::shared_ptr<CircleParticle>>& listA,
                                      std::vector<std::shared_ptr<Surface>>& listB, bool fixedA,
                                      bool fixedB);
    static void findParticlesPolygons(SweepContext& context,
                                      std::vector<std::shared_ptr<CircleParticle>>& listA,
                                      std::vector<std::shared_ptr<PolygonParticle>>& listB,
                                      bool fixedA, bool fixedB);
    static void findPolygonsPolygons(SweepContext& context,
                                     std::vector<std::shared_ptr<PolygonParticle>>& listA,
                                     std::vector<std::shared_ptr<PolygonParticle>>& listB,
                                     bool fixedA, bool fixedB);
    static void findPolygonsSurfaces(SweepContext& context,
                                     std::vector<std::shared_ptr<PolygonParticle>>& listA,
                                     std::vector<std::shared_ptr<Surface>>& listB, bool fixedA,
                                     bool fixedB);
    static void findSurfacesSurfaces(SweepContext& context,
                                     std::vector<std::shared_ptr<Surface>>& listA,
                                     std::vector<std::shared_ptr<Surface>>& listB, bool fixedA,
                                     bool fixedB);
    static void findKeltoObjects(SweepContext& context,
                                 std::vector<std::shared_ptr<KeltoObject>>& listA,
                                 std::vector<std::shared_ptr<KeltoObject>>& listB, bool fixedA,
                                 bool fixedB);

    // The one-list sweep with any test of two arguments.
    template <class T, class Test>
    static void findBroadCollisions(std::vector<std::shared_ptr<T>>& list, Test&& test) {
        if (list.empty()) return;
        updateListBoundingBox(list);
        sortList(list);
        const std::size_t n = list.size();
        for (std::size_t i = 0; i < n; ++i) {
            T* a = list[i].get();
            if (!eligible(a)) continue;
            for (std::size_t j = i + 1; j < n; ++j) {
                T* b = list[j].get();
                if (!eligible(b)) continue;
                if (a->maxX < b->minX) break;
                if (a->minY < b->maxY && a->maxY > b->minY) test(a, b);
            }
        }
    }

    // The two-list sweep with any test of two arguments; the first argument is always from A.
    template <class A, class B, class Test>
    static void findBroadCollisions2(std::vector<std::shared_ptr<A>>& listA,
                                     std::vector<std::shared_ptr<B>>& listB, Test&& test,
                                     bool fixedA, bool fixedB) {
        if (listA.empty() || listB.empty()) return;
        const std::size_t nA = listA.size();
        const std::size_t nB = listB.size();
        refreshUnlessFixed(listA, fixedA);
        refreshUnlessFixed(listB, fixedB);
        for (std::size_t i = 0; i < nA; ++i) {
            A* a = listA[i].get();
            if (!eligible(a)) continue;
            for (std::size_t j = 0; j < nB; ++j) {
                B* b = listB[j].get();
                if (!eligible(b)) continue;
                if (a->maxX < b->minX) break;
                if (a->minY < b->maxY && a->maxY > b->minY) test(a, b);
            }
        }
        refreshUnlessFixed(listA, fixedA);
        refreshUnlessFixed(listB, fixedB);
        for (std::size_t j = 0; j < nB; ++j) {
            B* b = listB[j].get();
            if (!eligible(b)) continue;
            for (std::size_t i = 0; i < nA; ++i) {
                A* a = listA[i].get();
                if (!eligible(a)) continue;
                if (b->maxX < a->minX) break;
                if (b->minY < a->maxY && b->maxY > a->minY) test(a, b);
            }
        }
    }

    // updateBoundingBox() on every member, in list order.
    template <class T>
    static void updateListBoundingBox(std::vector<std::shared_ptr<T>>& list) {
        for (const auto& member : list) {
            if (member) member->updateBoundingBox();
        }
    }
    // Stable insertion sort by minX (objectSorter).
    template <class T>
    static void sortList(std::vector<std::shared_ptr<T>>& list) {
        Sorter::bubbleSort(list, [](const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
            return objectSorter(a.get(), b.get());
        });
    }
    // 1 when a's minX is greater, -1 when smaller, 0 when equal. Null entries sort as equal, so
    // they stay where they are.
    template <class T>
    static int objectSorter(const T* a, const T* b) {
        if (a == nullptr || b == nullptr) return 0;
        if (a->minX > b->minX) return 1;
        if (a->minX < b->minX) return -1;
        return 0;
    }

  private:
    template <class T>
    static bool eligible(const T* o) {
        return o != nullptr && o->collidable && o->active;
    }
    template <class T>
    static void refreshUnlessFixed(std::vector<std::shared_ptr<T>>& list, bool fixed) {
        if (fixed) return;
        updateListBoundingBox(list);
        sortList(list);
    }
};

}  // namespace keltoengine
