// The per-frame order of the game's work, as Main.hpp lists it: which objects receive the frame
// broadcast on a level in play, in which order.

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/HeadlessGame.hpp"
#include "game/GameBase/IGameBase.hpp"
#include "game/Tank/ITank.hpp"
#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/EventDispatcher.hpp"
#include "runtime/Stage.hpp"

namespace {

std::string typeName(const runtime::EventDispatcher& d) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(d).name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? name.get() : typeid(d).name();
}

// The frame's receivers by what they are: the three plain clips by whose they are, the rest by
// their class.
std::vector<std::string> frameOrder(rolvanes::app::HeadlessGame& game) {
    const rolvanes::game::Main& main = game.game->main();
    const runtime::EventDispatcher* scene = main.gameBase()->GameSceneObj().get();
    const runtime::EventDispatcher* body = main.tank()->BodyClip().get();
    const runtime::EventDispatcher* tankClip = main.tank()->BodyClip()->parent();
    std::vector<std::string> order;
    for (const runtime::EventDispatcher* d : game.context.frameListeners()) {
        if (d == scene) {
            order.push_back("game scene");
        } else if (d == tankClip) {
            order.push_back("tank clip");
        } else if (d == body) {
            order.push_back("tank body");
        } else {
            order.push_back(typeName(*d));
        }
    }
    return order;
}

TEST(FrameOrder, TheFrameBroadcastReachesTheGameInItsListedOrder) {
    rolvanes::app::HeadlessGame game(0, 1);
    game.host.run(10);                           // loading, then the start screen
    game.context.stage()->queueClick(320, 214);  // "Play"
    ASSERT_TRUE(game.runIntoPlay());
    game.host.run(5);
    const std::vector<std::string> inPlay = {
        "rolvanes::game::Main",
        "tank clip",
        "tank body",
        "game scene",
        "rolvanes::game::Background",
        "rolvanes::game::SceneSystem",
        "rolvanes::game::PropSystem",
        "rolvanes::game::StateBar",
    };
    EXPECT_EQ(frameOrder(game), inPlay);
    // A held key ticks on the stage, after everything else.
    game.context.stage()->queueKeyDown(38);
    game.host.run(2);
    std::vector<std::string> held = inPlay;
    held.push_back("runtime::Stage");
    EXPECT_EQ(frameOrder(game), held);
}

}  // namespace
