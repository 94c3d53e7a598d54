/*
 * Fills a level's prop list, keeps the props near the tank on display and turns contact with its
 * body into pickup events. Both Create overloads run startList, a fill step and startFrames, which
 * hooks onEnterFrame; each frame then rebuilds screenProps before checkHit walks it. The two lists
 * share ownership of the props, so one that leaves either list during the walk stays valid.
 * Destroy unhooks the frame work and advances generation, by which a walk in progress notices that
 * its lists were replaced.
 */
#include "game/SceneDisplay/PropSystem.hpp"

#include <algorithm>
#include <cmath>

#include "game/Bomb.hpp"
#include "game/GameBase/IGameBase.hpp"
#include "game/Jerrican.hpp"
#include "game/SceneDisplay/SceneDisplay.hpp"
#include "game/SceneModel/LevelDefinition.hpp"
#include "game/Star.hpp"
#include "game/Tank/ITank.hpp"
#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/Event.hpp"

namespace rolvanes::game {

namespace {

// Each PropKind needs a case here, because AddProps writes the position through the result
// straight away.
std::shared_ptr<PropClip> makeProp(PropKind kind) {
    switch (kind) {
        case PropKind::Star:
            return std::make_shared<Star>();
        case PropKind::Bomb:
            return std::make_shared<Bomb>();
        case PropKind::Jerrican:
            return std::make_shared<Jerrican>();
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<PropSystem> PropSystem::Make() {
    auto system = std::make_shared<PropSystem>();
    system->gameBaseObj->GameSceneLayer2()->addChild(system);
    return system;
}

PropSystem::PropSystem()
    : gameBaseObj(&SceneDisplay::gameBaseObj()), tankObj(&SceneDisplay::tankObj()) {}

PropSystem::~PropSystem() = default;

void PropSystem::Create() {
    startList();
    createProp();
    startFrames();
}

void PropSystem::Create(std::span<const PropPlacement> placements) {
    startList();
    AddProps(placements);
    startFrames();
}

void PropSystem::startList() {
    // A Create without a Destroy before it must not leave the old list's props on display.
    Destroy();
    // Cleared only after Destroy, which finds the props still on display by walking this list.
    props.clear();
}

void PropSystem::startFrames() {
    screenProps.reserve(props.size());
    addEventListener(runtime::Event::ENTER_FRAME, this, &PropSystem::onEnterFrame);
}

void PropSystem::createProp() {
    // A matching custom level replaces the built-in list entirely, even when its own prop list is
    // empty.
    if (const LevelDefinition* custom = customLevelFor(gameBaseObj->PassNumber())) {
        AddProps(custom->props);
        return;
    }
    switch (gameBaseObj->PassNumber()) {
        case 0:
            pass0Props(*this);
            break;
        case 1:
            pass1Props(*this);
            break;
        case 2:
            pass2Props(*this);
            break;
        case 3:
            pass3Props(*this);
            break;
        case 4:
            pass4Props(*this);
            break;
        case 5:
            pass5Props(*this);
            break;
        case 6:
            pass6Props(*this);
            break;
        case 7:
            pass7Props(*this);
            break;
        case 8:
            pass8Props(*this);
            break;
        case 9:
            pass9Props(*this);
            break;
        case 10:
            pass10Props(*this);
            break;
        case 11:
            pass11Props(*this);
            break;
        default:
            break;  // a level without props
    }
}

void PropSystem::AddProps(std::span<const PropPlacement> placements) {
    props.reserve(props.size() + placements.size());
    for (const PropPlacement& place : placements) {
        std::shared_ptr<PropClip> prop = makeProp(place.kind);
        prop->x = place.x;
        prop->y = place.y;
        props.push_back(std::move(prop));
    }
}

void PropSystem::Destroy() {
    ++generation;
    for (const auto& prop : props)
        if (prop->parent()) prop->removeFromParent();
    screenProps.clear();
    removeEventListener(runtime::Event::ENTER_FRAME, this, &PropSystem::onEnterFrame);
}

void PropSystem::onEnterFrame() {
    intelligentShow();
    checkHit();
}

void PropSystem::intelligentShow() {
    screenProps.clear();
    const double tankX = tankObj->x();
    for (const auto& prop : props) {
        // The limit itself is out of reach: with the tank at x 1000, a prop at 1349 is shown and
        // one at 1350 is not.
        if (std::abs(prop->x - tankX) < REACH) {
            addChild(prop);
            screenProps.push_back(prop);
        } else if (prop->parent()) {
            prop->removeFromParent();
        }
    }
}

void PropSystem::checkHit() {
    const std::shared_ptr<runtime::DisplayObjectContainer> body = tankObj->BodyClip();
    // A body taken out of the scene (a tank between lives) touches nothing.
    if (!body || body->root() != root()) return;
    const std::uint64_t walk = generation;
    // The size is read again on each turn and no iterator is held, since a listener may change
    // screenProps during the dispatch.
    for (std::size_t i = 0; i < screenProps.size(); ++i) {
        // Held here: the prop leaves `props` and may leave `screenProps` before we are done.
        const std::shared_ptr<PropClip> prop = screenProps[i];
        if (!body->hitTestObject(*prop)) continue;
        // Dropped from props before the event goes out, so intelligentShow no longer handles it:
        // the pickup animation is not cut short when the tank drives off, and no later frame tests
        // the prop again.
        if (auto it = std::find(props.begin(), props.end(), prop); it != props.end())
            props.erase(it);
        prop->PickUp();
        // A listener may tear the whole scene display down, this system with it.
        const std::shared_ptr<runtime::DisplayObject> hold = self();
        SceneDisplay* display = SceneDisplay::instance();
        if (display) display->dispatchEvent(runtime::Event(prop->pickupEvent()));
        // Reading generation here relies on hold, which keeps this object alive even if a listener
        // released the last other reference. A changed number means Destroy or Create ran, so the
        // remaining indices no longer refer to the list this walk began with.
        if (generation != walk) return;
    }
}

}  // namespace rolvanes::game
