/*
 * Builds the tank for a life, takes it down again and keeps its state. Initialize comes first;
 * Create then fills a new assembly with particles, joins them with springs, ties the clip's parts
 * to them and starts the listeners, and Destroy takes assembly and clip out again. The key
 * handlers and the frame check work on the handles and flags set here. The life counter moves on
 * with each build and teardown, so a check that has dispatched an event can tell that its tank is
 * gone.
 */
#include "game/Tank/Tank.hpp"

#include <stdexcept>

#include "game/GameBase/IGameBase.hpp"
#include "game/GameEvents.hpp"
#include "game/Library/SuperKey.hpp"
#include "game/SceneModel/ClipDisplay.hpp"
#include "game/SceneModel/ISceneModel.hpp"
#include "keltoengine/constraints/SpringConstraint.hpp"
#include "keltoengine/core/KeltoEngine.hpp"
#include "keltoengine/graphics/DisplayAttacher3.hpp"
#include "keltoengine/graphics/WheelAttacher.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/WheelParticle.hpp"
#include "runtime/Event.hpp"
#include "runtime/Library.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Stage.hpp"

namespace rolvanes::game {

namespace {

// Positions in both the model table and the new assembly's particle list. They hold for the list
// only while Tank::model keeps its order and before the world steps.
constexpr int BODY_REAR = 6;
constexpr int BODY_CENTRE = 7;
constexpr int BODY_FRONT = 8;
constexpr int HEAD = 9;

constexpr double WHEEL_FRICTION = 1;
constexpr double WHEEL_BOUNCE = 0.2;

const char* const WHEEL_NAMES[Tank::WHEELS] = {"wheel0", "wheel1", "wheel2",
                                               "wheel3", "wheel4", "wheel5"};

std::shared_ptr<runtime::DisplayObject> childOf(runtime::MovieClip& clip, const char* name) {
    auto child = clip.getChildByName(name);
    if (!child) throw std::logic_error(std::string("TankClip needs a child named '") + name + "'");
    return child;
}

}  // namespace

const std::array<Tank::ModelParticle, 10> Tank::model = {{
    {true, 21.5, 89.9, 20, 1.5},
    {true, 57, 94.5, 13, 1},
    {true, 87, 94.5, 13, 1},
    {true, 117.1, 94.5, 13, 1},
    {true, 147.1, 94.5, 13, 1},
    {true, 182.8, 87.7, 20, 1.5},
    {false, 64, 0, 12, 1},
    {false, 104.2, 67.8, 12, 1},
    {false, 154, 0, 12, 1},
    {false, 108.8, 26.4, 12, 1},
}};

// Destroy leaves the KEY_UP listener in place, so it is removed here; the flag skips that for a
// tank that was never created.
Tank::~Tank() {
    if (tank) Destroy();
    stopEvents();
    if (sk && keyUpListening) sk->removeEventListener(SuperKey::KEY_UP, this, &Tank::keyUpHandle);
}

void Tank::Initialize(IGameBase& gameBase, ISceneModel& sceneModel) {
    gameBaseObj = &gameBase;
    sceneModelObj = &sceneModel;
    engine = sceneModel.Engine();
    sk = SuperKey::Instance(&gameBase.StageObject());
}

void Tank::Create(double x, double y) {
    if (!gameBaseObj) throw std::logic_error("Tank::Create before Initialize");
    // Initialize may run before the level model has a world, so an empty handle is asked for once
    // more.
    if (!engine) engine = sceneModelObj->Engine();
    if (!engine) throw std::logic_error("the tank needs the level model's physics world");
    if (tank) Destroy();
    ++life;

    tank = engine->addObject(std::make_shared<keltoengine::KeltoObject>());

    tankClip = runtime::Library::current().createClip("TankClip");
    gameBaseObj->GameSceneLayer1()->addChild(tankClip);
    bodyClip =
        std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(childOf(*tankClip, "body"));
    if (!bodyClip) throw std::logic_error("TankClip's 'body' must be a container");

    health = 100;
    tank->innerCollisions = false;
    isStartup = false;
    isPause = false;
    isMar = false;
    isPass = false;
    isDrop = false;

    // The order matters: the springs need the body handles, the display needs the wheels and the
    // clip, and look.Bind draws at once from the particles, so they must already be centred.
    buildParticles();
    buildSprings();
    bindDisplay();
    tank->setCenter(x, y);
    // The clip would otherwise show the tank at the scene's corner until the first physics step
    // of the world places it, which is a frame away when a life starts between frames.
    tank->updateDisplays();
    look.Bind(*this, tankClip);

    runtime::Stage& stage = gameBaseObj->StageObject();
    stage.setFocus(stage.self());
    startEvents();
}

void Tank::buildParticles() {
    wheels.clear();
    for (const ModelParticle& p : model) {
        if (p.wheel)
            wheels.push_back(tank->newWheelParticle(p.x, p.y, p.radius));
        else
            tank->newCircleParticle(p.x, p.y, p.radius);
    }
    for (const auto& wheel : wheels) {
        wheel->friction = WHEEL_FRICTION;
        wheel->bounce = WHEEL_BOUNCE;
    }
    // Model index and wheel index agree only because the six wheels come first in the table.
    for (int i = 0; i < WHEELS; ++i) wheels[i]->mass(model[i].mass);
    bodyRear = tank->particles[BODY_REAR];
    bodyCentre = tank->particles[BODY_CENTRE];
    bodyFront = tank->particles[BODY_FRONT];
    head = tank->particles[HEAD];
}

// Every pair of the ten particles, and the three body points a second time: the body points'
// extra springs make the hull stiffer than the wheels' suspension, which is how the tank
// handles (it rides its wheels softly but does not fold).
void Tank::buildSprings() {
    // A copy, so that the three repeated points make 13 entries here while the assembly keeps its
    // ten particles.
    std::vector<std::shared_ptr<keltoengine::CircleParticle>> list(tank->particles);
    list.push_back(bodyRear);
    list.push_back(bodyCentre);
    list.push_back(bodyFront);
    keltoengine::SpringConstraint::constraintAll(*tank, list, SPRING_STIFFNESS);
}

// The body and the turret turn with the line from the rear wheel to the front wheel rather than
// with their own points, so the hull keeps its angle to the ground while the springs wobble.
void Tank::bindDisplay() {
    for (int i = 0; i < WHEELS; ++i) {
        tank->newWheelAttacher(ClipDisplay::of(childOf(*tankClip, WHEEL_NAMES[i])), wheels[i]);
    }
    // At rest this line runs from (21.5, 89.9) to (182.8, 87.7), a bearing of about -0.8 degrees.
    const auto& rear = wheels.front()->pos;
    const auto& front = wheels.back()->pos;
    tank->newDisplayAttacher3(ClipDisplay::of(bodyClip), bodyCentre->pos, rear, front);
    tank->newDisplayAttacher3(ClipDisplay::of(childOf(*tankClip, "head")), head->pos, rear, front);
}

void Tank::startEvents() {
    sk->addEventListener(SuperKey::KEY_DOWN, this, &Tank::keyDownHandle);
    sk->addEventListener(SuperKey::KEY_UP, this, &Tank::keyUpHandle);
    sk->addEventListener(SuperKey::SINGLE_KEY_DOWN, this, &Tank::singleKeyDownHandle);
    keyUpListening = true;
    bodyClip->addEventListener(runtime::Event::ENTER_FRAME, this, &Tank::tankCheck);
}

void Tank::stopEvents() {
    if (sk) {
        sk->removeEventListener(SuperKey::KEY_DOWN, this, &Tank::keyDownHandle);
        sk->removeEventListener(SuperKey::SINGLE_KEY_DOWN, this, &Tank::singleKeyDownHandle);
    }
    if (bodyClip)
        bodyClip->removeEventListener(runtime::Event::ENTER_FRAME, this, &Tank::tankCheck);
}

// Safe to call with no tank built; life then stays as it is. The look holds raw particle pointers,
// so it is unbound before the wheel and body handles let go. bodyClip is kept, so x() and y()
// still answer afterwards.
void Tank::Destroy() {
    DestroyEvent();
    if (tank) {
        engine->removeObject(tank.get(), true);
        tank.reset();
        ++life;
    }
    look.Unbind();
    if (tankClip) tankClip->removeFromParent();
    wheels.clear();
    bodyRear.reset();
    bodyCentre.reset();
    bodyFront.reset();
    head.reset();
}

bool Tank::Pose(TankPose& out) const {
    if (!tank || !tankClip || !tankClip->stage()) return false;
    look.Capture(out);
    return true;
}

void Tank::DestroyEvent() {
    stopEvents();
}

// The loose pieces collide with each other so that they tumble apart instead of sinking into
// one heap.
void Tank::Mar() {
    if (!tank) return;
    // Each removal shortens the list, so the front is taken every time; the starting count bounds
    // the loop.
    const std::size_t count = tank->constraints.size();
    for (std::size_t i = 0; i < count && !tank->constraints.empty(); ++i) {
        tank->removeConstraint(tank->constraints.front().get(), true);
    }
    tank->innerCollisions = true;
    isMar = true;
    look.Wreck();
    // Ends driving, tilting, hopping and the frame check, while the look's own frame listener goes
    // on moving the pieces until Destroy.
    DestroyEvent();
}

// Holds every particle in place; the flag also makes the key-down handlers and the frame check
// return early.
void Tank::Pause() {
    isPause = true;
    if (tank)
        for (const auto& particle : tank->particles) particle->fixed(true);
}

void Tank::CancelPause() {
    isPause = false;
    if (tank)
        for (const auto& particle : tank->particles) particle->fixed(false);
}

// At zero or below, further values are ignored until Create restores 100, so "dead" fires once a
// life: from 2, a hit of 2 gives 0 and fires, and the next hit changes nothing.
void Tank::Health(int value) {
    if (health <= 0) return;
    health = value;
    if (health <= 0) fire(GameEvent::dead);
}

void Tank::IsStartup(bool value) {
    // drive() calls this on every driving key event, so the guard keeps "startup" from repeating.
    if (isStartup) return;
    isStartup = value;
    fire(GameEvent::startup);
}

double Tank::x() const {
    return bodyClip ? bodyClip->x : 0;
}

double Tank::y() const {
    return bodyClip ? bodyClip->y : 0;
}

// Listeners may destroy or rebuild the tank before this returns, so a caller with more to do must
// compare life first.
void Tank::fire(const char* event) {
    dispatchEvent(runtime::Event(event));
}

}  // namespace rolvanes::game
