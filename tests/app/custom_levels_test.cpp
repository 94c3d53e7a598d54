// The level select's Custom page: the levels folder's files as tiles (a bad file as a warning
// with its first error), a tile starting a practice run on its level, and each level's bests
// kept under its file's content hash. Driven by clicks and keys on the headless host.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/CustomLevelFolder.hpp"
#include "app/GameProgram.hpp"
#include "game/GameBase/IGameBase.hpp"
#include "game/GameEvents.hpp"
#include "game/Main.hpp"
#include "game/SceneModel/LevelDefinition.hpp"
#include "game/Tank/ITank.hpp"
#include "host/ProgressFile.hpp"
#include "host/headless/HeadlessHost.hpp"
#include "host/headless/MissingHostServices.hpp"
#include "levelfile/LevelFile.hpp"
#include "render/CairoText.hpp"
#include "runtime/Event.hpp"
#include "runtime/Keyboard.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/TextField.hpp"
#include "support/FindClip.hpp"

namespace fs = std::filesystem;
namespace K = runtime::Keyboard;
using rolvanes::app::readCustomLevels;
using rolvanes::host::ProgressFile;

namespace {

constexpr double kLevelsX = 320, kLevelsY = 284;  // the start screen's "Levels"
constexpr double kPageX = 89, kPageY = 33;        // the level select's "Custom"

// Level 3 as a file, under another title.
std::string levelText(const std::string& title) {
    auto json = nlohmann::json::parse(
        rolvanes::levelfile::exportLevel(rolvanes::game::builtInDefinition(3)));
    json["title"] = title;
    return json.dump(1);
}

struct Folder {
    fs::path root = fs::temp_directory_path() / ("rolvanes-custom-" + std::to_string(::getpid()));
    fs::path levels = root / "levels";
    Folder() {
        fs::remove_all(root);
        fs::create_directories(levels);
    }
    ~Folder() { fs::remove_all(root); }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(levels / name, std::ios::binary) << text;
    }
};

struct Game {
    runtime::Context context;
    rolvanes::host::HeadlessHost host{context};
    std::shared_ptr<ProgressFile> progress = std::make_shared<ProgressFile>("");
    std::unique_ptr<rolvanes::app::GameProgram> program;

    explicit Game(const Folder& folder) {
        context.seedRandom(42);
        context.setTextMeasurer(std::make_shared<rolvanes::render::CairoTextMeasurer>());
        context.setHostServices(std::make_shared<rolvanes::host::MissingHostServices>());
        rolvanes::app::ProgramSettings settings;
        settings.seed = 42;
        settings.progress = progress;
        auto custom = readCustomLevels(folder.levels.string(), folder.root.string(), progress);
        settings.customLevels = std::move(custom.levels);
        settings.customLeftOut = custom.leftOut;
        program = std::make_unique<rolvanes::app::GameProgram>(context, settings);
        host.run(10);
    }
    void click(double x, double y) {
        context.stage()->queueClick(x, y);
        host.run(1);
    }
    void key(int code) {
        context.stage()->queueKeyDown(code);
        context.stage()->queueKeyUp(code);
        host.run(1);
    }
    std::shared_ptr<runtime::MovieClip> page() const {
        return testsupport::findClip(*context.stage(), "CustomLevelsInterface");
    }
    std::shared_ptr<runtime::MovieClip> tile(int i) const {
        return page()->getChild<runtime::MovieClip>("tile" + std::to_string(i));
    }
    std::string text(int i, const char* field) const {
        return tile(i)->getChild<runtime::TextField>(field)->text;
    }
    // The tank crossing the level's end line, as the tank tells it; then the level's summary.
    void pass() {
        runtime::Event crossed(rolvanes::game::GameEvent::overpass);
        const_cast<rolvanes::game::ITank*>(program->main().tank())->dispatchEvent(crossed);
        host.run(120);
    }
};

double tileX(int i) {
    return 39 + (i % 4) * 144 + 65;
}
double tileY(int i) {
    return 66 + (i / 4) * 116 + 50;
}

