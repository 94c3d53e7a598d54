// The desktop host's services in the window: the quit confirmation, the control pad, the gamepad,
// the lifecycle, and pictures drawn only when there is something new to show. On SDL's offscreen
// video driver, with events fed through SDL's own queue as a desktop would deliver them.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "host/Replay.hpp"
#include "host/sdl/DesktopServices.hpp"
#include "host/sdl/HostOverlays.hpp"
#include "host/sdl/WindowHost.hpp"
#include "art/Art.hpp"
#include "render/Canvas.hpp"
#include "render/Renderer.hpp"
#include "runtime/Runtime.hpp"

using rolvanes::host::DesktopServices;
using rolvanes::host::Replay;
using rolvanes::host::ReplayEvent;
using rolvanes::host::ReplayRecorder;
using rolvanes::host::WindowHost;
using rolvanes::host::WindowSettings;

namespace {

class DesktopWindowTest : public ::testing::Test {
  protected:
    DesktopWindowTest() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        DesktopServices::Settings s;
        s.leaderboardPath = "";  // in memory
        s.touchControls = true;
        s.openUrl = [this](const std::string& url) {
            opened.push_back(url);
            return std::string();
        };
        services = std::make_shared<DesktopServices>(s);
        services->setKeyHandlers([this](int code) { padDown.push_back(code); },
                                 [this](int code) { padUp.push_back(code); });
        services->setLifecycleHandler([this](const std::string& t) { lifecycle.push_back(t); });
        context.setHostServices(services);
        auto stage = context.stage();
        stage->addEventListener(runtime::KeyboardEvent::KEY_DOWN, this, [this](runtime::Event& e) {
            keysDown.push_back(static_cast<runtime::KeyboardEvent&>(e).keyCode);
        });
        stage->addEventListener(
            runtime::KeyboardEvent::KEY_UP, ListenerKey(this, 1), [this](runtime::Event& e) {
                keysUp.push_back(static_cast<runtime::KeyboardEvent&>(e).keyCode);
            });
        stage->addEventListener(runtime::MouseEvent::CLICK, ListenerKey(this, 2),
                                [this](runtime::Event&) { ++stageClicks; });
    }
    ~DesktopWindowTest() override {
        SDL_Quit();
        std::remove(recorder.path().c_str());
    }

    using ListenerKey = runtime::ListenerKey;

    std::unique_ptr<WindowHost> openHost(std::int64_t maxFrames, const Replay* replay = nullptr) {
        WindowSettings ws;
        ws.maxFrames = maxFrames;
        ws.services = services.get();
        if (replay)
            ws.replay = replay;
        else
            ws.recorder = &recorder;
        auto host = std::make_unique<WindowHost>(context, ws);
        if (std::string why = host->open(); !why.empty()) {
            skipped = why;
            return nullptr;
        }
        SDL_GetWindowSize(host->window(), &windowW, &windowH);
        return host;
    }
    void key(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        SDL_PushEvent(&e);
    }
    void mouse(Uint32 type, double stageX, double stageY) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(stageX * windowW / 640.0);
        e.button.y = static_cast<int>(stageY * windowH / 480.0);
        SDL_PushEvent(&e);
    }
    void tap(double stageX, double stageY) {
        mouse(SDL_MOUSEBUTTONDOWN, stageX, stageY);
        mouse(SDL_MOUSEBUTTONUP, stageX, stageY);
    }
    void finger(Uint32 type, SDL_FingerID id, double stageX, double stageY) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 77;
        e.tfinger.fingerId = id;
        e.tfinger.x = static_cast<float>(stageX / 640.0);
        e.tfinger.y = static_cast<float>(stageY / 480.0);
        SDL_PushEvent(&e);
    }
    void pad(Uint32 type, int button) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = static_cast<Uint8>(button);
        SDL_PushEvent(&e);
    }
    void stick(int axis, int value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = static_cast<Sint16>(value);
        SDL_PushEvent(&e);
    }
    void window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    }

    runtime::Context context;
    std::shared_ptr<DesktopServices> services;
    ReplayRecorder recorder{
        ::testing::TempDir() + "rolvanes-desktop-" + std::to_string(::getpid()) + ".replay", 1,
        std::nullopt};
    std::vector<std::string> opened, lifecycle;
    std::vector<int> padDown, padUp, keysDown, keysUp;
    int stageClicks = 0;
    std::string skipped;
    int windowW = 0, windowH = 0;
};

