// A headless world for the tank: a fresh runtime with the real art, the real world frame on a
// document object, and a flat road in place of a level, stepped once per frame as the level
// model steps its world. The tank is built at (120, 80), as Main builds it.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/GameBase/GameBase.hpp"
#include "game/SceneModel/ISceneModel.hpp"
#include "game/Tank/Tank.hpp"
#include "keltoengine/core/KeltoEngine.hpp"
#include "runtime/Context.hpp"
#include "runtime/MovieClip.hpp"

namespace tanktest {

// The road's top face; the tank settles with its wheels on it.
inline constexpr double ROAD_TOP = 350;

// The world as the level model sets it up (physical reactions, gravity (0, 1), the ordinary road
// material), with one long flat road of that material and nothing else. `stepping` cleared
// freezes the world, so that a test can place the body clip where it wants it.
class FlatGround : public rolvanes::game::ISceneModel {
  public:
    ~FlatGround() override;
    void Initialize(rolvanes::game::IGameBase& gameBase) override;
    std::shared_ptr<keltoengine::KeltoEngine> Engine() const override { return world; }
    void Create() override {}
    void Update() override {}
    void Clear() override {}

    bool stepping = true;

  private:
    void step();

    std::shared_ptr<keltoengine::KeltoEngine> world;
    runtime::MovieClip* mainObject = nullptr;
};

class TankTest : public ::testing::Test {
  protected:
    TankTest();
    ~TankTest() override;

    void frames(int n = 1) { ctx.advanceFrames(n); }
    void press(int code);
    void release(int code);
    int count(const std::string& event) const;
    // Times the engine loop was started, and whether it still plays.
    int engineLoopsStarted() const;
    bool engineLoopPlaying() const;

    keltoengine::KeltoEngine& world() { return *ground.Engine(); }
    keltoengine::CircleParticle& centre() { return *tank.BodyCentre(); }

    runtime::Context ctx;
    std::shared_ptr<runtime::MovieClip> doc = std::make_shared<runtime::MovieClip>();
    rolvanes::game::GameBase gameBase;
    FlatGround ground;
    rolvanes::game::Tank tank;
    // Every tank event in the order dispatched.
    std::vector<std::string> events;
};

}  // namespace tanktest
