// The shell against the game's real art: the symbols it makes by name have what it needs.
#include <cmath>
#include <string>

#include "MainFixture.hpp"
#include "art/Art.hpp"
#include "runtime/TextField.hpp"

namespace shelltest {
namespace {

TEST_F(MainTest, TheRealArtCarriesTheLoadingScreenTheSceneLayersAndTheSounds) {
    rolvanes::art::registerAll(ctx.library());
    main = rolvanes::game::Main::create(std::make_unique<FakeFactory>(journal));
    std::string shown;
    for (int i = 0; i < 10 && !main->interface(); ++i) {
        // Every frame of the loading screen, the first included, shows a bar as full as its
        // percentage says.
        if (auto loading = main->getChild<runtime::DisplayObjectContainer>("loading")) {
            shown = loading->getChild<runtime::TextField>("percentTxt")->text;
            EXPECT_EQ(std::to_string(static_cast<int>(
                          std::lround(loading->getChildByName("loadingBar")->scaleX * 100))) +
                          "%",
                      shown)
                << "frame " << i;
        }
        frames(1);
    }
    ASSERT_NE(main->interface(), nullptr);
    EXPECT_EQ(shown, "100%");
    EXPECT_TRUE(frame().GameSceneLayer0() && frame().GameSceneLayer1() &&
                frame().GameSceneLayer2());
    EXPECT_EQ(plays("StartSound"), 1);
    play();
    lose(Loss::Broken);
    EXPECT_EQ(plays("TankBrokenSound"), 1);
}

}  // namespace
}  // namespace shelltest