TEST_F(DesktopWindowTest, EscapeAgainCancelsTheQuitConfirmationAndTheGameGoesOn) {
    auto host = openHost(3);
    if (!host) GTEST_SKIP() << skipped;
    services->exitAds();
    tap(320, 400);  // below the panel: taken by the dialog, not the game
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYUP, SDLK_ESCAPE);
    EXPECT_EQ(host->run(), 3);
    EXPECT_FALSE(services->quitAsked());
    EXPECT_FALSE(services->exitRequested());
    EXPECT_TRUE(keysDown.empty());  // the Escape that answered never reached the game
    EXPECT_EQ(stageClicks, 0);
}

TEST_F(DesktopWindowTest, TheGameWaitsUnderTheConfirmationAndYesQuits) {
    auto host = openHost(300);
    if (!host) GTEST_SKIP() << skipped;
    services->exitAds();
    // The player thinks it over for a while, then answers.
    std::thread player([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        tap(255, 273);  // Yes
    });
    std::int64_t frames = host->run();
    player.join();
    EXPECT_EQ(frames, 0);  // nothing moved on while the question was up
    EXPECT_TRUE(services->exitRequested());
    EXPECT_LE(host->picturesDrawn(), 3);  // drawn when it came up, not over and over
    // The panel (dark blue) sits over the white stage at its centre.
    const auto* canvas = host->canvas();
    ASSERT_TRUE(canvas);
    std::uint32_t px = canvas->pixel(canvas->width() / 2, canvas->height() * 190 / 480);
    EXPECT_GT(px & 0xff, (px >> 16) & 0xff) << std::hex << px;
    EXPECT_LT((px >> 16) & 0xff, 0x80u) << std::hex << px;
}

// The game's answer to the Back key, as the real one gives it: no default action, "Quit?".
void askOnBack(runtime::Stage& stage, DesktopServices& services) {
    stage.addEventListener(
        runtime::KeyboardEvent::KEY_DOWN, &services, [&services](runtime::Event& e) {
            if (static_cast<runtime::KeyboardEvent&>(e).keyCode != runtime::Keyboard::BACK) return;
            e.preventDefault();
            services.exitAds();
        });
}

TEST_F(DesktopWindowTest, NoGoesOnWithTheFrameAfterTheOneThatAsked) {
    askOnBack(*context.stage(), *services);
    auto host = openHost(6);
    if (!host) GTEST_SKIP() << skipped;
    key(SDL_KEYDOWN, SDLK_UP);
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    std::thread player([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        tap(385, 273);  // No
        key(SDL_KEYUP, SDLK_ESCAPE);
        key(SDL_KEYUP, SDLK_UP);
    });
    EXPECT_EQ(host->run(), 6);
    player.join();
    EXPECT_FALSE(services->exitRequested());
    EXPECT_EQ(keysDown, (std::vector<int>{38, 27}));
    // The recording holds the Back key as the game saw it, at the frame it asked in, then the
    // host's answer, at the frame count when it was given; no game input, so headless ignores it.
    const auto& events = recorder.replay().events;
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[1], (ReplayEvent{0, ReplayEvent::Kind::Down, 27, 0, 0}));
    EXPECT_EQ(events[2], (ReplayEvent{1, ReplayEvent::Kind::QuitNo, 0, 0, 0}));
    EXPECT_EQ(events[3].frame, 1);  // the first frame after the answer
}

