// Within a collision pass the broad phase reuses boxes that cannot have changed. Stepped side by
// side with that reuse switched off, busy worlds must stay identical to the last bit.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Flat64Scene.hpp"
#include "keltoengine/collisions/DetectionBroadPhase.hpp"
#include "keltoengine/collisions/ReactionModes.hpp"
#include "keltoengine/collisions/SweepContext.hpp"
#include "keltoengine/constraints/SpringConstraint.hpp"
#include "keltoengine/core/KeltoEngine.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/WheelParticle.hpp"
#include "keltoengine/primitives/Surface.hpp"
#include "keltoengine/surfaces/DynamicSurface.hpp"

namespace keltoengine {
namespace {

std::vector<double> positions(const KeltoObject& o) {
    std::vector<double> out;
    for (const auto& p : o.particles) {
        out.push_back(p->pos->x);
        out.push_back(p->pos->y);
        out.push_back(p->old.x);
        out.push_back(p->old.y);
        out.push_back(p->minX);
    }
    for (const auto& s : o.surfaces) {
        out.push_back(s->minX);
        out.push_back(s->maxY);
    }
    for (const auto& k : o.keltoObjects) {
        const auto inner = positions(*k);
        out.insert(out.end(), inner.begin(), inner.end());
    }
    return out;
}

// Steps both, b without the reuse, comparing positions, previous positions and stored boxes
// after every step.
template <class A, class B>
void stepBoth(int steps, KeltoObject& a, KeltoObject& b, A&& withReuse, B&& without) {
    b.sweepContext().reuse = false;
    for (int i = 0; i < steps; ++i) {
        withReuse(i);
        without(i);
        ASSERT_EQ(positions(a), positions(b)) << "step " << i;
    }
}

TEST(Reuse, AQueueOfTanksStepsExactlyAsWithoutIt) {
    flat64::Flat64Scene reused(6);
    flat64::Flat64Scene plain(6);
    stepBoth(
        700, reused.world(), plain.world(), [&](int) { reused.step(); },
        [&](int) { plain.step(); });
}

// The same queue started at the right end of the road: within a few seconds the tanks are jammed
// against the wall, past x 10000, pushing one another's circles in every pass.
TEST(Reuse, TanksJammedAgainstTheWallStepExactlyAsWithoutIt) {
    flat64::Flat64Scene reused(6);
    flat64::Flat64Scene plain(6);
    for (auto* scene : {&reused, &plain}) {
        for (const auto& tank : scene->tanks()) tank.assembly->move(11000, 0, true);
    }
    stepBoth(
        500, reused.world(), plain.world(), [&](int) { reused.step(); },
        [&](int) { plain.step(); });
    // The queue did form: the last tank is held at the wall, the first pressed up behind it.
    EXPECT_GT(reused.position(5, flat64::kBodyCentre).x, 12500);
    EXPECT_GT(reused.position(0, flat64::kBodyCentre).x, 11500);
}

// Everything the reuse has to see through: a platform that is static yet moved by hand between
// steps, a static surface riding on a falling particle's position, terrain pieces sharing a
// joint, a dynamic surface that is merely fixed while its ends move, balls, wheels and a
// soft body on top.
struct Mixed {
    std::shared_ptr<KeltoEngine> world = std::make_shared<KeltoEngine>();
    std::shared_ptr<DynamicSurface> platform;
    std::shared_ptr<CircleParticle> rider;
    explicit Mixed() {
        world->setReactionMode(ReactionModes::PHYSICAL);
        auto joint = std::make_shared<MyVector>(400, 420);
        world->newSurface(std::make_shared<MyVector>(0, 400), joint, 20);
        world->newSurface(joint, std::make_shared<MyVector>(900, 380), 20);
        auto left = world->newCircleParticle(100, 300, 5);
        auto right = world->newCircleParticle(250, 300, 5);
        platform = world->newDynamicSurface(left, right, 8);
        platform->makeStatic();
        rider = world->newCircleParticle(500, 100, 6);
        auto riding = world->newSurface(rider->pos, std::make_shared<MyVector>(560, 140), 4);
        riding->makeStatic();
        auto e1 = world->newCircleParticle(600, 200, 6);
        auto e2 = world->newCircleParticle(700, 210, 6);
        auto held = world->newDynamicSurface(e1, e2, 5);
        held->fixed(true);
        for (int i = 0; i < 8; ++i) world->newCircleParticle(80.0 + 70 * i, 50.0 + 13 * i, 9);
        for (int i = 0; i < 3; ++i) world->newWheelParticle(150.0 + 200 * i, 20, 14);
        auto blob = world->addObject(std::make_shared<KeltoObject>());
        blob->innerCollisions = false;
        for (int i = 0; i < 5; ++i) blob->newCircleParticle(300.0 + 15 * i, 150.0 + 7 * i, 8);
        SpringConstraint::constraintAll(*blob, blob->particles, 0.3);
    }
    void step(int i) {
        // The platform is moved by hand, as levels move theirs.
        platform->particleA->pos->x += (i / 60) % 2 == 0 ? 1.5 : -1.5;
        platform->particleB->pos->x += (i / 60) % 2 == 0 ? 1.5 : -1.5;
        for (const auto& p : world->particles) {
            if (p->isWheel()) static_cast<WheelParticle&>(*p).rotateWheel(0.5);
        }
        world->mainLoop(1);
    }
};

TEST(Reuse, AWorldOfSharedAndMovedGeometryStepsExactlyAsWithoutIt) {
    Mixed reused;
    Mixed plain;
    stepBoth(
        400, *reused.world, *plain.world, [&](int i) { reused.step(i); },
        [&](int i) { plain.step(i); });
    EXPECT_GT(reused.rider->pos->y, 200);  // the riding surface really went down with it
    reused.world->dispose();
    plain.world->dispose();
}

// Two assemblies met first by the world's sweep over assemblies, one of them with its circle
// list fallen out of order since it was last swept (its runner has overtaken its sitter, and
// nothing of the world's own sweeps it first). Boxing the assembly must not pass that list off as
// sorted: a sweep reading it unsorted stops early and misses the sitter touching the other one.
struct Overtaking {
    std::shared_ptr<KeltoEngine> world = std::make_shared<KeltoEngine>();
    std::shared_ptr<CircleParticle> sitter;
    std::shared_ptr<CircleParticle> other;
    Overtaking() {
        world->setReactionMode(ReactionModes::PHYSICAL);
        world->setGravity(0, 0);
        auto a = world->addObject(std::make_shared<KeltoObject>());
        auto b = world->addObject(std::make_shared<KeltoObject>());
        a->innerCollisions = false;
        b->innerCollisions = false;
        auto runner = a->newCircleParticle(0, 100, 10);
        runner->old.x = -40;  // 40 to the right per step, through the sitter
        sitter = a->newCircleParticle(30, 100, 10);
        other = b->newCircleParticle(-2, 100, 10);
        other->old.x = -17;  // reaches the sitter in the first step
    }
};

TEST(Reuse, AnAssemblyWhoseCirclesFellOutOfOrderIsSortedBeforeItsPairsAreSwept) {
    Overtaking reused;
    Overtaking plain;
    stepBoth(
        3, *reused.world, *plain.world, [&](int) { reused.world->mainLoop(1); },
        [&](int) { plain.world->mainLoop(1); });
    EXPECT_GT(reused.sitter->pos->x, 30);  // the contact was found: the sitter was pushed on
    reused.world->dispose();
    plain.world->dispose();
}

using Circles = std::vector<std::shared_ptr<CircleParticle>>;

TEST(Reuse, ACirclePushedInThePassIsReboxedBeforeItsNextSweep) {
    KeltoObject owner;
    auto p = owner.newCircleParticle(0, 0, 10);
    auto ground =
        owner.newSurface(std::make_shared<MyVector>(-50, 5), std::make_shared<MyVector>(50, 5), 0);
    Circles list{p};
    SweepContext context;
    const DetectionBroadPhase::Pass pass(context);
    DetectionBroadPhase::findParticlesSurfaces(context, list, owner.surfaces, false, false);
    EXPECT_DOUBLE_EQ(p->pos->y, -5);
    EXPECT_DOUBLE_EQ(p->maxY, 5);  // the second sweep's refresh saw the push
}

TEST(Reuse, AFixedSurfaceRidingOnAMovedParticleIsReboxed) {
    KeltoObject owner;
    auto carrier = owner.newCircleParticle(0, 0, 10);
    auto bumper = owner.newCircleParticle(0, 15, 10);
    bumper->fixed(true);
    auto riding = owner.newSurface(carrier->pos, std::make_shared<MyVector>(100, 0), 2);
    Circles first{carrier};
    Circles second{bumper};
    SweepContext context;
    const DetectionBroadPhase::Pass pass(context);
    DetectionBroadPhase::findSurfaceSurface(context, owner.surfaces);  // boxed once in this pass
    // The carrier moves up.
    DetectionBroadPhase::findParticlesParticles(context, first, second, false, false);
    ASSERT_DOUBLE_EQ(carrier->pos->y, -5);
    DetectionBroadPhase::findSurfaceSurface(context, owner.surfaces);
    EXPECT_DOUBLE_EQ(riding->minY, -7);
}

// A tank's circle list is handed out from the boxes stored with it (its memo) only while that
// tank has been neither pushed since they were taken nor left over from an earlier pass. Past
// x 10000 every assembly reports a box from 10000 on, so every pair of tanks is offered and met
// through their stored boxes; tied boxes keep the order the tanks were added in, which picks the
// side of the pair a tank is on. Each world below has exactly one tank whose stored boxes are out
// of date when it meets a neighbour it now touches, and is built with that tank first and with it
// second.
struct TankWorld {
    std::shared_ptr<KeltoEngine> world = std::make_shared<KeltoEngine>();
    static constexpr double x = 10100;
    static constexpr double y = 200;
    TankWorld() {
        world->setReactionMode(ReactionModes::PHYSICAL);
        world->setGravity(0, 0);
    }
    ~TankWorld() { world->dispose(); }
    // Each tank's boxes are stored in a slot found from its address; two of these tanks sharing
    // one would only ever find the other's there, and the world would prove nothing. A tank
    // that lands on a taken slot is set aside (kept alive, so the next one lands elsewhere).
    std::shared_ptr<KeltoObject> tank() {
        for (;;) {
            auto t = std::make_shared<KeltoObject>();
            const std::size_t slot = sweep::Memos::indexOf(&t->particles);
            if (std::find(slots.begin(), slots.end(), slot) != slots.end()) {
                setAside.push_back(t);
                continue;
            }
            slots.push_back(slot);
            world->addObject(t)->innerCollisions = false;
            return t;
        }
    }
    std::vector<std::size_t> slots;
    std::vector<std::shared_ptr<KeltoObject>> setAside;
};

// The squeezer's upper circle drives the pressed one down onto its lower circle, which the
// pressed one's box (as it was before the push) did not reach; so only the second sweep of that
// pair meets them, and its push, up and to the right, comes after the pressed tank's boxes were
// stored. It takes the pressed circle into the neighbour, whose boxes were stored fresh when it
// met the squeezer, a meeting that pushed nothing.
struct Squeeze : TankWorld {
    std::shared_ptr<CircleParticle> neighbour;
    explicit Squeeze(bool pressedFirst) {
        auto squeezer = tank();
        squeezer->newCircleParticle(x, y - 4, 10);
        squeezer->newCircleParticle(x - 12, y + 20.5, 10);
        auto a = tank();
        auto b = tank();
        (pressedFirst ? a : b)->newCircleParticle(x, y, 10);
        neighbour = (pressedFirst ? b : a)->newCircleParticle(x + 20.6, y + 7.49, 10);
    }
};

// The mover's boxes were stored in the last pass of the step before, and nothing has pushed it
// since; this step's motion alone takes it into the target. The target's boxes are fresh: a
// third tank level with the target's lower circle (and out of the mover's reach) meets it first.
struct Approach : TankWorld {
    std::shared_ptr<CircleParticle> target;
    explicit Approach(bool moverFirst) {
        tank()->newCircleParticle(x + 80, y + 35, 10);
        auto a = tank();
        auto b = tank();
        auto mover = (moverFirst ? a : b)->newCircleParticle(x, y, 10);
        mover->old.x = x - 3;
        auto t = moverFirst ? b : a;
        target = t->newCircleParticle(x + 30.5, y, 10);
        t->newCircleParticle(x + 30.5, y + 30, 10);
    }
};

template <class World>
void stepBothOrders(int steps, double startX, std::shared_ptr<CircleParticle> World::*struck) {
    for (bool outOfDateFirst : {true, false}) {
        SCOPED_TRACE(outOfDateFirst ? "out-of-date tank first" : "out-of-date tank second");
        World reused(outOfDateFirst);
        World plain(outOfDateFirst);
        stepBoth(
            steps, *reused.world, *plain.world, [&](int) { reused.world->mainLoop(1); },
            [&](int) { plain.world->mainLoop(1); });
        EXPECT_GT((plain.*struck)->pos->x, startX);  // the contact did happen
    }
}

TEST(Reuse, ATankPushedAfterItsBoxesWereStoredIsStillMetByTheTankItWasPushedInto) {
    stepBothOrders<Squeeze>(3, Squeeze::x + 20.6, &Squeeze::neighbour);
}

TEST(Reuse, ATankWhoseBoxesWereStoredInAnEarlierStepIsStillMetByTheTankItReached) {
    stepBothOrders<Approach>(6, Approach::x + 30.5, &Approach::target);
}

}  // namespace
}  // namespace keltoengine
