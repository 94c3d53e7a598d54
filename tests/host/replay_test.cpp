/*
 * Checks that a run of the game survives the way from events to text and back. Strings go to
 * parseReplay(), files to loadReplay(), and ReplayRecorder writes the files that loadReplay() then
 * reads. A result holds either a replay or an error, so the tests look at the replay first and
 * print the error if it is missing. Much of the weight lies on refusals: each must name its place,
 * quote the input harmlessly and stay short. The recorder has to keep to the parser's limits, or
 * it would write files that cannot be played.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/Replay.hpp"

namespace fs = std::filesystem;
using rolvanes::host::loadReplay;
using rolvanes::host::parseReplay;
using rolvanes::host::Replay;
using rolvanes::host::ReplayEvent;
using rolvanes::host::ReplayRecorder;
using Kind = rolvanes::host::ReplayEvent::Kind;

TEST(ReplayParse, ReadsEveryRecordKind) {
    // Mixes line endings, tabs, repeated blanks and trailing blanks on purpose: none of them may
    // change what is read.
    auto r = parseReplay(
        "rolvanes-replay 1\r\n"
        "# a comment, then a blank line\n"
        "\n"
        "seed 42\n"
        "level 3\n"
        "0 click 320 300\n"
        "12 down 38\n"
        "12   up\t38  \n"
        "95 click 0.5 479.25\n");
    ASSERT_TRUE(r.replay) << r.error;
    EXPECT_EQ(r.replay->seed, 42u);
    EXPECT_EQ(r.replay->level, 3);
    // The fields are frame, kind, key code, x and y. Those that a kind does not use stay zero,
    // which matters because whole events are compared.
    std::vector<ReplayEvent> want = {{0, Kind::Click, 0, 320, 300},
                                     {12, Kind::Down, 38, 0, 0},
                                     {12, Kind::Up, 38, 0, 0},
                                     {95, Kind::Click, 0, 0.5, 479.25}};
    EXPECT_EQ(r.replay->events, want);
    // Frames count from 0, so an event on frame 95 needs 96 frames to be reached.
    EXPECT_EQ(r.replay->framesNeeded(), 96);
}

TEST(ReplayParse, HeaderOnlyIsAnEmptyReplay) {
    // There is no newline at the end: the last line counts without one. Seed and level stay unset,
    // which is different from being zero.
    auto r = parseReplay("rolvanes-replay 1");
    ASSERT_TRUE(r.replay) << r.error;
    EXPECT_FALSE(r.replay->seed);
    EXPECT_FALSE(r.replay->level);
    EXPECT_EQ(r.replay->framesNeeded(), 0);
}

TEST(ReplayParse, EveryBadLineIsNamedByItsNumber) {
    struct Case {
        const char* text;
        int line;
        const char* mentions;
    };
    const Case cases[] = {
        {"", 1, "empty file"},
        {"rolvanes-replay 2\n", 1, "rolvanes-replay 1"},
        {"0 down 38\n", 1, "first line"},
        {"rolvanes-replay 1\nseed\n", 2, "one number"},
        {"rolvanes-replay 1\nseed -4\n", 2, "bad seed"},
        {"rolvanes-replay 1\nseed 1\nseed 2\n", 3, "twice"},
        {"rolvanes-replay 1\nlevel 12\n", 2, "bad level"},
        {"rolvanes-replay 1\n\n# c\nlevel 1 2\n", 4, "one number"},
        {"rolvanes-replay 1\n0 down 38\nseed 4\n", 3, "before the first event"},
        {"rolvanes-replay 1\nx down 38\n", 2, "frame number"},
        {"rolvanes-replay 1\n-1 down 38\n", 2, "frame number"},
        {"rolvanes-replay 1\n5 down 38\n4 up 38\n", 3, "comes after frame 5"},
        {"rolvanes-replay 1\n5\n", 2, "no event"},
        {"rolvanes-replay 1\n5 press 38\n", 2, "unknown event"},
        {"rolvanes-replay 1\n5 down\n", 2, "one key code"},
        {"rolvanes-replay 1\n5 down 38 39\n", 2, "one key code"},
        {"rolvanes-replay 1\n5 up x\n", 2, "bad key code"},
        {"rolvanes-replay 1\n5 click 10\n", 2, "two coordinates"},
        {"rolvanes-replay 1\n5 click 641 10\n", 2, "bad click x"},
        {"rolvanes-replay 1\n5 click 10 nan\n", 2, "bad click y"},
        {"rolvanes-replay 1\n5 click 10 -1\n", 2, "bad click y"},
        {"rolvanes-replay 1\n2592001 down 38\n", 2, "past the last frame"},
        {"rolvanes-replay 1\n9223372036854775807 down 38\n", 2, "past the last frame"},
        // Only the codes a keyboard has: a million distinct codes held would make every frame slow.
        {"rolvanes-replay 1\n5 down 256\n", 2, "bad key code \"256\" (0 to 255)"},
        {"rolvanes-replay 1\n5 up 1000000\n", 2, "(0 to 255)"},
        {"rolvanes-replay 1\n5 quit maybe\n", 2, "yes or no"},
        {"rolvanes-replay 1\n5 scores open\n", 2, "takes close"},
        // Control characters reach the terminal escaped, never as they are.
        {"rolvanes-replay 1\n5 \x1b[2J 38\n", 2, "\"\\x1b[2J\""},
        {"\xEF\xBB\xBF\xEF\xBB\xBFrolvanes-replay 1\n", 1, "\"\xEF\xBB\xBFrolvanes"},
    };
    for (const Case& c : cases) {
        auto r = parseReplay(c.text, "run.txt");
        // The name is only a label for the message, and no such file is opened.
        ASSERT_FALSE(r.replay) << c.text;
        EXPECT_EQ(r.errorLine, c.line) << c.text;
        // Messages begin with name, line and a colon, as in "run.txt:3: ", and must stay on one
        // line even when they quote the input.
        EXPECT_EQ(r.error.rfind("run.txt:" + std::to_string(c.line) + ": ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    }
}

TEST(ReplayParse, AByteOrderMarkIsSkippedAndTheDialogAnswersReadBack) {
    auto r = parseReplay(
        "\xEF\xBB\xBFrolvanes-replay 1\n0 down 27\n1 quit no\n9 scores close\n"
        "9 quit yes\n");
    ASSERT_TRUE(r.replay) << r.error;
    // Two events fall on frame 9. Events of the same frame are allowed and keep the order they
    // have in the file.
    std::vector<ReplayEvent> want = {{0, Kind::Down, 27, 0, 0},
                                     {1, Kind::QuitNo, 0, 0, 0},
                                     {9, Kind::CloseScores, 0, 0, 0},
                                     {9, Kind::QuitYes, 0, 0, 0}};
    EXPECT_EQ(r.replay->events, want);
    // Formatting and parsing again must give an equal replay, so a kind that one side knows and
    // the other does not would fail here.
    EXPECT_EQ(parseReplay(rolvanes::host::formatReplay(*r.replay)).replay, r.replay);
}

TEST(ReplayParse, AnOffendingTextIsQuotedShortAndHarmless) {
    // A 100 MB first line must not make a 100 MB message.
    std::string huge(1 << 20, 'x');
    auto r = parseReplay(huge);
    ASSERT_FALSE(r.replay);
    // If this fails, only the first 300 bytes are printed, so that the test does not flood the log
    // with the message it complains about.
    EXPECT_LT(r.error.size(), 200u) << r.error.substr(0, 300);
    EXPECT_NE(r.error.find("(1048576 bytes)"), std::string::npos) << r.error;
    // Escaping goes by what a terminal would act on, not only by valid encoding: C2 9B is
    // well-formed UTF-8 but a control character, so both bytes are escaped, while accented letters
    // pass as they are. In the last row 80 letters and a two-byte é make 82 bytes, and the cut
    // drops the é whole instead of splitting it.
    const std::pair<std::string, std::string> table[] = {
        {"plain", "\"plain\""},
        {"bell\a tab\t del\x7f", "\"bell\\x07 tab\\x09 del\\x7f\""},
        {"C1 \xC2\x9B csi", "\"C1 \\xc2\\x9b csi\""},
        {"bad \xff utf-8", "\"bad \\xff utf-8\""},
        {"éà ok", "\"éà ok\""},
        {"quote \" back \\", "\"quote \\\" back \\\\\""},
        {std::string(80, 'e') + "é", "\"" + std::string(80, 'e') + "\"... (82 bytes)"},
    };
    for (const auto& [text, quoted] : table)
        EXPECT_EQ(rolvanes::host::quoteForMessage(text), quoted) << text;
}

// Gives the tests that need real files an empty directory each, removed again afterwards.
class ReplayFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("rolvanes-replay-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(ReplayFiles, RecorderWritesWhatTheParserReadsBack) {
    ReplayRecorder rec((dir / "run.replay").string(), 7, 11);
    rec.click(0, 320, 300);
    rec.keyDown(3, 39);
    rec.click(3, 0.1, 479.9);  // not representable exactly in decimal: must round-trip anyway
    rec.keyUp(40, 39);
    // open() was not called here, so finish() alone must bring the whole recording to disk.
    ASSERT_EQ(rec.finish(), "");

    auto back = loadReplay(rec.path());
    ASSERT_TRUE(back.replay) << back.error;
    // The coordinates are compared as exact doubles, so the text must carry enough digits for 0.1
    // to come back as the same value.
    EXPECT_EQ(*back.replay, rec.replay());
    // Nothing but the replay itself is left in the directory.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(ReplayFiles, UnwritablePlaceIsReportedAndLeavesNothing) {
    ReplayRecorder rec((dir / "missing" / "run.replay").string(), std::nullopt, std::nullopt);
    std::string error = rec.finish();
    EXPECT_NE(error.find("missing/run.replay"), std::string::npos) << error;
    // The recorder must not create the missing folder: a mistyped path should be reported, not
    // made real.
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST_F(ReplayFiles, WhatCannotBeReadIsAnErrorSayingWhy) {
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);  // would block a plain open
    fs::create_directories(dir / "folder");
    {
        // Sparse: the cap is checked before anything is read.
        std::ofstream big(dir / "big.replay");
        // The header is valid, so size is the only thing left to refuse this file for.
        big << "rolvanes-replay 1\n";
    }
    // Grows the file to one byte over the cap. The stream had to be closed first, at the end of
    // the block above, so that the header is already written.
    fs::resize_file(dir / "big.replay", rolvanes::host::kMaxReplayBytes + 1);
    const std::pair<const char*, const char*> cases[] = {
        {"nope.replay", "no such file"},
        {"folder", "a directory"},
        {"fifo", "not a regular file"},
        {"big.replay", "the most a replay may be"},
    };
    for (auto [name, says] : cases) {
        auto r = loadReplay((dir / name).string());
        EXPECT_FALSE(r.replay) << name;
        EXPECT_NE(r.error.find((dir / name).string()), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(says), std::string::npos) << r.error;
    }
    // This one would open without trouble but never end, so the type of file must be checked
    // before reading to the end.
    auto zeros = loadReplay("/dev/zero");
    EXPECT_NE(zeros.error.find("not a regular file"), std::string::npos) << zeros.error;
}

TEST_F(ReplayFiles, TheRecordingIsOnDiskAsItHappensWithinAReplaysLimits) {
    const std::string path = (dir / "live.replay").string();
    ReplayRecorder rec(path, 3, std::nullopt);
    ASSERT_EQ(rec.open(), "");
    // Loads the file anew on each call, so each check sees what is on disk at that moment and not
    // what the recorder remembers.
    auto onDisk = [&] { return loadReplay(path); };
    ASSERT_TRUE(onDisk().replay) << onDisk().error;  // the header at once
    EXPECT_EQ(onDisk().replay->seed, 3u);
    rec.keyDown(4, 38);
    rec.keyDown(5, 4000);  // no keyboard has it: a replay could not carry it
    rec.quitAnswered(6, false);
    // Before finish(), as a killed run would leave it.
    auto now = onDisk();
    ASSERT_TRUE(now.replay) << now.error;
    // The two are the key on frame 4 and the answer on frame 6. Code 4000 was left out, since the
    // parser takes only 0 to 255 and one such line would make the whole file unreadable.
    EXPECT_EQ(now.replay->events.size(), 2u);
    // One frame too late. The event is not written, and finish() reports the limit.
    rec.keyUp(rolvanes::host::kLastReplayFrame + 1, 38);
    std::string why = rec.finish();
    EXPECT_NE(why.find("the last a replay may use"), std::string::npos) << why;
    // Running into the limit costs only what came after it: the file still loads with its two
    // events.
    EXPECT_EQ(onDisk().replay->events.size(), 2u);
}
