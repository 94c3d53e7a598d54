// The local high-score table and its file.
#include "host/Leaderboard.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "runtime/Context.hpp"

namespace fs = std::filesystem;
using rolvanes::host::Leaderboard;
using rolvanes::host::LeaderboardEntry;

namespace {

// Gives each test its own scratch directory under the system's temporary one, named by process id
// and test name so that tests running side by side don't share a table. The table's path lies one
// folder deeper, and SetUp doesn't create that folder: a test starts with neither file nor parent
// directory unless it makes them.
class LeaderboardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("rolvanes-board-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a killed run with the same process id may have left; remove_all takes a path
        // that doesn't exist without complaint.
        fs::remove_all(dir);
        file = (dir / "rolvanes" / "leaderboard.json").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // The unnamed stream is closed at the end of its statement, so the text is in the file before
    // a test opens a Leaderboard on it.
    void write(const std::string& text) {
        fs::create_directories(fs::path(file).parent_path());
        std::ofstream(file) << text;
    }
    // Sorted because a directory is iterated in no set order, and the tests compare with fixed
    // lists. The parent directory must exist, or the iterator throws.
    std::vector<std::string> filesInDir() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(fs::path(file).parent_path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Searches every line since the log was last cleared, so a loop over several cases has to
    // clear it between them.
    bool logged(const std::string& part) {
        for (const auto& line : context.log().lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    runtime::Context context;  // for the debug log
    fs::path dir;
    std::string file;
};

// submit returns the zero-based place of the new score, or -1 when it doesn't make the table.
TEST_F(LeaderboardTest, BestFirstEqualScoresKeepTheirOrderAndOnlyTenStay) {
    Leaderboard board(file);
    EXPECT_TRUE(board.entries().empty());
    EXPECT_EQ(board.submit(300, "2026-12-01"), 0);
    EXPECT_EQ(board.submit(500, "2026-12-02"), 0);
    EXPECT_EQ(board.submit(300, "2026-12-03"), 2);  // behind the earlier 300
    EXPECT_EQ(board.submit(-250, "2026-12-04"), 3);
    // The six 100s sort in ahead of the -250, making 500, 300, 300, six times 100, -250: the table
    // is full with -250 last, at index 9.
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
        Leaderboard board(file);
        board.submit(1200, "2026-12-23");
        board.submit(800, "not a date");  // stored with today's date, so the file stays valid
    }
    // No temporary left; the lock file stays for the next writer.
    EXPECT_EQ(filesInDir(),
              (std::vector<std::string>{"leaderboard.json", "leaderboard.json.lock"}));
    Leaderboard again(file);
    ASSERT_EQ(again.entries().size(), 2u);
    EXPECT_EQ(again.entries()[0], (LeaderboardEntry{1200, "2026-12-23"}));
    EXPECT_EQ(again.entries()[1].date, Leaderboard::today());
    EXPECT_FALSE(logged("damaged"));
}

TEST_F(LeaderboardTest, ADamagedFileIsSetAsideAndAFreshTableBegins) {
    // Each text breaks a different rule of the format, so one check dropped from the reader fails
    // its own case. 99999999999 is a well-formed number but too large for a 32-bit int.
    const std::string damaged[] = {
        "{\"version\": 1, \"scores\": [{\"score\": 5",  // cut off
        "[1, 2, 3]",                                    // not a table
        "{\"version\": 2, \"scores\": []}",             // unknown version
        "{\"version\": 1, \"scores\": [{\"score\": \"ten\", \"date\": \"2026-01-01\"}]}",
        "{\"version\": 1, \"scores\": [{\"score\": 5, \"date\": \"yesterday\"}]}",
        "{\"version\": 1, \"scores\": [{\"score\": 5, \"date\": \"2026-01-01\"},"
        " {\"score\": 9, \"date\": \"2026-01-01\"}]}",  // not best first
        "{\"version\": 1, \"scores\": [{\"score\": 99999999999, \"date\": \"2026-01-01\"}]}",
        std::string(Leaderboard::kMaxFileBytes + 1, ' '),  // past the cap
    };
    for (const std::string& text : damaged) {
        // Starts each case in an empty directory, so the single name found below can only be this
        // case's file, moved and not copied. It also shows that reading alone leaves no lock file
        // behind.
        fs::remove_all(dir);
        write(text);
        Leaderboard board(file);
        EXPECT_TRUE(board.entries().empty()) << text.substr(0, 80);
        auto names = filesInDir();
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0].rfind("leaderboard.json.damaged-", 0), 0u) << names[0];
        std::ifstream kept(fs::path(file).parent_path() / names[0]);
        std::stringstream content;
        content << kept.rdbuf();
        EXPECT_EQ(content.str(), text);
        EXPECT_TRUE(
            logged("is damaged; kept as " + (fs::path(file).parent_path() / names[0]).string()));
        context.log().clear();
    }
    // A second damaged file (in the same second, even) does not overwrite the first one.
    write("garbage");
    // The loop clears the directory only at the start of a round, so the last case's set-aside
    // file is still there and this one makes two. Submitting adds further files, hence the count
    // by name.
    Leaderboard board(file);
    board.submit(10, "2026-12-23");
    auto names = filesInDir();
    EXPECT_EQ(std::count_if(names.begin(), names.end(),
                            [](const std::string& n) { return n.find(".damaged-") != n.npos; }),
              2);
}

TEST_F(LeaderboardTest, APipeOrFolderInPlaceOfTheTableNeitherHangsNorGetsReplaced) {
    fs::create_directories(fs::path(file).parent_path());
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);  // nobody writes into it: a blocking open hangs
    Leaderboard board(file);
    EXPECT_TRUE(board.entries().empty());
    EXPECT_EQ(board.submit(100, "2026-12-23"), 0);               // kept for the session ...
    EXPECT_EQ(board.saveProblem(), "Could not save the score");  // ... and the player is told
    // Renaming a finished temporary over the path would have turned the pipe into a regular file.
    EXPECT_TRUE(fs::is_fifo(file));
    EXPECT_TRUE(logged("not a regular file"));
}

