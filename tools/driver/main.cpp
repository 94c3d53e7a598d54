// rolvanes_driver: finds a way through one level with the real game and writes it as a replay.
//
//   rolvanes_driver --level N --out FILE [--seed S]... [--trials J] [--partial FILE]
//   rolvanes_driver --level-file F --out FILE [--budget SECONDS] ...   (a level from a file)
//   rolvanes_driver --level N --play FILE [--seed S]      (one line per frame: x, y, rotation,
//   health)
//   ... --play FILE --shot F [--shot F]... --shot-dir DIR  (also a PNG of each frame F with the
//   physics outlines over the picture, DIR/levelN-fF.png)
//
// The search builds a plan of short open-loop moves (see Driving.hpp), one segment at a time:
// every move is tried from the plan's end on every seed, each seed counts only as well as its
// worst, and the best move is kept. When every move loses a life, the last kept move is banned at
// its place and the search steps back; that is how it finds, say, that a jump needed a hop a
// little earlier. The replay holds the first seed; the level tests play it with every seed
// through the executable again, so nothing of the driver is trusted. A search that gives up
// writes, with --partial, the plan that got furthest, to be looked at with --play and --shot.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DriveRun.hpp"
#include "Driving.hpp"
#include "SeedWorker.hpp"
#include "app/LevelFileLoad.hpp"
#include "game/SceneModel/LevelDefinition.hpp"
#include "host/Replay.hpp"

namespace {

using rolvanes::driver::kHopGapFrames;
using rolvanes::driver::kLostMark;
using rolvanes::driver::kMoves;
using rolvanes::driver::kPassedMark;
using rolvanes::driver::kSegmentFrames;
using rolvanes::driver::Move;
using rolvanes::driver::SeedWorker;
using rolvanes::driver::WorkerStatus;

// A level's clock is two minutes; a plan that needs longer (with margin) has stalled.
constexpr int kClockFrames = 3600;
constexpr int kPlanFrameLimit = kClockFrames - 300;
// Progress is a new furthest x by this much; none for kStallFrames is a stall.
constexpr double kProgress = 50;
constexpr std::int64_t kStallFrames = 360;
constexpr int kStallBackMoves = 10;
// How far past the place where driving straight on failed a wait must bring the tank.
constexpr double kBeyondLoss = 100;

struct Search {
    std::vector<std::unique_ptr<SeedWorker>> workers;
    std::vector<int> plan;
    std::vector<std::set<int>> bans;  // per plan position: moves that lost there
    double furthest = 0;
    std::vector<int> furthestPlan;  // the plan that first got the tank to `furthest`
    // Progress since the last stall: the best x since then and the frame it was reached. It is
    // measured afresh after going back, or a plan sent back behind the furthest x would stall at
    // once, and go back further at once, all the way to the start.
    double sinceStall = 0;
    std::int64_t progressAt = 0;
    int stalls = 0;
    int health = 100;
    int backtracks = 0;

    std::vector<bool> skipped(std::size_t at) const {
        std::vector<bool> skip(kMoves, false);
        // A hop within the hop wait does nothing: that move is the same as its no-hop twin.
        for (std::size_t k = at; k-- > 0 && (at - k) * kSegmentFrames < kHopGapFrames;) {
            if (Move::of(plan[k]).hop) {
                for (int m = 0; m < kMoves; ++m)
                    if (Move::of(m).hop) skip[static_cast<std::size_t>(m)] = true;
                break;
            }
        }
        if (at < bans.size())
            for (int m : bans[at]) skip[static_cast<std::size_t>(m)] = true;
        return skip;
    }

    // Worst over the seeds of each move's mark.
    std::vector<double> judge(bool patient) {
        const std::vector<bool> skip = skipped(plan.size());
        std::vector<double> worst(kMoves, 1e300);
        for (auto& w : workers) {
            const std::vector<double> marks = w->judge(skip, patient);
            for (int m = 0; m < kMoves; ++m)
                worst[static_cast<std::size_t>(m)] = std::min(worst[static_cast<std::size_t>(m)],
                                                              marks[static_cast<std::size_t>(m)]);
        }
        for (int m = 0; m < kMoves; ++m)
            if (skip[static_cast<std::size_t>(m)])
                worst[static_cast<std::size_t>(m)] = kLostMark * 4;
        return worst;
    }