TEST_F(DesktopWindowTest, AReplayAnswersTheDialogsItOpensAndNeverWaitsForAPlayer) {
    askOnBack(*context.stage(), *services);
    // The game shows the high-score table when Enter goes down, as after a finished game.
    context.stage()->addEventListener(runtime::KeyboardEvent::KEY_DOWN, ListenerKey(this, 9),
                                      [this](runtime::Event& e) {
                                          if (static_cast<runtime::KeyboardEvent&>(e).keyCode == 13)
                                              services->submitScore(10);
                                      });
    struct Case {
        const char* replay;
        std::int64_t frames;  // that run before the window ends (at most 6)
        bool quits;
        std::vector<int> keys;
    };
    const Case cases[] = {
        {"0 down 27\n1 quit no\n3 down 38\n", 6, false, {27, 38}},
        {"0 down 27\n1 quit yes\n3 down 38\n", 1, true, {27}},
        // Recorded headless, or before dialogs were recorded: played as headless plays it.
        {"0 down 27\n3 down 38\n", 6, false, {27, 38}},
        {"0 down 13\n2 scores close\n2 down 38\n", 6, false, {13, 38}},
        {"0 down 13\n4 down 38\n", 6, false, {13, 38}},
    };
    for (const Case& c : cases) {
        keysDown.clear();
        services->answerQuit(false);
        services->closeLeaderboard();
        auto parsed = rolvanes::host::parseReplay(std::string("rolvanes-replay 1\n") + c.replay);
        ASSERT_TRUE(parsed.replay) << parsed.error;
        auto host = openHost(6, &*parsed.replay);
        if (!host) GTEST_SKIP() << skipped;
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(host->run(), c.frames) << c.replay;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.replay;
        EXPECT_EQ(services->exitRequested(), c.quits) << c.replay;
        EXPECT_EQ(keysDown, c.keys) << c.replay;
        if (c.quits) break;  // the services have left for good
    }
}

// Whether any pixel of the canvas in the stage band [y0, y1) is reddish orange, as the table's
// warning is written.
bool warningDrawn(const rolvanes::render::Canvas& canvas, int y0, int y1) {
    for (int y = canvas.height() * y0 / 480; y < canvas.height() * y1 / 480; ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            std::uint32_t px = canvas.pixel(x, y);
            unsigned r = (px >> 16) & 0xff, g = (px >> 8) & 0xff, b = px & 0xff;
            if (r > 200 && g > 120 && g < 200 && b < 180 && r > b + 60) return true;
        }
    return false;
}

TEST(DesktopNotices, ThePlayerIsToldWhatCouldNotBeSavedOrOpened) {
    runtime::Context context;  // the debug log
    DesktopServices::Settings settings;
    settings.leaderboardPath = "/dev/null/rolvanes/leaderboard.json";  // no directory can be made
    settings.openUrl = [](const std::string&) { return std::string("cannot start xdg-open"); };
    DesktopServices services(settings);
    rolvanes::art::registerAll(context.library());
    rolvanes::host::HostOverlays overlays;
    overlays.setLibrary(&context.library());  // the dialogs as the player sees them
    auto white = std::make_shared<runtime::Shape>();
    white->graphics().beginFill(0xffffff);
    white->graphics().drawRect(0, 0, 640, 480);
    context.stage()->addChild(white);
    auto paint = [&] {
        auto renderer = std::make_unique<rolvanes::render::Renderer>(640, 480);
        renderer->render(*context.stage());
        overlays.paint(*renderer, services, {});
        renderer->canvas().flush();
        return renderer;
    };
    EXPECT_FALSE(warningDrawn(paint()->canvas(), 436, 474));
    services.submitScore(700);
    EXPECT_EQ(services.scoreNotSaved(), "Could not save the score");
    EXPECT_EQ(services.markedPlace(), 0);  // shown for this session all the same
    EXPECT_TRUE(warningDrawn(paint()->canvas(), 436, 474));
    services.closeLeaderboard();
    services.showLeaderboard();  // the table again, later: nothing to warn of now
    EXPECT_EQ(services.scoreNotSaved(), "");
    services.closeLeaderboard();

    EXPECT_EQ(services.notice(), "");
    EXPECT_THROW(services.openURL("https://example.org/", true), std::runtime_error);
    EXPECT_EQ(services.notice(), "Could not open the web browser");
    // The message's panel (dark blue) over the white stage, low in the middle.
    std::uint32_t px = paint()->canvas().pixel(320, 404);
    EXPECT_GT(px & 0xff, (px >> 16) & 0xff) << std::hex << px;
}

