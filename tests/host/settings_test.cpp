// The player's settings file: what is read, what falls back, what is kept, and what a failed or
// interrupted write leaves behind.
#include "host/Settings.hpp"

#include <gtest/gtest.h>
#include <sys/time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "host/sdl/KeyBindings.hpp"
#include "runtime/Runtime.hpp"

namespace fs = std::filesystem;
using rolvanes::host::Action;
using rolvanes::host::PadMode;
using rolvanes::host::Settings;
using rolvanes::host::SettingsFile;

namespace {

// Each test gets a folder of its own, writes raw text to `path`, builds a SettingsFile over it and
// then checks three things: the settings it holds, the lines in the log and what lies on the disk.
// SettingsFile is never handed the fixture's `context`, yet its messages are looked for in that
// context's log, so the context has to exist before a file is opened. Tests that open a file twice
// do so to prove that values went through the disk and not just through memory.
class SettingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep test programs running side by side out of each
        // other's folders; the removal below clears what an earlier process with the same id may
        // have left.
        dir = fs::temp_directory_path() /
              ("rolvanes-settings-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "settings.json").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Read in binary so that the bytes compare exactly; a file that cannot be opened gives an
    // empty string, not an error.
    static std::string contentOf(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void put(const std::string& p, const std::string& text) {
        // The unnamed stream is closed at the end of this statement, so the text is on the disk
        // before a SettingsFile reads it.
        std::ofstream(p, std::ios::binary) << text;
    }
    int linesWith(const std::string& part) {
        int n = 0;
        // Counts lines, not occurrences: a line holding `part` twice adds one.
        for (const auto& line : context.log().lines()) n += line.find(part) != std::string::npos;
        return n;
    }

    runtime::Context context;
    fs::path dir;
    std::string path;
};

TEST_F(SettingsFileTest, ChangesAreWrittenAtOnceReadBackAndUnknownKeysKept) {
    put(path, R"({"musicVolume": 40, "fromANewerVersion": {"colour": "teal"},
                 "bindings": {"hop": {"keys": ["X"], "button": "x"}, "jetpack": ["J"]}})");
    Settings s;
    {
        // The block ends the first SettingsFile, so `again` can only get its values from the disk.
        SettingsFile file(path, rolvanes::host::sdlNameChecks());
        EXPECT_EQ(file.settings().musicVolume, 40);
        // The literal 4 must stay the index of Action::Hop: the key given to "hop" above is looked
        // for there.
        EXPECT_EQ(file.settings().bindings[4].keys[0], "X");
        s = file.settings();
        s.effectsVolume = 70;
        s.fullscreen = true;
        s.keepAspect = true;
        s.controlPad = PadMode::Off;
        s.pauseOnFocusLoss = false;
        s.renderer = rolvanes::host::RendererChoice::Cpu;
        // The empty second slot is left out when written: the file is expected to hold ["Q"], not
        // ["Q", ""].
        s.bindings[static_cast<int>(Action::Pause)].keys = {"Q", ""};
        file.change(s);
        EXPECT_TRUE(file.lastError().empty());
    }
    SettingsFile again(path, rolvanes::host::sdlNameChecks());
    // Compares the whole struct, so values that were read and not changed, such as volume 40 and
    // hop's X, must survive the rewrite too.
    EXPECT_EQ(again.settings(), s);
    auto doc = nlohmann::json::parse(contentOf(path));
    EXPECT_EQ(doc["fromANewerVersion"]["colour"], "teal");
    EXPECT_EQ(doc["bindings"]["jetpack"], nlohmann::json::array({"J"}));
    EXPECT_EQ(doc["bindings"]["pause"]["keys"], nlohmann::json::array({"Q"}));
    EXPECT_EQ(doc["controlPad"], "off");
    EXPECT_EQ(doc["renderer"], "cpu");

    // A file that is missing is begun with the defaults.
    fs::remove(path);
    SettingsFile fresh(path);
    EXPECT_EQ(fresh.settings(), Settings{});
    EXPECT_TRUE(fs::exists(path));
}

TEST_F(SettingsFileTest, EachBadValueFallsBackToItsDefaultAndSaysWhich) {
    struct Case {
        const char* json;
        const char* key;  // named in the debug log
    };
    const Case cases[] = {
        {R"({"musicVolume": 140})", "musicVolume"},
        {R"({"musicVolume": -1})", "musicVolume"},
        {R"({"effectsVolume": "loud"})", "effectsVolume"},
        {R"({"effectsVolume": 50.5})", "effectsVolume"},
        {R"({"fullscreen": 1})", "fullscreen"},
        {R"({"keepAspect": "yes"})", "keepAspect"},
        {R"({"controlPad": "sometimes"})", "controlPad"},
        {R"({"pauseOnFocusLoss": null})", "pauseOnFocusLoss"},
        {R"({"renderer": "vulkan"})", "renderer"},
        {R"({"renderer": "GPU"})", "renderer"},
        {R"({"renderer": 1})", "renderer"},
        {R"({"bindings": []})", "bindings"},
        {R"({"bindings": {"hop": "X"}})", "bindings.hop"},
        {R"({"bindings": {"hop": {"keys": ["No Such Key"]}}})", "bindings.hop.keys"},
        {R"({"bindings": {"hop": {"keys": ["X", "Y", "Z"]}}})", "bindings.hop.keys"},
        {R"({"bindings": {"hop": {"keys": [32]}}})", "bindings.hop.keys"},
        {R"({"bindings": {"hop": {"keys": ["X"], "button": "trigger"}}})", "bindings.hop.button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // One context serves all cases; without this, a line logged for an earlier case could
        // satisfy a later one naming the same key.
        context.log().clear();
        // A good value beside the bad one is still read.
        std::string text = std::string(c.json);
        // Position 1 is just after the opening brace: {"musicVolume": 140} becomes
        // {"effectsVolume": 20, "musicVolume": 140}. Cases about effectsVolume itself keep their
        // own text, as the key would otherwise appear twice.
        text.insert(1, R"("effectsVolume": 20, )");
        if (std::string(c.key) == "effectsVolume") text = c.json;
        put(path, text);
        SettingsFile file(path, rolvanes::host::sdlNameChecks());
        // Starts from plain defaults, so in the last case hop's whole binding must be the default
        // one, although the key X beside the bad button is valid.
        Settings expected;
        if (std::string(c.key) != "effectsVolume") expected.effectsVolume = 20;
        EXPECT_EQ(file.settings(), expected);
        // The space after the key makes the match exact: "bindings " is not satisfied by a line
        // about "bindings.hop".
        EXPECT_GE(linesWith(std::string("settings: ") + c.key + " "), 1);
        EXPECT_FALSE(fs::exists(path + ".damaged"));
    }
}

TEST_F(SettingsFileTest, ADamagedFileIsKeptBesideItAndAFreshOneWritten) {
    // Three kinds of damage: JSON cut short, valid JSON that is not an object, and no text at all.
    for (const char* damaged : {"{\"musicVolume\": 30", "[1, 2]", ""}) {
        SCOPED_TRACE(damaged);
        // Empties the folder so that `kept` counts this round's copy alone.
        for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
        put(path, damaged);
        SettingsFile file(path);
        EXPECT_EQ(file.settings(), Settings{});
        int kept = 0;
        for (const auto& e : fs::directory_iterator(dir)) {
            std::string name = e.path().filename().string();
            // True only for names that begin with this prefix; what follows it is left open, so
            // the copy is recognised by its contents.
            if (name.rfind("settings.json.damaged-", 0) == 0) {
                ++kept;
                EXPECT_EQ(contentOf(e.path().string()), damaged);
            }
        }
        EXPECT_EQ(kept, 1);
        Settings reread;
        EXPECT_TRUE(rolvanes::host::parseSettings(contentOf(path), {}, reread));
    }
}

TEST_F(SettingsFileTest, AFolderThatCannotBeWrittenIsReportedOnceAndTheGameGoesOn) {
    // A regular file in the path stops the folder from being made even for root, whom missing
    // write permission would not stop.
    put((dir / "plain-file").string(), "");  // a file where the folder should be
    std::string inside = (dir / "plain-file" / "rolvanes" / "settings.json").string();
    SettingsFile file(inside);
    Settings s;
    s.musicVolume = 10;
    file.change(s);
    s.musicVolume = 20;
    file.change(s);
    EXPECT_EQ(file.settings().musicVolume, 20);  // kept for the run
    EXPECT_EQ(file.lastError().rfind("Settings not saved", 0), 0u) << file.lastError();
    // The log is not cleared after opening, so this one line covers the opening and both changes
    // together.
    EXPECT_EQ(linesWith("settings: "), 1);
}

TEST_F(SettingsFileTest, AnInterruptedWriteLeavesTheLastWholeFile) {
    // A writer killed half-way leaves only its temporary file; the settings are the last whole
    // ones, and the leftover is cleared once it is old.
    put(path, R"({"musicVolume": 60})");
    std::string leftover = path + ".tmp-a1B2c3";
    // Cut short and holding 9 where the real file has 60, so reading the wrong file would show in
    // the volume.
    put(leftover, R"({"musicVolume": 9)");
    struct timeval times[2];
    gettimeofday(&times[0], nullptr);
    // Set back 120 seconds, access and modification time alike, because a file written a moment
    // ago would not count as old.
    times[0].tv_sec -= 120;
    times[1] = times[0];
    ASSERT_EQ(::utimes(leftover.c_str(), times), 0);
    SettingsFile file(path);
    EXPECT_EQ(file.settings().musicVolume, 60);
    EXPECT_FALSE(fs::exists(leftover));
}

TEST(SettingsPath, FollowsXdgConfigHomeAndIgnoresARelativeOne) {
    // Copied into a string because setenv may invalidate the pointer from getenv; `had` tells an
    // unset variable from one set to nothing, so the last line can restore either. The checks
    // between are non-fatal, so that line is reached even when one fails.
    std::string saved = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    bool had = std::getenv("XDG_CONFIG_HOME") != nullptr;
    setenv("XDG_CONFIG_HOME", "/conf", 1);
    EXPECT_EQ(SettingsFile::defaultPath(), "/conf/rolvanes/settings.json");
    setenv("XDG_CONFIG_HOME", "relative", 1);
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    if (!home.empty()) {
        EXPECT_EQ(SettingsFile::defaultPath(), home + "/.config/rolvanes/settings.json");
    }
    had ? setenv("XDG_CONFIG_HOME", saved.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
