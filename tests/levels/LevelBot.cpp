// A driving bot that finds a way through one level and writes it as a replay.
//
// It plays the real game in-process, headless, exactly as the executable does with a replay, and
// drives with one simple policy: hold the accelerator, keep the body level with the tilt keys,
// and follow a list of rules laid along the ground: hop when the body reaches an x, or wait (brake
// and stand) there for a while. It finds the rules by a greedy search: when a run loses a life,
// it tries every single new rule from a few hundred units before the loss and keeps the one that
// gets furthest without loss. With several seeds (level 6's random terrain) a rule set counts
// only as far as its worst seed gets.
//
//   rolvanes_levelbot LEVEL OUT.txt [SEED...] [hop@X] [wait@X:FRAMES]
//
// The replay holds the first seed; the proof test plays it with every seed again through the
// executable, so nothing of the bot is trusted.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameProgram.hpp"
#include "game/Main.hpp"
#include "game/Tank/ITank.hpp"
#include "host/Replay.hpp"
#include "host/headless/HeadlessHost.hpp"
#include "host/headless/MissingHostServices.hpp"
#include "render/CairoText.hpp"
#include "runtime/Context.hpp"
#include "runtime/DisplayObjectContainer.hpp"

namespace {

using rolvanes::host::Replay;
using rolvanes::host::ReplayEvent;

constexpr int UP = 38, DOWN = 40, LEFT = 37, RIGHT = 39, SPACE = 32, ENTER = 13;
constexpr int startFrame = 5;
constexpr int levelFrames = 3600 + 200;
bool levelTilt = true;

struct Rule {
    enum class Kind { Hop, Wait, Coast, NoseUp, NoseDown } kind = Kind::Hop;
    double x = 0;
    int frames = 0;  // Wait: how long
};

struct Outcome {
    bool passed = false;
    double reach = 0;  // furthest body x before the first loss (or the pass)
    int frame = 0;     // frame of the pass or of the first loss
    Replay replay;
};

class Run {
  public:
    Run(int level, std::uint64_t seed) {
        context.seedRandom(seed);
        context.setTextMeasurer(std::make_shared<rolvanes::render::CairoTextMeasurer>());
        context.setHostServices(std::make_shared<rolvanes::host::MissingHostServices>());
        host = std::make_unique<rolvanes::host::HeadlessHost>(context);
        replay.seed = seed;
        replay.level = level;
        host->setReplay(&replay);
        rolvanes::app::ProgramSettings settings;
        settings.level = level;
        settings.seed = seed;
        program = std::make_unique<rolvanes::app::GameProgram>(context, settings);
    }
    ~Run() {
        program.reset();
        host.reset();
    }

    void key(int code, bool down) {
        bool& held = keys[code];
        if (held == down) return;
        held = down;
        replay.events.push_back(
            {host->framesRun(), down ? ReplayEvent::Kind::Down : ReplayEvent::Kind::Up, code});
    }
    void frame() { host->run(1); }
    rolvanes::game::ITank* tank() const { return program->main().tank(); }
    int count(const char* event) const { return program->report()["events"].value(event, 0); }

