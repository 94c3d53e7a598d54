// The real Main with the real interface and the real art: every button of every screen and of the
// status bar, clicked where the player sees it (or pressed with Enter), moves the game on.
#include "InterfaceFixture.hpp"
#include "art/Art.hpp"
#include "game/Interface/BrandingLinks.hpp"
#include "game/Interface/GameInterface.hpp"
#include "game/Interface/StateBar.hpp"
#include "game/Main.hpp"
#include "game/MyInterface.hpp"
#include "game/RunFactory.hpp"
#include "game/SceneDisplay/ISceneDisplay.hpp"
#include "game/SceneModel/ISceneModel.hpp"
#include "game/SoundManager.hpp"
#include "runtime/Keyboard.hpp"
#include "runtime/Library.hpp"
#include "runtime/Stage.hpp"

namespace uitest {
namespace {

using rolvanes::game::GameInterface;
using rolvanes::game::Interface;
using rolvanes::game::Main;

// Does nothing, so the game moves on only through clicks, keys and the events a test sends. Engine
// gives null, so nothing driven from these tests may rely on it.
class StillSceneModel : public rolvanes::game::ISceneModel {
  public:
    void Initialize(rolvanes::game::IGameBase&) override {}
    std::shared_ptr<keltoengine::KeltoEngine> Engine() const override { return nullptr; }
    void Create() override {}
    void Update() override {}
    void Clear() override {}
};

class StillSceneDisplay : public rolvanes::game::ISceneDisplay {
  public:
    void Initialize(rolvanes::game::IGameBase&, rolvanes::game::ITank&) override {}
    void Create() override {}
    void Update() override {}
    void Destroy() override {}
};

// Only the interface is the real class. The scene parts are inert, and the tank is the fake that
// ThroughMainTest::tank() casts to.
class Factory : public rolvanes::game::RunFactory {
  public:
    std::unique_ptr<rolvanes::game::ISceneModel> newSceneModel() override {
        return std::make_unique<StillSceneModel>();
    }
    std::unique_ptr<rolvanes::game::ITank> newTank() override {
        return std::make_unique<FakeTank>();
    }
    std::unique_ptr<rolvanes::game::ISceneDisplay> newSceneDisplay() override {
        return std::make_unique<StillSceneDisplay>();
    }
    std::unique_ptr<rolvanes::game::IInterface> newInterface() override {
        return std::make_unique<Interface>();
    }
};

class ThroughMainTest : public ::testing::Test {
  protected:
    ThroughMainTest() {
        // The current interface and the sound switch are static and outlive a test, so both are
        // reset here and again at the end.
        rolvanes::game::MyInterface::destroyInstance();
        rolvanes::game::SoundManager::GameSoundOnOff = true;
        context.setHostServices(host);
        rolvanes::art::registerAll(context.library());
        // Comes after the art, so that onlyMissing fills just the gaps the art leaves.
        registerStandInSymbols(context.library(), /*onlyMissing=*/true);
        main = Main::create(std::make_unique<Factory>());
        context.advanceFrames(5);  // the loading frames, then the first run
    }
    ~ThroughMainTest() override {
        // A parent would share ownership of main and keep it alive past the reset below, so it is
        // detached first. The static interface goes after it.
        main->removeFromParent();
        main.reset();
        rolvanes::game::MyInterface::destroyInstance();
        rolvanes::game::SoundManager::GameSoundOnOff = true;
    }

    // Fetched at each call, because replaying makes a new interface; a reference kept from before
    // could be stale.
    GameInterface& screens() { return *Interface::instance()->gameInterface(); }
    // The unchecked cast holds as long as Factory::newTank makes a FakeTank.
    FakeTank& tank() { return static_cast<FakeTank&>(*main->tank()); }
    rolvanes::game::StateBar& bar() { return *Interface::instance()->stateBar(); }
    // The screen on top of the interface layer, or null during play.
    const runtime::DisplayObject* top() {
        const auto& shown = screens().container;
        // The last child is the topmost one.
        return shown->numChildren() ? shown->getChildAt(shown->numChildren() - 1).get() : nullptr;
    }
    // Queues the click and lets the next frame deliver it, unlike InterfaceTest::click, which
    // dispatches at once. A missing child ends only this helper, with a failure; the test itself
    // carries on.
    void click(const runtime::DisplayObjectContainer& parent, const char* name) {
        auto target = parent.getChildByName(name);
        ASSERT_TRUE(target) << name;
        const runtime::Rectangle r = target->getBounds(nullptr);
        context.stage()->queueClick(r.x + r.width / 2, r.y + r.height / 2);
        context.advanceFrame();
    }
    // Press and release are queued together and handled within one frame, so the key is not left
    // held.
    void enter() {
        context.stage()->queueKeyDown(runtime::Keyboard::ENTER);
        context.stage()->queueKeyUp(runtime::Keyboard::ENTER);
        context.advanceFrame();
    }
    static std::string text(const runtime::DisplayObjectContainer& screen) {
        auto field = screen.getChild<runtime::TextField>("scoreTxt");
        return field ? field->text : "<no scoreTxt>";
    }
    // Sent from the tank itself, standing in for play that the inert scene cannot produce.
    void tankReports(const char* event) { tank().dispatchEvent(runtime::Event(event)); }
    // At 30 frames per second 3000 ms are 90 frames, which leaves 5 to spare.
    void wait() { context.advanceFrames(95); }  // Main's 3000 ms, and a little

