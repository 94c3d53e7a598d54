// Writers killed at random points (kill -9, a few hundred times each): whatever moment the kill
// lands on, the high-score table still reads as a table (never set aside, never locked for good),
// a recording still reads as a replay of what was recorded so far, and what the killed writers
// left behind is only their own temporary files, which the next start removes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <thread>

#include "host/Leaderboard.hpp"
#include "host/PlayerFile.hpp"
#include "host/Replay.hpp"
#include "render/AtomicFile.hpp"

namespace fs = std::filesystem;
using rolvanes::host::Leaderboard;

namespace {

constexpr int kKills = 300;

class InterruptedWrite : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("rolvanes-kill-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    // Runs `work` in a child until it is killed after a random few milliseconds.
    template <typename Work>
    void killDuring(Work work) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            work();
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }

    int count(bool (*match)(const std::string&)) const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir)) n += match(e.path().filename().string());
        return n;
    }

    fs::path dir;
    std::mt19937 random{20270102};
    std::uniform_int_distribution<int> delay{0, 4000};
};

TEST_F(InterruptedWrite, AKilledSubmitLeavesTheTableWholeAndUnlocked) {
    const std::string file = (dir / "leaderboard.json").string();
    Leaderboard(file).submit(1, "2027-01-01");
    for (int i = 0; i < kKills; ++i) {
        killDuring([&] {
            Leaderboard board(file);
            for (int score = 2;; ++score) board.submit(score, "2027-01-02");
        });
        if (::testing::Test::HasFailure()) return;
    }
    auto damaged = [](const std::string& n) { return n.find(".damaged-") != std::string::npos; };
    EXPECT_EQ(count(damaged), 0) << "a killed write damaged the table";
    Leaderboard board(file);
    ASSERT_FALSE(board.entries().empty());
    // A writer killed holding the lock let go of it by dying: this submit goes through.
    EXPECT_EQ(board.submit(1 << 30, "2027-01-03"), 0);
    EXPECT_EQ(Leaderboard(file).entries()[0].score, 1 << 30);

    auto temporary = [](const std::string& n) { return rolvanes::render::isTemporaryFileName(n); };
    int left = count(temporary);
    EXPECT_EQ(rolvanes::host::removeStaleTemporaryFiles(dir.string(), std::chrono::seconds(0)),
              left);
    EXPECT_EQ(count(temporary), 0);
}

TEST_F(InterruptedWrite, AKilledRecordingReadsAsAReplayOfWhatWasRecorded) {
    const std::string file = (dir / "run.replay").string();
    int withEvents = 0;
    for (int i = 0; i < kKills; ++i) {
        killDuring([&] {
            rolvanes::host::ReplayRecorder recorder(file, 42, 3);
            if (!recorder.open().empty()) _exit(1);
            for (std::int64_t frame = 0;; ++frame) {
                recorder.keyDown(frame, 38);
                recorder.click(frame, 320.25, 100.5);
                recorder.keyUp(frame, 38);
            }
        });
        if (withEvents == 0 && !fs::exists(file)) continue;  // killed before it began
        auto read = rolvanes::host::loadReplay(file);
        ASSERT_TRUE(read.replay) << "kill " << i << ": " << read.error;
        EXPECT_EQ(read.replay->seed, 42u);
        EXPECT_EQ(read.replay->level, 3);
        const auto& events = read.replay->events;
        for (std::size_t k = 0; k < events.size(); ++k)
            ASSERT_EQ(events[k].frame, static_cast<std::int64_t>(k / 3)) << "kill " << i;
        withEvents += !events.empty();
    }
    // How many kills land before the child has even started depends on how busy the machine is
    // (about 60 % land mid-recording on a quiet one, 40 % under a heavy load): enough must land
    // mid-recording for the test to mean something.
    EXPECT_GT(withEvents, kKills / 10) << "the kills should often land mid-recording";
}

}  // namespace