    runtime::Context context;
    std::unique_ptr<rolvanes::host::HeadlessHost> host;
    std::unique_ptr<rolvanes::app::GameProgram> program;
    Replay replay;
    bool keys[128] = {};
};

Outcome play(int level, std::uint64_t seed, const std::vector<Rule>& rules) {
    Run run(level, seed);
    Outcome out;
    for (int f = 0; f < startFrame; ++f) run.frame();
    run.key(ENTER, true);
    run.frame();
    run.key(ENTER, false);
    std::vector<bool> fired(rules.size(), false);
    int waitLeft = 0;
    int coastLeft = 0;
    int tiltLeft = 0;
    int tiltKey = 0;
    int hopRelease = 0;
    double lastX = 0;
    const int lives = 10;
    for (int f = 0; f < levelFrames; ++f) {
        auto* tank = run.tank();
        if (!tank || !tank->BodyClip()) {
            run.frame();
            continue;
        }
        const double x = tank->x();
        const double speed = x - lastX;
        lastX = x;
        const double tilt = tank->BodyClip()->rotation;

        for (std::size_t i = 0; i < rules.size(); ++i) {
            if (fired[i] || x < rules[i].x) continue;
            fired[i] = true;
            switch (rules[i].kind) {
                case Rule::Kind::Hop:
                    run.key(SPACE, true);
                    hopRelease = 2;
                    break;
                case Rule::Kind::Wait:
                    waitLeft = rules[i].frames;
                    break;
                case Rule::Kind::Coast:
                    coastLeft = rules[i].frames;
                    break;
                case Rule::Kind::NoseUp:
                case Rule::Kind::NoseDown:
                    tiltLeft = rules[i].frames;
                    tiltKey = rules[i].kind == Rule::Kind::NoseUp ? LEFT : RIGHT;
                    break;
            }
        }
        if (hopRelease > 0 && --hopRelease == 0) run.key(SPACE, false);

        if (waitLeft > 0) {
            --waitLeft;
            run.key(UP, false);
            run.key(DOWN, speed > 0.3);
        } else if (coastLeft > 0) {
            --coastLeft;
            run.key(UP, false);
            run.key(DOWN, false);
        } else {
            run.key(DOWN, false);
            run.key(UP, true);
        }
        // Keep the body level: positive rotation is nose down. Open loop (several seeds) the
        // keys must not depend on one seed's terrain, so the tilt stays off.
        if (levelTilt) {
            run.key(LEFT, tilt > 12);
            run.key(RIGHT, tilt < -12);
        } else {
            run.key(LEFT, tiltLeft > 0 && tiltKey == LEFT);
            run.key(RIGHT, tiltLeft > 0 && tiltKey == RIGHT);
            if (tiltLeft > 0) --tiltLeft;
        }

        run.frame();
        out.reach = std::max(out.reach, tank->x());
        if (run.count("overpass") > 0 || run.count("winner") > 0) {
            out.passed = level != 11 || run.count("winner") > 0;
            out.frame = static_cast<int>(run.host->framesRun());
            break;
        }
        if (tank->LifeNumber() < lives || run.count("dead") > 0 || run.count("dropCliff") > 0 ||
            run.count("timeOut") > 0) {
            out.frame = static_cast<int>(run.host->framesRun());
            break;
        }
    }
    // Let the summary come up in the replay too.
    for (int f = 0; f < 30; ++f) run.frame();
    for (const auto& [code, held] :
         {std::pair{UP, true}, {DOWN, true}, {LEFT, true}, {RIGHT, true}, {SPACE, true}}) {
        (void)held;
        run.key(code, false);
    }
    run.frame();
    out.replay = run.replay;
    return out;
}

// Plays a finished replay as it stands, on another seed: the proof replays are open loop, so a
// rule set found on one seed's terrain must carry the others with the very same keys.
Outcome replayOn(int level, std::uint64_t seed, const Replay& recorded) {
    Run run(level, seed);
    run.replay.events = recorded.events;
    Outcome out;
    const auto end = recorded.framesNeeded();
    while (run.host->framesRun() < end) {
        run.frame();
        auto* tank = run.tank();
        if (!tank || !tank->BodyClip()) continue;
        if (run.count("overpass") > 0 || run.count("winner") > 0) {
            out.passed = level != 11 || run.count("winner") > 0;
            out.frame = static_cast<int>(run.host->framesRun());
            out.reach = std::max(out.reach, tank->x());
            return out;
        }
        if (tank->LifeNumber() < 10 || run.count("dead") > 0 || run.count("dropCliff") > 0) break;
        out.reach = std::max(out.reach, tank->x());
    }
    out.frame = static_cast<int>(run.host->framesRun());
    return out;
}

// The worst of the seeds: a rule set is as good as its worst run. The replay is the first seed's,
// played unchanged on the others.
Outcome playAll(int level, const std::vector<std::uint64_t>& seeds,
                const std::vector<Rule>& rules) {
    Outcome result = play(level, seeds.front(), rules);
    for (std::size_t i = 1; i < seeds.size(); ++i) {
        const Outcome o = replayOn(level, seeds[i], result.replay);
        if (o.passed && result.passed) {
            result.frame = std::max(result.frame, o.frame);
        } else if (!o.passed) {
            result.reach = result.passed ? o.reach : std::min(result.reach, o.reach);
            result.passed = false;
        }
    }
    return result;
}

bool better(const Outcome& a, const Outcome& b) {
    if (a.passed != b.passed) return a.passed;
    if (a.passed) return a.frame < b.frame;
    return a.reach > b.reach + 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: rolvanes_levelbot LEVEL OUT.txt [SEED...] [hop@X] [wait@X:FRAMES]\n";
        return 2;
    }
    const int level = std::atoi(argv[1]);
    const std::string outPath = argv[2];
    std::vector<std::uint64_t> seeds;
    std::vector<Rule> rules;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        // Rules to start the search from: hop@X or wait@X:FRAMES.
        if (arg.rfind("hop@", 0) == 0) {
            rules.push_back({Rule::Kind::Hop, std::atof(arg.c_str() + 4), 0});
        } else if (arg.rfind("wait@", 0) == 0) {
            const auto colon = arg.find(':');
            rules.push_back({Rule::Kind::Wait, std::atof(arg.c_str() + 5),
                             colon == std::string::npos ? 60 : std::atoi(arg.c_str() + colon + 1)});
        } else {
            seeds.push_back(std::strtoull(arg.c_str(), nullptr, 10));
        }
    }
    if (seeds.empty()) seeds.push_back(42);
    levelTilt = seeds.size() == 1;

    Outcome best = playAll(level, seeds, rules);
    for (int round = 0; round < 40 && !best.passed; ++round) {
        std::fprintf(stderr, "level %d round %d: reach %.0f at frame %d with %zu rules\n", level,
                     round, best.reach, best.frame, rules.size());
        std::vector<Rule> bestRules;
        Outcome bestTry = best;
        const double from = std::max(0.0, best.reach - 2000);
        for (double x = from; x <= best.reach + 50; x += 25) {
            std::vector<std::vector<Rule>> tries;
            auto with = [&](Rule r) {
                auto t = rules;
                t.push_back(r);
                tries.push_back(std::move(t));
            };
            with({Rule::Kind::Hop, x, 0});
            if (static_cast<int>(x) % 100 == 0) {
                for (int n : {30, 60, 100, 150, 220}) with({Rule::Kind::Wait, x, n});
            }
            // Open loop the attitude is steered by timed presses, and speed by lifting off.
            if (!levelTilt && x >= best.reach - 800 && static_cast<int>(x) % 50 == 0) {
                for (int n : {8, 20, 40}) {
                    with({Rule::Kind::NoseUp, x, n});
                    with({Rule::Kind::NoseDown, x, n});
                    with({Rule::Kind::Coast, x, n});
                }
            }
            for (const auto& t : tries) {
                Outcome o = playAll(level, seeds, t);
                if (better(o, bestTry)) {
                    bestTry = o;
                    bestRules = t;
                }
            }
        }
        if (bestRules.empty()) break;
        rules = bestRules;
        best = bestTry;
    }
    std::fprintf(stderr, "level %d: %s, reach %.0f, frame %d, %zu rules\n", level,
                 best.passed ? "passed" : "NOT passed", best.reach, best.frame, rules.size());
    for (const auto& r : rules)
        std::fprintf(
            stderr, "  %s at %.0f %d\n",
            std::array{"hop", "wait", "coast", "noseup", "nosedown"}[static_cast<int>(r.kind)], r.x,
            r.frames);
    if (!best.passed) return 1;
    Replay out = best.replay;
    out.seed = seeds.front();
    FILE* f = std::fopen(outPath.c_str(), "w");
    if (!f) return 1;
    const std::string text = rolvanes::host::formatReplay(out);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return 0;
}