TEST(CustomLevels, ThePageShowsGoodFilesWithTheirTitlesAndBadOnesWithTheirFirstError) {
    Folder folder;
    struct File {
        const char* name;
        std::string text;
        bool good;
        const char* title;  // what the tile shows
        const char* error;  // the start of its error
    };
    const File files[] = {
        {"a-bridge.json", levelText("Rope bridge"), true, "Rope bridge", ""},
        {"b-broken.json", "{\"format\": ", false, "b-broken", "line 1"},
        {"c-broken-too.json", "{\"format\": \"rolvanes-level\",\n  \"version\" 1}", false,
         "c-broken-\u2026", "line 2, column"},
        {"d-wrong.json", "{\"format\": \"rolvanes-level\", \"version\": 9}", false, "d-wrong",
         "version"},
        {"e-long-title.json", levelText("A very long title indeed"), true, "A very long t\u2026",
         ""},
    };
    for (const File& f : files) folder.write(f.name, f.text);
    folder.write("notes.txt", "not a level");
    fs::create_directories(folder.levels / "f-folder.json");  // not a regular file

    Game game(folder);
    game.click(kLevelsX, kLevelsY);
    game.click(kPageX, kPageY);
    ASSERT_TRUE(game.page());
    for (int i = 0; i < 5; ++i) {
        const File& f = files[i];
        const bool good = f.good;
        EXPECT_EQ(game.text(i, "titleTxt"), f.title) << f.name;
        EXPECT_EQ(game.tile(i)->getChildByName("warning")->visible, !good) << f.name;
        const std::string error = game.text(i, "errorTxt") + " " + game.text(i, "errorTxt2");
        EXPECT_EQ(error == " ", good) << f.name;
        EXPECT_EQ(error.rfind(f.error, 0), 0u) << f.name << ": " << error;
        EXPECT_LE(game.text(i, "errorTxt").size(), 16u) << error;
        EXPECT_LE(game.text(i, "errorTxt2").size(), 18u) << error;  // with its ellipsis
        EXPECT_EQ(game.text(i, "timeTxt"), good ? "Not passed" : "") << f.name;
    }
    // The folder entry is listed with the error that it is no regular file; nothing after it.
    EXPECT_TRUE(game.tile(5)->visible);
    EXPECT_TRUE(game.tile(5)->getChildByName("warning")->visible);
    EXPECT_FALSE(game.tile(6)->visible);

    // A bad tile starts nothing; the page's "Levels" goes back to the twelve.
    game.click(tileX(1), tileY(1));
    EXPECT_TRUE(game.page());
    game.click(471 + 65, 420 + 21);
    EXPECT_FALSE(game.page());
    EXPECT_TRUE(testsupport::findClip(*game.context.stage(), "LevelSelectInterface"));
}

TEST(CustomLevels, AFolderWithManyFilesShowsTheFirstTwelveAndSaysHowManyMore) {
    Folder folder;
    for (int i = 0; i < 14; ++i) folder.write("level" + std::to_string(10 + i) + ".json", "{");
    auto listed = readCustomLevels(folder.levels.string(), "");
    EXPECT_EQ(listed.levels.size(), 12u);
    EXPECT_EQ(listed.leftOut, 2);
    EXPECT_EQ(listed.levels.back().name, "level21");
    Game game(folder);
    game.click(kLevelsX, kLevelsY);
    game.key(K::TAB);
    ASSERT_TRUE(game.page());
    EXPECT_NE(game.page()->getChild<runtime::TextField>("noticeTxt")->text.find("2 more"),
              std::string::npos);
}

TEST(CustomLevels, ATileStartsItsLevelAndItsPassIsKeptUnderItsOwnHash) {
    Folder folder;
    folder.write("a-broken.json", "[");
    folder.write("b-bridge.json", levelText("Rope bridge"));
    {
        Game game(folder);
        game.click(kLevelsX, kLevelsY);
        game.key(K::TAB);
        ASSERT_TRUE(game.page());
        game.key(K::ENTER);  // the selection starts on the first good tile
        ASSERT_FALSE(game.page());
        const rolvanes::game::LevelDefinition* level = rolvanes::game::customLevelFor(3);
        ASSERT_TRUE(level);
        EXPECT_EQ(level->title, "Rope bridge");
        EXPECT_EQ(game.program->report()["PassNumber"], 3);
        EXPECT_TRUE(game.program->report()["screen"].is_null());  // in play

        game.pass();
        // Into the file's own bests, not those of the built-in level 3 it stands in for.
        EXPECT_FALSE(game.progress->record(3).passed);
        EXPECT_EQ(game.progress->highestReached(), 0);
    }
    {
        // The file's store keeps its own level alone, whatever a run goes on to.
        auto listed = readCustomLevels(folder.levels.string(), "");
        runtime::PlayerProgress& own = *listed.levels[1].progress;
        own.levelPassed({0, 500, 10, 5}, {});
        EXPECT_FALSE(own.record(0).passed);
        own.levelPassed({3, 500, 10, 5}, {});
        EXPECT_TRUE(own.record(3).passed);
    }
    EXPECT_EQ(rolvanes::game::customLevelFor(3), nullptr);

    // Another session finds the pass on the tile; an edited file is another level.
    folder.write("c-edited.json", levelText("Rope bridge, longer"));
    Game game(folder);
    game.click(kLevelsX, kLevelsY);
    game.key(K::TAB);
    EXPECT_EQ(game.text(1, "timeTxt").rfind("Time ", 0), 0u) << game.text(1, "timeTxt");
    EXPECT_EQ(game.text(1, "scoreTxt").rfind("Best ", 0), 0u);
    EXPECT_EQ(game.text(2, "timeTxt"), "Not passed");
    EXPECT_EQ(game.text(2, "scoreTxt"), "");
    EXPECT_TRUE(fs::exists(folder.root / "custom" /
                           rolvanes::levelfile::contentHash(levelText("Rope bridge")) /
                           "progress.json"));
}

}  // namespace
