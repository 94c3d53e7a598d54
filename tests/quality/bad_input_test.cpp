// Damaged input for every file the game reads: replays and the local high-score table. Each sample
// is mutated a few thousand times with a fixed seed; whatever comes out, the reader must neither
// crash nor hang, a replay it refuses must say which line is wrong, and a table it cannot read
// must be set aside whole rather than lost.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Mutator.hpp"
#include "host/Leaderboard.hpp"
#include "host/Replay.hpp"
#include "runtime/Context.hpp"

namespace fs = std::filesystem;
using rolvanes::host::Leaderboard;
using rolvanes::host::parseReplay;
using rolvanes::host::Replay;
using rolvanes::quality::Mutator;

namespace {

constexpr int kMutationsPerSample = 2000;

const std::vector<std::string> kReplaySamples = {
    // The shortest replay with an event: most edits land on its one frame number.
    "rolvanes-replay 1\n5 down 38\n",
    "rolvanes-replay 1\n"
    "seed 42\n"
    "level 3\n"
    "0 click 320 300\n"
    "12 down 38\n"
    "95 down 32\n"
    "97 up 32\n"
    "400 up 38\n",
    // What a recording from the window looks like: CRLF from a hand edit, a comment, blank lines.
    "rolvanes-replay 1\r\n"
    "# start, then drive and hop\r\n"
    "seed 7\r\n"
    "\r\n"
    "10 click 320 214\r\n"
    "30 down 38\r\n"
    "200 down 32\r\n"
    "202 up 32\r\n"
    "250 click 612.5 18.25\r\n"
    "251 click 612.5 18.25\r\n"
    "900 up 38\r\n",
};

// Lines an edit may insert: good records in the wrong place and records that are almost right.
const std::vector<std::string> kReplayLines = {"seed 1",
                                               "level 11",
                                               "level 12",
                                               "level -1",
                                               "0 down 38",
                                               "5 up 39",
                                               "-3 down 38",
                                               "7 click 640 480",
                                               "7 click 641 0",
                                               "7 click 1e9 2",
                                               "7 click nan 3",
                                               "8 hop 32",
                                               "9 down",
                                               "9 down 38 39",
                                               "rolvanes-replay 1",
                                               "rolvanes-replay 2",
                                               "# a comment",
                                               "",
                                               "\t",
                                               "18446744073709551615 up 1",
                                               "10 click -0 -0",
                                               "seed 18446744073709551616",
                                               "7 quit yes",
                                               "7 quit no",
                                               "7 quit",
                                               "7 scores close",
                                               "7 scores",
                                               "7 down 255",
                                               "7 down 256",
                                               "\xEF\xBB\xBFrolvanes-replay 1",
                                               "7 down \x1b[2J"};

int lineCount(const std::string& text) {
    int lines = 1;
    for (char c : text) lines += c == '\n';
    return lines;
}

void expectSoundReplay(const Replay& r) {
    std::int64_t last = 0;
    for (const auto& e : r.events) {
        ASSERT_GE(e.frame, last) << "frames run backwards";
        last = e.frame;
        if (e.kind == rolvanes::host::ReplayEvent::Kind::Click) {
            EXPECT_TRUE(e.x >= 0 && e.x <= 640 && e.y >= 0 && e.y <= 480) << e.x << "," << e.y;
        } else if (e.isInput()) {
            EXPECT_GE(e.code, 0);
            EXPECT_LE(e.code, 255);
        }
    }
    if (r.level) {
        EXPECT_TRUE(*r.level >= 0 && *r.level <= 11) << *r.level;
    }
    if (!r.events.empty()) {
        EXPECT_GT(r.framesNeeded(), r.events.back().frame);
    }
    // What the reader accepted, the writer must write back so that it reads the same again.
    auto again = parseReplay(rolvanes::host::formatReplay(r), "again");
    ASSERT_TRUE(again.replay) << again.error;
    EXPECT_EQ(*again.replay, r);
}

}  // namespace

TEST(BadInput, EveryMutatedReplayReadsOrNamesTheBadLine) {
    Mutator mutator(20261223, kReplayLines);
    int refused = 0, total = 0;
    for (const std::string& sample : kReplaySamples) {
        ASSERT_TRUE(parseReplay(sample).replay) << "the unmutated sample must read";
        for (int i = 0; i < kMutationsPerSample; ++i, ++total) {
            std::string text = mutator.mutate(sample);
            SCOPED_TRACE("case " + std::to_string(total) + ":\n" + text);
            auto result = parseReplay(text, "fuzz.replay");
            if (result.replay) {
                EXPECT_TRUE(result.error.empty());
                expectSoundReplay(*result.replay);
                continue;
            }
            ++refused;
            std::string prefix = "fuzz.replay:" + std::to_string(result.errorLine) + ": ";
            EXPECT_EQ(result.error.rfind(prefix, 0), 0u) << result.error;
            EXPECT_GT(result.error.size(), prefix.size()) << "a message must say what is wrong";
            EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
            EXPECT_EQ(result.error.find('\x1b'), std::string::npos) << result.error;
            EXPECT_GE(result.errorLine, 1);
            EXPECT_LE(result.errorLine, lineCount(text));
            if (::testing::Test::HasFailure()) return;  // one broken case says enough
        }
    }
    // The mutations must reach the error paths, or the test proves little.
    EXPECT_GT(refused, total / 4);
    EXPECT_LT(refused, total);
}

