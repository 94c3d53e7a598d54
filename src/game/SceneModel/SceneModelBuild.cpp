// The level builders: one table per level (LevelData.hpp), made into world objects in index
// order, then the settings.
#include <stdexcept>

#include "game/GameBase/IGameBase.hpp"
#include "game/SceneModel/LevelData.hpp"
#include "game/SceneModel/LevelDefinition.hpp"
#include "game/SceneModel/SceneModel.hpp"
#include "game/SceneModel/SurfaceElevator.hpp"
#include "game/SceneModel/SurfaceGyral.hpp"
#include "game/SceneModel/SurfaceMove.hpp"
#include "keltoengine/constraints/SpringConstraint.hpp"
#include "keltoengine/core/KeltoEngine.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/WheelParticle.hpp"
#include "keltoengine/primitives/Surface.hpp"
#include "keltoengine/resources/FractalTerrain.hpp"

namespace rolvanes::game {

namespace {

using keltoengine::CollisionObject;
using keltoengine::MyVector;

std::shared_ptr<MyVector> vec(const LevelPoint& p) {
    return std::make_shared<MyVector>(p.x, p.y);
}

}  // namespace

// Fills keltoObjs for the current pass. bindParticleTitle scans that list and repeats the same
// pass and custom-level lookup, so the two must choose alike. A custom level takes precedence over
// the built-in table of the same number.
void SceneModel::CreateModel() {
    // build appends to this list and uses entry numbers as indices into it, so it has to start
    // empty.
    keltoObjs = {};
    particleTitles = {};
    // Without a game base the pass is -1, which no case below matches; unless customLevelFor
    // supplies a level, the model stays empty.
    const int pass = gameBaseObj ? gameBaseObj->PassNumber() : -1;
    if (const LevelDefinition* custom = customLevelFor(pass)) {
        build(custom->table());
        for (const LevelEntry& e : custom->entries) {
            // One rope link is enough to need drawing, and the loop breaks at the first, so
            // drawing starts once however many links there are.
            if (e.kind != EntryKind::RopeLink) continue;
            startRopeDrawing();
            break;
        }
        return;
    }
    switch (pass) {
        case 0:
            Model0();
            break;
        case 1:
            Model1();
            break;
        case 2:
            Model2();
            break;
        case 3:
            Model3();
            break;
        case 4:
            Model4();
            break;
        case 5:
            Model5();
            break;
        case 6:
            Model6();
            break;
        case 7:
            Model7();
            break;
        case 8:
            Model8();
            break;
        case 9:
            Model9();
            break;
        case 10:
            Model10();
            break;
        case 11:
            Model11();
            break;
        default:
            break;
    }
}

void SceneModel::Model0() {
    build(levelData(0));
}
void SceneModel::Model1() {
    build(levelData(1));
}
void SceneModel::Model2() {
    build(levelData(2));
}
void SceneModel::Model3() {
    build(levelData(3));
}
void SceneModel::Model4() {
    build(levelData(4));
}
void SceneModel::Model5() {
    build(levelData(5));
}
void SceneModel::Model6() {
    build(levelData(6));
}
void SceneModel::Model7() {
    build(levelData(7));
    // The world draws nothing itself, so the rope links would stay invisible.
    startRopeDrawing();
}
void SceneModel::Model8() {
    build(levelData(8));
}
void SceneModel::Model9() {
    build(levelData(9));
}
void SceneModel::Model10() {
    build(levelData(10));
}
void SceneModel::Model11() {
    build(levelData(11));
}

// Works in passes over the same index: first every entry becomes one object, then static state,
// masses, terrain and materials are applied to the object found under its entry's number. The
// static casts rely on that match, since the entry's kind alone tells them the object's type.
void SceneModel::build(const LevelData& level) {
    if (!engine) throw std::logic_error("SceneModel builds a level only after Initialize");
    keltoengine::KeltoEngine& world = *engine;
    keltoObjs.reserve(level.entries.size());
    // As long as the entry list and null except at terrain entries, so the later pass can pick
    // those out and call terrain methods without a cast.
    std::vector<std::shared_ptr<keltoengine::FractalTerrain>> terrain(level.entries.size());

    for (std::size_t i = 0; i < level.entries.size(); ++i) {
        const LevelEntry& e = level.entries[i];
        std::shared_ptr<keltoengine::EngineObject> object;
        switch (e.kind) {
            case EntryKind::Surface:
                object = world.newSurface(MyVector(e.a.x, e.a.y), MyVector(e.b.x, e.b.y), e.radius);
                break;
            case EntryKind::Disc:
            case EntryKind::RopeParticle:
                object = world.newCircleParticle(e.a.x, e.a.y, e.radius);
                break;
            case EntryKind::Ball:
                object = world.newWheelParticle(e.a.x, e.a.y, e.radius);
                break;
            case EntryKind::RopeLink: {
                // Links name their ends by entry number, and both ends must come earlier in the
                // table. A link at entry 2 may join 0 and 1; naming 2 or more makes at() throw
                // std::out_of_range, because the list holds only two objects by then.
                auto a = std::dynamic_pointer_cast<keltoengine::Particle>(keltoObjs.at(e.linkA));
                auto b = std::dynamic_pointer_cast<keltoengine::Particle>(keltoObjs.at(e.linkB));
                object = world.newSpringConstraint(a, b, e.stiffness);
                break;
            }
            case EntryKind::Terrain:
                // Unlike the surfaces and particles, terrain is not made by a world factory
                // method, so it needs the separate addObject call in the pass below.
                terrain[i] = std::make_shared<keltoengine::FractalTerrain>(
                    vec(e.a), vec(e.b), e.displacement, terrainRoughness, terrainLevels, e.radius,
                    nullptr, true);
                object = terrain[i];
                break;
            case EntryKind::Elevator:
            case EntryKind::Mover:
            case EntryKind::Gyral: {
                // The platform's two end particles get no slot in keltoObjs: extra slots would
                // shift the number of every later entry, and bindRope, which looks for plain
                // circles, could take them for rope particles.
                auto a = world.newCircleParticle(e.a.x, e.a.y, movingParticleRadius);
                auto b = world.newCircleParticle(e.b.x, e.b.y, movingParticleRadius);
                if (e.kind == EntryKind::Elevator)
                    object =
                        std::make_shared<SurfaceElevator>(engine, a, b, e.radius, e.speed, e.way);
                else if (e.kind == EntryKind::Mover)
                    object = std::make_shared<SurfaceMove>(engine, a, b, e.radius, e.speed, e.way);
                else
                    object = std::make_shared<SurfaceGyral>(engine, a, b, e.radius, e.startAngle,
                                                            e.centre.x, e.centre.y, e.turnRadius,
                                                            e.speed, e.way);
                break;
            }
        }
        keltoObjs.push_back(std::move(object));
    }

    for (std::size_t i = 0; i < level.entries.size(); ++i) {
        const LevelEntry& e = level.entries[i];
        // A disc is always fixed, a rope particle only when its entry says so, which lets a rope
        // be anchored at chosen points.
        if (e.kind == EntryKind::Disc || (e.kind == EntryKind::RopeParticle && e.fixed))
            std::static_pointer_cast<CollisionObject>(keltoObjs[i])->makeStatic();
    }
    for (std::size_t i = 0; i < level.entries.size(); ++i) {
        const LevelEntry& e = level.entries[i];
        // A mass of 0 or less leaves the ball with the mass it was created with.
        if (e.kind == EntryKind::Ball && e.mass > 0)
            std::static_pointer_cast<keltoengine::Particle>(keltoObjs[i])->mass(e.mass);
    }
    for (std::size_t i = 0; i < level.entries.size(); ++i) {
        if (!terrain[i]) continue;
        world.addObject(terrain[i]);
        // Negative friction means the entry sets none; 0 is a real value and is applied.
        if (level.entries[i].friction >= 0) terrain[i]->setFriction(level.entries[i].friction);
    }
    for (std::size_t i = 0; i < level.entries.size(); ++i) {
        const LevelEntry& e = level.entries[i];
        const char* key = materialKey(e.material);
        // Without a key for its material, the object keeps what it was created with.
        if (!key) continue;
        switch (e.kind) {
            case EntryKind::Surface:
            case EntryKind::Disc:
            case EntryKind::Ball:
            case EntryKind::RopeParticle:
                std::static_pointer_cast<CollisionObject>(keltoObjs[i])->setMaterial(key);
                break;
            default:
                break;  // moving surfaces carry their own road; links have none
        }
    }
}

}  // namespace rolvanes::game
