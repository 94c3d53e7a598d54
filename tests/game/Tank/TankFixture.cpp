/*
 * Builds the flat world the tank tests run in and records what the tank reports. The constructor
 * registers the art, puts the document object on the stage, then initializes the world frame, the
 * ground and the tank in that order, since each is handed the one before. From then on each
 * ENTER_FRAME steps the physics once, and tank events collect in one list that the tests count or
 * clear.
 */
#include "TankFixture.hpp"

#include <algorithm>

#include "art/Art.hpp"
#include "game/GameEvents.hpp"
#include "game/Library/SuperKey.hpp"
#include "keltoengine/collisions/ReactionModes.hpp"
#include "keltoengine/materials/MaterialFactory.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/primitives/Surface.hpp"
#include "runtime/Event.hpp"
#include "runtime/Sound.hpp"
#include "runtime/Stage.hpp"

namespace tanktest {

namespace ev = rolvanes::game::GameEvent;

namespace {
constexpr const char* ROAD = "普通路面";
}

FlatGround::~FlatGround() {
    // Stays null if Initialize never ran, so there is then no listener to remove.
    if (mainObject)
        mainObject->removeEventListener(runtime::Event::ENTER_FRAME, this, &FlatGround::step);
}

void FlatGround::Initialize(rolvanes::game::IGameBase& gameBase) {
    world = std::make_shared<keltoengine::KeltoEngine>();
    world->setReactionMode(keltoengine::ReactionModes::PHYSICAL);
    world->setGravity(0, 1);
    keltoengine::MaterialFactory::addMaterial(ROAD, 0.4, 1, 0.9, 0x333333);
    // Far to both sides of the start, so that a tank driven either way stays on it.
    for (double x = -4000; x < 16000; x += 200) {
        // The centre line lies 30 below ROAD_TOP, which puts the top face at 350. The last piece
        // starts at 15800 and ends at 16000.
        auto road =
            world->newSurface(std::make_shared<keltoengine::MyVector>(x, ROAD_TOP + 30),
                              std::make_shared<keltoengine::MyVector>(x + 200, ROAD_TOP + 30), 30);
        road->setMaterial(ROAD);
    }
    mainObject = &gameBase.MainObject();
    mainObject->addEventListener(runtime::Event::ENTER_FRAME, this, &FlatGround::step);
}

void FlatGround::step() {
    if (stepping) world->mainLoop(1);
}

TankTest::TankTest() {
    rolvanes::art::registerAll(ctx.library());
    ctx.stage()->addChild(doc);
    gameBase.Initialize(*doc);
    ground.Initialize(gameBase);
    tank.Initialize(gameBase, ground);
    int tag = 0;
    for (const char* name :
         {ev::dead, ev::dropCliff, ev::overpass, ev::winner, ev::startup, ev::maring}) {
        // Keys run from 1 to 6 under this owner; tests adding their own listeners use 99.
        // Listening starts before Create, so events raised while building are recorded too.
        tank.addEventListener(name, {this, static_cast<std::uint64_t>(++tag)},
                              [this, name](runtime::Event&) { events.emplace_back(name); });
    }
    tank.Create(120, 80);
}

TankTest::~TankTest() {
    // Runs before the members are destroyed, so the tank, document and context still exist here.
    rolvanes::game::SuperKey::Instance()->destroy();
}

void TankTest::press(int code) {
    ctx.stage()->queueKeyDown(code);
}

void TankTest::release(int code) {
    ctx.stage()->queueKeyUp(code);
}

int TankTest::count(const std::string& event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

int TankTest::engineLoopsStarted() const {
    return ctx.recordingAudio()->playCount("EngineSound");
}

// Nets starts against stops over the whole record: play, stop, play leaves 1, so the loop counts
// as playing.
bool TankTest::engineLoopPlaying() const {
    int playing = 0;
    for (const auto& r : ctx.recordingAudio()->records()) {
        if (r.symbol != "EngineSound") continue;
        if (r.kind == runtime::AudioRecord::Kind::Play) ++playing;
        if (r.kind == runtime::AudioRecord::Kind::Stop) --playing;
    }
    return playing > 0;
}

}  // namespace tanktest
