// The player's keys and buttons on their way to the game, and the game paused when the player
// goes away: the input router on its own, events handed to it directly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "host/Replay.hpp"
#include "host/sdl/InputRouter.hpp"
#include "host/sdl/KeyBindings.hpp"
#include "runtime/Runtime.hpp"

using rolvanes::host::Action;
using rolvanes::host::InputClock;
using rolvanes::host::InputRouter;
using rolvanes::host::PointerSpace;
using rolvanes::host::ReplayRecorder;
using rolvanes::host::Settings;

namespace {

class StageSize : public PointerSpace {
  public:
    rolvanes::render::StagePoint toStage(double x, double y) const override { return {x, y}; }
    std::pair<int, int> windowPoints() const override { return {640, 480}; }
};

SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event buttonEvent(Uint32 type, int button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

class PlayerBindingsTest : public ::testing::Test {
  protected:
    PlayerBindingsTest() {
        context.stage()->addEventListener(
            runtime::KeyboardEvent::KEY_DOWN, this, [this](runtime::Event& e) {
                down.push_back(static_cast<runtime::KeyboardEvent&>(e).keyCode);
            });
    }
    ~PlayerBindingsTest() override { std::remove(recordPath.c_str()); }

    // Presses and lets go of each key, then of each gamepad button, through a router with
    // `bindings`; returns what the recording holds.
    std::vector<rolvanes::host::ReplayEvent> play(const Settings& bindings,
                                                  std::vector<SDL_Keycode> keys,
                                                  std::vector<int> buttons) {
        ReplayRecorder recorder(recordPath, 1, std::nullopt);
        EXPECT_EQ(recorder.open(), "");
        InputRouter router(context, nullptr, &recorder, clock, space);
        router.bindings().apply(bindings.bindings);
        for (SDL_Keycode k : keys) {
            router.handle(keyEvent(SDL_KEYDOWN, k));
            router.handle(keyEvent(SDL_KEYUP, k));
        }
        for (int b : buttons) {
            router.handle(buttonEvent(SDL_CONTROLLERBUTTONDOWN, b));
            router.handle(buttonEvent(SDL_CONTROLLERBUTTONUP, b));
        }
        context.advanceFrame();
        return recorder.replay().events;
    }

    runtime::Context context;
    InputClock clock;
    StageSize space;
    std::vector<int> down;
    std::string recordPath =
        ::testing::TempDir() + "rolvanes-bindings-" + std::to_string(::getpid()) + ".replay";
};

TEST_F(PlayerBindingsTest, AReboundKeyAndButtonPressTheGameKeyAndAreRecordedAsIt) {
    Settings rebound;
    auto& hop = rebound.bindings[static_cast<int>(Action::Hop)];
    hop.keys = {"X", "Return"};  // Enter is refused on the screen; the table takes what it is given
    hop.button = "x";
    rebound.bindings[static_cast<int>(Action::Forward)].keys = {"Up", "W"};
    auto events =
        play(rebound, {SDLK_x, SDLK_SPACE, SDLK_w, SDLK_PAUSE, SDLK_p},
             {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_DPAD_UP});
    namespace K = runtime::Keyboard;
    // Space no longer hops, nor does A; the d-pad stays the arrows; Pause is still the game's.
    EXPECT_EQ(down, (std::vector<int>{K::SPACE, K::UP, K::PAUSE, 'P', K::SPACE, K::UP}));

    // The same run played with the default keys makes the very same recording: a replay holds
    // the game's keys, whatever the bindings it was made under.
    down.clear();
    auto defaults =
        play(Settings{}, {SDLK_SPACE, SDLK_UP, SDLK_PAUSE, SDLK_p},
             {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_DPAD_UP});
    ASSERT_EQ(events.size(), defaults.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, defaults[i].kind) << i;
        EXPECT_EQ(events[i].code, defaults[i].code) << i;
    }
}

TEST(KeyRefusal, TheWindowsKeysEnterAndAnotherActionsKeyAreRefused) {
    const auto bindings = Settings::defaultBindings();
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        Action action;
        const char* reason;  // "" for accepted
    };
    const Case cases[] = {
        {SDLK_F2, 0, Action::Hop, "That key is the window's own"},
        {SDLK_F3, 0, Action::Hop, "That key is the window's own"},
        {SDLK_F11, 0, Action::Hop, "That key is the window's own"},
        {SDLK_RETURN, KMOD_LALT, Action::Hop, "That key is the window's own"},
        {SDLK_RETURN, 0, Action::Hop, "Enter is kept for the screens' buttons"},
        {SDLK_UP, 0, Action::Hop, "Up is already Drive forwards"},
        {SDLK_p, 0, Action::Back, "P is already Pause"},
        {SDLK_SPACE, 0, Action::Hop, ""},  // its own key again
        {SDLK_x, 0, Action::Hop, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rolvanes::host::refuseKey(bindings, c.action, c.key, c.mod), c.reason)
            << SDL_GetKeyName(c.key);
    EXPECT_EQ(rolvanes::host::refuseButton(bindings, Action::Hop, SDL_CONTROLLER_BUTTON_START),
              "That button is already Pause");
    EXPECT_EQ(rolvanes::host::refuseButton(bindings, Action::Hop, SDL_CONTROLLER_BUTTON_Y), "");
}

// The pause button as the status bar has it, counting its clicks.
class AbsenceTest : public PlayerBindingsTest {
  protected:
    AbsenceTest() {
        pauseBut->name = "pauseBut";
        pauseBut->x = 556;
        pauseBut->y = 4;
        pauseBut->graphics().beginFill(0x336699);
        pauseBut->graphics().drawRect(0, 0, 36, 36);
        pauseBut->addEventListener(runtime::MouseEvent::CLICK, this,
                                   [this](runtime::Event&) { ++pauses; });
        context.stage()->addChild(pauseBut);
    }
    std::shared_ptr<runtime::Sprite> pauseBut = std::make_shared<runtime::Sprite>();
    int pauses = 0;
};

TEST_F(AbsenceTest, LosingTheFocusPausesOnlyInPlayAndNeverDuringAReplay) {
    const std::pair<const char*, int> states[] = {
        {"StartScreen", 0}, {"HelpScreen", 0},   {"Playing", 1},      {"Paused", 0},
        {"BrokenWait", 0},  {"FallWait", 0},     {"LevelEndWait", 0}, {"LevelSummary", 0},
        {"WinnerWait", 0},  {"WinnerScreen", 0}, {"GameOver", 0},
    };
    for (const auto& [state, wanted] : states) {
        pauses = 0;
        std::string now = state;
        InputRouter router(context, nullptr, nullptr, clock, space);
        router.setInPlay([&now] { return now == "Playing"; });
        router.focusChanged(false);
        router.focusChanged(true);
        context.advanceFrame();
        EXPECT_EQ(pauses, wanted) << state;
    }

    // While a replay plays, the focus is not the game's business; with the setting off only the
    // keys are let go, as they always were.
    for (bool replaying : {true, false}) {
        pauses = 0;
        down.clear();
        InputClock c;
        c.live = !replaying;
        InputRouter router(context, nullptr, nullptr, c, space);
        router.setInPlay([] { return true; });
        router.setPauseOnFocusLoss(replaying);
        router.handle(keyEvent(SDL_KEYDOWN, SDLK_UP));
        router.focusChanged(false);
        context.advanceFrame();
        EXPECT_EQ(pauses, 0) << replaying;
    }
}

}  // namespace
