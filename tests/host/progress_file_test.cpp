// The player's progress file and the ghost files beside it.
#include "host/ProgressFile.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "host/GhostFile.hpp"
#include "runtime/Context.hpp"

namespace fs = std::filesystem;
using rolvanes::host::GhostFile;
using rolvanes::host::ProgressFile;
using rolvanes::host::ProgressState;

namespace {

// Names a directory for each test but, unlike a plain fixture, does not create it: the code under
// test, or write(), has to make it. That is why a test can tell from the directory's absence that
// nothing was written.
class ProgressFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("rolvanes-progress-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        file = (dir / "progress.json").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    static void write(const std::string& path, const std::string& bytes) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Counts the files set aside in one folder, without looking into folders below it. The folder
    // must exist, as the iterator throws otherwise.
    int damagedCopies(const fs::path& folder) const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(folder))
            n += e.path().filename().string().find(".damaged-") != std::string::npos;
        return n;
    }
    // Builds a track of two parts with six floats a frame, three for each part. Tracks of
    // different lengths are never equal, so the frame count tells which pass a ghost came from:
    // track(3) has 18 values, track(4) has 24.
    static runtime::PoseTrack track(int frames) {
        runtime::PoseTrack t;
        t.parts = 2;
        for (int i = 0; i < frames * 6; ++i) t.values.push_back(static_cast<float>(i) * 0.5f);
        return t;
    }

    runtime::Context context;  // for the debug log
    fs::path dir;
    std::string file;
};

TEST(ProgressRecords, APassKeepsOnlyTheRecordsItBeats) {
    // Stored: score 100, 20 s, 15 stars.
    struct Case {
        const char* what;
        int score, seconds, stars;
        runtime::RecordsBeaten beaten;
    };
    const Case cases[] = {
        {"better score, worse time", 150, 25, 15, {true, false, false}},
        {"faster, fewer stars", 90, 18, 12, {false, true, false}},
        {"more stars only", 100, 20, 16, {false, false, true}},
        {"all better", 200, 10, 20, {true, true, true}},
        {"a tie sets nothing", 100, 20, 15, {false, false, false}},
    };
    for (const Case& c : cases) {
        // Built anew for each case, because applyPass() changes the record in place and one case's
        // result would otherwise be the next one's start.
        runtime::LevelRecord r{true, 100, "2027-01-01", 20, "2027-01-01", 15, "2027-01-01"};
        auto beaten = ProgressFile::applyPass(r, {3, c.score, c.seconds, c.stars}, "2027-01-02");
        EXPECT_EQ(beaten, c.beaten) << c.what;
        // The three records move independently, each with its own date. In the first case 150
        // beats 100 and gets the new date, while 25 seconds do not beat 20, so the old time and
        // its date stay.
        EXPECT_EQ(r.bestScore, c.beaten.score ? c.score : 100) << c.what;
        EXPECT_EQ(r.bestScoreDate, c.beaten.score ? "2027-01-02" : "2027-01-01") << c.what;
        EXPECT_EQ(r.bestSeconds, c.beaten.seconds ? c.seconds : 20) << c.what;
        EXPECT_EQ(r.bestSecondsDate, c.beaten.seconds ? "2027-01-02" : "2027-01-01") << c.what;
        EXPECT_EQ(r.mostStars, c.beaten.stars ? c.stars : 15) << c.what;
    }
    // The first pass sets every record, even a score below zero.
    runtime::LevelRecord fresh;
    // With no earlier pass there is nothing to compare with, so each value is taken as it comes,
    // even a score of -50 or a slow 110 seconds.
    EXPECT_EQ(ProgressFile::applyPass(fresh, {0, -50, 110, 6}, "2027-01-02"),
              (runtime::RecordsBeaten{true, true, true}));
    EXPECT_TRUE(fresh.passed);
    EXPECT_EQ(fresh.bestScore, -50);
}

TEST_F(ProgressFileTest, RecordsAndReachedLevelsLastAcrossSessions) {
    {
        ProgressFile progress(file);
        EXPECT_EQ(progress.highestReached(), 0);
        EXPECT_FALSE(progress.record(0).passed);
        progress.levelReached(3);
        progress.levelReached(2);  // never lowers it
        // The two passes share out the records: this one has the better score and stars, the next
        // the better time, 12 seconds against 14. The ghost goes with the time, so the second
        // pass's track is the one kept.
        progress.levelPassed({1, 1500, 14, 16}, track(4));
        progress.levelPassed({1, 1400, 12, 15}, track(3));
        progress.showGhost(false);
    }
    // Opened after the first object is gone, so what it knows can only come from the files.
    ProgressFile again(file);
    EXPECT_EQ(again.highestReached(), 3);
    runtime::LevelRecord r = again.record(1);
    EXPECT_TRUE(r.passed);
    EXPECT_EQ(r.bestScore, 1500);
    EXPECT_EQ(r.bestSeconds, 12);
    EXPECT_EQ(r.mostStars, 16);
    EXPECT_FALSE(again.ghostShown());
    // The ghost is the fastest pass's.
    EXPECT_EQ(again.ghost(1), track(3));
    EXPECT_FALSE(again.ghost(2));
    // Level numbers on either side of the valid range give an empty record and not an error.
    EXPECT_FALSE(again.record(-1).passed);
    EXPECT_FALSE(again.record(12).passed);
}