TEST(BadInput, AReplayFileThatCannotBeReadIsNamed) {
    auto result = rolvanes::host::loadReplay("/nonexistent/dir/run.replay");
    ASSERT_FALSE(result.replay);
    EXPECT_NE(result.error.find("/nonexistent/dir/run.replay"), std::string::npos) << result.error;
}

namespace {

const std::vector<std::string> kTableSamples = {
    "{\"version\": 1, \"scores\": []}\n",
    "{\n  \"scores\": [\n    {\"date\": \"2026-12-20\", \"score\": 1200},\n"
    "    {\"date\": \"2026-12-01\", \"score\": 300},\n"
    "    {\"date\": \"2026-12-22\", \"score\": -250}\n  ],\n  \"version\": 1\n}\n",
    [] {
        std::string s = "{\"version\": 1, \"scores\": [";
        for (int i = 0; i < 10; ++i)
            s += std::string(i ? ", " : "") + "{\"score\": " + std::to_string(2000 - 150 * i) +
                 ", \"date\": \"2026-11-" + std::to_string(10 + i) + "\"}";
        return s + "]}\n";
    }(),
};

const std::vector<std::string> kTableLines = {"{\"score\": 99999, \"date\": \"2026-12-23\"},",
                                              "]",
                                              "}",
                                              "{",
                                              "\"version\": 2,",
                                              "null",
                                              "[1, 2, 3]",
                                              "\"scores\": {},",
                                              "{\"score\": 1.5, \"date\": \"2026-12-23\"},"};

// The tables set aside in `dir`, by their dated names.
std::vector<fs::path> damagedIn(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("leaderboard.json.damaged-", 0) == 0)
            found.push_back(e.path());
    return found;
}

void removeDamaged(const fs::path& dir) {
    for (const fs::path& p : damagedIn(dir)) fs::remove(p);
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(BadInput, AMutatedHighScoreTableIsReadOrSetAsideWhole) {
    runtime::Context context;  // the debug log that reports a table set aside
    fs::path dir = fs::temp_directory_path() / ("rolvanes-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "leaderboard.json";

    Mutator mutator(7, kTableLines);
    int setAside = 0, total = 0;
    for (const std::string& sample : kTableSamples) {
        for (int i = 0; i < kMutationsPerSample; ++i, ++total) {
            std::string text = mutator.mutate(sample);
            SCOPED_TRACE("case " + std::to_string(total) + ":\n" + text);
            removeDamaged(dir);
            std::ofstream(file, std::ios::binary) << text;
            context.log().clear();

            Leaderboard board(file.string());
            if (fs::exists(file)) {
                // Read as a table: loading never rewrites the player's file.
                EXPECT_TRUE(damagedIn(dir).empty());
                EXPECT_EQ(slurp(file), text);
                const auto& e = board.entries();
                EXPECT_LE(e.size(), Leaderboard::kSize);
                for (std::size_t k = 1; k < e.size(); ++k) EXPECT_GE(e[k - 1].score, e[k].score);
                for (const auto& entry : e) EXPECT_EQ(entry.date.size(), 10u) << entry.date;
            } else {
                ++setAside;
                EXPECT_TRUE(board.entries().empty());
                auto aside = damagedIn(dir);
                ASSERT_EQ(aside.size(), 1u) << "the damaged table is gone";
                EXPECT_EQ(slurp(aside[0]), text) << "the damaged table was changed";
                bool said = false;
                for (const auto& line : context.log().lines())
                    said |= line.find("damaged") != std::string::npos;
                EXPECT_TRUE(said) << "a table set aside must be reported";
            }
            if (::testing::Test::HasFailure()) break;
        }
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_GT(setAside, total / 4);
    EXPECT_LT(setAside, total);

    // After one is set aside, the next score starts a fresh table and the damaged one stays.
    std::ofstream(file, std::ios::binary) << "{\"version\": 1, \"scores\": [";
    removeDamaged(dir);
    Leaderboard board(file.string());
    EXPECT_EQ(board.submit(500, "2026-12-23"), 0);
    EXPECT_EQ(damagedIn(dir).size(), 1u);
    EXPECT_EQ(Leaderboard(file.string()).entries().size(), 1u);
    fs::remove_all(dir);
}
