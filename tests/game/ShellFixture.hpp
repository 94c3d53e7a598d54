// A headless world for the game shell: a fresh runtime context with stand-in library symbols
// (GameScene with its three layers, the loading screen, the eleven sounds), a host whose
// services record what they are asked (or fail), and small stand-ins for the level model, the
// tank, the scene display and the interface that write what Main asks of them into one journal.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/Interface/IInterface.hpp"
#include "game/Main.hpp"
#include "game/RunFactory.hpp"
#include "game/SceneDisplay/ISceneDisplay.hpp"
#include "game/SceneModel/ISceneModel.hpp"
#include "game/Tank/ITank.hpp"
#include "runtime/Context.hpp"
#include "runtime/HostServices.hpp"
#include "runtime/Sprite.hpp"
#include "runtime/Timer.hpp"

namespace shelltest {

using Journal = std::vector<std::string>;

// Records every call; a call whose name is in `failing` (or every call, with `missing`) throws
// as a host without that service does.
class FakeHost : public runtime::HostServices {
  public:
    std::vector<std::string> calls;
    std::set<std::string> failing;
    bool missing = false;
    KeyHandler keyDown, keyUp;
    LifecycleHandler lifecycle;

    void initAd() override { call("initAd"); }
    void setAdPos(int position) override { call("setAdPos " + std::to_string(position)); }
    void showHalfAd() override { call("showHalfAd"); }
    void exitAds() override { call("exitAds"); }
    void showKeyboard() override { call("showKeyboard"); }
    void hideKeyboard() override { call("hideKeyboard"); }
    void setKeyHandlers(KeyHandler down, KeyHandler up) override {
        call("setKeyHandlers");
        keyDown = std::move(down);
        keyUp = std::move(up);
    }
    void submitScore(int score) override { call("submitScore " + std::to_string(score)); }
    void showLeaderboard() override { call("showLeaderboard"); }
    void showMoreGames() override { call("showMoreGames"); }
    void openURL(const std::string& url, bool) override { call("openURL " + url); }
    void setLifecycleHandler(LifecycleHandler handler) override {
        call("setLifecycleHandler");
        lifecycle = std::move(handler);
    }
    void exitApplication() override { call("exitApplication"); }

    int count(const std::string& name) const;

  private:
    void call(const std::string& name);
};

class FakeSceneModel : public rolvanes::game::ISceneModel {
  public:
    explicit FakeSceneModel(Journal& j) : journal(j) {}
    ~FakeSceneModel() override { journal.push_back("model.~"); }
    void Initialize(rolvanes::game::IGameBase&) override { journal.push_back("model.Initialize"); }
    std::shared_ptr<keltoengine::KeltoEngine> Engine() const override { return nullptr; }
    void Create() override { journal.push_back("model.Create"); }
    void Update() override { journal.push_back("model.Update"); }
    void Clear() override { journal.push_back("model.Clear"); }

  private:
    Journal& journal;
};

// Health, lives and stars as the real tank keeps them; the body is a small sprite in the tank
// layer, so the camera has something to follow.
class FakeTank : public rolvanes::game::ITank {
  public:
    explicit FakeTank(Journal& j) : journal(j) {}
    ~FakeTank() override;

    void Initialize(rolvanes::game::IGameBase& gameBase, rolvanes::game::ISceneModel&) override;
    void Create(double x, double y) override;
    void Destroy() override;
    void DestroyEvent() override { journal.push_back("tank.DestroyEvent"); }
    void Mar() override { journal.push_back("tank.Mar"); }
    int Health() const override { return health; }
    void Health(int value) override;
    int LifeNumber() const override { return lifeNumber; }
    void LifeNumber(int value) override { lifeNumber = value; }
    int StarNumber() const override { return starNumber; }
    void StarNumber(int value) override { starNumber = value; }
    double x() const override { return body ? body->x : 0; }
    double y() const override { return body ? body->y : 0; }
    std::shared_ptr<runtime::DisplayObjectContainer> BodyClip() const override { return body; }
    void Pause() override { journal.push_back("tank.Pause"); }
    void CancelPause() override { journal.push_back("tank.CancelPause"); }

    void fire(const char* event);

    int deadCount = 0;