TEST_F(DesktopWindowTest, ControlPadKeysGoToTheKeyHandlersAndAreRecorded) {
    {
        auto host = openHost(2);
        if (!host) GTEST_SKIP() << skipped;
        tap(92, 330);  // the pad is not asked for yet: an ordinary click on the stage
        host->run();
        EXPECT_EQ(stageClicks, 1);
        EXPECT_TRUE(padDown.empty());
    }
    services->showKeyboard();
    // The game takes the pad away on its second frame, while hop is still held.
    context.stage()->addEventListener(runtime::Event::ENTER_FRAME, ListenerKey(this, 4),
                                      [this](runtime::Event&) {
                                          if (context.frameCount() == 4) services->hideKeyboard();
                                          // Later the button that held hop is let go, over the
                                          // stage now: no click for the game.
                                          if (context.frameCount() == 6)
                                              mouse(SDL_MOUSEBUTTONUP, 572, 406);
                                      });
    auto host = openHost(10);
    ASSERT_TRUE(host);
    mouse(SDL_MOUSEBUTTONDOWN, 92, 330);  // up arrow
    mouse(SDL_MOUSEBUTTONUP, 92, 330);
    mouse(SDL_MOUSEBUTTONDOWN, 572, 406);  // hop
    host->run();
    EXPECT_EQ(padDown, (std::vector<int>{38, 32}));
    EXPECT_EQ(padUp, (std::vector<int>{38, 32}));
    EXPECT_EQ(stageClicks, 1);
    const auto& events = recorder.replay().events;
    // The first host's click, then the pad's keys (each host counts its frames from 0).
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[1], (ReplayEvent{0, ReplayEvent::Kind::Down, 38, 0, 0}));
    EXPECT_EQ(events[2], (ReplayEvent{0, ReplayEvent::Kind::Up, 38, 0, 0}));
    EXPECT_EQ(events[4].kind, ReplayEvent::Kind::Up);
    EXPECT_EQ(events[4].code, 32);
}

TEST_F(DesktopWindowTest, FingersTapTheStageAndHoldSeveralPadKeysAtOnce) {
    DesktopServices::Settings plain;
    plain.leaderboardPath = "";
    services = std::make_shared<DesktopServices>(plain);  // no --touch-controls
    services->setKeyHandlers([this](int code) { padDown.push_back(code); },
                             [this](int code) { padUp.push_back(code); });
    services->showKeyboard();
    auto host = openHost(3);
    if (!host) GTEST_SKIP() << skipped;
    EXPECT_FALSE(services->controlPadShown());  // no touch screen known yet
    finger(SDL_FINGERDOWN, 1, 320, 240);        // a tap on the game: a click, and now we know
    finger(SDL_FINGERUP, 1, 320, 240);
    finger(SDL_FINGERDOWN, 2, 92, 330);    // up arrow
    finger(SDL_FINGERDOWN, 3, 572, 406);   // hop, with the other thumb
    finger(SDL_FINGERMOTION, 2, 92, 250);  // slides off the arrow: let go
    host->run();
    EXPECT_TRUE(services->controlPadShown());
    EXPECT_EQ(stageClicks, 1);
    EXPECT_EQ(padDown, (std::vector<int>{38, 32}));
    EXPECT_EQ(padUp, (std::vector<int>{38, 32}));  // hop let go as the run ended
}