    // Goes back `segments` moves and bans, at the new end, the move that was kept there.
    bool stepBack(std::size_t segments = 1) {
        if (plan.empty()) return false;
        ++backtracks;
        const std::size_t keep = plan.size() - std::min(segments, plan.size());
        const int banned = plan[keep];
        plan.resize(keep);
        bans.resize(keep + 1);
        bans[keep].insert(banned);
        for (auto& w : workers) w->rewind(static_cast<int>(keep));
        return true;
    }
};

// The executable's run of a replay, in this process, frame by frame: where the driver and the
// executable disagree, this shows at which frame.
// Without --seed it plays on the replay's own seed, as the executable does.
int playBack(int level, const std::vector<std::uint64_t>& seeds, const std::string& path,
             const std::set<std::int64_t>& shots, const std::string& shotDir) {
    const auto loaded = rolvanes::host::loadReplay(path);
    if (!loaded.replay) {
        std::fprintf(stderr, "rolvanes_driver: %s\n", loaded.error.c_str());
        return 2;
    }
    const std::uint64_t seed = !seeds.empty() ? seeds.front() : loaded.replay->seed.value_or(42);
    rolvanes::driver::DriveRun run(level, seed);
    run.load(*loaded.replay);
    const std::int64_t frames = loaded.replay->framesNeeded();
    while (run.framesRun() < frames) {
        run.frame();
        const rolvanes::driver::TankState t = run.tank();
        const auto c = run.check();
        std::printf("%lld x %.3f y %.3f rot %.3f health %d%s%s\n",
                    static_cast<long long>(run.framesRun()), t.x, t.y, t.rotation, t.health,
                    c.passed ? " passed" : "", c.lost ? " lost" : "");
        if (shots.count(run.framesRun())) {
            const std::string png = shotDir + "/level" + std::to_string(level) + "-f" +
                                    std::to_string(run.framesRun()) + ".png";
            if (std::string why = run.snapshotWithOutlines(png); !why.empty()) {
                std::fprintf(stderr, "rolvanes_driver: %s\n", why.c_str());
                return 1;
            }
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Finds a way through one level of the real game and writes it as a replay."};
    int level = 0;
    std::string out;
    std::vector<std::uint64_t> seeds;
    int trials = 4;
    int maxBacktracks = 600;
    auto* levelOpt =
        cli.add_option("--level", level, "level to pass (0-11)")->check(CLI::Range(0, 11));
    std::string levelFile;
    cli.add_option("--level-file", levelFile, "a level file to pass instead of a built-in level")
        ->excludes(levelOpt);
    double budget = 0;
    cli.add_option("--budget", budget, "give up after this many seconds (0: no limit)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--out", out, "replay file to write (required for a search)");
    cli.add_option("--seed", seeds, "seed the plan must pass with (repeatable; default 42)");
    cli.add_option("--trials", trials, "trials run at once per seed")->check(CLI::Range(1, 64));
    cli.add_option("--max-backtracks", maxBacktracks, "give up after this many steps back");
    std::string partial;
    cli.add_option("--partial", partial,
                   "when no way is found, write the plan that got furthest here, to --play it");
    std::string play;
    cli.add_option("--play", play,
                   "instead of searching, play this replay in-process and say how it ends");
    std::set<std::int64_t> shots;
    std::string shotDir = ".";
    cli.add_option("--shot", shots, "with --play: also write this frame as a PNG with outlines");
    cli.add_option("--shot-dir", shotDir, "folder for the --shot pictures");
    CLI11_PARSE(cli, argc, argv);
    if (!levelFile.empty()) {
        const auto load = rolvanes::app::loadLevelFile(levelFile);
        if (!load.ok()) {
            std::fputs(rolvanes::app::describeErrors(levelFile, load).c_str(), stderr);
            return 2;
        }
        level = load.level->theme;
        rolvanes::driver::DriveRun::useLevel(load.level);
    } else if (levelOpt->count() == 0) {
        std::fprintf(stderr, "rolvanes_driver: --level or --level-file is required\n");
        return 2;
    }
    if (!play.empty()) return playBack(level, seeds, play, shots, shotDir);
    if (out.empty()) {
        std::fprintf(stderr, "rolvanes_driver: --out is required for a search\n");
        return 2;
    }
    if (seeds.empty()) seeds.push_back(42);

    const auto began = std::chrono::steady_clock::now();
    auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    };
    Search s;
    for (std::uint64_t seed : seeds) {
        s.workers.push_back(std::make_unique<SeedWorker>(level, seed, trials));
        if (!s.workers.back()->started()) {
            std::fprintf(stderr, "rolvanes_driver: could not start a worker\n");
            return 1;
        }
    }
    auto giveUp = [&] {
        std::fprintf(stderr, "level %d: no way found in %.0f s; furthest x %.0f\n", level,
                     seconds(), s.furthest);
        if (!partial.empty()) {
            SeedWorker& w = *s.workers.front();
            w.replan(s.furthestPlan);
            if (std::string why = w.write(partial); !why.empty())
                std::fprintf(stderr, "rolvanes_driver: %s\n", why.c_str());
        }
        return 1;
    };
    try {
        double toldAt = 0;
        for (;;) {
            // A long search says now and then where it is, so that one stuck can be seen.
            if (seconds() - toldAt > 30) {
                toldAt = seconds();
                std::fprintf(stderr, "level %d: %.0f s: plan of %zu moves, %d steps back\n", level,
                             toldAt, s.plan.size(), s.backtracks);
            }
            if (budget > 0 && seconds() > budget) {
                std::fprintf(stderr, "level %d: the time budget of %.0f s is spent\n", level,
                             budget);
                return giveUp();
            }
            // Driving straight on is judged first; waiting is looked at only where that fails,
            // which keeps the search quick on open ground.
            std::vector<double> marks = s.judge(false);
            if (*std::max_element(marks.begin(), marks.end()) <= kLostMark / 2) {
                // Where the tank was lost driving straight on, furthest: a wait only helps if
                // the tank then gets beyond it, not if it merely has not got there yet.
                double lostAt = 0;
                for (double m : marks)
                    if (m > kLostMark * 1.5) lostAt = std::max(lostAt, m - kLostMark);
                marks = s.judge(true);
                for (double& m : marks)
                    if (m > kLostMark / 2 && m < kPassedMark / 2 && m < lostAt + kBeyondLoss)
                        m = kLostMark + m;
            }
            const int best =
                static_cast<int>(std::max_element(marks.begin(), marks.end()) - marks.begin());
            if (marks[static_cast<std::size_t>(best)] <= kLostMark / 2) {
                if (s.backtracks >= maxBacktracks || !s.stepBack()) {
                    return giveUp();
                }
                continue;
            }
            s.plan.push_back(best);
            bool passed = true, lost = false;
            WorkerStatus worst;
            worst.x = 1e300;
            for (auto& w : s.workers) {
                const WorkerStatus st = w->commit(best);
                passed = passed && st.passed;
                lost = lost || st.lost;
                if (st.x < worst.x) worst = st;
            }
            if (worst.x > s.sinceStall + kProgress) {
                s.sinceStall = worst.x;
                s.progressAt = worst.frame;
            }
            if (worst.x > s.furthest + kProgress) {
                s.furthest = worst.x;
                s.furthestPlan = s.plan;
                s.stalls = 0;
            }
            // Alive but going nowhere (wedged behind a ball, rocking at a gap's edge): the way
            // on was lost well before here, so go back further each time it happens again.
            if (worst.frame - s.progressAt > kStallFrames) {
                ++s.stalls;
                std::fprintf(stderr, "level %d: stalled at x %.0f, going back %d moves\n", level,
                             worst.x, kStallBackMoves * s.stalls);
                if (s.backtracks >= maxBacktracks ||
                    !s.stepBack(static_cast<std::size_t>(kStallBackMoves * s.stalls))) {
                    return giveUp();
                }
                s.sinceStall = 0;
                continue;
            }
            if (worst.health < s.health)
                std::fprintf(stderr, "level %d: health %d at x %.0f y %.0f frame %lld\n", level,
                             worst.health, worst.x, worst.y, static_cast<long long>(worst.frame));
            s.health = worst.health;
            if (s.plan.size() % 25 == 0)
                std::fprintf(stderr, "level %d: frame %lld x %.0f y %.0f, %d steps back, %.0f s\n",
                             level, static_cast<long long>(worst.frame), worst.x, worst.y,
                             s.backtracks, seconds());
            if (lost || (!passed && worst.frame > kPlanFrameLimit)) {
                if (s.backtracks >= maxBacktracks || !s.stepBack()) {
                    return giveUp();
                }
                continue;
            }
            if (passed) {
                std::fprintf(stderr,
                             "level %d: passed at frame %lld after %d steps back in %.0f s\n",
                             level, static_cast<long long>(worst.frame), s.backtracks, seconds());
                break;
            }
        }
        if (std::string why = s.workers.front()->write(out); !why.empty()) {
            std::fprintf(stderr, "rolvanes_driver: %s\n", why.c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rolvanes_driver: %s\n", e.what());
        return 1;
    }
    return 0;
}
