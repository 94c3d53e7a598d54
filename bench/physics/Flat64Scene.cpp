/*
 * Builds a busy physics world and steps it with a simple speed-holding drive, so that callers
 * share one repeatable scene. The constructor registers the road material, lays the ground and
 * then adds the tanks, and the world and tank list it fills serve every later call. Each step
 * reads the tanks' last motion, turns wheels and then runs the engine. The snapshot only reads
 * positions and springs, so it can be taken between steps.
 */
#include "Flat64Scene.hpp"

#include <algorithm>
#include <cmath>

#include "keltoengine/collisions/ReactionModes.hpp"
#include "keltoengine/constraints/SpringConstraint.hpp"
#include "keltoengine/materials/MaterialFactory.hpp"
#include "keltoengine/primitives/Surface.hpp"

namespace flat64 {

using keltoengine::CircleParticle;
using keltoengine::KeltoEngine;
using keltoengine::KeltoObject;
using keltoengine::MyVector;
using keltoengine::WheelParticle;

namespace {

struct CircleSpec {
    double x, y, radius, mass;
};

// The tank in its own frame, in the game's creation order.
constexpr std::array<CircleSpec, kCirclesPerTank> kTank = {{
    {21.5, 89.9, 20, 1.5},
    {57, 94.5, 13, 1},
    {87, 94.5, 13, 1},
    {117.1, 94.5, 13, 1},
    {147.1, 94.5, 13, 1},
    {182.8, 87.7, 20, 1.5},
    {64, 0, 12, 1},
    {104.2, 67.8, 12, 1},
    {154, 0, 12, 1},
    {108.8, 26.4, 12, 1},
}};

MyVector point(double x, double y) {
    return {x, y};
}

}  // namespace

Flat64Scene::Flat64Scene(int tanks) : world_(std::make_shared<KeltoEngine>()) {
    keltoengine::MaterialFactory::addMaterial(kRoadMaterial, 0.4, 1, 0.9, 0x333333);
    world_->setReactionMode(keltoengine::ReactionModes::PHYSICAL);
    buildGround();
    // Clamping means 0 still builds one tank, which takeSnapshot relies on when it reads tank 0.
    tanks = std::clamp(tanks, 1, kMaxTanks);
    tanks_.reserve(static_cast<std::size_t>(tanks));
    for (int j = 0; j < tanks; ++j) buildTank(j);
}

Flat64Scene::~Flat64Scene() {
    world_->dispose();
}

void Flat64Scene::buildGround() {
    std::vector<std::shared_ptr<keltoengine::CollisionObject>> ground;
    // Neighbouring segments share an end point, so the road has no gap: i = 3 spans x 600 to 800,
    // and i = 63 ends at 12800.
    for (int i = 0; i < 64; ++i) {
        ground.push_back(
            world_->newSurface(point(200.0 * i, 380), point(200.0 * (i + 1), 380), 30));
    }
    ground.push_back(world_->newSurface(point(-30, 0), point(-30, 480), 30));
    ground.push_back(world_->newSurface(point(12830, 0), point(12830, 480), 30));
    for (int k = 0; k < 12; ++k) {
        // The top lies at y 530 - 200 = 330, against the road's face at 380 - 30 = 350.
        auto disc = world_->newCircleParticle(1000.0 * k + 500, 530, 200);
        disc->makeStatic();
        ground.push_back(disc);
    }
    // As the levels do: materials last, once everything is in the world.
    for (const auto& object : ground) object->setMaterial(kRoadMaterial);
}

// Exactly the game's tank: an empty assembly added to the world, inner collisions off, the ten
// particles (wheels with friction 1, bounce 0.2 and their masses), the 78 springs over the
// particle list followed by the three body points again, then centred with a plain move.
void Flat64Scene::buildTank(int index) {
    Tank tank;
    tank.assembly = world_->addObject(std::make_shared<KeltoObject>());
    KeltoObject& assembly = *tank.assembly;
    assembly.innerCollisions = false;
    for (std::size_t i = 0; i < 6; ++i) {
        const CircleSpec& c = kTank[i];
        tank.wheels[i] = assembly.newWheelParticle(c.x, c.y, c.radius);
        tank.wheels[i]->friction = 1;
        tank.wheels[i]->bounce = 0.2;
        tank.circles[i] = tank.wheels[i];
    }
    for (std::size_t i = 0; i < 6; ++i) tank.wheels[i]->mass(kTank[i].mass);
    for (std::size_t i = 6; i < kCirclesPerTank; ++i) {
        tank.circles[i] = assembly.newCircleParticle(kTank[i].x, kTank[i].y, kTank[i].radius);
    }
    // A copy, so the three repeats do not enter the assembly's own list. The 13 entries give 13 *
    // 12 / 2 = 78 pairs, three of which join a body point to itself.
    std::vector<std::shared_ptr<CircleParticle>> joined(assembly.particles);
    joined.push_back(tank.circles[kBodyRear]);
    joined.push_back(tank.circles[kBodyCentre]);
    joined.push_back(tank.circles[kBodyFront]);
    keltoengine::SpringConstraint::constraintAll(assembly, joined, 0.2);
    // Index 47, the last allowed, lands at x 11870, still short of the right wall.
    assembly.setCenter(120 + 250.0 * index, 80);
    tanks_.push_back(std::move(tank));
}

void Flat64Scene::step() {
    for (const Tank& tank : tanks_) {
        const CircleParticle& centre = *tank.circles[kBodyCentre];
        // The difference is signed, so a tank pushed backwards is driven too.
        if (centre.pos->x - centre.old.x < kCruiseSpeed) {
            for (const auto& wheel : tank.wheels) wheel->rotateWheel(1.1);
        }
    }
    world_->mainLoop(1);
}

Snapshot takeSnapshot(const Flat64Scene& scene) {
    Snapshot s;
    s.bodyCentre = scene.position(0, kBodyCentre);
    for (const Tank& tank : scene.tanks()) {
        for (const auto& c : tank.circles) {
            s.finite = s.finite && std::isfinite(c->pos->x) && std::isfinite(c->pos->y);
        }
        const MyVector& centre = *tank.circles[kBodyCentre]->pos;
        // Written as a negation so that a NaN height also counts as off the level; finiteness was
        // already checked above for every tank.
        if (!(centre.y < kFallLine)) continue;
        ++s.onLevel;
        // y grows downwards, so the smaller value is the higher point.
        if (tank.circles[kHead]->pos->y < centre.y) ++s.upright;
        for (const auto& constraint : tank.assembly->constraints) {
            const double rest = constraint->restLength();
            // Springs joining a point to itself have rest length 0 and would divide by zero below.
            if (!(rest > 0) || constraint->numParticles() != 2) continue;
            const double length =
                constraint->getParticle(0)->distanceTo(*constraint->getParticle(1));
            s.maxStrain = std::max(s.maxStrain, std::fabs(length - rest) / rest);
        }
    }
    return s;
}

}  // namespace flat64
