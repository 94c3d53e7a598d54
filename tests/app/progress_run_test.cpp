// The player's progress as runs make and use it: the proof replays played with a progress store
// (kept in memory), their passes recorded, the ghost of the best shown, and the run unchanged by
// it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/GameProgram.hpp"
#include "game/Main.hpp"
#include "game/SceneModel/LevelMedals.hpp"
#include "game/Tank/Tank.hpp"
#include "host/ProgressFile.hpp"
#include "host/Replay.hpp"
#include "host/headless/HeadlessHost.hpp"
#include "host/headless/MissingHostServices.hpp"
#include "keltoengine/core/KeltoObject.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "render/CairoText.hpp"
#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/Runtime.hpp"
#include "support/GhostTracks.hpp"

using rolvanes::game::TankPose;
using rolvanes::host::ProgressFile;
using support::lastBodyX;
using support::restingTrack;

namespace {

rolvanes::host::Replay proofReplay(int level) {
    auto loaded =
        rolvanes::host::loadReplay(std::string(ROLVANES_SOURCE_DIR) + "/tests/levels/level" +
                                   std::to_string(level) + ".replay");
    EXPECT_TRUE(loaded.replay) << loaded.error;
    return loaded.replay ? *loaded.replay : rolvanes::host::Replay{};
}

// One headless run of a replay, with or without a progress store.
struct ReplayRun {
    runtime::Context context;
    rolvanes::host::HeadlessHost host{context};
    std::unique_ptr<rolvanes::app::GameProgram> program;
    rolvanes::host::Replay replay;

    ReplayRun(int level, std::shared_ptr<runtime::PlayerProgress> progress)
        : ReplayRun(proofReplay(level), std::move(progress)) {}
    ReplayRun(rolvanes::host::Replay input, std::shared_ptr<runtime::PlayerProgress> progress)
        : replay(std::move(input)) {
        context.seedRandom(*replay.seed);
        context.setTextMeasurer(std::make_shared<rolvanes::render::CairoTextMeasurer>());
        context.setHostServices(std::make_shared<rolvanes::host::MissingHostServices>());
        rolvanes::app::ProgramSettings settings;
        settings.seed = *replay.seed;
        settings.level = replay.level;
        settings.progress = std::move(progress);
        program = std::make_unique<rolvanes::app::GameProgram>(context, settings);
        host.setReplay(&replay);
    }

