// Live reload of a watched level file: each real change reaches the program once, a good save as
// the new level and a broken one as its errors, and nothing else does (a touch without a change,
// the same broken save again, a file gone for a moment while an editor replaces it).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LevelErrorPanel.hpp"
#include "app/LevelFileLoad.hpp"
#include "app/LevelWatch.hpp"
#include "app/Program.hpp"
#include "levelfile/LevelFile.hpp"

namespace fs = std::filesystem;

namespace {

struct Heard {
    std::shared_ptr<const rolvanes::game::LevelDefinition> level;
    std::vector<std::string> errors;
};

class ListeningProgram : public rolvanes::app::Program {
  public:
    nlohmann::json report() const override { return {}; }
    void levelChanged(std::shared_ptr<const rolvanes::game::LevelDefinition> level,
                      const std::vector<std::string>& errors) override {
        heard.push_back({std::move(level), errors});
    }
    std::vector<Heard> heard;
};

class LevelWatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        file =
            fs::temp_directory_path() / ("rolvanes-watch-" + std::to_string(::getpid()) + ".json");
        level = nlohmann::json::parse(
            rolvanes::levelfile::exportLevel(rolvanes::game::builtInDefinition(3)));
        save(level.dump(1));
    }
    void TearDown() override { fs::remove(file); }
    // Each save moves the change time on, as a real one a while after the last does.
    void save(const std::string& text) {
        std::ofstream(file) << text;
        fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(++saves));
    }
    fs::path file;
    nlohmann::json level;
    int saves = 0;
};

TEST_F(LevelWatchTest, EachRealChangeReachesTheProgramOnce) {
    rolvanes::app::LevelWatch watch(file.string(),
                                    rolvanes::app::loadLevelFile(file.string()).hash);
    ListeningProgram program;
    watch.check(program);
    EXPECT_TRUE(program.heard.empty()) << "nothing changed yet";

    level["endLine"] = 6000;
    save(level.dump(1));
    watch.check(program);
    ASSERT_EQ(program.heard.size(), 1u);
    ASSERT_TRUE(program.heard[0].level);
    EXPECT_EQ(program.heard[0].level->endLine, 6000);

    // Touched, same bytes: no restart.
    save(level.dump(1));
    watch.check(program);
    EXPECT_EQ(program.heard.size(), 1u);

    level["entries"][5]["radius"] = -3;
    save(level.dump(1));
    watch.check(program);
    ASSERT_EQ(program.heard.size(), 2u);
    EXPECT_FALSE(program.heard[1].level);
    EXPECT_EQ(program.heard[1].errors,
              std::vector<std::string>{"entries[5].radius: must be above 0"});
    save(level.dump(1));
    watch.check(program);
    EXPECT_EQ(program.heard.size(), 2u) << "the same broken save is told once";

    // Gone while an editor renames its copy into place, then back, fixed.
    fs::remove(file);
    watch.check(program);
    level["entries"][5]["radius"] = 30;
    save(level.dump(1));
    watch.check(program);
    ASSERT_EQ(program.heard.size(), 3u);
    EXPECT_TRUE(program.heard[2].level);
}

TEST(LevelErrorPanel, ShowsTheFirstErrorsCutToTheStageAndCountsTheRest) {
    std::vector<std::string> errors(11, "entries[1].radius: must be above 0");
    errors[0] = std::string(200, 'x') + "\xc3\xa9";
    const std::string text = rolvanes::app::levelErrorText(errors);
    std::vector<std::string> lines;
    for (std::size_t at = 0, next; at <= text.size(); at = next + 1) {
        next = text.find('\n', at);
        if (next == std::string::npos) next = text.size();
        lines.push_back(text.substr(at, next - at));
    }
    ASSERT_EQ(lines.size(), 1 + rolvanes::app::levelErrorLinesShown + 1);
    EXPECT_LE(lines[1].size(), 96u);
    EXPECT_EQ(lines.back(), "... and 3 more");
}

}  // namespace
