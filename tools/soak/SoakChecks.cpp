#include "SoakChecks.hpp"

#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "app/GameProgram.hpp"
#include "game/GameBase/IGameBase.hpp"
#include "game/Interface/Interface.hpp"
#include "game/Main.hpp"
#include "game/Tank/ITank.hpp"
#include "keltoengine/core/KeltoObject.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/GuideParticle.hpp"
#include "keltoengine/particles/PolygonParticle.hpp"
#include "keltoengine/particles/WheelEdgeParticle.hpp"
#include "keltoengine/particles/WheelParticle.hpp"
#include "runtime/Context.hpp"
#include "runtime/DisplayObjectContainer.hpp"

namespace rolvanes::soak {

namespace {

bool finite(const keltoengine::MyVector& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

std::string describe(const char* kind, std::size_t index, const keltoengine::Particle& p) {
    auto show = [](const keltoengine::MyVector& v) {
        return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
    };
    return std::string(kind) + " " + std::to_string(index) + ": pos " + show(*p.pos) + " old " +
           show(p.old) + " velocity " + show(p.velocity);
}

bool sound(const keltoengine::Particle& p) {
    return p.pos && finite(*p.pos) && finite(p.old) && finite(p.velocity);
}

template <class List>
std::string checkList(const char* kind, const List& list) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] && !sound(*list[i])) return describe(kind, i, *list[i]);
    return {};
}

}  // namespace

std::string checkFinite(const keltoengine::KeltoObject& world) {
    for (std::size_t i = 0; i < world.particles.size(); ++i) {
        const auto& p = world.particles[i];
        if (!p) continue;
        if (!sound(*p)) return describe("particle", i, *p);
        if (auto* wheel = dynamic_cast<const keltoengine::WheelParticle*>(p.get());
            wheel && wheel->rim && !sound(*wheel->rim))
            return describe("rim of wheel", i, *wheel->rim);
    }
    if (std::string bad = checkList("guide", world.guides); !bad.empty()) return bad;
    if (std::string bad = checkList("polygon", world.polygons); !bad.empty()) return bad;
    for (std::size_t i = 0; i < world.keltoObjects.size(); ++i) {
        if (!world.keltoObjects[i]) continue;
        if (std::string bad = checkFinite(*world.keltoObjects[i]); !bad.empty())
            return "assembly " + std::to_string(i) + ", " + bad;
    }
    return {};
}

std::string checkCounters(const app::GameProgram& game) {
    const game::Main& main = game.main();
    const game::IGameBase* base = main.gameBase();
    if (!base) return {};  // still loading: no run yet
    if (base->PassNumber() < 0 || base->PassNumber() > 11)
        return "PassNumber " + std::to_string(base->PassNumber()) + " is no level";
    const game::IInterface* ui = main.interface();
    if (!ui) return "the run has no interface";
    if (ui->TimeNumber() < 0) return "TimeNumber " + std::to_string(ui->TimeNumber());
    const game::ITank* tank = main.tank();
    if (!tank) return "the run has no tank";
    if (tank->LifeNumber() < 0 || tank->LifeNumber() > game::Main::NEW_GAME_LIVES)
        return "LifeNumber " + std::to_string(tank->LifeNumber());
    // One upside-down hit of 2 can take a health of 1 to -1; after that health no longer changes.
    if (tank->Health() < -1 || tank->Health() > 100)
        return "Health " + std::to_string(tank->Health());
    if (tank->StarNumber() < 0) return "StarNumber " + std::to_string(tank->StarNumber());
    if (tank->BodyClip() && (!std::isfinite(tank->x()) || !std::isfinite(tank->y())))
        return "the tank is at (" + std::to_string(tank->x()) + ", " + std::to_string(tank->y()) +
               ")";
    return {};
}

