// Web links: only http and https, and never through a shell.
#include "host/UrlOpener.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using rolvanes::host::isWebUrl;
using rolvanes::host::UrlOpener;

namespace {

// Checks the opening of web links in two parts: isWebUrl, which sorts addresses into accepted and
// refused, and UrlOpener, which hands an accepted address to a helper program. The fixture writes
// a small shell script to act as that helper, and argsSeen reads back what the script was given.
// An empty answer from open means the helper was started; how it ended shows up later in failures,
// so the last test polls for it.
TEST(UrlOpener, OnlyAbsoluteWebAddressesCount) {
    const std::pair<const char*, bool> table[] = {
        {"https://portal.example.org/", true},
        {"http://maker.example.org/games?id=3&x=y", true},
        {"HTTPS://Example.org", true},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"example.org", false},
        {"--help", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n", false},
        {"", false},
    };
    for (auto [url, ok] : table) EXPECT_EQ(isWebUrl(url), ok) << url;
}

class OpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("rolvanes-open-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The script writes args.tmp and then renames it, so args exists only once it is complete.
        // argsSeen relies on that when it takes the file's existence as leave to read it.
        opener = (dir / "opener").string();
        // A stand-in for the desktop's opener that writes down what it was given.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" +
                                     (dir / "args").string() + ".tmp'\nmv '" +
                                     (dir / "args").string() + ".tmp' '" + (dir / "args").string() +
                                     "'\n";
        fs::permissions(opener, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The opener runs detached; wait a little for what it wrote.
    std::string argsSeen() {
        // Waits at most 200 times 10 ms, about two seconds. If nothing was written, the result is
        // an empty string and the caller's comparison fails instead of hanging.
        for (int i = 0; i < 200 && !fs::exists(dir / "args"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(dir / "args");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
    std::string opener;
};

TEST_F(OpenerTest, TheAddressIsOneArgumentThatNoShellInterprets) {
    // A shell would run the $(...) and backquoted parts and split the text at ; and &. ${IFS}
    // would give a shell its blank without a literal space, which isWebUrl refuses.
    std::string url = "https://example.org/$(touch${IFS}pwned);touch${IFS}pwned2&`id`";
    UrlOpener launcher(opener);
    EXPECT_EQ(launcher.open(url), "");
    EXPECT_EQ(argsSeen(), "1|" + url);
    EXPECT_FALSE(fs::exists("pwned") || fs::exists("pwned2") || fs::exists(dir / "pwned"));
}

TEST_F(OpenerTest, OtherSchemesAreRefusedWithoutStartingAnything) {
    UrlOpener launcher(opener);
    EXPECT_NE(launcher.open("file:///etc/passwd"), "");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(dir / "args"));
}

TEST_F(OpenerTest, AnOpenerThatCannotRunOrFailsIsReported) {
    // Not on the machine at all: known at once.
    UrlOpener missing((dir / "no-such-opener").string());
    std::string why = missing.open("https://example.org/");
    EXPECT_NE(why.find("No such file"), std::string::npos) << why;
    EXPECT_TRUE(missing.failures().empty());

    // Runs, then fails: known once it has ended, without the game waiting for it.
    std::string failing = (dir / "failing").string();
    // The script lives for 200 ms while open and failures together must be back within 150 ms, so
    // neither can have waited for it.
    std::ofstream(failing) << "#!/bin/sh\nsleep 0.2\nexit 4\n";
    fs::permissions(failing, fs::perms::owner_all);
    UrlOpener launcher(failing);
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(launcher.open("https://example.org/"), "");
    EXPECT_TRUE(launcher.failures().empty());  // still running
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
    std::vector<std::string> failed;
    for (int i = 0; i < 300 && failed.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        failed = launcher.failures();
    }
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find("exit status 4"), std::string::npos) << failed[0];

    // One that does its work is no failure, and leaves no process of the game behind.
    UrlOpener good(opener);
    ASSERT_EQ(good.open("https://example.org/"), "");
    argsSeen();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(good.failures().empty());
    // waitpid gives the id of an ended child, 0 when children still run and -1 when there are
    // none, so below 1 means no ended child is waiting to be collected.
    EXPECT_LT(waitpid(-1, nullptr, WNOHANG), 1) << "a child of the game is left unreaped";
}

}  // namespace
