// The decoration binders: clips from the asset library that ride on level objects.
#include <type_traits>

#include "game/GameBase/IGameBase.hpp"
#include "game/SceneModel/ClipDisplay.hpp"
#include "game/SceneModel/LevelDefinition.hpp"
#include "game/SceneModel/SceneModel.hpp"
#include "game/SceneModel/SurfaceElevator.hpp"
#include "game/SceneModel/SurfaceGyral.hpp"
#include "game/SceneModel/SurfaceMove.hpp"
#include "keltoengine/core/KeltoEngine.hpp"
#include "keltoengine/graphics/ParticleAttacher.hpp"
#include "keltoengine/graphics/WheelAttacher.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/WheelParticle.hpp"
#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/Library.hpp"
#include "runtime/MovieClip.hpp"

namespace rolvanes::game {

namespace {

constexpr double plankSize = 40;

}  // namespace

void SceneModel::bindParticleTitle() {
    attachers = {};
    const int pass = gameBaseObj ? gameBaseObj->PassNumber() : -1;
    if (const LevelDefinition* custom = customLevelFor(pass)) {
        bindCustomTitles(*custom);
        return;
    }
    switch (pass) {
        case 3:
            pass3Title();
            break;
        case 4:
            pass4Title();
            break;
        case 7:
            pass7Title();
            break;
        case 8:
            pass8Title();
            break;
        case 9:
            pass9Title();
            break;
        case 10:
            pass10Title();
            break;
        case 11:
            pass11Title();
            break;
        default:
            break;  // levels 0, 1, 2, 5 and 6 have no decorations
    }
}

void SceneModel::pass3Title() {
    bindBalls("Scene4SnowBall");
}
void SceneModel::pass4Title() {
    bindBalls("Scene5BigSnowBall");
}
void SceneModel::pass7Title() {
    bindRope("Scene8Rollway");
}
// The two binders append to the same lists one after the other. With two balls and one elevator,
// the balls take positions 0 and 1 and the elevator position 2, where attachers holds null.
void SceneModel::pass8Title() {
    bindBalls("Scene9SnowBall");
    bindPlatforms<SurfaceElevator>("Scene9Ice");
}
void SceneModel::pass9Title() {
    bindPlatforms<SurfaceGyral>("Scene10RotaryBridge");
    bindPlatforms<SurfaceMove>("Scene10MoveBridge");
}
void SceneModel::pass10Title() {
    bindPlatforms<SurfaceElevator>("Scene11Bridge");
}
void SceneModel::pass11Title() {
    bindBalls("Scene12Cobble");
    bindPlatforms<SurfaceMove>("Scene12MoveBridge");
}

// A level from a file may put any kind anywhere: every ball, plank and platform gets a clip, in
// its theme's look where the theme has one, so nothing solid is invisible. The order is that of
// the built-in levels' binders, so an exported level binds as its original does.
void SceneModel::bindCustomTitles(const LevelDefinition& level) {
    auto has = [&](EntryKind kind) {
        for (const LevelEntry& e : level.entries)
            if (e.kind == kind) return true;
        return false;
    };
    const int theme = level.theme;
    if (has(EntryKind::Ball))
        bindBalls(theme == 4    ? "Scene5BigSnowBall"
                  : theme == 8  ? "Scene9SnowBall"
                  : theme == 11 ? "Scene12Cobble"
                                : "Scene4SnowBall");
    if (has(EntryKind::RopeParticle)) bindRopeOf(level, "Scene8Rollway");
    if (has(EntryKind::Elevator))
        bindPlatforms<SurfaceElevator>(theme == 8 ? "Scene9Ice" : "Scene11Bridge");
    if (has(EntryKind::Gyral)) bindPlatforms<SurfaceGyral>("Scene10RotaryBridge");
    if (has(EntryKind::Mover))
        bindPlatforms<SurfaceMove>(theme == 11 ? "Scene12MoveBridge" : "Scene10MoveBridge");
}

void SceneModel::bindRopeOf(const LevelDefinition& level, const char* symbol) {
    auto& library = runtime::Library::current();
    for (std::size_t i = 0; i < level.entries.size() && i < keltoObjs.size(); ++i) {
        if (level.entries[i].kind != EntryKind::RopeParticle) continue;
        auto particle = std::dynamic_pointer_cast<keltoengine::CircleParticle>(keltoObjs[i]);
        if (!particle) continue;
        auto clip = library.createClip(symbol);
        clip->setWidth(plankSize);
        clip->setHeight(plankSize);
        gameBaseObj->GameSceneLayer0()->addChild(clip);
        attachers.push_back(engine->newParticleAttacher(ClipDisplay::of(clip), particle));
        particleTitles.push_back(clip);
    }
}

// Picks the balls by their run-time type, so the table can mix them with other kinds in any order;
// entries that are not wheels are skipped.
void SceneModel::bindBalls(const char* symbol) {
    auto& library = runtime::Library::current();
    for (const auto& object : keltoObjs) {
        auto ball = std::dynamic_pointer_cast<keltoengine::WheelParticle>(object);
        if (!ball) continue;
        auto clip = library.createClip(symbol);
        // The clip spans the ball's diameter: a radius of 25 gives a clip of 50 x 50.
        clip->setWidth(ball->radius * 2);
        clip->setHeight(ball->radius * 2);
        gameBaseObj->GameSceneLayer2()->addChild(clip);
        attachers.push_back(engine->newWheelAttacher(ClipDisplay::of(clip), ball));
        particleTitles.push_back(clip);
    }
}

void SceneModel::bindRope(const char* symbol) {
    auto& library = runtime::Library::current();
    for (const auto& object : keltoObjs) {
        // Level 7 has no fixed discs: its plain circles are the rope particles.
        auto particle = std::dynamic_pointer_cast<keltoengine::CircleParticle>(object);
        // The cast alone does not rule out wheels, so isWheel() keeps balls from being given
        // planks.
        if (!particle || particle->isWheel()) continue;
        auto clip = library.createClip(symbol);
        clip->setWidth(plankSize);
        clip->setHeight(plankSize);
        gameBaseObj->GameSceneLayer0()->addChild(clip);
        attachers.push_back(engine->newParticleAttacher(ClipDisplay::of(clip), particle));
        particleTitles.push_back(clip);
    }
}

template <class Platform>
void SceneModel::bindPlatforms(const char* symbol) {
    auto& library = runtime::Library::current();
    for (const auto& object : keltoObjs) {
        auto platform = std::dynamic_pointer_cast<Platform>(object);
        if (!platform) continue;
        auto clip = library.createClip(symbol);
        // A shuttle runs sideways into whatever stands at its height. Surfaces meet particles,
        // not springs, so its end can slide in between the tank's upper body points and the rest
        // of it and carry the tank threaded on it. In front of the tank, the slab hides that cut
        // instead of showing a tank in two halves; a tank riding on top stands on its edge.
        const bool shuttle = std::is_same_v<Platform, SurfaceMove>;
        (shuttle ? gameBaseObj->GameSceneLayer2() : gameBaseObj->GameSceneLayer0())->addChild(clip);
        platform->Attacher(clip);
        attachers.push_back(nullptr);
        particleTitles.push_back(clip);
    }
}

}  // namespace rolvanes::game
