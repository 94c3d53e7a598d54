// Web links: only http and https, and never through a shell.
#include "host/UrlOpener.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using rolvanes::host::isWebUrl;
using rolvanes::host::openWebUrl;

namespace {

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
        opener = (dir / "opener").string();
        // A stand-in for the desktop's opener that writes down what it was given.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" +
                                     (dir / "args").string() + ".tmp'\nmv '" +
                                     (dir / "args").string() + ".tmp' '" + (dir / "args").string() +
                                     "'\n";
        // The script is started as a program, so it needs the execute bit.
        fs::permissions(opener, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The opener runs detached; wait a little for what it wrote.
    std::string argsSeen() {
        // Waits up to 200 times 10 ms, about two seconds. The script writes to a temporary name
        // and then renames it, so once "args" exists its content is complete. If it never appears,
        // the result is an empty string and the caller's comparison fails.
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
    // The address has no blanks, since those would get it refused before anything starts; ${IFS}
    // would supply them if a shell expanded the text.
    std::string url = "https://example.org/$(touch${IFS}pwned);touch${IFS}pwned2&`id`";
    EXPECT_EQ(openWebUrl(url, opener), "");
    // The script prints its argument count first, so "1|" shows that the address was not split.
    EXPECT_EQ(argsSeen(), "1|" + url);
    EXPECT_FALSE(fs::exists("pwned") || fs::exists("pwned2") || fs::exists(dir / "pwned"));
}

TEST_F(OpenerTest, OtherSchemesAreRefusedWithoutStartingAnything) {
    EXPECT_NE(openWebUrl("file:///etc/passwd", opener), "");
    // The opener runs detached, so a missing file right after the call would prove nothing yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(dir / "args"));
}

}  // namespace
