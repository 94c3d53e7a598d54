#include "keltoengine/collisions/DetectionBroadPhase.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "keltoengine/collisions/DetectionNarrowPhase.hpp"
#include "keltoengine/collisions/SweepContext.hpp"
#include "keltoengine/core/KeltoObject.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/PolygonParticle.hpp"
#include "keltoengine/primitives/Surface.hpp"

namespace keltoengine {

using namespace sweep;

namespace {

// The exact tests, and what the sweeps may assume about them. `geometric`: a pair whose shapes
// do not overlap is left alone entirely (true of the shape tests; false of assemblies, whose
// test refreshes and sorts their lists whatever it finds). `inert`: the pair is left alone for
// sure (two fixed objects, and for a circle against a capsule a circle that is not swept).
struct ParticleParticle {
    using A = CircleParticle;
    using B = CircleParticle;
    static constexpr bool geometric = true;
    static bool inert(const Entry& a, const Entry& b) { return a.fixed && b.fixed; }
    static void test(SweepContext& c, A* a, B* b) {
        DetectionNarrowPhase::solveParticleParticle(a, b, &c.pushes);
    }
};

struct ParticleSurface {
    using A = CircleParticle;
    using B = Surface;
    static constexpr bool geometric = true;
    static bool inert(const Entry& a, const Entry& b) { return a.fixed && !a.raycast && b.fixed; }
    static void test(SweepContext& c, A* a, B* b) {
        DetectionNarrowPhase::solveParticleSurface(a, b, false, &c.pushes);
    }
};

struct SurfaceSurface {
    using A = Surface;
    using B = Surface;
    static constexpr bool geometric = true;
    static bool inert(const Entry& a, const Entry& b) { return a.fixed && b.fixed; }
    static void test(SweepContext& c, A* a, B* b) {
        DetectionNarrowPhase::solveSurfaceSurface(a, b, false, &c.pushes);
    }
};

struct Assemblies {
    using A = KeltoObject;
    using B = KeltoObject;
    static constexpr bool geometric = false;
    static bool inert(const Entry& a, const Entry& b) { return a.fixed && b.fixed; }
    static void test(SweepContext& c, A* a, B* b) {
        DetectionNarrowPhase::solveKeltoObjects(c, a, b);
    }
};

template <class T>
constexpr bool hasBasis = std::is_same_v<T, CircleParticle> || std::is_same_v<T, Surface>;

// Copies the first n members into a run of entries. With `refresh`, every box is refreshed on
// the way (updateBoundingBox in list order) and the list is then sorted by minX together with its
// entries: one walk over the objects instead of three. Within a collision pass, a list that
// starts with a fixed member goes through its list cache, and a circle list through its memo.
template <class T>
Run fill(SweepContext& context, std::vector<std::shared_ptr<T>>& list, std::size_t n,
         bool refresh) {
    Arena& arena = context.arena;
    arena.reserveFor(n);
    if constexpr (hasBasis<T>) {
        if (refresh && context.currentPass != 0 && n > 0 && list[0] && list[0]->fixed()) {
            Run run;
            if (fillCached(context, list, n, run)) return run;
        }
    }
    if constexpr (std::is_same_v<T, CircleParticle>) {
        if (refresh && context.currentPass != 0) {
            if (Memo* m = context.memos.valid(list, n, context.currentPass, context.pushes)) {
                return runOf(arena, m->entries, m->pins, m->movable);
            }
            Run run;
            Memo& slot = context.memos.slotOf(&list);
            if (fillMemo(slot, arena, list, n, context.currentPass, context.pushes.count(), run)) {
                return run;
            }
        }
    }
    Run run;
    run.arena = &arena;
    run.base = arena.take(n);
    run.size = n;
    Entry* e = arena.data() + run.base;
    for (std::size_t i = 0; i < n; ++i) {
        T* o = list[i].get();
        Entry& x = e[i];
        if (o == nullptr) {
            markNull(x);
            continue;
        }
        if (refresh) o->updateBoundingBox();
        x.object = o;
        copyMember(*o, x);
    }
    if (refresh) sortTogether(list, e, n);
    run.movable = finishRun(e, n);
    return run;
}

// One pass of the two-list sweep: every eligible outer member against the inner run from its
// start. With `fresh` boxes (both lists refreshed just before), inner members lying further left
// of the outer one than twice the distance anything has moved since cannot touch it; they are
// passed over, first as a block (by reach) and then one by one. `outerFirst` says whether the
// outer member is the test's first argument.
template <class Test, bool outerFirst>
void sweepPass(SweepContext& context, const Run& outer, const Run& inner, bool fresh) {
    using Outer = std::conditional_t<outerFirst, typename Test::A, typename Test::B>;
    using Inner = std::conditional_t<outerFirst, typename Test::B, typename Test::A>;
    if (inner.size == 0) return;
    // The inner loop of an outer member that ends left of the first eligible inner member stops
    // at once; outer members are skipped while even the furthest-reaching of them ends there.
    std::size_t start = 0;
    {
        const Entry* in = inner.begin();
        std::size_t f = 0;
        while (f < inner.size && !in[f].eligible) ++f;
        if (f == inner.size) return;
        const double firstMinX = in[f].minX;
        const Entry* out = outer.begin();
        start = static_cast<std::size_t>(
            std::partition_point(out, out + outer.size,
                                 [firstMinX](const Entry& e) { return e.reach < firstMinX; }) -
            out);
    }
    // Shape tests never start a sweep of their own, so nothing moves the arena under these
    // pointers; an assembly test does, and they are fetched again after each one.
    const Entry* out = outer.begin();
    const Entry* in = inner.begin();
    for (std::size_t i = start; i < outer.size; ++i) {
        // A copy where a test may move the arena, a reference where nothing can.
        using Held = std::conditional_t<Test::geometric, const Entry&, const Entry>;
        Held o = out[i];
        if (!o.eligible) continue;
        const bool skipLeft = fresh && !o.raycast;
        std::size_t j = 0;
        if (skipLeft) {
            const double edge = o.minX - 2 * context.pushes.drift();
            // Everything inner lies left of this one, and (the outer run being sorted) of every
            // later one too.
            if (in[inner.size - 1].reach < edge) break;
            j = static_cast<std::size_t>(
                std::partition_point(in, in + inner.size,
                                     [edge](const Entry& e) { return e.reach < edge; }) -
                in);
        }
        for (; j < inner.size; ++j) {
            const Entry& e = in[j];
            if (!e.eligible) continue;
            if (o.maxX < e.minX) break;
            if (!(o.minY < e.maxY && o.maxY > e.minY)) continue;
            if (skipLeft && !e.raycast && e.maxX < o.minX - 2 * context.pushes.drift()) continue;
            if constexpr (outerFirst) {
                if (Test::inert(o, e)) continue;
                Test::test(context, static_cast<Outer*>(o.object), static_cast<Inner*>(e.object));
            } else {
                if (Test::inert(e, o)) continue;
                Test::test(context, static_cast<Inner*>(e.object), static_cast<Outer*>(o.object));
            }
            if constexpr (!Test::geometric) {
                out = outer.begin();
                in = inner.begin();
            }
        }
    }
}

template <class Test>
void sweepTwo(SweepContext& context, std::vector<std::shared_ptr<typename Test::A>>& listA,
              std::vector<std::shared_ptr<typename Test::B>>& listB, bool fixedA, bool fixedB) {
    if (listA.empty() || listB.empty()) return;
    const std::size_t nA = listA.size();
    const std::size_t nB = listB.size();
    const bool fresh = Test::geometric && !fixedA && !fixedB;
    // Two lists that are neither refreshed nor able to move anything: both passes would only
    // offer pairs of fixed objects.
    if (fixedA && fixedB && !anyMovable(listA, nA) && !anyMovable(listB, nB)) return;
    // A sweep nested in an outer one (assemblies against assemblies) hands its movement on.
    PushLog& pushes = context.pushes;
    const double outerDrift = pushes.drift();
    double moved = 0;
    Frame frame(context.arena);
    Run a = fill(context, listA, nA, !fixedA);
    Run b = fill(context, listB, nB, !fixedB);
    const std::uint64_t pushesBefore = pushes.count();
    if (a.movable != 0 || b.movable != 0) {
        pushes.setDrift(0);
        sweepPass<Test, true>(context, a, b, fresh);
        moved += pushes.drift();
    }
    // With fresh boxes, the first sweep has offered every pair that touches (a touching pair
    // overlaps in x and in y, and the list it is swept against is sorted). If it pushed nothing,
    // nothing touches, and the second sweep over the same boxes would find nothing either.
    if (fresh && pushes.count() == pushesBefore) {
        pushes.setDrift(outerDrift + moved);
        return;
    }
    // Refresh again for the second sweep; when the first one moved nothing, the refresh would
    // find every box and the order as they are.
    if (pushes.count() != pushesBefore) {
        frame.unpinAll();
        a = fill(context, listA, nA, !fixedA);
        b = fill(context, listB, nB, !fixedB);
    }
    if (a.movable != 0 || b.movable != 0) {
        pushes.setDrift(0);
        sweepPass<Test, false>(context, b, a, fresh);
        moved += pushes.drift();
    }
    pushes.setDrift(outerDrift + moved);
}

template <class Test>
void sweepOne(SweepContext& context, std::vector<std::shared_ptr<typename Test::A>>& list) {
    if (list.empty()) return;
    Frame frame(context.arena);
    const Run run = fill(context, list, list.size(), true);
    if (run.movable == 0) return;
    for (std::size_t i = 0; i < run.size; ++i) {
        const Entry a = run[i];
        if (!a.eligible) continue;
        for (std::size_t j = i + 1; j < run.size; ++j) {
            const Entry& b = run[j];
            if (!b.eligible) continue;
            if (a.maxX < b.minX) break;
            if (!(a.minY < b.maxY && a.maxY > b.minY)) continue;
            if (Test::inert(a, b)) continue;
            Test::test(context, static_cast<typename Test::A*>(a.object),
                       static_cast<typename Test::A*>(b.object));
        }
    }
}

// Polygon tests do nothing, but the sweeps still leave their lists refreshed and sorted.
template <class A, class B>
void sweepNothing(SweepContext& context, std::vector<std::shared_ptr<A>>& listA,
                  std::vector<std::shared_ptr<B>>& listB, bool fixedA, bool fixedB) {
    if (listA.empty() || listB.empty()) return;
    for (int pass = 0; pass < 2; ++pass) {
        // Sorted here, not through a fill, so no memo may vouch for their order any more.
        if (!fixedA) {
            DetectionBroadPhase::updateListBoundingBox(listA);
            DetectionBroadPhase::sortList(listA);
            context.memos.forget(&listA);
        }
        if (!fixedB) {
            DetectionBroadPhase::updateListBoundingBox(listB);
            DetectionBroadPhase::sortList(listB);
            context.memos.forget(&listB);
        }
    }
}

}  // namespace

DetectionBroadPhase::Pass::Pass(SweepContext& context)
    : context_(context), outer_(context.currentPass) {
    context.currentPass = context.reuse ? ++context.passCounter : 0;
}

DetectionBroadPhase::Pass::~Pass() {
    context_.currentPass = outer_;
}

DetectionBroadPhase::Relaxation::Relaxation(SweepContext& context)
    : context_(context), outer_(context.currentRelaxation) {
    context.currentRelaxation = context.reuse ? ++context.passCounter : 0;
}

DetectionBroadPhase::Relaxation::~Relaxation() {
    context_.currentRelaxation = outer_;
}

void DetectionBroadPhase::findParticleParticle(SweepContext& context,
                                               std::vector<std::shared_ptr<CircleParticle>>& list) {
    sweepOne<ParticleParticle>(context, list);
}

void DetectionBroadPhase::findSurfaceSurface(SweepContext& context,
                                             std::vector<std::shared_ptr<Surface>>& list) {
    sweepOne<SurfaceSurface>(context, list);
}

void DetectionBroadPhase::findPolygonPolygon(std::vector<std::shared_ptr<PolygonParticle>>& list) {
    if (list.empty()) return;
    updateListBoundingBox(list);
    sortList(list);
}

void DetectionBroadPhase::findKeltoKelto(SweepContext& context,
                                         std::vector<std::shared_ptr<KeltoObject>>& list) {
    sweepOne<Assemblies>(context, list);
}

void DetectionBroadPhase::findParticlesParticles(
    SweepContext& context, std::vector<std::shared_ptr<CircleParticle>>& listA,
    std::vector<std::shared_ptr<CircleParticle>>& listB, bool fixedA, bool fixedB) {
    sweepTwo<ParticleParticle>(context, listA, listB, fixedA, fixedB);
}

void DetectionBroadPhase::findParticlesSurfaces(SweepContext& context,
                                                std::vector<std::shared_ptr<CircleParticle>>& listA,
                                                std::vector<std::shared_ptr<Surface>>& listB,
                                                bool fixedA, bool fixedB) {
    sweepTwo<ParticleSurface>(context, listA, listB, fixedA, fixedB);
}

void DetectionBroadPhase::findParticlesPolygons(
    SweepContext& context, std::vector<std::shared_ptr<CircleParticle>>& listA,
    std::vector<std::shared_ptr<PolygonParticle>>& listB, bool fixedA, bool fixedB) {
    sweepNothing(context, listA, listB, fixedA, fixedB);
}

void DetectionBroadPhase::findPolygonsPolygons(SweepContext& context,
                                               std::vector<std::shared_ptr<PolygonParticle>>& listA,
                                               std::vector<std::shared_ptr<PolygonParticle>>& listB,
                                               bool fixedA, bool fixedB) {
    sweepNothing(context, listA, listB, fixedA, fixedB);
}

void DetectionBroadPhase::findPolygonsSurfaces(SweepContext& context,
                                               std::vector<std::shared_ptr<PolygonParticle>>& listA,
                                               std::vector<std::shared_ptr<Surface>>& listB,
                                               bool fixedA, bool fixedB) {
    sweepNothing(context, listA, listB, fixedA, fixedB);
}

void DetectionBroadPhase::findSurfacesSurfaces(SweepContext& context,
                                               std::vector<std::shared_ptr<Surface>>& listA,
                                               std::vector<std::shared_ptr<Surface>>& listB,
                                               bool fixedA, bool fixedB) {
    sweepTwo<SurfaceSurface>(context, listA, listB, fixedA, fixedB);
}

void DetectionBroadPhase::findKeltoObjects(SweepContext& context,
                                           std::vector<std::shared_ptr<KeltoObject>>& listA,
                                           std::vector<std::shared_ptr<KeltoObject>>& listB,
                                           bool fixedA, bool fixedB) {
    sweepTwo<Assemblies>(context, listA, listB, fixedA, fixedB);
}

}  // namespace keltoengine
