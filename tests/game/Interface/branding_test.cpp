// The branding clips: the exact addresses they open, where they open them, and that they work as
// nested children of the screens, with and without a host.
#include "InterfaceFixture.hpp"
#include "game/Interface/BrandingLinks.hpp"
#include "game/Interface/GameInterface.hpp"
#include "game/LogoClip.hpp"
#include "runtime/Library.hpp"
#include "runtime/Stage.hpp"

namespace uitest {
namespace {

using rolvanes::game::BrandingLinks;

class BrandingTest : public InterfaceTest {
  protected:
    // The settings are shared by the whole process, so the defaults are put back for whichever
    // test runs next.
    ~BrandingTest() override { BrandingLinks::settings() = BrandingLinks::Settings{}; }

    // A clip of the symbol, on the stage, after the frame that runs its first-frame script.
    std::shared_ptr<runtime::MovieClip> placed(const char* symbol) {
        auto clip = context.library().createClip(symbol);
        // Added after the fixture's layers, so the clip lies above them and takes the click.
        context.stage()->addChild(clip);
        frames(1);
        return clip;
    }
};

TEST_F(BrandingTest, EachClipOpensItsExactAddress) {
    // The last word of a request is the recorder's note of the window asked for: new or same.
    const struct {
        const char* symbol;
        const char* request;
    } cases[] = {
        {"LogoClip",
         "openURL https://maker.example.org/?utm_medium=varoduzurudo_external&utm_campaign=rolvanes"
         "&utm_source=portal.example.org&utm_content=ingame new"},
        {"MakerLinkClip",
         "openURL https://maker.example.org/?utm_medium=varoduzurudo_external&utm_campaign=rolvanes"
         "&utm_term=ingame same"},
        {"LikeNoClip",
         "openURL https://maker.example.org/?like=no&utm_medium=varoduzurudo_external"
         "&utm_campaign=rolvanes&utm_term=no new"},
        {"PortalLinkClip", "openURL https://portal.example.org/ new"},
    };
    for (const auto& c : cases) {
        // Drops what start-up and the case before have asked for, so one request is expected.
        host->calls.clear();
        auto clip = placed(c.symbol);
        const auto r = clip->getBounds(nullptr);
        EXPECT_TRUE(context.stage()->handCursorAt(r.x + r.width / 2, r.y + r.height / 2))
            << c.symbol;
        click(*clip);
        EXPECT_EQ(host->requests(), std::vector<std::string>{c.request}) << c.symbol;
        clip->removeFromParent();
    }
}

TEST_F(BrandingTest, SettingsChangeTheSitesButNotThePathsAndCannotAddQueryKeys) {
    // Two trailing slashes shrink to one, and a site without a slash gains one. In the source
    // domain & and = become %26 and %3D, so the text stays inside utm_source and cannot bring a
    // second utm_medium.
    BrandingLinks::settings().makerSite = "https://games.test//";
    BrandingLinks::settings().portalSite = "http://portal.test";
    BrandingLinks::settings().sourceDomain = "a.test&utm_medium=x";
    EXPECT_EQ(BrandingLinks::LogoAddress(),
              "https://games.test/?utm_medium=varoduzurudo_external&utm_campaign=rolvanes"
              "&utm_source=a.test%26utm_medium%3Dx&utm_content=ingame");
    EXPECT_EQ(BrandingLinks::PortalAddress(), "http://portal.test/");
}

TEST_F(BrandingTest, YesOnlyLogsAndMoreGamesAsksTheHostsPage) {
    click(*placed("LikeYesClip"));
    EXPECT_TRUE(logged("yes button"));
    EXPECT_TRUE(host->requests().empty());

    click(*placed("MoreGamesClip"));
    EXPECT_TRUE(logged("more games"));
    // The log is matched by whole entries, so "more games" does not count as "more". That shorter
    // entry appears when the host lacks the service, as the next test shows.
    EXPECT_FALSE(logged("more"));
    EXPECT_EQ(host->requests(), std::vector<std::string>{"showMoreGames"});
}

TEST_F(BrandingTest, WithoutAHostClicksOnlyLogAndTheGameGoesOn) {
    // Set after the fixture has built the interface, so only the clicks meet the failing host. The
    // exception must be caught on the way, or the test would end at the first click.
    host->missing = true;
    click(*placed("MoreGamesClip"));
    EXPECT_TRUE(logged("more games"));
    EXPECT_TRUE(logged("more"));
    click(*placed("PortalLinkClip"));
    EXPECT_TRUE(logged("link https://portal.example.org/"));
    EXPECT_TRUE(heard.empty());
}

TEST_F(BrandingTest, ClipsNestedInAScreenAreTheGamesClassesAndReactThere) {
    ui->CreateStartInterface();
    const auto& start = *ui->gameInterface()->startInterface;
    auto logo = child(start, "logoClip");
    // Placing the symbol by name has to yield the game's own class and not a plain clip.
    EXPECT_TRUE(std::dynamic_pointer_cast<rolvanes::game::LogoClip>(logo));
    frames(1);
    click(*logo);
    // Stops the test here if there is no request, as the next line reads the first one.
    ASSERT_EQ(host->requests().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check;
    // the full address is checked above.
    EXPECT_EQ(host->requests()[0].rfind("openURL https://maker.example.org/?utm_medium=", 0), 0u);
    EXPECT_TRUE(heard.empty());  // nothing of it goes through the interface
}

}  // namespace
}  // namespace uitest
