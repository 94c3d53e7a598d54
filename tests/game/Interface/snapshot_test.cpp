// Each screen and the status bar as the player sees them, with the real art and the renderer:
// the texts the game writes must show (not sit beneath the artwork or outside the picture). The
// pictures are written to the build tree as PNG for a person to look at.
#include <filesystem>

#include "InterfaceFixture.hpp"
#include "art/Art.hpp"
#include "game/Interface/GameInterface.hpp"
#include "game/Interface/StateBar.hpp"
#include "render/Renderer.hpp"
#include "runtime/Library.hpp"
#include "runtime/Stage.hpp"
#include "support/ChangedPixels.hpp"

namespace uitest {
namespace {

class SnapshotTest : public InterfaceTest {
  protected:
    SnapshotTest() {
        // The real art where it exists; the stand-ins of the fixture fill any gap.
        rolvanes::art::registerAll(context.library());
        registerStandInSymbols(context.library(), /*onlyMissing=*/true);
        ui = newRun();
        context.setTextMeasurer(renderer.textMeasurer());
        std::filesystem::create_directories(ROLVANES_SNAPSHOT_DIR);
    }

    void shoot(const std::string& name) {
        frames(1);  // first-frame scripts, per-frame texts
        renderer.render(*context.stage());
        const std::string error =
            renderer.writePng(std::string(ROLVANES_SNAPSHOT_DIR) + "/" + name + ".png");
        EXPECT_EQ(error, "") << name;
    }

    // How many pixels of the field's box change when its text is taken away.
    int textPixels(runtime::TextField& field) {
        const std::string kept = field.text;
        return testsupport::changedPixels(
            renderer, *context.stage(), field.getBounds(nullptr), [&] { field.text.clear(); },
            [&] { field.text = kept; });
    }

    void expectTextsShow(const runtime::DisplayObjectContainer& screen,
                         std::initializer_list<const char*> fields) {
        for (const char* name : fields) {
            auto field = screen.getChild<runtime::TextField>(name);
            ASSERT_TRUE(field) << name;
            EXPECT_GT(textPixels(*field), 20) << name << " \"" << field->text << "\" does not show";
        }
    }

    rolvanes::render::Renderer renderer{640, 480};
};

TEST_F(SnapshotTest, EveryScreenShowsWithItsTexts) {
    auto& screens = *ui->gameInterface();
    ui->CreateStartInterface();
    shoot("StartInterface");
    ui->RemoveStartInterface();

    ui->CreateHelpInterface();
    shoot("HelpInterface");
    ui->RemoveHelpInterface();

    ui->CreateStateBar();
    tank.starNumber = 3;
    tank.health = 64;
    ui->TimeNumber(47);
    gameBase.OverAllScore(1030);
    ui->CreateBalanceInterface();
    shoot("BalanceInterface");
    expectTextsShow(*screens.balanceInterface, {"starTxt", "timeTxt", "healthTxt", "scoreTxt"});
    ui->RemoveBalanceInterface();

    ui->CreateGameOverInterface();
    shoot("GameOverInterface");
    expectTextsShow(*screens.gameOverInterface, {"scoreTxt"});
    ui->RemoveGameOverInterface();

    gameBase.OverAllScore(14870);
    ui->CreateWinnerInterface();
    shoot("WinnerInterface");
    expectTextsShow(*screens.winnerInterface, {"scoreTxt"});
}

TEST_F(SnapshotTest, TheStatusBarShowsClockLivesAndHealth) {
    ui->CreateStateBar();
    tank.lifeNumber = 7;
    tank.health = 64;
    seconds(30);
    shoot("StateBar");
    expectTextsShow(*ui->stateBar(), {"playTimeTxt", "lifeTxt"});
}

}  // namespace
}  // namespace uitest