namespace {

using State = game::Main::FlowState;
constexpr int kStates = game::Main::FLOW_STATES;
using Steps = std::initializer_list<std::pair<State, State>>;
using Table = std::array<std::array<bool, kStates>, kStates>;

int index(State s) {
    return static_cast<int>(s);
}

// The flow's steps, by the phase of the frame that takes them.
const Steps kInputSteps = {
    {State::StartScreen, State::HelpScreen}, {State::StartScreen, State::Playing},
    {State::HelpScreen, State::Playing},     {State::LevelSummary, State::Playing},
    {State::GameOver, State::Playing},       {State::WinnerScreen, State::StartScreen},
    {State::Playing, State::Paused},         {State::Paused, State::Playing},
};
const Steps kTimerSteps = {
    {State::BrokenWait, State::Playing},        {State::BrokenWait, State::GameOver},
    {State::FallWait, State::Playing},          {State::FallWait, State::GameOver},
    {State::Playing, State::GameOver},  // the clock ran out on the last tank
    {State::LevelEndWait, State::LevelSummary}, {State::WinnerWait, State::WinnerScreen},
};
const Steps kFrameSteps = {
    {State::Loading, State::StartScreen},  // the timeline reaches its game frame
    {State::Playing, State::BrokenWait},
    {State::Playing, State::FallWait},
    {State::Playing, State::LevelEndWait},
    {State::Playing, State::WinnerWait},
    // A bomb met in the frame of the pause: the pickups may look before the tank's checks.
    {State::Paused, State::BrokenWait},
};

// Every state reachable from each state by any number of the steps (none included).
Table closure(const Steps& steps) {
    Table t{};
    for (int i = 0; i < kStates; ++i) t[i][i] = true;
    for (auto [from, to] : steps) t[index(from)][index(to)] = true;
    for (int k = 0; k < kStates; ++k)
        for (int i = 0; i < kStates; ++i)
            for (int j = 0; j < kStates; ++j) t[i][j] = t[i][j] || (t[i][k] && t[k][j]);
    return t;
}

Table then(const Table& a, const Table& b) {
    Table t{};
    for (int i = 0; i < kStates; ++i)
        for (int k = 0; k < kStates; ++k)
            if (a[i][k])
                for (int j = 0; j < kStates; ++j) t[i][j] = t[i][j] || b[k][j];
    return t;
}

// A state entered by input starts afresh (a new tank, a full clock, no wait running, or a resumed
// clock with a full second to its next tick), so when the input moved the flow its timers take
// no step in the same frame.
const Table& oneFrame() {
    static const Table t = [] {
        Table input = closure(kInputSteps);
        for (int i = 0; i < kStates; ++i) input[i][i] = false;
        Table frame = then(closure(kTimerSteps), closure(kFrameSteps));
        const Table moved = then(input, closure(kFrameSteps));
        for (int i = 0; i < kStates; ++i)
            for (int j = 0; j < kStates; ++j) frame[i][j] = frame[i][j] || moved[i][j];
        return frame;
    }();
    return t;
}

const char* screenOf(State s) {
    switch (s) {
        case State::StartScreen:
            return "StartInterface";
        case State::HelpScreen:
            return "HelpInterface";
        case State::LevelSummary:
            return "BalanceInterface";
        case State::GameOver:
            return "GameOverInterface";
        case State::WinnerScreen:
            return "WinnerInterface";
        default:
            return "";
    }
}

// The tank is built when play first starts in a run and taken off only under the winner screen.
bool tankShownIn(State s) {
    return s != State::StartScreen && s != State::HelpScreen && s != State::WinnerScreen;
}

// Which wait runs in a state: life (0), level end (1), winner (2), or none (-1).
int waitOf(State s) {
    switch (s) {
        case State::BrokenWait:
        case State::FallWait:
            return 0;
        case State::LevelEndWait:
            return 1;
        case State::WinnerWait:
            return 2;
        default:
            return -1;
    }
}

constexpr const char* kWaitNames[3] = {"life", "level-end", "winner"};
constexpr double kFrameMs = 1000.0 / runtime::Context::FRAME_RATE;

std::array<double, 3> waitsLeft(const game::Main::FlowView& v) {
    return {v.lifeWaitLeftMs, v.levelEndWaitLeftMs, v.winnerWaitLeftMs};
}

}  // namespace

bool flowAllows(State from, State to) {
    if (index(from) < 0 || index(from) >= kStates || index(to) < 0 || index(to) >= kStates)
        return false;
    return oneFrame()[index(from)][index(to)];
}

FlowChecker::Seen FlowChecker::look(const app::GameProgram& game) {
    Seen seen;
    const game::Main& main = game.main();
    seen.view = main.flowView();
    if (const auto* ui = dynamic_cast<const game::Interface*>(main.interface()))
        seen.screen = ui->ScreenOnTop();
    if (const game::ITank* tank = main.tank())
        seen.tankShown = tank->BodyClip() && tank->BodyClip()->stage() != nullptr;
    return seen;
}

std::string FlowChecker::check(const Seen& now) {
    const State state = now.view.state;
    if (index(state) < 0 || index(state) >= kStates)
        return "state " + std::to_string(index(state)) + " is none of the flow's";
    const std::string name = game::Main::flowStateName(state);
    if (last_ && !flowAllows(last_->view.state, state))
        return std::string("no step of the flow goes from ") +
               game::Main::flowStateName(last_->view.state) + " to " + name + " in one frame";
    if (now.screen != screenOf(state))
        return name + " with the screen \"" + now.screen + "\" on top";
    if (state != State::Loading && now.tankShown != tankShownIn(state))
        return name + (now.tankShown ? " with a tank on the display" : " without a tank");

    const std::array<double, 3> left = waitsLeft(now.view);
    for (int w = 0; w < 3; ++w) {
        const std::string wait = std::string("the ") + kWaitNames[w] + " wait";
        const bool running = left[w] != 0;
        if (running != (waitOf(state) == w))
            return name + (running ? " while " : " without ") + wait + " running";
        if (!running) continue;
        if (!(left[w] > 0 && left[w] <= game::Main::WAIT_MS))
            return wait + " has " + std::to_string(left[w]) + " ms left";
        // Counting down by one frame per frame from at most 3000 ms, and begun again only when
        // due, a wait cannot outlive its 3000 ms.
        const double before = last_ ? waitsLeft(last_->view)[w] : 0;
        const bool fresh = left[w] == game::Main::WAIT_MS;
        if (before != 0) {
            const bool counted = std::abs(before - kFrameMs - left[w]) < 1e-6;
            // A wait may end and the next begin in one frame, but only when the old one was due.
            const bool renewed = fresh && before <= kFrameMs + 1e-6;
            if (!counted && !renewed)
                return wait + " went from " + std::to_string(before) + " to " +
                       std::to_string(left[w]) + " ms left in one frame";
        } else if (last_ && !fresh) {
            // Waits start in a frame's per-frame work, when the clock has already moved on to
            // the frame's time: one seen for the first time has all of its 3000 ms still ahead.
            return wait + " began with " + std::to_string(left[w]) + " ms left";
        }
    }
    last_ = now;
    return {};
}

}  // namespace rolvanes::soak
