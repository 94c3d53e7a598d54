/*
 * Plays the levels in turn, one headless session per level, until the frame budget is spent, and
 * checks the game's state after each frame. A level's proof replay, if one loads, drives the
 * session first, then a seeded random player whose input is recorded. The first failed check ends
 * the run with its text in the result. After the levels, the first session is run again from its
 * joined input and must end with an equal report; only then is memory growth judged.
 */
#include "Soak.hpp"

#include <unistd.h>

#include <fstream>
#include <memory>
#include <optional>
#include <ostream>

#include "RandomPlayer.hpp"
#include "SoakChecks.hpp"
#include "app/GameProgram.hpp"
#include "app/HeadlessGame.hpp"
#include "game/Interface/Interface.hpp"
#include "game/Main.hpp"
#include "game/SceneModel/ISceneModel.hpp"
#include "keltoengine/core/KeltoEngine.hpp"
#include "runtime/Context.hpp"

namespace rolvanes::soak {

namespace {

constexpr int kLevels = 12;
constexpr std::int64_t kClockFrames = 120 * 30;  // a level's two minutes

bool screenUp(const app::GameProgram& game) {
    auto* ui = dynamic_cast<const game::Interface*>(game.main().interface());
    return ui && !ui->ScreenOnTop().empty();
}

// The second field of statm is the resident size in pages: 5000 pages of 4096 bytes give 20000 kB.
// If the file can't be read this returns 0, which as a mark turns the growth check off.
long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

using Session = app::HeadlessGame;

// Returns the first complaint, or an empty string. The finite check is skipped while there is no
// scene model or engine. The flow checker is passed in from outside, so one object sees a
// session's frames in order.
std::string checkFrame(const app::GameProgram& game, FlowChecker& flow) {
    if (game::ISceneModel* model = game.main().sceneModel())
        if (auto world = model->Engine())
            if (std::string bad = checkFinite(*world); !bad.empty()) return "not finite: " + bad;
    if (std::string bad = checkCounters(game); !bad.empty()) return "counters: " + bad;
    if (std::string bad = flow.check(game); !bad.empty()) return "flow: " + bad;
    return {};
}

// The level's proof replay (the driving bot's way through it), when the tree has one.
std::optional<host::Replay> proofReplay(int level) {
    auto loaded = host::loadReplay(std::string(ROLVANES_SOURCE_DIR) + "/tests/levels/level" +
                                   std::to_string(level) + ".replay");
    return loaded.replay;
}

void addEvents(nlohmann::json& total, const nlohmann::json& report) {
    // The 0LL default makes value() read the count as long long. It throws unless total is already
    // an object.
    for (const auto& [name, count] : report["events"].items())
        total[name] = total.value(name, 0LL) + count.get<long long>();
}

}  // namespace

SoakResult runSoak(const SoakSettings& settings) {
    SoakResult result;
    // Rounded up so that twelve shares cover the budget: 100 frames give 9 per level, and the last
    // level gets the 1 left over. With 20 frames the share is 2 and the loop ends after ten
    // levels.
    const std::int64_t perLevel = (settings.frames + kLevels - 1) / kLevels;
    nlohmann::json firstReport;
    host::Replay firstInput;

    for (int level = 0; level < kLevels && result.frames < settings.frames; ++level) {
        // With a proof replay the session first passes the level its way (level 11: wins the
        // game), so the summary, the next level, the winner screen and a new run all come up;
        // the random player takes over where the replay ends.
        std::optional<host::Replay> proof = proofReplay(level);
        const std::uint64_t seed = proof && proof->seed
                                       ? *proof->seed
                                       : settings.seed * 1000 + static_cast<std::uint64_t>(level);
        Session session(level, seed);
        // Seeded from the settings even when the proof fixes the game's seed, so another settings
        // seed still changes the random part.
        RandomPlayer player(settings.seed * 1000 + static_cast<std::uint64_t>(level));
        const std::int64_t randomFrom = proof ? proof->framesNeeded() : 0;
        // The host gets a pointer to proof, which is declared before session and so outlives it.
        if (proof) session.host.setReplay(&*proof);
        bool randomStarted = false;
        FlowChecker flow;
        const std::int64_t frames = std::min(perLevel, settings.frames - result.frames);
        for (std::int64_t f = 0; f < frames; ++f) {
            // After the replay's last input the tank may still be rolling to the level's end:
            // the random player waits for the summary or the winner screen (or the clock).
            if (f >= randomFrom && !randomStarted)
                randomStarted = !proof || screenUp(*session.game) || f >= randomFrom + kClockFrames;
            // Input must be queued before run(1) to count for frame f, the number it is recorded
            // under.
            if (randomStarted) player.play(f, *session.context.stage(), *session.game);
            session.host.run(1);
            ++result.frames;
            if (std::string bad = checkFrame(*session.game, flow); !bad.empty()) {
                result.failure = "level " + std::to_string(level) + ", frame " + std::to_string(f) +
                                 " (seed " + std::to_string(seed) + "): " + bad;
                return result;
            }
            const char* state = game::Main::flowStateName(session.game->main().flowView().state);
            result.states[state] = result.states.value(state, 0LL) + 1;
            if (result.frames == settings.memoryMark) result.rssMarkKb = residentKb();
        }
        nlohmann::json report = session.game->report();
        addEvents(result.events, report);
        if (level == 0) {
            firstReport = report;
            firstInput = proof ? *proof : host::Replay{};
            const auto& played = player.recorded().events;
            // The player starts no earlier than randomFrom, so its events go after the proof's.
            firstInput.events.insert(firstInput.events.end(), played.begin(), played.end());
            firstInput.seed = seed;
            firstInput.level = level;
        }
        if (settings.progress)
            *settings.progress << "soak: level " << level << (proof ? " (proof replay first)" : "")
                               << ", " << frames << " frames, " << player.recorded().events.size()
                               << " random inputs, end " << report.dump() << '\n';
    }
    // Measured before the second session below, so that one's memory is not counted.
    result.rssEndKb = residentKb();

    // The first session again, from its recorded input alone.
    if (!firstInput.events.empty() || firstReport.is_object()) {
        Session again(*firstInput.level, *firstInput.seed);
        again.host.setReplay(&firstInput);
        // The same frame count as level 0 had above; another length could change the report.
        again.host.run(std::min(perLevel, settings.frames));
        nlohmann::json report = again.game->report();
        if (report != firstReport) {
            result.failure = "the first session played again from its input ends differently:\n" +
                             firstReport.dump() + "\n" + report.dump();
            return result;
        }
    }

    if (result.rssMarkKb > 0 &&
        static_cast<double>(result.rssEndKb) >
            static_cast<double>(result.rssMarkKb) * (1.0 + settings.memorySlack)) {
        result.failure = "memory grew from " + std::to_string(result.rssMarkKb) + " kB after " +
                         std::to_string(settings.memoryMark) + " frames to " +
                         std::to_string(result.rssEndKb) + " kB at the end";
    }
    return result;
}

}  // namespace rolvanes::soak