TEST_F(DesktopWindowTest, GamepadDrivesLikeTheArrowsAndStartPressesThePauseButton) {
    auto pauseBut = std::make_shared<runtime::Sprite>();
    pauseBut->name = "pauseBut";
    pauseBut->x = 556;
    pauseBut->y = 4;
    pauseBut->graphics().beginFill(0x336699);
    pauseBut->graphics().drawRect(0, 0, 36, 36);
    int pauses = 0;
    pauseBut->addEventListener(runtime::MouseEvent::CLICK, this,
                               [&pauses](runtime::Event&) { ++pauses; });
    context.stage()->addChild(pauseBut);
    auto host = openHost(3);
    if (!host) GTEST_SKIP() << skipped;
    pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP);
    stick(SDL_CONTROLLER_AXIS_LEFTY, -30000);  // up on the stick as well: still one key
    pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_UP);
    stick(SDL_CONTROLLER_AXIS_LEFTY, -12000);  // between the two thresholds: still held
    stick(SDL_CONTROLLER_AXIS_LEFTX, 20000);
    stick(SDL_CONTROLLER_AXIS_LEFTY, 0);
    pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
    pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A);
    pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START);
    host->run();
    EXPECT_EQ(keysDown, (std::vector<int>{38, 39, 32}));
    EXPECT_EQ(keysUp, (std::vector<int>{38, 32}));
    EXPECT_EQ(pauses, 1);

    // A screen over the status bar: Start is the screen's main button (Enter) instead.
    auto screen = std::make_shared<runtime::Sprite>();
    screen->graphics().beginFill(0xffffff);
    screen->graphics().drawRect(0, 0, 640, 480);
    context.stage()->addChild(screen);
    auto again = openHost(2);
    ASSERT_TRUE(again);
    pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START);  // the first press, let go
    pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START);
    pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START);
    again->run();
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(keysDown.back(), 13);
    EXPECT_EQ(keysUp.back(), 13);
}

TEST_F(DesktopWindowTest, AButtonIsClickedOnlyWhenLetGoOnTheOneItWentDownOn) {
    auto button = std::make_shared<runtime::Sprite>();
    button->buttonMode = true;
    button->x = 100;
    button->y = 100;
    button->graphics().beginFill(0x336699);
    button->graphics().drawRect(0, 0, 120, 60);
    int clicks = 0;
    button->addEventListener(runtime::MouseEvent::CLICK, this,
                             [&clicks](runtime::Event&) { ++clicks; });
    context.stage()->addChild(button);
    services->hideKeyboard();
    auto host = openHost(3);
    if (!host) GTEST_SKIP() << skipped;
    mouse(SDL_MOUSEBUTTONDOWN, 150, 120);  // slid off the button: cancelled
    mouse(SDL_MOUSEBUTTONUP, 400, 300);
    mouse(SDL_MOUSEBUTTONDOWN, 400, 300);  // slid onto it: not its click either
    mouse(SDL_MOUSEBUTTONUP, 150, 120);
    mouse(SDL_MOUSEBUTTONDOWN, 110, 110);  // moved a little within it: a click
    mouse(SDL_MOUSEBUTTONUP, 200, 150);
    mouse(SDL_MOUSEBUTTONDOWN, 400, 300);  // on the bare stage, from one place to another
    mouse(SDL_MOUSEBUTTONUP, 500, 400);
    host->run();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(stageClicks, 2);
    const auto& events = recorder.replay().events;
    ASSERT_EQ(events.size(), 2u);  // only the clicks the game got are in the recording
    EXPECT_NEAR(events[0].x, 200, 1);
}

TEST_F(DesktopWindowTest, LosingTheFocusLetsGoOfEveryHeldKeyAndRecordsIt) {
    int deactivations = 0;
    context.stage()->addEventListener(runtime::Event::DEACTIVATE, ListenerKey(this, 5),
                                      [&deactivations](runtime::Event&) { ++deactivations; });
    services->showKeyboard();
    auto host = openHost(3);
    if (!host) GTEST_SKIP() << skipped;
    pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP);
    key(SDL_KEYDOWN, SDLK_SPACE);
    mouse(SDL_MOUSEBUTTONDOWN, 572, 406);  // hop on the control pad, held with the mouse
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    // Back in the other window, the player lets go; nothing is let go twice.
    pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_UP);
    mouse(SDL_MOUSEBUTTONUP, 572, 406);
    host->run();
    EXPECT_EQ(keysDown, (std::vector<int>{38, 32}));
    EXPECT_EQ(keysUp, (std::vector<int>{32, 38}));
    EXPECT_EQ(padDown, std::vector<int>{32});
    EXPECT_EQ(padUp, std::vector<int>{32});
    EXPECT_EQ(deactivations, 1);
    EXPECT_EQ(stageClicks, 0);
    // Every key that went down has its key-up in the recording, at the frame it went.
    int held = 0;
    for (const ReplayEvent& e : recorder.replay().events) {
        EXPECT_EQ(e.frame, 0);
        held += e.kind == ReplayEvent::Kind::Down ? 1 : e.kind == ReplayEvent::Kind::Up ? -1 : 0;
    }
    EXPECT_EQ(held, 0);
    EXPECT_EQ(recorder.replay().events.size(), 6u);
}

