// Main's side of the host: the guarded start-up, the Back and Menu keys, activation, and play
// going on when the host has no services.
#include "MainFixture.hpp"
#include "game/MyInterface.hpp"
#include "runtime/Event.hpp"
#include "runtime/Keyboard.hpp"
#include "runtime/Stage.hpp"

namespace shelltest {
namespace {

using runtime::Keyboard::BACK;
using runtime::Keyboard::MENU;

// dispatchKey returns false when a listener has prevented the key's default, so the result is
// turned round to read as a yes.
bool keyDownPrevented(runtime::Stage& stage, int code) {
    return !stage.dispatchKey(runtime::KeyboardEvent::KEY_DOWN, code);
}

TEST_F(MainTest, StartUpHandsTheStageToTheHostAndPlacesTheBanner) {
    useHost();
    boot();
    // The bridge registers its lifecycle and key handlers as it is made, so those calls come
    // before the advert calls. The "ad" message is left when this block fails and must be absent
    // here.
    const std::vector<std::string> expected = {"setLifecycleHandler", "setKeyHandlers", "initAd",
                                               "setAdPos 3"};
    EXPECT_EQ(host->calls, expected);
    EXPECT_FALSE(logged("ad"));
}

TEST_F(MainTest, BackAsksForTheExitAdvertAndMenuForAHalfScreenAdvert) {
    FakeHost& h = useHost();
    boot();
    runtime::Stage& stage = *ctx.stage();
    EXPECT_TRUE(keyDownPrevented(stage, BACK));
    EXPECT_EQ(h.count("exitAds"), 1);
    EXPECT_TRUE(logged("exitAds"));
    EXPECT_TRUE(keyDownPrevented(stage, MENU));
    EXPECT_EQ(h.count("showHalfAd"), 1);
    // A key other than Back and Menu passes through, so the handler doesn't swallow the game's own
    // keys.
    EXPECT_FALSE(keyDownPrevented(stage, runtime::Keyboard::UP));

    // The exit advert failing still leaves its message, and the key is still kept from quitting.
    h.failing = {"exitAds"};
    // The first Back already logged this message, so the log is emptied to make sure that the
    // second one leaves its own.
    ctx.log().clear();
    EXPECT_TRUE(keyDownPrevented(stage, BACK));
    EXPECT_TRUE(logged("exitAds"));
}

TEST_F(MainTest, ActivationSetsTheGlobalVolume) {
    useHost();
    boot();
    // Queued activation changes are delivered by the next frame, hence the single frame before
    // each volume check.
    ctx.stage()->queueDeactivate();
    frames(1);
    EXPECT_EQ(ctx.volume(), 0);
    ctx.stage()->queueActivate();
    frames(1);
    EXPECT_EQ(ctx.volume(), 1);
}

TEST_F(MainTest, WithoutHostServicesTheGamePlaysButTheHostKeysAndVolumeAreNotWired) {
    struct Case {
        const char* name;
        bool hostObject;    // a host object whose services are all missing, or none at all
        const char* fails;  // or a host that fails from this call on
    };
    // The three rows fail at different points: no host object, a host whose services are missing,
    // and a host that lets the bridge be made and then fails at initAd.
    for (const Case& c : {Case{"no host", false, nullptr}, Case{"missing", true, nullptr},
                          Case{"initAd fails", true, "initAd"}}) {
        SCOPED_TRACE(c.name);
        journal.clear();
        ctx.log().clear();
        if (c.hostObject) useHost(c.fails == nullptr);
        if (c.fails) host->failing = {c.fails};
        boot();
        EXPECT_TRUE(logged("ad"));
        if (c.fails) {
            EXPECT_EQ(host->count("setAdPos 3"), 0) << "the rest of the block is left out";
        }

        runtime::Stage& stage = *ctx.stage();
        // The key and volume listeners are wired in the same guarded block as the adverts, so a
        // failure there leaves Back and Menu unhandled and the volume at 1 after deactivation.
        EXPECT_FALSE(keyDownPrevented(stage, BACK));
        EXPECT_FALSE(keyDownPrevented(stage, MENU));
        EXPECT_FALSE(logged("exitAds"));
        stage.queueDeactivate();
        frames(1);
        EXPECT_EQ(ctx.volume(), 1);

        // In this row the bridge does exist and keyboard calls would succeed, so they are made to
        // fail too. All three rows can then expect the same messages while play and restart go on.
        if (c.fails) host->failing = {"showKeyboard", "hideKeyboard"};
        play();
        EXPECT_TRUE(logged("showkey"));
        tank().LifeNumber(0);
        lose(Loss::Fallen);
        ASSERT_EQ(ui().top(), "GameOver");
        ui().fire("gameOverInterface_menu");
        EXPECT_TRUE(logged("hidekey show had"));
        EXPECT_EQ(ui().top(), "");
        EXPECT_EQ(tank().LifeNumber(), 10);

        main->removeFromParent();
        main.reset();
        ctx.setHostServices(nullptr);
        host.reset();
        // The bridge is a single instance that outlives Main, so it is dropped here. Otherwise the
        // next row would find the old one and never go through its own start-up.
        rolvanes::game::MyInterface::destroyInstance();
    }
}

TEST_F(MainTest, LosingTheFrontReleasesHeldKeysWithOrWithoutAHost) {
    for (bool withHost : {true, false}) {
        SCOPED_TRACE(withHost ? "host" : "no host");
        if (withHost) useHost();
        int released = 0;
        // Releasing held keys must not depend on the guarded host block: unlike the volume, it has
        // to work in the pass without a host, and exactly once per deactivation.
        boot({.releaseKeys = [&released] { ++released; }});
        ctx.stage()->queueDeactivate();
        frames(1);
        EXPECT_EQ(released, 1);
        main->removeFromParent();
        main.reset();
        ctx.setHostServices(nullptr);
        rolvanes::game::MyInterface::destroyInstance();
    }
}

}  // namespace
}  // namespace shelltest
