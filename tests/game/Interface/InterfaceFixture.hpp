// A headless world for the user interface: a fresh runtime context whose library holds small
// stand-ins of the screens, the status bar and the branding clips (with exactly the children the
// game looks up), a world frame and a tank reduced to what the interface reads, and a host whose
// services record what they are asked (or are missing altogether).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameBase/IGameBase.hpp"
#include "game/Interface/Interface.hpp"
#include "game/Tank/ITank.hpp"
#include "runtime/Context.hpp"
#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/HostServices.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Sprite.hpp"
#include "runtime/TextField.hpp"

namespace uitest {

// Registers StartInterface, HelpInterface, BalanceInterface, GameOverInterface, WinnerInterface,
// StateBar (its health bar drawn 200 wide) and the six branding symbols. The screens cover the
// stage, so a click that misses a button lands on the screen and not on what lies beneath. With
// `onlyMissing`, symbols the library already has (the real art's) are kept.
void registerStandInSymbols(runtime::Library& library, bool onlyMissing = false);

class FakeGameBase : public rolvanes::game::IGameBase {
  public:
    using Container = std::shared_ptr<runtime::DisplayObjectContainer>;

    // The four screen layers on the current context's stage, bottom to top.
    FakeGameBase();
    ~FakeGameBase() override;

    void Initialize(runtime::MovieClip&) override {}
    int PassNumber() const override { return passNumber; }
    void PassNumber(int value) override { passNumber = value; }
    int OverAllScore() const override { return overAllScore; }
    void OverAllScore(int value) override { overAllScore = value; }
    runtime::Stage& StageObject() const override;
    runtime::MovieClip& MainObject() const override { return *main; }
    double StageWidth() const override { return 640; }
    double StageHeight() const override { return 480; }
    double GameSceneWidth() const override { return 12800; }
    const Container& BackgroundContainer() const override { return background; }
    const Container& GameSceneObj() const override { return scene; }
    const Container& StateBarContainer() const override { return stateBar; }
    const Container& InterfaceContainer() const override { return screens; }
    const Container& GameSceneLayer0() const override { return scene; }
    const Container& GameSceneLayer1() const override { return scene; }
    const Container& GameSceneLayer2() const override { return scene; }
    void MoveGameSceneTo(double, double) override {}
    void Focus(const std::shared_ptr<runtime::DisplayObject>&) override {}

  private:
    std::shared_ptr<runtime::MovieClip> main;
    Container background, scene, stateBar, screens;
    int passNumber = 0;
    int overAllScore = 0;
};

class FakeTank : public rolvanes::game::ITank {
  public:
    void Create(double, double) override {}
    void Destroy() override {}
    void DestroyEvent() override {}
    void Mar() override {}
    int Health() const override { return health; }
    void Health(int value) override { health = value; }
    int LifeNumber() const override { return lifeNumber; }
    void LifeNumber(int value) override { lifeNumber = value; }
    int StarNumber() const override { return starNumber; }
    void StarNumber(int value) override { starNumber = value; }
    double x() const override { return 0; }
    double y() const override { return 0; }
    std::shared_ptr<runtime::DisplayObjectContainer> BodyClip() const override { return body; }
    void Initialize(rolvanes::game::IGameBase&, rolvanes::game::ISceneModel&) override {}
    void Pause() override {}
    void CancelPause() override {}

    std::shared_ptr<runtime::DisplayObjectContainer> body;  // none unless a test makes one
    int health = 100;
    int lifeNumber = 10;
    int starNumber = 0;
};

// Records each call as one line ("submitScore 1030", "openURL <url> new"); with `missing` every
// call throws, as a host without the service does.
class RecordingHost : public runtime::HostServices {
  public:
    std::vector<std::string> calls;
    bool missing = false;

    void initAd() override { call("initAd"); }
    void setAdPos(int position) override { call("setAdPos " + std::to_string(position)); }
    void showHalfAd() override { call("showHalfAd"); }
    void exitAds() override { call("exitAds"); }
    void showKeyboard() override { call("showKeyboard"); }
    void hideKeyboard() override { call("hideKeyboard"); }
    void setKeyHandlers(KeyHandler, KeyHandler) override { call("setKeyHandlers"); }
    void submitScore(int score) override { call("submitScore " + std::to_string(score)); }
    void showLeaderboard() override { call("showLeaderboard"); }
    void showMoreGames() override { call("showMoreGames"); }
    void openURL(const std::string& url, bool newWindow) override {
        call("openURL " + url + (newWindow ? " new" : " same"));
    }
    void setLifecycleHandler(LifecycleHandler) override { call("setLifecycleHandler"); }
    void exitApplication() override { call("exitApplication"); }

    // The calls that ask for something, without the bridge's handler registration.
    std::vector<std::string> requests() const;

  private:
    void call(const std::string& name);
};

// One run's interface on a fresh context, with every interface event it hears written to `heard`.
class InterfaceTest : public ::testing::Test {
  protected:
    InterfaceTest();
    ~InterfaceTest() override;

    // A new run: a new interface becomes the current one (the old one stays alive until dropped).
    std::unique_ptr<rolvanes::game::Interface> newRun();

    // Clicks through the stage's hit testing at the centre of the object's on-screen bounds.
    void click(const runtime::DisplayObject& object);
    void pressKey(int keyCode);
    void seconds(double s);  // advances whole frames: 30 per second
    void frames(int n);

    std::shared_ptr<runtime::DisplayObject> child(const runtime::DisplayObjectContainer& parent,
                                                  const char* name) const;
    std::string text(const runtime::DisplayObjectContainer& parent, const char* name) const;
    bool logged(const std::string& line);

    runtime::Context context;
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
    FakeGameBase gameBase;
    FakeTank tank;
    std::unique_ptr<rolvanes::game::Interface> ui;
    std::vector<std::string> heard;
};

}  // namespace uitest