  private:
    Journal& journal;
    rolvanes::game::IGameBase* gameBase = nullptr;
    std::shared_ptr<runtime::Sprite> body;
    int health = 0;
    int lifeNumber = 10;
    int starNumber = 0;
};

class FakeSceneDisplay : public rolvanes::game::ISceneDisplay {
  public:
    explicit FakeSceneDisplay(Journal& j) : journal(j) {}
    ~FakeSceneDisplay() override { journal.push_back("display.~"); }
    void Initialize(rolvanes::game::IGameBase&, rolvanes::game::ITank&) override {
        journal.push_back("display.Initialize");
    }
    void Create() override { journal.push_back("display.Create"); }
    void Update() override { journal.push_back("display.Update"); }
    void Destroy() override { journal.push_back("display.Destroy"); }
    void fire(const char* event);

  private:
    Journal& journal;
};

// The screens as a stack of names, and a level clock that behaves as the status bar's: one tick
// a second, "timeOut" after 120 ticks since the last Reset, stopped by Pause.
class FakeInterface : public rolvanes::game::IInterface {
  public:
    explicit FakeInterface(Journal& j);
    ~FakeInterface() override { journal.push_back("ui.~"); }
    void Initialize(rolvanes::game::IGameBase&, rolvanes::game::ITank&) override {
        journal.push_back("ui.Initialize");
    }
    void CreateStartInterface() override { show("Start"); }
    void RemoveStartInterface() override { hide("Start"); }
    void CreateHelpInterface() override { show("Help"); }
    void RemoveHelpInterface() override { hide("Help"); }
    void CreateBalanceInterface() override { show("Balance"); }
    void RemoveBalanceInterface() override { hide("Balance"); }
    void CreateGameOverInterface() override { show("GameOver"); }
    void RemoveGameOverInterface() override { hide("GameOver"); }
    void CreateWinnerInterface() override { show("Winner"); }
    void RemoveWinnerInterface() override { hide("Winner"); }
    void CreateStateBar() override;
    void Reset() override;
    void Pause() override;
    void CancelPause() override;
    int TimeNumber() const override { return timeNumber; }
    void TimeNumber(int value) override { timeNumber = value; }

    void fire(const char* event);
    // The screen on top, or "" during play.
    std::string top() const { return screens.empty() ? "" : screens.back(); }
    std::string ScreenOnTop() const override { return top(); }
    bool clockRunning() const { return clock.running(); }
    int secondsLeft() const { return 120 - clock.currentCount(); }

  private:
    void show(const std::string& screen);
    void hide(const std::string& screen);
    void tick() { ++timeNumber; }
    void complete() { fire("timeOut"); }

    Journal& journal;
    std::vector<std::string> screens;
    runtime::Timer clock{1000, 120};
    int timeNumber = 0;
};

class FakeFactory : public rolvanes::game::RunFactory {
  public:
    explicit FakeFactory(Journal& j) : journal(j) {}
    std::unique_ptr<rolvanes::game::ISceneModel> newSceneModel() override {
        return std::make_unique<FakeSceneModel>(journal);
    }
    std::unique_ptr<rolvanes::game::ITank> newTank() override {
        return std::make_unique<FakeTank>(journal);
    }
    std::unique_ptr<rolvanes::game::ISceneDisplay> newSceneDisplay() override {
        return std::make_unique<FakeSceneDisplay>(journal);
    }
    std::unique_ptr<rolvanes::game::IInterface> newInterface() override {
        return std::make_unique<FakeInterface>(journal);
    }

  private:
    Journal& journal;
};

// Stand-in symbols of the art the shell relies on.
void registerStandInArt(runtime::Library& library);

// A fresh context per test with the stand-in art, and the shell's class-wide state back at its
// start (music wanted, no bridge).
class ShellTest : public ::testing::Test {
  protected:
    ShellTest();
    ~ShellTest() override;

    // Gives the context a recording host (or one whose services are all missing).
    FakeHost& useHost(bool missing = false);

    void frames(int n) { ctx.advanceFrames(n); }
    // Whole frames for `ms` of virtual time (a 3000 ms wait is 90 frames).
    void waitMs(int ms) { ctx.advanceFrames(ms * runtime::Context::FRAME_RATE / 1000); }

    runtime::RecordingAudioBackend& audio() { return *ctx.recordingAudio(); }
    int plays(const std::string& symbol) { return audio().playCount(symbol); }
    // Voices of `symbol` started and not stopped.
    int playing(const std::string& symbol);
    bool logged(const std::string& line) { return ctx.log().contains(line); }

    runtime::Context ctx;
    std::shared_ptr<FakeHost> host;
};

}  // namespace shelltest