    // The tank's particles, bit for bit, and the ghost's visibility, after each frame.
    std::vector<double> frame() {
        host.run(1);
        std::vector<double> state;
        auto* tank = dynamic_cast<const rolvanes::game::Tank*>(program->main().tank());
        if (tank && tank->assembly())
            for (const auto& p : tank->assembly()->particles)
                state.insert(state.end(), {p->pos->x, p->pos->y});
        return state;
    }
    // How far the ghost's drawing is from the live tank's, piece by piece (0 when they are drawn
    // alike); negative while either is not on show.
    double ghostOffset() const {
        const auto* base = program->main().gameBase();
        auto* tank = dynamic_cast<const rolvanes::game::Tank*>(program->main().tank());
        if (!base || !base->GameSceneLayer1() || !tank || !tank->TankClip()) return -1;
        auto ghost = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(
            base->GameSceneLayer1()->getChildByName("ghostTank"));
        if (!ghost || !ghost->visible) return -1;
        double worst = 0;
        for (const char* name :
             {"belt", "hull", "wheel0", "wheel3", "wheel5", "turret", "aerial"}) {
            auto a = ghost->getChildByName(name), b = tank->TankClip()->getChildByName(name);
            worst = std::max({worst, std::abs(a->x - b->x), std::abs(a->y - b->y),
                              std::abs(a->rotation - b->rotation),
                              100 * std::abs(a->scaleY - b->scaleY)});
        }
        return worst;
    }
    bool ghostOnShow() const {
        const auto* base = program->main().gameBase();
        if (!base || !base->GameSceneLayer1()) return false;
        auto ghost = base->GameSceneLayer1()->getChildByName("ghostTank");
        return ghost && ghost->visible;
    }
    std::int64_t length() const { return replay.framesNeeded() + 120; }
};

TEST(ProgressRun, APassOfAProofReplayIsRecordedWithItsGhost) {
    auto progress = std::make_shared<ProgressFile>("");
    {
        ReplayRun run(4, progress);
        run.host.run(run.length());
        // The summary's figures, the level reached; the next level not yet.
        nlohmann::json r = run.program->report();
        runtime::LevelRecord record = progress->record(4);
        ASSERT_TRUE(record.passed) << r.dump();
        EXPECT_EQ(record.mostStars, r["StarNumber"]);
        EXPECT_EQ(record.bestSeconds, r["TimeNumber"]);
        EXPECT_EQ(record.bestScore, record.mostStars * 100 - record.bestSeconds * 10);
        EXPECT_EQ(progress->highestReached(), 4);
    }
    std::optional<runtime::PoseTrack> ghost = progress->ghost(4);
    ASSERT_TRUE(ghost);
    EXPECT_EQ(ghost->parts, TankPose::PARTS);
    // From the level's first frame to the crossing of its end.
    EXPECT_NEAR(static_cast<double>(ghost->frames()), progress->record(4).bestSeconds * 30.0, 40);
    EXPECT_FALSE(std::isnan(ghost->values.front()));
    EXPECT_GT(lastBodyX(*ghost), 12000);  // the body at the level's end
}

TEST(ProgressRun, TheMedalTimesAreSetFromEachProofReplaysPass) {
    for (int level = 0; level < 12; ++level) {
        auto progress = std::make_shared<ProgressFile>("");
        {
            ReplayRun run(level, progress);
            run.host.run(run.length());
        }
        const runtime::LevelRecord r = progress->record(level);
        const rolvanes::game::MedalTimes t = rolvanes::game::medalTimes(level);
        ASSERT_TRUE(r.passed) << level;
        EXPECT_EQ(r.bestSeconds, t.proof) << level;
        // Gold a little under the proof's time, so the proof itself earns silver.
        EXPECT_LT(t.gold, t.proof) << level;
        EXPECT_EQ(rolvanes::game::medalFor(level, r.bestSeconds), rolvanes::game::Medal::Silver);
        EXPECT_LT(t.silver, t.bronze) << level;
        EXPECT_LE(t.bronze, 120) << level;
    }
}

// Yesterday's player passed level 5 in 40 s. Today they open Levels, choose level 5, race that
// pass's ghost, beat it (with the proof replay's driving, 24 s) and find the new best and medal on
// the tile. Everything goes through the progress file on disk.
TEST(ProgressRun, APlayerBeatsYesterdaysPassOfALevelAndSeesTheNewBest) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("rolvanes-today-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string file = (dir / "progress.json").string();
    {
        ProgressFile yesterday(file);
        // The tank creeping along the ground.
        const runtime::PoseTrack slow = restingTrack(40 * 30, 8);
        yesterday.levelReached(5);
        yesterday.levelPassed({5, 1800, 40, 22}, slow);
    }
    // Levels and the tile of level 5 in frame 3, where the proof clicks Play, then the proof's
    // driving at its own frames.
    rolvanes::host::Replay today;
    today.seed = 42;
    using Ev = rolvanes::host::ReplayEvent;
    today.events.push_back({3, Ev::Kind::Click, 0, 320, 284});  // "Levels"
    today.events.push_back({3, Ev::Kind::Click, 0, 39 + 144 + 65, 66 + 116 + 50});
    for (const Ev& e : proofReplay(5).events)
        if (e.kind != Ev::Kind::Click) today.events.push_back(e);
    auto progress = std::make_shared<ProgressFile>(file);
    int ghostFrames = 0;
    {
        ReplayRun run(today, progress);
        for (std::int64_t f = 0; f < run.length(); ++f)
            run.frame(), ghostFrames += run.ghostOnShow();
        EXPECT_EQ(run.program->report()["PassNumber"], 5);
    }
    EXPECT_GT(ghostFrames, 30);  // until the slow ghost falls out of the picture
    ProgressFile after(file);
    const runtime::LevelRecord r = after.record(5);
    EXPECT_EQ(r.bestSeconds, 24);
    EXPECT_GT(r.bestScore, 1800);
    EXPECT_EQ(rolvanes::game::medalFor(5, r.bestSeconds), rolvanes::game::Medal::Silver);
    // The new ghost is today's pass: at its end the body is past the level's end.
    std::optional<runtime::PoseTrack> ghost = after.ghost(5);
    ASSERT_TRUE(ghost);
    EXPECT_GT(lastBodyX(*ghost), 12000);
    // And its input as a replay, which plays the same pass again.
    auto segment = rolvanes::host::loadReplay(after.replayPath(5));
    ASSERT_TRUE(segment.replay) << segment.error;
    EXPECT_EQ(segment.replay->level, 5);
    auto again = std::make_shared<ProgressFile>("");
    {
        ReplayRun run(*segment.replay, again);
        run.host.run(run.length() + 120);  // its summary comes 3 s after its last key
    }
    EXPECT_EQ(again.get()->record(5).bestSeconds, 24);
    EXPECT_EQ(again.get()->record(5).mostStars, r.mostStars);
    fs::remove_all(dir);
}

TEST(ProgressRun, AGhostNeverChangesTheRun) {
    auto progress = std::make_shared<ProgressFile>("");
    {
        ReplayRun first(5, progress);
        first.host.run(first.length());
    }
    ASSERT_TRUE(progress->ghost(5));
    // The same replay with the ghost of its own pass on show, and with no progress at all: the
    // same physics in every frame, the same events and the same end. (One game at a time: the
    // game's key service and host bridge are the process's.)
    struct Played {
        std::vector<std::vector<double>> frames;
        nlohmann::json report;
        int ghostFrames = 0;
        double worstOffset = -1;
    };
    auto play = [](std::shared_ptr<runtime::PlayerProgress> store) {
        Played p;
        ReplayRun run(5, std::move(store));
        for (std::int64_t f = 0; f < run.length(); ++f) {
            p.frames.push_back(run.frame());
            p.ghostFrames += run.ghostOnShow();
            // Its own pass's ghost: drawn exactly over the tank, every piece.
            p.worstOffset = std::max(p.worstOffset, run.ghostOffset());
        }
        p.report = run.program->report();
        return p;
    };
    Played with = play(progress);
    Played without = play(nullptr);
    ASSERT_EQ(with.frames.size(), without.frames.size());
    for (std::size_t f = 0; f < with.frames.size(); ++f)
        ASSERT_EQ(with.frames[f], without.frames[f]) << "frame " << f;
    EXPECT_EQ(with.report, without.report);
    EXPECT_GT(with.ghostFrames, 600);
    EXPECT_EQ(without.ghostFrames, 0);
    EXPECT_GE(with.worstOffset, 0);
    EXPECT_LT(with.worstOffset, 0.05);
}

TEST(ProgressRun, TheGhostIsShownOnlyWhenSwitchedOnAndOnlyFromATrackOfThisTank) {
    auto progress = std::make_shared<ProgressFile>("");
    {
        ReplayRun first(0, progress);
        first.host.run(first.length());
    }
    auto framesShown = [&progress] {
        ReplayRun run(0, progress);
        int shown = 0;
        for (int f = 0; f < 200; ++f) run.frame(), shown += run.ghostOnShow();
        return shown;
    };
    EXPECT_GT(framesShown(), 150);
    progress->showGhost(false);
    EXPECT_EQ(framesShown(), 0);
    progress->showGhost(true);
    // A faster pass stored from another drawing (three parts a frame) is never shown.
    runtime::PoseTrack odd;
    odd.parts = 3;
    odd.values.assign(9 * 300, 1.0f);
    progress->levelPassed({0, 100, 1, 10}, odd);
    EXPECT_EQ(framesShown(), 0);
}

}  // namespace
