// The player's tank: a soft body of six wheels and four body points joined by springs, built as
// one assembly in the level model's physics world, shown by the library clip TankClip, driven
// from the key service, and checked once per frame for lying on its back against something, for
// falling off the level and for passing the level's right end.
//
// Units: scene units (the tank layer), y downwards; times in ms of the runtime's clock.
//
// Lifetime: Main owns one Tank per run and rebuilds it in place, Destroy then Create, for every
// life and level. Between Create and Destroy the tank owns its assembly (in the world) and its
// clip (in the tank layer); Destroy takes both out. The "KeyUp" listener stays on the key service
// from the first Create until the tank is destroyed, so that the release of a drive key stops the
// engine sound even after the tank broke apart or left the world.
//
// The code is split by concern: Tank.cpp (building, tearing down, state), TankControls.cpp (keys,
// drive, tilt, hop), TankCheck.cpp (the per-frame check); TankLook draws it from its particles.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/Tank/ITank.hpp"
#include "game/Tank/TankLook.hpp"

namespace keltoengine {
class CircleParticle;
class KeltoEngine;
class KeltoObject;
class WheelParticle;
}  // namespace keltoengine

namespace runtime {
class MovieClip;
}

namespace rolvanes::game {

class SuperKey;

class Tank final : public ITank {
  public:
    // One particle of the physics model, in the assembly's own frame before it is centred.
    struct ModelParticle {
        bool wheel;
        double x, y, radius;
        double mass;  // ignored for the body points: they keep the default of 1
    };
    // Wheels 0 (rear) to 5 (front), then bodyRear, bodyCentre, bodyFront and head: the order in
    // which they are made, and so the order of the assembly's particle list after Create.
    static const std::array<ModelParticle, 10> model;
    static constexpr int WHEELS = 6;

    static constexpr double SPEED = 1.1;           // wheel drive per "KeyDown"
    static constexpr double TILT = 0.5;            // tilt push per "KeyDown", degrees
    static constexpr double HOP = 9;               // each of the hop's two upward thrusts
    static constexpr double TILT_LIMIT_X = 10000;  // no tilting beyond this body x
    static constexpr double UPSIDE_DOWN = 100;     // body rotation beyond +-this is on its back
    static constexpr int MAR_DAMAGE = 2;           // per touching pair and frame, on its back
    static constexpr double FALL_Y = 500;
    static constexpr double LEVEL_END_X = 12800;
    static constexpr double LEVEL_END_Y = 480;
    static constexpr int LAST_LEVEL = 11;
    static constexpr double SPRING_STIFFNESS = 0.2;

    Tank() = default;
    // Takes the assembly out of the world and the clip off the display if a life is still on,
    // and removes every listener on the key service and the clip.
    ~Tank() override;
    Tank(const Tank&) = delete;
    Tank& operator=(const Tank&) = delete;

    // Keeps the world frame and the level model, takes the world from the model and binds the
    // shared key service to the stage.
    void Initialize(IGameBase& gameBase, ISceneModel& sceneModel) override;
    // A fresh tank whose assembly's bounding-box centre is at (x, y), health 100. A tank that is
    // still built is destroyed first. Throws std::logic_error when the level model has no world
    // or the library has no TankClip: both are wiring mistakes, not game states.
    void Create(double x, double y) override;
    void Destroy() override;
    void DestroyEvent() override;
    void Mar() override;
    void Pause() override;
    void CancelPause() override;

    int Health() const override { return health; }
    void Health(int value) override;
    int LifeNumber() const override { return lifeNumber; }
    void LifeNumber(int value) override { lifeNumber = value; }
    int StarNumber() const override { return starNumber; }
    void StarNumber(int value) override { starNumber = value; }
    // Once set in a life it stays set; the first setting dispatches "startup".
    bool IsStartup() const { return isStartup; }
    void IsStartup(bool value);

    double x() const override;
    double y() const override;
    std::shared_ptr<runtime::DisplayObjectContainer> BodyClip() const override { return bodyClip; }
    bool Pose(TankPose& out) const override;

    // The hop: the whole tank 18 units upwards at once, at most once per jumpWait, on the ground
    // or not.
    void ThrustGround();
    // The tilt: `force` degrees of rotational push on the rear and front wheels about the tank's
    // centre (negative: nose up). Nothing beyond body x 10000.
    void AdjustTank(double force);

    // The turret point; empty while no tank is built.
    std::shared_ptr<keltoengine::CircleParticle> head;
    // The tank has broken apart (Mar) in this life.
    bool isMar = false;

    // Read-only views of the current life, for the tools and tests that watch the tank.
    const std::shared_ptr<keltoengine::KeltoObject>& assembly() const { return tank; }
    const std::vector<std::shared_ptr<keltoengine::WheelParticle>>& Wheels() const {
        return wheels;
    }
    const std::shared_ptr<keltoengine::CircleParticle>& BodyRear() const { return bodyRear; }
    const std::shared_ptr<keltoengine::CircleParticle>& BodyCentre() const { return bodyCentre; }
    const std::shared_ptr<keltoengine::CircleParticle>& BodyFront() const { return bodyFront; }
    const std::shared_ptr<runtime::MovieClip>& TankClip() const { return tankClip; }
    bool IsPause() const { return isPause; }
    bool IsDrive() const { return isDrive; }

  private:
    void buildParticles();
    void buildSprings();
    void bindDisplay();
    void startEvents();
    void stopEvents();
    void fire(const char* event);

    void keyDownHandle();
    void keyUpHandle();
    void singleKeyDownHandle();
    void drive(double amount);

    void tankCheck();
    // How fast the wheels turn, 0 standing to 1 flat out, for the engine's sound.
    double wheelDrive() const;
    void checkUpsideDown();
    void checkDrop();
    void checkPass();

    // Not class-wide, unlike the key service: a discarded run's tank must not reach the next
    // run's world frame.
    IGameBase* gameBaseObj = nullptr;
    ISceneModel* sceneModelObj = nullptr;
    std::shared_ptr<runtime::MovieClip> tankClip;
    std::shared_ptr<keltoengine::KeltoObject> tank;
    std::shared_ptr<keltoengine::KeltoEngine> engine;
    std::vector<std::shared_ptr<keltoengine::WheelParticle>> wheels;
    std::shared_ptr<runtime::DisplayObjectContainer> bodyClip;
    std::shared_ptr<SuperKey> sk;
    double jumpWait = 1000;
    double lastJump = 0;
    double lastJump2 = 1000;
    double jumpWait2 = 0;
    int health = 0;
    std::shared_ptr<keltoengine::CircleParticle> bodyFront;
    std::shared_ptr<keltoengine::CircleParticle> bodyRear;
    std::shared_ptr<keltoengine::CircleParticle> bodyCentre;
    double speed = SPEED;
    int lifeNumber = 10;
    int starNumber = 0;
    bool isPause = false;
    bool isPass = false;
    bool isDrop = false;
    bool isStartup = false;
    bool isDrive = false;
    // Counts lives, so that a check interrupted by a listener that rebuilt or destroyed the
    // tank stops instead of going on with the old life's state.
    unsigned life = 0;
    bool keyUpListening = false;
    TankLook look;
};

}  // namespace rolvanes::game
