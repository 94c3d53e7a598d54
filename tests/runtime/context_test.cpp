/*
 * Checks what a runtime context gives the game: the host's services, which throw until a host is
 * set, and a random generator that replays from its seed. A fake host writes each call it records
 * as text, so one comparison checks the calls, their arguments and their order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/Runtime.hpp"

using namespace runtime;

namespace {

// Methods with an empty body leave no trace in `calls`, so a test that needs one of them must
// first make it record.
struct FakeHost : HostServices {
    std::vector<std::string> calls;
    void initAd() override { calls.push_back("initAd"); }
    void setAdPos(int p) override { calls.push_back("setAdPos " + std::to_string(p)); }
    void showHalfAd() override { calls.push_back("showHalfAd"); }
    void exitAds() override { calls.push_back("exitAds"); }
    void showKeyboard() override {}
    void hideKeyboard() override {}
    void setKeyHandlers(KeyHandler, KeyHandler) override {}
    void submitScore(int) override {}
    void showLeaderboard() override {}
    void showMoreGames() override {}
    void openURL(const std::string& url, bool newWindow) override {
        calls.push_back("open " + url + (newWindow ? " new" : ""));
    }
    void setLifecycleHandler(LifecycleHandler) override {}
    void exitApplication() override {}
};

}  // namespace

TEST(Context, HostServicesAreMissingUntilTheHostSetsThem) {
    Context ctx;
    EXPECT_FALSE(ctx.hasHostServices());
    EXPECT_THROW(ctx.hostServices(), HostServiceUnavailable);
    // This function takes no context, yet it has to fail the same way as the accessor above.
    EXPECT_THROW(navigateToURL("https://example.org/"), HostServiceUnavailable);
    auto host = std::make_shared<FakeHost>();
    ctx.setHostServices(host);
    ctx.hostServices().setAdPos(HostServices::AD_RIGHT_TOP);
    navigateToURL("https://example.org/?a=1");
    navigateToURL("https://example.org/", false);
    // AD_RIGHT_TOP arrives as 3, and leaving out the second argument of navigateToURL asks for a
    // new window.
    EXPECT_EQ(host->calls,
              (std::vector<std::string>{"setAdPos 3", "open https://example.org/?a=1 new",
                                        "open https://example.org/"}));
}

TEST(Context, RandomIsUniformInTheUnitIntervalAndReplaysFromItsSeed) {
    Context a, b;
    a.seedRandom(42);
    b.seedRandom(42);
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        const double r = a.random();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        // The two contexts draw in turn, so equal values also show that neither generator advances
        // the other.
        ASSERT_EQ(r, b.random());
        sum += r;
    }
    // The mean of 10000 uniform draws strays by about 0.003, so 0.02 leaves ample room.
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
    b.seedRandom(43);
    EXPECT_NE(a.random(), b.random());
}
