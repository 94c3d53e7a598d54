// A gamepad as a device, not as made-up events: SDL's virtual joystick plugged in while the window
// runs is opened and mapped at once, its buttons drive the game, and pulling it out in play
// pauses the game. On the offscreen video driver, so it runs on machines without a display.
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/sdl/WindowHost.hpp"
#include "runtime/Runtime.hpp"

namespace {

TEST(GamepadDevice, PluggedInDuringPlayItWorksAtOnceAndPulledOutItPausesTheGame) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // SDL holds back a gamepad's events from a window without the keyboard, and the offscreen
    // window never has it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    runtime::Context context;
    std::vector<int> down;
    context.stage()->addEventListener(
        runtime::KeyboardEvent::KEY_DOWN, &down, [&down](runtime::Event& e) {
            down.push_back(static_cast<runtime::KeyboardEvent&>(e).keyCode);
        });
    auto pauseBut = std::make_shared<runtime::Sprite>();
    pauseBut->name = "pauseBut";
    pauseBut->x = 556;
    pauseBut->y = 4;
    pauseBut->graphics().beginFill(0x336699);
    pauseBut->graphics().drawRect(0, 0, 36, 36);
    int pauses = 0;
    pauseBut->addEventListener(runtime::MouseEvent::CLICK, &pauses,
                               [&pauses](runtime::Event&) { ++pauses; });
    context.stage()->addChild(pauseBut);

    std::int64_t until = 0;
    std::unique_ptr<rolvanes::host::WindowHost> host;
    rolvanes::host::WindowSettings ws;
    ws.flowState = [] { return std::string("Playing"); };
    ws.stopRequested = [&] { return host->framesRun() >= until; };
    host = std::make_unique<rolvanes::host::WindowHost>(context, ws);
    if (std::string why = host->open(); !why.empty()) GTEST_SKIP() << why;
    auto runTo = [&](std::int64_t frame) {
        until = frame;
        host->run();
    };
    ASSERT_EQ(host->input().gamepadsOpen(), 0u);

    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "Test pad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index));
    SDL_Joystick* joystick = SDL_JoystickOpen(index);  // the test's own hold, to press buttons
    ASSERT_TRUE(joystick);
    runTo(2);
    EXPECT_EQ(host->input().gamepadsOpen(), 1u);

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    runTo(4);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
    runTo(6);
    EXPECT_EQ(down, std::vector<int>{runtime::Keyboard::SPACE});
    EXPECT_EQ(pauses, 0);

    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(index);
    runTo(8);
    EXPECT_EQ(host->input().gamepadsOpen(), 0u);
    EXPECT_EQ(pauses, 1);
    host.reset();
    SDL_Quit();
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, nullptr);
}

}  // namespace
