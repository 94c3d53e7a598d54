// The soak's own checks must see a blow-up wherever in the world it happens, and a short soak of
// the real game must hold (the full one runs with `make soak`).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Soak.hpp"
#include "SoakChecks.hpp"
#include "keltoengine/core/KeltoEngine.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/WheelEdgeParticle.hpp"
#include "keltoengine/particles/WheelParticle.hpp"

using rolvanes::soak::checkFinite;
using rolvanes::soak::FlowChecker;
using State = rolvanes::game::Main::FlowState;

// Each case starts from a world that passes checkFinite, spoils one number in it and expects the
// report to name both the assembly and the kind of part, so a check that skips a field fails under
// that field's name.
TEST(SoakChecks, ABadNumberAnywhereInTheWorldIsFound) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* where;
        // A plain function pointer, so the lambdas in the table must capture nothing; that is why
        // the bad value comes in as a parameter instead of being taken from nan or inf around
        // them.
        void (*spoil)(keltoengine::CircleParticle&, keltoengine::WheelParticle&, double);
        double value;
        const char* said;
    };
    // NaN and both infinities are used because a test for one does not catch the other: NaN
    // differs from itself, while an infinity still compares equal to itself.
    const Case cases[] = {
        {"position", [](auto& c, auto&, double v) { c.pos->x = v; }, nan, "particle"},
        {"old position", [](auto& c, auto&, double v) { c.old.y = v; }, inf, "particle"},
        {"velocity", [](auto& c, auto&, double v) { c.velocity.x = v; }, -inf, "particle"},
        {"wheel rim", [](auto&, auto& w, double v) { w.rim->pos->y = v; }, nan, "rim of wheel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Built anew for each case, so a number spoiled by one case cannot be what the next one
        // finds.
        keltoengine::KeltoEngine world;
        auto tank = world.newKeltoObject();
        auto circle = tank->newCircleParticle(10, 20, 5);
        auto wheel = tank->newWheelParticle(40, 20, 8);
        // Made through the world and not through tank, so the world holds more than the one
        // assembly that the report has to point at.
        world.newCircleParticle(0, 0, 3);
        // Without this, a checker that complains about every world would pass the expectations
        // below.
        ASSERT_EQ(checkFinite(world), "");
        c.spoil(*circle, *wheel, c.value);
        std::string said = checkFinite(world);
        EXPECT_NE(said.find("assembly 0"), std::string::npos) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
}

namespace {

// At this step a 3000 ms wait lasts 90 frames, the count the full falls below are built with.
constexpr double kFrameMs = 1000.0 / 30;

// A zero wait means that none is running, and an empty screen that none is shown. lifeLeft serves
// both FallWait and BrokenWait.
FlowChecker::Seen seen(State state, const char* screen, bool tank, double lifeLeft = 0,
                       double levelEndLeft = 0, double winnerLeft = 0) {
    FlowChecker::Seen s;
    s.view.state = state;
    s.view.lifeWaitLeftMs = lifeLeft;
    s.view.levelEndWaitLeftMs = levelEndLeft;
    s.view.winnerWaitLeftMs = winnerLeft;
    s.screen = screen;
    s.tankShown = tank;
    return s;
}

// Feeds the frames to a fresh checker; the index of the first frame it refuses (and what it
// said), or -1 when it takes them all.
std::pair<int, std::string> firstRefused(const std::vector<FlowChecker::Seen>& frames) {
    // One checker takes the whole sequence, since it judges a frame against those before it; a new
    // one per call keeps sequences apart.
    FlowChecker checker;
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (std::string bad = checker.check(frames[i]); !bad.empty())
            return {static_cast<int>(i), bad};
    return {-1, ""};
}

// A fall: the 3000 ms wait counted down frame by frame, then the next tank.
std::vector<FlowChecker::Seen> aFall(int waitFrames) {
    std::vector<FlowChecker::Seen> frames = {seen(State::Playing, "", true)};
    // The first wait frame carries the full 3000 ms. With waitFrames at 90 the last one, f = 89,
    // has about 33.3 ms left, so the wait is due to end on the frame after it. Playing sits at
    // index 0, the waits at 1 to 90 and the next Playing at 91.
    for (int f = 0; f < waitFrames; ++f)
        frames.push_back(seen(State::FallWait, "", true, 3000 - f * kFrameMs));
    frames.push_back(seen(State::Playing, "", true));
    return frames;
}

}  // namespace

// Tries flowAllows on bare pairs of states, with no screens, tanks or wait times involved. A pair
// is what two successive frames show, so steps taken within one frame appear as a single jump, as
// in StartScreen to Paused.
TEST(SoakChecks, TheFlowMovesOnlyByItsOwnSteps) {
    struct Case {
        State from, to;
        bool allowed;
    };
    const Case cases[] = {
        {State::Loading, State::StartScreen, true},
        {State::StartScreen, State::Playing, true},
        {State::StartScreen, State::Paused, true},  // play and pause clicked in one frame
        {State::Playing, State::BrokenWait, true},
        {State::Playing, State::GameOver, true},  // the clock ran out on the last tank
        {State::FallWait, State::GameOver, true},
        {State::LevelSummary, State::BrokenWait, true},  // next level, a bomb at once
        {State::WinnerScreen, State::StartScreen, true},
        {State::StartScreen, State::GameOver, false},
        {State::Playing, State::LevelSummary, false},  // the summary only after the wait
        {State::LevelEndWait, State::Playing, false},
        {State::WinnerWait, State::LevelSummary, false},
        {State::GameOver, State::StartScreen, false},
        {State::Paused, State::LevelSummary, false},
        {State::LevelSummary, State::GameOver, false},  // a new level's clock is full
        {State::Playing, State::Loading, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rolvanes::soak::flowAllows(c.from, c.to), c.allowed)
            << rolvanes::game::Main::flowStateName(c.from) << " -> "
            << rolvanes::game::Main::flowStateName(c.to);
}

TEST(SoakChecks, AFlowThatStrays) {
    // The faulty sequences below are mostly this fall with one thing changed, so it has to pass
    // whole first; otherwise their refusals would prove nothing.
    EXPECT_EQ(firstRefused(aFall(90)).first, -1) << firstRefused(aFall(90)).second;

    struct Case {
        const char* fault;
        std::vector<FlowChecker::Seen> frames;
        // Index of the frame that must be refused. An earlier refusal fails the case as much as a
        // late one or none.
        int refusedAt;
        const char* said;
    };
    std::vector<FlowChecker::Seen> overdue = aFall(90);
    // Repeats the frame with 33.3 ms left, putting the copy at index 91 where Playing was due and
    // moving Playing to 92.
    overdue.insert(overdue.end() - 1, overdue[90]);  // the wait did not end when it was due
    std::vector<FlowChecker::Seen> restarted = aFall(90);
    // Index 40 is f = 39, where 1700 ms should be left.
    restarted[40].view.lifeWaitLeftMs = 3000;  // started again half-way
    // Three wait frames are enough here and for twoWaits: the fault sits at index 2 and
    // firstRefused stops there, before the wait's early end is reached.
    std::vector<FlowChecker::Seen> noTank = aFall(3);
    noTank[2].tankShown = false;
    std::vector<FlowChecker::Seen> twoWaits = aFall(3);
    twoWaits[2].view.levelEndWaitLeftMs = 3000;
    const Case cases[] = {
        {"a made-up step",
         {seen(State::StartScreen, "StartInterface", false),
          seen(State::GameOver, "GameOverInterface", true)},
         1,
         "from StartScreen to GameOver"},
        {"a wait that outlives its 3000 ms", overdue, 91, "went from"},
        {"a wait started again while it runs", restarted, 40, "went from"},
        {"a wait with more than 3000 ms", {seen(State::FallWait, "", true, 3100)}, 0, "3100"},
        {"a wait begun short",
         {seen(State::Playing, "", true), seen(State::BrokenWait, "", true, 2000)},
         1,
         "began with"},
        {"the wrong screen", {seen(State::LevelSummary, "GameOverInterface", true)}, 0, "screen"},
        {"play under a screen", {seen(State::Playing, "StartInterface", true)}, 0, "screen"},
        {"a wait without a tank", noTank, 2, "without a tank"},
        {"a tank on the start screen",
         {seen(State::StartScreen, "StartInterface", true)},
         0,
         "with a tank"},
        {"a wait of another state", twoWaits, 2, "level-end wait"},
        {"a state without its wait", {seen(State::WinnerWait, "", true)}, 0, "winner wait"},
        {"no state at all", {seen(static_cast<State>(40), "", true)}, 0, "none of the flow's"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        auto [at, said] = firstRefused(c.frames);
        // When nothing is refused, at is -1 and said is empty, so both expectations fail.
        EXPECT_EQ(at, c.refusedAt) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
}

TEST(Soak, AShortSoakOfTheGameHoldsAndPlaysBackTheSame) {
    rolvanes::soak::SoakSettings settings;
    settings.frames = 12 * 400;
    settings.seed = 3;
    auto r = rolvanes::soak::runSoak(settings);
    EXPECT_TRUE(r.ok()) << r.failure;
    // Guards against a soak that stops early and still reports success.
    EXPECT_EQ(r.frames, settings.frames);
    // A missing key counts as 0 and fails here with the recorded events printed, so a run in which
    // the game never started cannot pass.
    EXPECT_GT(r.events.value("startup", 0), 0) << r.events.dump();
}
