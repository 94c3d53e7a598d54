// The settings screen driven by keyboard, mouse and gamepad, drawn with the game's art, and
// opened from the window over the start screen with its changes reaching the run and the file.
#include "host/sdl/SettingsScreen.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "art/Art.hpp"
#include "host/sdl/DesktopServices.hpp"
#include "host/sdl/WindowHost.hpp"
#include "render/Renderer.hpp"
#include "runtime/Runtime.hpp"

namespace fs = std::filesystem;
using rolvanes::host::Action;
using rolvanes::host::PadMode;
using rolvanes::host::Settings;
using rolvanes::host::SettingsScreen;

namespace {

class SettingsScreenTest : public ::testing::Test {
  protected:
    SettingsScreenTest() {
        screen.setChanged([this](const Settings& s, SettingsScreen::Control c) {
            latest = s;
            changes.push_back(c);
        });
        screen.open(Settings{});
    }
    void keys(std::initializer_list<SDL_Keycode> list) {
        for (SDL_Keycode k : list) screen.key(k, 0);
    }
    void buttons(std::initializer_list<int> list) {
        for (int b : list) screen.gamepadButton(b);
    }

    SettingsScreen screen;
    Settings latest;
    std::vector<SettingsScreen::Control> changes;
};

TEST_F(SettingsScreenTest, TheKeyboardMovesChangesBindsAndGoesBack) {
    keys({SDLK_RIGHT, SDLK_LEFT, SDLK_DOWN, SDLK_LEFT, SDLK_LEFT, SDLK_DOWN, SDLK_RETURN});
    EXPECT_EQ(latest.musicVolume, 90);  // 100 is the top: Right changed nothing
    EXPECT_EQ(latest.effectsVolume, 80);
    EXPECT_TRUE(latest.fullscreen);
    EXPECT_EQ(changes, (std::vector<SettingsScreen::Control>{
                           SettingsScreen::Music, SettingsScreen::Effects, SettingsScreen::Effects,
                           SettingsScreen::Fullscreen}));
    // Down to hop's row, and a new first key for it.
    for (int i = 0; i < 8; ++i) keys({SDLK_DOWN});
    ASSERT_EQ(screen.focus(), SettingsScreen::Bind0 + static_cast<int>(Action::Hop));
    keys({SDLK_RETURN});
    EXPECT_TRUE(screen.waiting());
    keys({SDLK_x});
    EXPECT_EQ(latest.bindings[static_cast<int>(Action::Hop)].keys[0], "X");
    // A second key that another action has is refused, and said so; F11 too.
    keys({SDLK_RIGHT, SDLK_RETURN, SDLK_UP});
    EXPECT_EQ(screen.message(), "Up is already Drive forwards");
    keys({SDLK_RETURN, SDLK_F11});
    EXPECT_EQ(screen.message(), "That key is the window's own");
    EXPECT_EQ(latest.bindings[static_cast<int>(Action::Hop)].keys[1], "");
    // Escape while it waits keeps the key; Escape then goes back.
    keys({SDLK_LEFT, SDLK_RETURN, SDLK_ESCAPE});
    EXPECT_TRUE(screen.isOpen());
    EXPECT_EQ(latest.bindings[static_cast<int>(Action::Hop)].keys[0], "X");
    keys({SDLK_ESCAPE});
    EXPECT_FALSE(screen.isOpen());
}

TEST_F(SettingsScreenTest, TheMouseSetsSlidersCyclesValuesAndBindsAButton) {
    screen.click({40 + 0.3 * 190, 106});  // 30 % along the music slider
    EXPECT_EQ(latest.musicVolume, 30);
    screen.click({200, 74 + 4 * 48 + 32});  // the pad's value, right part: the next one
    EXPECT_EQ(latest.controlPad, PadMode::On);
    screen.click({588, 100 + 4 * 36 + 15});  // hop's button cell
    EXPECT_TRUE(screen.waiting());
    screen.gamepadButton(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_EQ(latest.bindings[static_cast<int>(Action::Hop)].button, "y");
    screen.click({240, 432});  // Restore defaults
    EXPECT_EQ(latest, Settings{});
    screen.click({420, 432});  // Back
    EXPECT_FALSE(screen.isOpen());
}

TEST_F(SettingsScreenTest, TheGamepadMovesWithTheDpadChoosesWithAAndLeavesWithB) {
    using B = SDL_GameControllerButton;
    for (int i = 0; i < 5; ++i) buttons({B::SDL_CONTROLLER_BUTTON_DPAD_DOWN});
    buttons({B::SDL_CONTROLLER_BUTTON_A});
    EXPECT_FALSE(latest.pauseOnFocusLoss);
    buttons({B::SDL_CONTROLLER_BUTTON_DPAD_UP, B::SDL_CONTROLLER_BUTTON_DPAD_RIGHT});
    EXPECT_EQ(latest.controlPad, PadMode::On);
    // Down to hop's button cell: Start is Pause's and refused, B is free and taken (while a
    // button cell waits, B is a button like any other).
    for (int i = 0; i < 6; ++i) buttons({B::SDL_CONTROLLER_BUTTON_DPAD_DOWN});
    ASSERT_EQ(screen.focus(), SettingsScreen::Bind0 + static_cast<int>(Action::Hop));
    buttons({B::SDL_CONTROLLER_BUTTON_DPAD_RIGHT, B::SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
             B::SDL_CONTROLLER_BUTTON_A, B::SDL_CONTROLLER_BUTTON_START});
    EXPECT_EQ(screen.message(), "That button is already Pause");
    buttons({B::SDL_CONTROLLER_BUTTON_A, B::SDL_CONTROLLER_BUTTON_B});
    EXPECT_EQ(latest.bindings[static_cast<int>(Action::Hop)].button, "b");
    buttons({B::SDL_CONTROLLER_BUTTON_B});
    EXPECT_FALSE(screen.isOpen());
}

TEST_F(SettingsScreenTest, TheArtDrawsTheSliderWhereItIsClicked) {
    runtime::Context context;
    rolvanes::art::registerAll(context.library());
    rolvanes::render::Renderer renderer(640, 480);
    auto orange = [&renderer](double x, double y) {
        std::uint32_t p = renderer.pixel(static_cast<int>(x), static_cast<int>(y));
        return (p >> 16 & 0xff) > 200 && (p >> 8 & 0xff) > 90 && (p & 0xff) < 110;
    };
    renderer.render(*context.stage());
    ASSERT_TRUE(screen.paint(renderer, &context.library()));
    EXPECT_TRUE(orange(40 + 0.95 * 190, 106));  // full
    screen.click({40 + 0.3 * 190, 106});
    renderer.render(*context.stage());
    screen.paint(renderer, &context.library());
    EXPECT_TRUE(orange(40 + 0.25 * 190, 106));
    EXPECT_FALSE(orange(40 + 0.5 * 190, 106));
}

// The window: the start screen's "Settings" button opens the screen, the game waits under it,
// and what the player changes reaches the mixer and the file.
TEST(SettingsInTheWindow, OpenedOverTheStartScreenItsChangesReachTheMixerAndTheFile) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    fs::path dir =
        fs::temp_directory_path() / ("rolvanes-settings-window-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    runtime::Context context;
    rolvanes::art::registerAll(context.library());
    int stageClicks = 0;
    context.stage()->addEventListener(runtime::MouseEvent::CLICK, &stageClicks,
                                      [&stageClicks](runtime::Event&) { ++stageClicks; });
    rolvanes::host::SettingsFile file((dir / "settings.json").string());
    rolvanes::host::WindowSettings ws;
    ws.maxFrames = 3;
    ws.playerFile = &file;
    ws.player = file.settings();
    ws.flowState = [] { return std::string("StartScreen"); };
    auto owned = std::make_unique<rolvanes::host::WindowHost>(context, ws);
    rolvanes::host::WindowHost& host = *owned;
    if (std::string why = host.open(); !why.empty()) GTEST_SKIP() << why;
    int w = 0, h = 0;
    SDL_GetWindowSize(host.window(), &w, &h);
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    SDL_Event up{};
    up.type = SDL_MOUSEBUTTONUP;
    up.button.button = SDL_BUTTON_LEFT;
    up.button.x = static_cast<int>(577.0 * w / 640);
    up.button.y = static_cast<int>(28.0 * h / 480);
    push(up);
    for (SDL_Keycode k : {SDLK_LEFT, SDLK_LEFT, SDLK_DOWN, SDLK_LEFT, SDLK_ESCAPE}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        push(e);
    }
    EXPECT_EQ(host.run(), 3);
    EXPECT_FALSE(host.settingsScreen().isOpen());
    EXPECT_EQ(stageClicks, 0);  // the button is the host's, never the game's
    EXPECT_DOUBLE_EQ(context.groupVolume(runtime::SoundGroup::Music), 0.8);
    auto* audio = dynamic_cast<runtime::RecordingAudioBackend*>(context.audioBackend().get());
    ASSERT_TRUE(audio);
    EXPECT_DOUBLE_EQ(audio->groupVolume(runtime::SoundGroup::Music), 0.8);
    EXPECT_DOUBLE_EQ(audio->groupVolume(runtime::SoundGroup::Effects), 0.9);
    EXPECT_EQ(audio->playCount("StarSound"), 1);  // the effects slider's sample
    rolvanes::host::SettingsFile again((dir / "settings.json").string());
    EXPECT_EQ(again.settings().musicVolume, 80);
    EXPECT_EQ(again.settings().effectsVolume, 90);
    owned.reset();
    SDL_Quit();
    fs::remove_all(dir);
}

// S on the keyboard or Y on a gamepad opens the screen where its button shows, and only there.
TEST(SettingsInTheWindow, SOrYOpensItOverThePauseScreenButNotInPlay) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    runtime::Context context;
    std::vector<int> keys;
    context.stage()->addEventListener(
        runtime::KeyboardEvent::KEY_DOWN, &keys, [&keys](runtime::Event& e) {
            keys.push_back(static_cast<runtime::KeyboardEvent&>(e).keyCode);
        });
    std::string state = "Paused";
    std::unique_ptr<rolvanes::host::WindowHost> host;
    std::int64_t until = 0;
    rolvanes::host::WindowSettings ws;
    ws.flowState = [&state] { return state; };
    ws.stopRequested = [&] {
        return host->settingsScreen().isOpen() || host->framesRun() >= until;
    };
    host = std::make_unique<rolvanes::host::WindowHost>(context, ws);
    if (std::string why = host->open(); !why.empty()) GTEST_SKIP() << why;
    auto press = [](Uint32 type, int code, bool gamepad) {
        SDL_Event e{};
        e.type = type;
        if (gamepad)
            e.cbutton.button = static_cast<Uint8>(code);
        else
            e.key.keysym.sym = code;
        SDL_PushEvent(&e);
    };
    until = 2;
    press(SDL_KEYDOWN, SDLK_s, false);
    host->run();
    EXPECT_TRUE(host->settingsScreen().isOpen());
    host->settingsScreen().close();
    press(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y, true);
    host->run();
    EXPECT_TRUE(host->settingsScreen().isOpen());
    host->settingsScreen().close();
    EXPECT_TRUE(keys.empty());

    state = "Playing";
    until = 4;
    press(SDL_KEYDOWN, SDLK_s, false);
    press(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y, true);
    host->run();
    EXPECT_FALSE(host->settingsScreen().isOpen());
    EXPECT_EQ(keys, std::vector<int>{'S'});  // a letter, as it always was
    host.reset();
    SDL_Quit();
}

// F11 while the screen is up: the screen shows it, and its next change keeps it.
TEST(SettingsInTheWindow, FullScreenByItsOwnKeyIsKeptByTheScreensNextChange) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    runtime::Context context;
    std::unique_ptr<rolvanes::host::WindowHost> host;
    rolvanes::host::WindowSettings ws;
    ws.flowState = [] { return std::string("Paused"); };
    ws.maxFrames = 2;
    host = std::make_unique<rolvanes::host::WindowHost>(context, ws);
    if (std::string why = host->open(); !why.empty()) GTEST_SKIP() << why;
    for (SDL_Keycode k : {SDLK_s, SDLK_F11, SDLK_LEFT, SDLK_ESCAPE}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
    }
    host->run();
    EXPECT_NE(SDL_GetWindowFlags(host->window()) & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_DOUBLE_EQ(context.groupVolume(runtime::SoundGroup::Music), 0.9);
    host.reset();
    SDL_Quit();
}

}  // namespace
