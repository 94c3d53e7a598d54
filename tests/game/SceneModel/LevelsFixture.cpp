/*
 * Builds a small world in which the level model can run without the real art. The constructor
 * fills the library with simple shapes, puts a document clip on the stage and initialises first
 * the world frame and then the model on it. A test then calls build for a level and looks at the
 * engine's lists through inWorld and worldPopulation.
 */
#include "LevelsFixture.hpp"

#include <algorithm>

#include "keltoengine/graphics/DisplayAttacher.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/primitives/Constraint.hpp"
#include "keltoengine/primitives/Surface.hpp"
#include "runtime/ClipDef.hpp"
#include "runtime/Graphics.hpp"
#include "runtime/Sprite.hpp"
#include "runtime/Stage.hpp"

namespace levelstest {

// Each placement in GameScene calls the layer factory for itself, so the three containers are
// separate sprites.
void registerStandIns(runtime::Library& library) {
    runtime::ClipBuilder scene("GameScene");
    auto layer = [] { return std::make_shared<runtime::Sprite>(); };
    scene.frame()
        .place(runtime::Placement::custom(layer).named("sceneryContainer"))
        .place(runtime::Placement::custom(layer).named("tankContainer"))
        .place(runtime::Placement::custom(layer).named("propertyContainer"));
    library.registerClip(scene.build());

    runtime::Graphics round;
    round.beginFill(0xFFFFFF);
    round.drawCircle(0, 0, 20);
    runtime::Graphics plank;
    plank.beginFill(0x886644);
    plank.drawRect(-25, -25, 250, 50);
    for (const char* name : {"Scene4SnowBall", "Scene5BigSnowBall", "Scene8Rollway",
                             "Scene9SnowBall", "Scene12Cobble"}) {
        runtime::ClipBuilder b(name);
        b.frame().draw(round.share());
        library.registerClip(b.build());
    }
    for (const char* name : {"Scene9Ice", "Scene10RotaryBridge", "Scene10MoveBridge",
                             "Scene11Bridge", "Scene12MoveBridge"}) {
        runtime::ClipBuilder b(name);
        b.frame().draw(plank.share());
        library.registerClip(b.build());
    }
}

namespace {

template <class List>
bool holds(const List& list, const keltoengine::EngineObject* object) {
    // Entries are cast to the common base before comparing, so one pointer type serves lists of
    // different classes.
    return std::any_of(list.begin(), list.end(), [object](const auto& entry) {
        return static_cast<const keltoengine::EngineObject*>(entry.get()) == object;
    });
}

}  // namespace

// Guides and polygons are not searched here, although worldPopulation counts them.
bool inWorld(const keltoengine::KeltoEngine& world, const keltoengine::EngineObject* object) {
    return holds(world.particles, object) || holds(world.surfaces, object) ||
           holds(world.keltoObjects, object) || holds(world.constraints, object) ||
           holds(world.displayAttachers, object);
}

std::size_t worldPopulation(const keltoengine::KeltoEngine& world) {
    return world.particles.size() + world.surfaces.size() + world.keltoObjects.size() +
           world.constraints.size() + world.displayAttachers.size() + world.guides.size() +
           world.polygons.size();
}

// The clips are registered before either Initialize runs, and the model comes last because it is
// handed the finished gameBase.
LevelModelTest::LevelModelTest() : mainObject(std::make_shared<runtime::MovieClip>()) {
    registerStandIns(context.library());
    context.stage()->addChild(mainObject);
    gameBase.Initialize(*mainObject);
    model.Initialize(gameBase);
}

LevelModelTest::~LevelModelTest() = default;

// Create takes no level number; it reaches the model through gameBase, so PassNumber must be
// called first.
void LevelModelTest::build(int level) {
    gameBase.PassNumber(level);
    model.Create();
}

}  // namespace levelstest