    runtime::Context context;
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
    std::shared_ptr<Main> main;
};

TEST_F(ThroughMainTest, EveryScreenButtonMovesTheGameOn) {
    ASSERT_EQ(top(), screens().startInterface.get());
    // Asks the host for the leaderboard and leaves the start screen where it is.
    click(*screens().startInterface, "highBut");
    EXPECT_EQ(top(), screens().startInterface.get());

    click(*screens().startInterface, "helpBut");
    ASSERT_EQ(top(), screens().helpInterface.get());
    click(*screens().helpInterface, "playBut");
    EXPECT_EQ(top(), nullptr);
    EXPECT_TRUE(bar().Clock().running());

    // Finishing a pass leads to the summary after the delay, and its start button raises the pass
    // number from 0 to 1.
    tankReports("overpass");
    wait();
    ASSERT_EQ(top(), screens().balanceInterface.get());
    click(*screens().balanceInterface, "startBut");
    EXPECT_EQ(top(), nullptr);
    EXPECT_EQ(main->gameBase()->PassNumber(), 1);

    // With no lives left the fall ends the game, so the number has to be set before the event is
    // sent.
    tank().LifeNumber(0);
    tankReports("dropCliff");
    wait();
    ASSERT_EQ(top(), screens().gameOverInterface.get());
    // Kept in a local because the score is back at 0 by the time the host's requests are compared.
    const int lostGameScore = main->gameBase()->OverAllScore();
    EXPECT_EQ(text(*screens().gameOverInterface), std::to_string(lostGameScore));
    click(*screens().gameOverInterface, "submitBut");
    EXPECT_EQ(top(), screens().gameOverInterface.get());
    click(*screens().gameOverInterface, "returnBut");
    EXPECT_EQ(top(), nullptr);
    EXPECT_EQ(main->gameBase()->PassNumber(), 0);
    // tank() is asked again after the return, so this reads the tank of the game now running.
    EXPECT_EQ(tank().LifeNumber(), 10);

    // Written directly to reach the end without playing the passes between. Both events are sent
    // before the wait, and the winner screen comes up in place of the summary.
    main->gameBase()->PassNumber(11);
    tankReports("winner");
    tankReports("overpass");
    wait();
    ASSERT_EQ(top(), screens().winnerInterface.get());
    // Used only for comparison; it must not be read through once replay has replaced the
    // interface.
    const Interface* finished = Interface::instance();
    click(*screens().winnerInterface, "replayBut");
    EXPECT_NE(Interface::instance(), finished);
    EXPECT_EQ(top(), screens().startInterface.get());
    EXPECT_EQ(main->gameBase()->OverAllScore(), 0);

    // The calls were not cleared, so the list begins with what start-up asked for. Comparing it
    // whole and in order makes an extra, missing or misplaced request fail. The score submitted is
    // the one the lost game showed.
    EXPECT_EQ(host->requests(),
              (std::vector<std::string>{
                  "initAd", "setAdPos 3", "showLeaderboard", "showKeyboard", "hideKeyboard",
                  "showHalfAd", "showKeyboard", "submitScore " + std::to_string(lostGameScore),
                  "showLeaderboard", "hideKeyboard", "showHalfAd", "showKeyboard"}));
}

TEST_F(ThroughMainTest, EnterStartsPlayAndTheStatusBarButtonsReachMain) {
    // Enter does here what the play button does with a click: the start screen goes and play
    // begins.
    enter();
    ASSERT_EQ(top(), nullptr);
    // One button does both: the first click stops the clock and the second starts it again.
    click(bar(), "pauseBut");
    EXPECT_FALSE(bar().Clock().running());
    click(bar(), "pauseBut");
    EXPECT_TRUE(bar().Clock().running());
    click(bar(), "soundBut");
    // The constructor set the switch to true, so the first click turns it off and the second
    // restores it.
    EXPECT_FALSE(rolvanes::game::SoundManager::GameSoundOnOff);
    click(bar(), "soundBut");
    EXPECT_TRUE(rolvanes::game::SoundManager::GameSoundOnOff);
}

TEST_F(ThroughMainTest, BrandingClipsOnTheScreensOpenTheirPagesAndLeaveTheGameAlone) {
    // Leaves out the start-up requests, so the list below holds only what the clicks cause.
    host->calls.clear();
    click(*screens().startInterface, "logoClip");
    click(*screens().startInterface, "moreGamesClip");
    // The maker's link sits on the help screen, so that has to be opened first; doing so adds no
    // request.
    click(*screens().startInterface, "helpBut");
    click(*screens().helpInterface, "makerLinkClip");
    // Even the link that opens in the same window leaves the current screen in place.
    EXPECT_EQ(top(), screens().helpInterface.get());
    // The addresses come from BrandingLinks and are not typed out, because the branding tests
    // already pin their exact text; what counts here is the order and the window.
    EXPECT_EQ(
        host->requests(),
        (std::vector<std::string>{
            "openURL " + rolvanes::game::BrandingLinks::LogoAddress() + " new", "showMoreGames",
            "openURL " + rolvanes::game::BrandingLinks::MakerLinkAddress() + " same"}));
}

}  // namespace
}  // namespace uitest