TEST_F(ProgressFileTest, TwoInstancesKeepEachOthersRecords) {
    // Both are opened before either writes, so neither has the other's passes in memory. A save
    // that wrote only its own state would wipe out the other's records.
    ProgressFile a(file), b(file);
    a.levelPassed({0, 900, 12, 10}, track(1));
    b.levelPassed({4, 1700, 22, 25}, track(1));  // b has not seen a's pass
    b.levelPassed({0, 1000, 13, 11}, track(1));
    ProgressFile c(file);
    // Nobody called levelReached() here: passing level 4 is enough to count it as reached.
    EXPECT_EQ(c.highestReached(), 4);
    EXPECT_EQ(c.record(0).bestScore, 1000);
    EXPECT_EQ(c.record(0).bestSeconds, 12);  // a's, which b's slower pass did not beat
    EXPECT_TRUE(c.record(4).passed);
}

TEST_F(ProgressFileTest, ADamagedFileIsKeptAsideAndAFreshOneBegins) {
    // One kind of damage each: broken syntax, another version, a level out of range, a level entry
    // without its fields, and a value of the wrong type.
    const char* damaged[] = {
        "{not json",
        R"({"version": 2, "highestReached": 1, "ghost": true, "levels": []})",
        R"({"version": 1, "highestReached": 12, "ghost": true, "levels": []})",
        R"({"version": 1, "highestReached": 1, "ghost": true, "levels": [{"level": 0}]})",
        R"({"version": 1, "highestReached": 1, "ghost": "yes", "levels": []})",
    };
    for (const char* text : damaged) {
        // Clears the copy set aside for the previous text, so that a count of one belongs to this
        // text alone.
        fs::remove_all(dir);
        write(file, text);
        ProgressFile progress(file);
        EXPECT_EQ(progress.state(), ProgressState{}) << text;
        EXPECT_EQ(damagedCopies(dir), 1) << text;
        progress.levelReached(2);
        // A second object reads the file, which shows that the fresh start was saved and not just
        // remembered.
        EXPECT_EQ(ProgressFile(file).highestReached(), 2) << text;
    }
}

TEST_F(ProgressFileTest, WhatIsWrittenReadsBack) {
    ProgressState s;
    s.highestReached = 7;
    s.ghostShown = false;
    // The score is negative and the three dates differ, so a lost sign or two swapped fields would
    // show.
    s.levels[5] = {true, -30, "2027-01-01", 119, "2027-01-02", 3, "2027-01-03"};
    ProgressState back;
    ASSERT_TRUE(ProgressFile::parse(ProgressFile::format(s), back));
    EXPECT_EQ(back, s);
}

TEST_F(ProgressFileTest, ACorruptGhostIsIgnoredAndReplacedByTheNextBest) {
    ProgressFile progress(file);
    progress.levelPassed({2, 1000, 20, 12}, track(5));
    const std::string ghost = progress.ghostPath(2);
    const std::string good = GhostFile::encode(track(5));
    // The header line is 17 characters long, newline included. Taking substr(17) and putting
    // another header before it changes the version and leaves the track's bytes as they were.
    const std::string broken[] = {good.substr(0, good.size() - 3),  // truncated
                                  good + "x",                       // padded
                                  "rolvanes-ghost 9\n" + good.substr(17),
                                  // the first version, which placed an older drawing's parts
                                  "rolvanes-ghost 1\n" + good.substr(17), ""};
    for (const std::string& bytes : broken) {
        write(ghost, bytes);
        // The same object saved this track a moment ago, yet ghost() goes by what the file holds
        // now.
        EXPECT_FALSE(progress.ghost(2)) << bytes.size();
    }
    EXPECT_GE(damagedCopies(fs::path(ghost).parent_path()), 4);
    // One second faster than the stored 20, which is what makes this track the new ghost. The
    // score and the stars only tie.
    progress.levelPassed({2, 1000, 19, 12}, track(6));
    EXPECT_EQ(progress.ghost(2), track(6));
}

TEST(GhostFileFormat, ATrackRoundTripsBitForBitAndAHiddenFrameStaysHidden) {
    runtime::PoseTrack t;
    t.parts = 1;
    // One part takes three values a frame, so these six make two frames. The second begins with a
    // NaN, the mark of a hidden frame.
    t.values = {1.25f, -3.5e7f, 359.9f, std::nanf(""), 0.0f, -0.0f};
    auto back = GhostFile::decode(GhostFile::encode(t));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->frames(), 2u);
    EXPECT_EQ(back->values[0], 1.25f);
    EXPECT_EQ(back->values[1], -3.5e7f);
    // NaN is unequal to itself and -0.0 equals 0.0, so EXPECT_EQ would fail on the first and miss
    // a lost sign on the second.
    EXPECT_TRUE(std::isnan(back->values[3]));
    EXPECT_TRUE(std::signbit(back->values[5]));
}

TEST_F(ProgressFileTest, AFailedSaveIsToldAndTheSessionKeepsTheRecord) {
    // The folder cannot be made: a file stands where it would be.
    write((dir / "blocked").string(), "x");
    ProgressFile progress((dir / "blocked" / "progress.json").string());
    progress.levelPassed({2, 800, 30, 11}, track(2));
    EXPECT_EQ(progress.saveProblem().rfind("Could not save the progress", 0), 0u)
        << progress.saveProblem();
    // The failed save does not undo the pass: the record stays in memory for the rest of the
    // session.
    EXPECT_EQ(progress.record(2).bestScore, 800);
    EXPECT_EQ(progress.highestReached(), 2);
}

TEST_F(ProgressFileTest, WithoutAPathNothingIsWrittenButTheSessionRemembers) {
    ProgressFile progress("");
    progress.levelPassed({0, 500, 15, 7}, track(2));
    EXPECT_EQ(progress.record(0).bestScore, 500);
    EXPECT_EQ(progress.ghost(0), track(2));
    EXPECT_FALSE(fs::exists(dir));
}

}  // namespace
