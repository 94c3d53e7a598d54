// The tank's per-frame check: lying on its back against something, falling off the level,
// passing the level's right end. It reads the body clip, which the physics placed after its last
// step, and the bounding boxes that step left on the particles.
//
// Listeners of the events it dispatches may break the tank apart, destroy it or rebuild it at
// once; the check then stops, and it walks the world's lists by index so that a listener that
// changes them never leaves it on a stale element.
#include "game/Tank/Tank.hpp"

#include "game/GameBase/IGameBase.hpp"
#include "game/GameEvents.hpp"
#include "game/SceneModel/LevelDefinition.hpp"
#include "game/SoundManager.hpp"
#include "keltoengine/core/KeltoEngine.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/primitives/Surface.hpp"
#include "runtime/DisplayObjectContainer.hpp"

namespace rolvanes::game {

namespace {

// Each entry of `list` whose box touches `point`'s box costs the tank; false when a listener
// ended this life in the middle.
template <class List, class Hit>
bool forEachTouching(const List& list, const keltoengine::CollisionObject& point,
                     const keltoengine::CollisionObject* skip, Hit hit) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& candidate = list[i];
        if (!candidate || candidate.get() == skip) continue;
        if (point.aabbIntersection(*candidate) && !hit()) return false;
    }
    return true;
}

}  // namespace

void Tank::tankCheck() {
    SoundManager::EngineDrive(wheelDrive());
    if (isPause || isPass || isDrop) return;
    const unsigned thisLife = life;
    if (!isMar) checkUpsideDown();
    if (life != thisLife) return;
    checkDrop();
    if (life != thisLife) return;
    checkPass();
}

// Everything in the world counts: other assemblies (loose parts of the level), the ground and
// the world's own particles, but not the tank's own parts, which are in its assembly.
void Tank::checkUpsideDown() {
    const double rotation = bodyClip->rotation;
    if (!(rotation > UPSIDE_DOWN || rotation < -UPSIDE_DOWN) || !tank) return;
    const unsigned thisLife = life;
    const auto world = engine;
    const keltoengine::CollisionObject* own = tank.get();
    const auto hit = [&] {
        Health(Health() - MAR_DAMAGE);
        if (life != thisLife) return false;
        fire(GameEvent::maring);
        return life == thisLife;
    };
    // Copies, so that the two points outlive a listener that destroys the tank.
    const std::shared_ptr<keltoengine::CircleParticle> points[] = {bodyRear, bodyFront};
    for (const auto& point : points) {
        if (!forEachTouching(world->keltoObjects, *point, own, hit)) return;
        if (!forEachTouching(world->surfaces, *point, nullptr, hit)) return;
        if (!forEachTouching(world->particles, *point, nullptr, hit)) return;
    }
}

void Tank::checkDrop() {
    if (isDrop || !(bodyClip->y > FALL_Y)) return;
    isDrop = true;
    fire(GameEvent::dropCliff);
}

// A level's ground ends at its right edge, so a level is passed by driving off that end: the
// body is beyond x 12800 and has dropped below the road.
void Tank::checkPass() {
    const LevelDefinition* custom = customLevelFor(gameBaseObj->PassNumber());
    const double endX = custom ? custom->endLine : LEVEL_END_X;
    if (isPass || !(bodyClip->x > endX && bodyClip->y > LEVEL_END_Y)) return;
    const unsigned thisLife = life;
    isPass = true;
    if (gameBaseObj->PassNumber() == LAST_LEVEL) {
        fire(GameEvent::winner);
        if (life != thisLife) return;
    }
    fire(GameEvent::overpass);
}

}  // namespace rolvanes::game
