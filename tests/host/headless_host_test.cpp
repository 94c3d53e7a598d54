/*
 * Drives a headless host frame by frame with small written replays, then looks at what the
 * listeners recorded and what the stage looks like as a picture. The fixture puts one blue button
 * on the stage and notes the frame number of each click and key press. A test parses its replay,
 * hands the host a pointer to it and calls run, so the replay has to outlive those calls. The last
 * test stands apart and needs no stage: it calls the services of a host that has none and expects
 * an exception from each.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "host/headless/HeadlessHost.hpp"
#include "host/headless/MissingHostServices.hpp"
#include "render/Canvas.hpp"
#include "runtime/Runtime.hpp"

namespace fs = std::filesystem;
using rolvanes::host::HeadlessHost;
using rolvanes::host::parseReplay;
using rolvanes::host::Replay;

namespace {

class HeadlessHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        button = std::make_shared<runtime::Sprite>();
        button->buttonMode = true;
        button->graphics().beginFill(0x3366FF);
        // Placed at (300, 280), the 100 by 40 rectangle covers x from 300 up to 400 and y from 280
        // up to 320 on the stage; the click and pixel positions in the tests rely on this.
        button->graphics().drawRect(0, 0, 100, 40);
        button->graphics().endFill();
        button->x = 300;
        button->y = 280;
        context.stage()->addChild(button);
        button->addEventListener(runtime::MouseEvent::CLICK, this, [this](runtime::Event&) {
            clickFrames.push_back(host.framesRun());
        });
        context.stage()->addEventListener(
            runtime::KeyboardEvent::KEY_DOWN, this, [this](runtime::Event& e) {
                keys.push_back({host.framesRun(), static_cast<runtime::KeyboardEvent&>(e).keyCode});
            });
    }

    // A replay that does not parse fails the test with the parser's message, but the test runs on
    // with an empty replay instead of reading an absent value.
    Replay replay(const char* text) {
        auto r = parseReplay(text);
        EXPECT_TRUE(r.replay) << r.error;
        return r.replay ? *r.replay : Replay{};
    }

    runtime::Context context;
    // Built from the context, so it must be declared after it.
    HeadlessHost host{context};
    std::shared_ptr<runtime::Sprite> button;
    std::vector<std::int64_t> clickFrames;
    std::vector<std::pair<std::int64_t, int>> keys;
};

TEST_F(HeadlessHostTest, ReplayClickReachesTheButtonAtItsFrame) {
    Replay r = replay(
        "rolvanes-replay 1\n"
        "5 click 320 300\n"
        "5 click 10 10\n"  // misses the button
        "9 click 399 319\n");
    host.setReplay(&r);
    // Frames count from 0, so five frames are 0 to 4 and the clicks marked 5 are still waiting.
    EXPECT_EQ(host.run(5), 5);
    EXPECT_TRUE(clickFrames.empty()) << "delivered before its frame";
    host.run(1);
    EXPECT_EQ(clickFrames, (std::vector<std::int64_t>{5}));
    host.run(10);
    EXPECT_EQ(clickFrames, (std::vector<std::int64_t>{5, 9}));
    EXPECT_EQ(host.framesRun(), 16);
}

TEST_F(HeadlessHostTest, KeysComeBeforeTheFramesTimersAndEnterFrame) {
    Replay r = replay("rolvanes-replay 1\n0 down 38\n3 up 38\n3 down 39\n");
    std::vector<std::string> order;
    context.stage()->addEventListener(runtime::KeyboardEvent::KEY_DOWN, &order,
                                      [&](runtime::Event&) { order.push_back("key"); });
    context.stage()->addEventListener(runtime::Event::ENTER_FRAME, &order,
                                      [&](runtime::Event&) { order.push_back("frame"); });
    // Due once, after a thirtieth of a second, which has to fall within the very first frame.
    runtime::Timer timer(1000.0 / 30, 1);
    timer.addEventListener(runtime::TimerEvent::TIMER, &order,
                           [&](runtime::Event&) { order.push_back("timer"); });
    timer.start();
    host.setReplay(&r);
    host.run(1);
    EXPECT_EQ(order, (std::vector<std::string>{"key", "timer", "frame"}));
    host.run(4);
    EXPECT_EQ(keys, (std::vector<std::pair<std::int64_t, int>>{{0, 38}, {3, 39}}));
}

TEST_F(HeadlessHostTest, ABackKeyNobodyPreventsEndsNothing) {
    Replay r = replay("rolvanes-replay 1\n2 down 27\n3 up 27\n");
    host.setReplay(&r);
    EXPECT_EQ(host.run(100), 100);
}

TEST_F(HeadlessHostTest, SnapshotShowsTheStage) {
    fs::path path = fs::temp_directory_path() /
                    ("rolvanes-headless-snapshot-" + std::to_string(::getpid()) + ".png");
    fs::remove(path);
    host.run(1);
    // An empty string means success; otherwise the text is the error shown on failure.
    ASSERT_EQ(host.snapshot(path.string()), "");
    auto png = rolvanes::render::Canvas::readPng(path.string());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 640);
    EXPECT_EQ(png->height(), 480);
    // Stage point (350, 300) is (50, 20) inside the button; the top byte is full alpha.
    EXPECT_EQ(png->pixel(350, 300), 0xFF3366FFu);
    EXPECT_EQ(png->pixel(10, 10), 0xFFFFFFFFu);
    fs::remove(path);
}

TEST(MissingHostServices, EveryServiceThrowsNamingItself) {
    rolvanes::host::MissingHostServices host;
    const std::vector<std::function<void()>> calls = {
        [&] { host.initAd(); },
        [&] { host.setAdPos(runtime::HostServices::AD_RIGHT_TOP); },
        [&] { host.showHalfAd(); },
        [&] { host.exitAds(); },
        [&] { host.showKeyboard(); },
        [&] { host.hideKeyboard(); },
        [&] { host.setKeyHandlers([](int) {}, [](int) {}); },
        [&] { host.submitScore(10); },
        [&] { host.showLeaderboard(); },
        [&] { host.showMoreGames(); },
        [&] { host.openURL("https://example.org/", true); },
        [&] { host.setLifecycleHandler([](const std::string&) {}); },
        [&] { host.exitApplication(); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        try {
            calls[i]();
            // Records the failure without leaving the loop, so the remaining services are still
            // tried.
            ADD_FAILURE() << "call " << i << " did not throw";
        } catch (const runtime::HostServiceUnavailable& e) {
            EXPECT_NE(std::string(e.what()).find("host service unavailable: "), std::string::npos);
        }
    }
}

}  // namespace
