// The sweeps: which pairs they offer, in which order, with which boxes; and that the named
// sweeps, which skip pairs that cannot touch, move everything exactly as the plain sweeps do.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "keltoengine/collisions/DetectionBroadPhase.hpp"
#include "keltoengine/collisions/DetectionNarrowPhase.hpp"
#include "keltoengine/collisions/SweepContext.hpp"
#include "keltoengine/core/KeltoObject.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/primitives/Surface.hpp"
#include "keltoengine/surfaces/DynamicSurface.hpp"

namespace keltoengine {
namespace {

using BP = DetectionBroadPhase;
using Circles = std::vector<std::shared_ptr<CircleParticle>>;
using Surfaces = std::vector<std::shared_ptr<Surface>>;

// Checks which candidate pairs the bounding box sweeps hand to their callback, and what the sweeps
// do to positions. The early tests pass a Recorder that only notes the pairs, so nothing moves and
// members and order can be compared. The last test builds two equal heaps, runs the named sweeps
// on one and the plain sweeps with the exact solvers as callbacks on the other, and expects equal
// coordinates. Both sides must sweep in the same order, because each solved contact moves circles
// that later sweeps see.
std::shared_ptr<CircleParticle> circle(double x, double y, double r) {
    return std::make_shared<CircleParticle>(x, y, r);
}

std::shared_ptr<Surface> surface(double x1, double y1, double x2, double y2, double r) {
    return std::make_shared<Surface>(std::make_shared<MyVector>(x1, y1),
                                     std::make_shared<MyVector>(x2, y2), r);
}

// Holds bare pointers, so the lists must outlive the comparison. Tests pass it through std::ref,
// so the pairs land in this object even where a sweep copies its callback.
template <class A, class B>
struct Recorder {
    std::vector<std::pair<const A*, const B*>> pairs;
    void operator()(A* a, B* b) { pairs.emplace_back(a, b); }
};

TEST(OneListSweep, PairsOnlyStrictlyOverlappingEligibleMembersLowerMinXFirst) {
    // In x the boxes are a -5..5, touching 0..10 and b 3..13; in y they are -5..5, 5..15 and
    // -3..7. So a meets b, touching meets b, and a and touching share only the edge at y 5, which
    // is not an overlap.
    auto a = circle(0, 0, 5);
    auto touching = circle(5, 10, 5);  // a.maxY == touching.minY
    auto hidden = circle(2, 0, 5);
    hidden->collidable = false;
    auto asleep = circle(3, 1, 5);
    asleep->active = false;
    auto b = circle(8, 2, 5);
    // The list starts out of order, with b in front, so a can come first only if the sweep sorts.
    Circles list{b, touching, hidden, asleep, a};
    Recorder<CircleParticle, CircleParticle> rec;
    BP::findBroadCollisions(list, std::ref(rec));
    // Sorted by minX on the way; the ineligible members neither pair nor stop the sweep.
    EXPECT_EQ(list.front(), a);
    ASSERT_EQ(rec.pairs.size(), 2u);
    EXPECT_EQ(rec.pairs[0].first, a.get());
    EXPECT_EQ(rec.pairs[0].second, b.get());
    EXPECT_EQ(rec.pairs[1].first, touching.get());
    EXPECT_EQ(rec.pairs[1].second, b.get());
}

// Each of the two sweeps takes one list as the outer one, so a pair that truly overlaps is offered
// by both. The single pairs fit a sweep that gives up on an inner member only once it begins
// beyond the outer one's end: p ends at 5 before the road begins at 18, but seen from the road p
// begins at -5, not beyond 62.
TEST(TwoListSweep, OverlappingPairsComeTwiceAndYOnlyOverlapsOnce) {
    auto p = circle(0, 0, 5);
    auto q = circle(100, 0, 5);
    auto near = circle(6, 0, 5);
    auto road = surface(20, 0, 60, 0, 2);  // wholly right of p in x, overlapping in y
    Circles particles{p};
    Circles others{near};
    Recorder<CircleParticle, CircleParticle> pp;
    BP::findBroadCollisions2(particles, others, std::ref(pp), false, false);
    EXPECT_EQ(pp.pairs.size(), 2u);

    Circles left{p};
    Surfaces roads{road};
    Recorder<CircleParticle, Surface> ps;
    BP::findBroadCollisions2(left, roads, std::ref(ps), false, false);
    ASSERT_EQ(ps.pairs.size(), 1u);  // only the second sweep, the road outer, reaches p
    EXPECT_EQ(ps.pairs[0].first, p.get());

    Circles right{q};
    Recorder<CircleParticle, Surface> none;
    BP::findBroadCollisions2(right, roads, std::ref(none), false, false);
    EXPECT_EQ(none.pairs.size(), 1u);  // q lies right of the road: the first sweep offers it
}

TEST(TwoListSweep, AFixedListKeepsItsOldBoxes) {
    auto p = circle(0, 0, 5);
    auto moved = circle(0, 200, 5);
    // The box is computed at the old place first; setPos then moves the position and leaves the
    // box behind. Swapping the two lines would leave nothing stale to test.
    moved->updateBoundingBox();
    moved->pos->setPos(3, 0);  // now overlapping p, but its box still says y 195..205
    Circles a{p};
    Circles b{moved};
    Recorder<CircleParticle, CircleParticle> rec;
    // The last argument marks the second list as fixed, so its boxes are not refreshed. With
    // false, below, the box becomes y -5..5 and the pair is found by both sweeps.
    BP::findBroadCollisions2(a, b, std::ref(rec), false, true);
    EXPECT_TRUE(rec.pairs.empty());
    BP::findBroadCollisions2(a, b, std::ref(rec), false, false);
    EXPECT_EQ(rec.pairs.size(), 2u);
}

TEST(Sorting, InsertionSortIsStableAndLeavesOrderedListsAlone) {
    // With radius 0 a circle's minX is its x, so the sort keys are simply 1, 2, 3 and 2.
    auto one = circle(1, 0, 0);
    auto two = circle(2, 0, 0);
    auto three = circle(3, 0, 0);
    auto twoAgain = circle(2, 5, 0);
    Circles list{three, two, one, twoAgain};
    // The sort goes by the boxes, so they have to be brought up to date first.
    BP::updateListBoundingBox(list);
    BP::sortList(list);
    // Compares pointers, not positions, so the two circles at x 2 changing places would be
    // noticed.
    EXPECT_EQ(list, (Circles{one, two, twoAgain, three}));
}

// A random heap of circles (some fixed, some heavy) on a ragged floor of fixed and dynamic
// surfaces, built twice from one seed.
struct Heap {
    KeltoObject assembly;
    Circles falling;
    Circles floorCircles;
    explicit Heap(unsigned seed) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> x(0, 600), y(0, 120), r(3, 25), u(0, 1);
        for (int i = 0; i < 60; ++i) {
            // The compiler may draw the three arguments in any order. Both heaps are built by this
            // same constructor, so they still come out equal for equal seeds.
            auto c = assembly.newCircleParticle(x(rng), y(rng), r(rng));
            if (u(rng) < 0.2) c->fixed(true);
            if (u(rng) < 0.3) c->mass(1 + 4 * u(rng));
            falling.push_back(c);
        }
        for (int i = 0; i < 30; ++i) {
            const double x0 = x(rng);
            const double y0 = 60 + y(rng);
            if (u(rng) < 0.3) {
                auto a = assembly.newCircleParticle(x0, y0, 2);
                auto b = assembly.newCircleParticle(x0 + 80 * u(rng), y0 + 40 * u(rng), 2);
                floorCircles.push_back(a);
                floorCircles.push_back(b);
                assembly.newDynamicSurface(a, b, 10 * u(rng));
            } else {
                assembly.newSurface(std::make_shared<MyVector>(x0, y0),
                                    std::make_shared<MyVector>(x0 + 150 * u(rng), y0 + 60 * u(rng)),
                                    30 * u(rng));
            }
        }
        // Everything lands at once: every pair that overlaps now gets a correction.
        for (auto& c : falling) c->pos->y += 40;
    }
    // Lists x and y in the order of the assembly's particles, so one index means the same circle
    // in both heaps.
    std::vector<double> state() const {
        std::vector<double> s;
        for (const auto& c : assembly.particles) {
            s.push_back(c->pos->x);
            s.push_back(c->pos->y);
        }
        return s;
    }
};

TEST(NamedSweeps, MoveEverythingExactlyAsThePlainSweepsDo) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        Heap fast(seed);
        Heap plain(seed);
        // Split the heap's circles into two lists so that both sweep kinds are exercised.
        Circles fastA(fast.assembly.particles.begin(), fast.assembly.particles.begin() + 30);
        // These lists are copies. The sweeps sort them in place, while the assembly's own particle
        // list keeps its order and state stays comparable.
        Circles fastB(fast.assembly.particles.begin() + 30, fast.assembly.particles.end());
        Circles plainA(plain.assembly.particles.begin(), plain.assembly.particles.begin() + 30);
        Circles plainB(plain.assembly.particles.begin() + 30, plain.assembly.particles.end());
        // One context serves all rounds of a seed, so whatever it keeps from one sweep to the next
        // is put to the test too.
        SweepContext context;
        // Later rounds start from the positions that earlier ones corrected, so a small difference
        // would carry on into the final state.
        for (int round = 0; round < 4; ++round) {
            BP::findParticlesSurfaces(context, fastA, fast.assembly.surfaces, false, false);
            BP::findParticlesParticles(context, fastA, fastB, false, false);
            BP::findParticleParticle(context, fastB);
            BP::findSurfaceSurface(context, fast.assembly.surfaces);
            // The surfaces count as fixed here and keep the boxes they have; the plain side's last
            // sweep passes the same flags.
            BP::findParticlesSurfaces(context, fastB, fast.assembly.surfaces, false, true);

            BP::findBroadCollisions2(
                plainA, plain.assembly.surfaces,
                [](CircleParticle* p, Surface* s) {
                    DetectionNarrowPhase::solveParticleSurface(p, s);
                },
                false, false);
            const auto circles = [](CircleParticle* a, CircleParticle* b) {
                DetectionNarrowPhase::solveParticleParticle(a, b);
            };
            BP::findBroadCollisions2(plainA, plainB, circles, false, false);
            BP::findBroadCollisions(plainB, circles);
            BP::findBroadCollisions(plain.assembly.surfaces, [](Surface* a, Surface* b) {
                DetectionNarrowPhase::solveSurfaceSurface(a, b);
            });
            BP::findBroadCollisions2(
                plainB, plain.assembly.surfaces,
                [](CircleParticle* p, Surface* s) {
                    DetectionNarrowPhase::solveParticleSurface(p, s);
                },
                false, true);
        }
        const auto a = fast.state();
        const auto b = plain.state();
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            // Exact equality and no margin: a skipped pair must make no difference, not even in
            // rounding.
            ASSERT_EQ(a[i], b[i]) << "seed " << seed << " coordinate " << i;
        }
        // And the heap really was busy.
        int contacts = 0;
        // Two heaps in which nothing touched would agree without proving anything, so more than 20
        // of the 60 falling circles must have a contact on record.
        for (const auto& c : fast.falling) contacts += c->lastCollision.used ? 0 : 1;
        EXPECT_GT(contacts, 20) << seed;
    }
}

}  // namespace
}  // namespace keltoengine
