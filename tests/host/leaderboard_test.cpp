// The local high-score table and its file.
#include "host/Leaderboard.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/Context.hpp"

namespace fs = std::filesystem;
using rolvanes::host::Leaderboard;
using rolvanes::host::LeaderboardEntry;

namespace {

// Gives each test its own directory, named after the process and the test, so parallel runs do not
// share a file.
class LeaderboardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("rolvanes-board-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // Only the path is made here. A test that does not call write starts without the
        // directory, and the board has to create it when it saves.
        file = (dir / "rolvanes" / "leaderboard.json").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    void write(const std::string& text) {
        fs::create_directories(fs::path(file).parent_path());
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before a board reads it.
        std::ofstream(file) << text;
    }
    std::vector<std::string> filesInDir() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(fs::path(file).parent_path()))
            names.push_back(e.path().filename().string());
        // Directory order is unspecified; sorting makes the lists comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    bool logged(const std::string& part) {
        for (const auto& line : context.log().lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    runtime::Context context;  // for the debug log
    fs::path dir;
    std::string file;
};

TEST_F(LeaderboardTest, BestFirstEqualScoresKeepTheirOrderAndOnlyTenStay) {
    Leaderboard board(file);
    EXPECT_TRUE(board.entries().empty());
    EXPECT_EQ(board.submit(300, "2026-12-01"), 0);
    EXPECT_EQ(board.submit(500, "2026-12-02"), 0);
    EXPECT_EQ(board.submit(300, "2026-12-03"), 2);  // behind the earlier 300
    EXPECT_EQ(board.submit(-250, "2026-12-04"), 3);
    // The six 100s go in above -250, filling places 3 to 8 and moving it to 9, the last of ten. An
    // equal -250 is then refused with -1, while -249 takes place 9.
    for (int i = 0; i < 6; ++i) board.submit(100, "2026-12-05");
    ASSERT_EQ(board.entries().size(), 10u);
    EXPECT_EQ(board.submit(-250, "2026-12-06"), -1);  // not better than the last
    EXPECT_EQ(board.submit(-249, "2026-12-07"), 9);   // pushes the -250 out
    ASSERT_EQ(board.entries().size(), 10u);
    EXPECT_EQ(board.entries()[0], (LeaderboardEntry{500, "2026-12-02"}));
    EXPECT_EQ(board.entries()[1], (LeaderboardEntry{300, "2026-12-01"}));
    EXPECT_EQ(board.entries()[2], (LeaderboardEntry{300, "2026-12-03"}));
    EXPECT_EQ(board.entries()[9], (LeaderboardEntry{-249, "2026-12-07"}));
}

TEST_F(LeaderboardTest, EveryChangeIsOnDiskWholeAndReadsBack) {
    {
        // The inner scope ends this board before the next one opens, so what the second shows can
        // only come from the file.
        Leaderboard board(file);
        board.submit(1200, "2026-12-23");
        board.submit(800, "not a date");  // stored with today's date, so the file stays valid
    }
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"leaderboard.json"});  // no temporary left
    Leaderboard again(file);
    ASSERT_EQ(again.entries().size(), 2u);
    EXPECT_EQ(again.entries()[0], (LeaderboardEntry{1200, "2026-12-23"}));
    EXPECT_EQ(again.entries()[1].date, Leaderboard::today());
    EXPECT_FALSE(logged("damaged"));
}

TEST_F(LeaderboardTest, ADamagedFileIsSetAsideAndAFreshTableBegins) {
    // Each text must be refused as a whole, even where it is valid JSON. The last score,
    // 99999999999, is far above 2147483647, the largest 32-bit int.
    const char* damaged[] = {
        "{\"version\": 1, \"scores\": [{\"score\": 5",  // cut off
        "[1, 2, 3]",                                    // not a table
        "{\"version\": 2, \"scores\": []}",             // unknown version
        "{\"version\": 1, \"scores\": [{\"score\": \"ten\", \"date\": \"2026-01-01\"}]}",
        "{\"version\": 1, \"scores\": [{\"score\": 5, \"date\": \"yesterday\"}]}",
        "{\"version\": 1, \"scores\": [{\"score\": 5, \"date\": \"2026-01-01\"},"
        " {\"score\": 9, \"date\": \"2026-01-01\"}]}",  // not best first
        "{\"version\": 1, \"scores\": [{\"score\": 99999999999, \"date\": \"2026-01-01\"}]}",
    };
    for (const char* text : damaged) {
        // Starting from an empty directory keeps the plain .damaged name free for each text.
        fs::remove_all(dir);
        write(text);
        Leaderboard board(file);
        EXPECT_TRUE(board.entries().empty()) << text;
        EXPECT_EQ(filesInDir(), std::vector<std::string>{"leaderboard.json.damaged"}) << text;
        std::ifstream kept(file + ".damaged");
        std::stringstream content;
        content << kept.rdbuf();
        EXPECT_EQ(content.str(), text);
        EXPECT_TRUE(logged("is damaged; kept as " + file + ".damaged")) << text;
        // Otherwise a message from this round could satisfy the check in the next.
        context.log().clear();
    }
    // A second damaged file does not overwrite the first one set aside.
    write("garbage");
    // The last round's .damaged file is still there, so this one gets the suffix -2. The submit
    // then writes a new leaderboard.json beside both.
    Leaderboard board(file);
    board.submit(10, "2026-12-23");
    EXPECT_EQ(filesInDir(),
              (std::vector<std::string>{"leaderboard.json", "leaderboard.json.damaged",
                                        "leaderboard.json.damaged-2"}));
}

TEST(LeaderboardPath, FollowsTheDataDirectoryOfThePlayer) {
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied before the first setenv, since changing the environment may invalidate what getenv
    // returned. From here on the old pointers only tell whether a variable was set.
    std::string savedData = oldData ? oldData : "", savedHome = oldHome ? oldHome : "";
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(Leaderboard::defaultPath(), "/data/rolvanes/leaderboard.json");
    setenv("XDG_DATA_HOME", "relative/dir", 1);  // to be ignored
    EXPECT_EQ(Leaderboard::defaultPath(), "/home/player/.local/share/rolvanes/leaderboard.json");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Leaderboard::defaultPath(), "/home/player/.local/share/rolvanes/leaderboard.json");
    // A variable that was unset is removed again rather than left empty. The checks above are
    // EXPECTs, which do not return on failure, so this restoring still runs.
    oldData ? setenv("XDG_DATA_HOME", savedData.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