TEST_F(LeaderboardTest, ASymlinkedTableKeepsGettingTheScores) {
    fs::create_directories(dir / "elsewhere");
    fs::create_directories(fs::path(file).parent_path());
    std::string real = (dir / "elsewhere" / "scores.json").string();
    // The link's target doesn't exist yet, so the first submit has to create it through the link.
    // Each unnamed Leaderboard reads the table anew, so the second must find the first one's score
    // there.
    fs::create_symlink(real, file);
    Leaderboard(file).submit(300, "2026-12-23");
    Leaderboard(file).submit(200, "2026-12-24");
    EXPECT_TRUE(fs::is_symlink(file));
    Leaderboard again(real);
    EXPECT_EQ(again.entries().size(), 2u);
}

TEST_F(LeaderboardTest, AFailedSaveKeepsTheOldTableAndSaysSo) {
    {
        Leaderboard board(file);
        board.submit(500, "2026-12-01");
    }
    std::string before;
    {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        before = s.str();
    }
    // The next write cannot make its temporary file: the file-size limit refuses every byte.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends the process when a write passes the limit; ignored, the
        // write fails with an error that the board can report.
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit none {
            0, 0
        };
        // The limit holds for the whole process, and an ordinary user can't raise a hard limit
        // again, so it is set in a child.
        setrlimit(RLIMIT_FSIZE, &none);
        Leaderboard board(file);
        std::string error;
        int place = board.submit(900, "2026-12-02", &error);
        bool told = board.saveProblem().rfind("Could not save the score", 0) == 0;
        // The exit status carries the verdict, since a failed expectation in the child would not
        // reach the parent's results. _exit also skips TearDown, which would delete the directory
        // the parent still reads. Two entries: the 500 from disk and the unsaved 900, held in
        // memory.
        _exit(place == 0 && !error.empty() && told && board.entries().size() == 2 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in(file);
    std::stringstream after;
    after << in.rdbuf();
    EXPECT_EQ(after.str(), before);
    EXPECT_EQ(Leaderboard(file).entries().size(), 1u);
}

TEST_F(LeaderboardTest, TwoInstancesKeepEveryScoreTheOtherSubmits) {
    // Both read the (empty) table at start, then submit in turns, racing.
    constexpr int kEach = 5;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            Leaderboard board(file);
            for (int i = 0; i < kEach; ++i) board.submit(1000 * (c + 1) + i, "2026-12-23");
            _exit(0);
        }
    }
    for (pid_t child : children) waitpid(child, nullptr, 0);
    Leaderboard board(file);
    // Two times five scores just fill the ten places, so none is pushed out and a missing one
    // means that one process overwrote the other's.
    ASSERT_EQ(board.entries().size(), 2u * kEach);
    std::set<int> scores;
    for (const auto& e : board.entries()) scores.insert(e.score);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < kEach; ++i) EXPECT_TRUE(scores.count(1000 * (c + 1) + i));
    // A later instance that read the table early still adds to what is there now.
    Leaderboard early(file);
    Leaderboard(file).submit(99999, "2026-12-24");
    // Place 1, behind 99999: the place is counted in the table as it is on disk now. In the copy
    // read earlier, whose best was 2004, it would have been 0.
    EXPECT_EQ(early.submit(50000, "2026-12-24"), 1);
    EXPECT_EQ(early.entries()[0].score, 99999);
}

TEST(LeaderboardPath, FollowsTheDataDirectoryOfThePlayer) {
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied before the first setenv, which may invalidate the pointers getenv returned.
    std::string savedData = oldData ? oldData : "", savedHome = oldHome ? oldHome : "";
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(Leaderboard::defaultPath(), "/data/rolvanes/leaderboard.json");
    setenv("XDG_DATA_HOME", "relative/dir", 1);  // to be ignored
    EXPECT_EQ(Leaderboard::defaultPath(), "/home/player/.local/share/rolvanes/leaderboard.json");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Leaderboard::defaultPath(), "/home/player/.local/share/rolvanes/leaderboard.json");
    // A variable that was unset before is unset again, not left as an empty string, so later tests
    // in this process see the same environment.
    oldData ? setenv("XDG_DATA_HOME", savedData.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