TEST_F(DesktopWindowTest, AReplayKeepsItsKeysWhenTheWindowLosesTheFocus) {
    auto parsed = rolvanes::host::parseReplay("rolvanes-replay 1\n0 down 38\n4 up 38\n");
    ASSERT_TRUE(parsed.replay);
    std::vector<std::int64_t> deactivatedAt;
    context.stage()->addEventListener(
        runtime::Event::DEACTIVATE, ListenerKey(this, 5),
        [&](runtime::Event&) { deactivatedAt.push_back(context.frameCount()); });
    WindowSettings ws;
    ws.maxFrames = 8;
    ws.services = services.get();
    ws.replay = &*parsed.replay;
    WindowHost host(context, ws);
    if (std::string why = host.open(); !why.empty()) GTEST_SKIP() << why;
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(host.run(), 8);
    EXPECT_EQ(keysDown, std::vector<int>{38});
    EXPECT_EQ(keysUp, std::vector<int>{38});
    // The game hears of it once the replay's last event is out, and not before.
    ASSERT_EQ(deactivatedAt.size(), 1u);
    EXPECT_GE(deactivatedAt[0], 4);
}

TEST_F(DesktopWindowTest, ASubmittedScoreIsShownMarkedAndEscapeClosesTheTable) {
    services->submitScore(300);
    services->submitScore(700);
    EXPECT_TRUE(services->leaderboardShown());
    EXPECT_EQ(services->markedPlace(), 0);
    // The submit buttons commit the score and then ask for the table: the mark must stay.
    services->showLeaderboard();
    EXPECT_EQ(services->markedPlace(), 0);
    services->closeLeaderboard();
    services->showLeaderboard();
    EXPECT_EQ(services->markedPlace(), -1);  // only shown: nothing to mark
    services->submitScore(500);
    EXPECT_EQ(services->markedPlace(), 1);
    auto host = openHost(2);
    if (!host) GTEST_SKIP() << skipped;
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYUP, SDLK_ESCAPE);
    host->run();
    EXPECT_FALSE(services->leaderboardShown());
    EXPECT_TRUE(keysDown.empty());
    ASSERT_EQ(services->leaderboard().entries().size(), 3u);
    EXPECT_EQ(services->leaderboard().entries()[1].score, 500);
}

TEST_F(DesktopWindowTest, OnlyWebPagesReachTheOpener) {
    services->showMoreGames();
    services->openURL("https://maker.example.org/", true);
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "-x"})
        EXPECT_THROW(services->openURL(url, true), std::exception) << url;
    EXPECT_EQ(opened, (std::vector<std::string>{"https://portal.example.org/",
                                                "https://maker.example.org/"}));
}

TEST_F(DesktopWindowTest, MinimiseRestoreAndCloseAreLifecycleNotifications) {
    auto host = openHost(300);
    if (!host) GTEST_SKIP() << skipped;
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_RESTORED);  // restored from something else: no second resume
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_LT(host->run(), 300);
    EXPECT_EQ(lifecycle, (std::vector<std::string>{"pause", "resume", "destroy"}));
}

TEST_F(DesktopWindowTest, AStillPictureIsNotDrawnAgainButMotionIsDrawnBetweenFrames) {
    auto shape = std::make_shared<runtime::Shape>();
    shape->graphics().beginFill(0x00aa00);
    shape->graphics().drawRect(0, 0, 100, 100);
    context.stage()->addChild(shape);
    services->hideKeyboard();
    {
        auto host = openHost(60);
        if (!host) GTEST_SKIP() << skipped;
        host->run();
        EXPECT_LE(host->picturesDrawn(), 6);  // the first, and a safety redraw now and then
    }
    context.stage()->addEventListener(runtime::Event::ENTER_FRAME, ListenerKey(this, 3),
                                      [&shape](runtime::Event&) { shape->x += 2; });
    auto host = openHost(30);
    ASSERT_TRUE(host);
    host->run();
    EXPECT_GT(host->picturesDrawn(), 30);
}

}  // namespace
