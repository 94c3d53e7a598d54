// A headless world for the scene display: a fresh runtime context, the real world frame on a
// stand-in GameScene, stand-in art with exact sizes (a backdrop of twelve frames, props 20 x 20
// round their origin, scenery symbols whose pieces have known widths), a tank reduced to a body
// box that the test moves, and a journal of the pickup events heard on the scene display.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameBase/GameBase.hpp"
#include "game/SceneDisplay/SceneDisplay.hpp"
#include "game/Tank/ITank.hpp"
#include "runtime/Context.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Sprite.hpp"

namespace scenetest {

// Props are drawn 20 x 20 centred on their origin; the body box 60 x 30 centred on its origin.
inline constexpr double propHalf = 10;
inline constexpr double bodyHalfWidth = 30;
inline constexpr double bodyHalfHeight = 15;

// Registers GameScene, Background (12 frames), Star, Bomb and Jerrican (20 frames) and the
// scenery stand-ins: "Pass0" with 12 pieces (five of 160, then 200 each), "Pass1" with 8 pieces
// of 160, "Pass2" with only 3 pieces. No "Pass3" onwards.
void registerStandInArt(runtime::Library& library);

// The widths of the stand-in pieces of Pass0, left to right.
std::vector<double> pass0Widths();

class FakeTank final : public rolvanes::game::ITank {
  public:
    void Create(double x, double y) override;
    void Destroy() override;
    void DestroyEvent() override {}
    void Mar() override {}
    int Health() const override { return 100; }
    void Health(int) override {}
    int LifeNumber() const override { return 10; }
    void LifeNumber(int) override {}
    int StarNumber() const override { return 0; }
    void StarNumber(int) override {}
    double x() const override { return body ? body->x : 0; }
    double y() const override { return body ? body->y : 0; }
    std::shared_ptr<runtime::DisplayObjectContainer> BodyClip() const override { return body; }
    void Initialize(rolvanes::game::IGameBase& frame, rolvanes::game::ISceneModel&) override {
        gameBase = &frame;
    }
    void Pause() override {}
    void CancelPause() override {}

    void moveTo(double x, double y) {
        body->x = x;
        body->y = y;
    }

    rolvanes::game::IGameBase* gameBase = nullptr;
    std::shared_ptr<runtime::Sprite> body;
};

class SceneDisplayTest : public ::testing::Test {
  protected:
    // `registerArt` fills the library before the world frame is made (the real art, for
    // pictures).
    explicit SceneDisplayTest(void (*registerArt)(runtime::Library&) = registerStandInArt);
    ~SceneDisplayTest() override;

    void frames(int n) { ctx.advanceFrames(n); }
    // Moves the scene to x and lets one frame pass.
    void scrollTo(double x);
    // Events heard on `display` since the last call, in order.
    std::vector<std::string> takeHeard();
    // Listens for the three pickup events on a scene display.
    void listen(rolvanes::game::SceneDisplay& display);

    runtime::Context ctx;
    std::shared_ptr<runtime::MovieClip> mainObject;
    rolvanes::game::GameBase gameBase;
    FakeTank tank;
    std::unique_ptr<rolvanes::game::SceneDisplay> display;
    std::vector<std::string> heard;
};

}  // namespace scenetest
