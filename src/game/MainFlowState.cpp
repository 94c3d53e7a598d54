// Main's flow state as a watcher reads it: which of the flow's states the game is in and how
// long each 3000 ms wait has left. Nothing here changes the flow.
#include "game/Main.hpp"
#include "runtime/Context.hpp"

namespace rolvanes::game {

// GameOver has to stay the last state, since the count is taken from its value plus one. A state
// put before it without raising FLOW_STATES stops the build; one put after it would slip past this
// check.
static_assert(static_cast<int>(Main::FlowState::GameOver) + 1 == Main::FLOW_STATES,
              "FLOW_STATES counts the states of FlowState");

const char* Main::flowStateName(FlowState state) {
    switch (state) {
        case FlowState::Loading:
            return "Loading";
        case FlowState::StartScreen:
            return "StartScreen";
        case FlowState::HelpScreen:
            return "HelpScreen";
        case FlowState::Playing:
            return "Playing";
        case FlowState::Paused:
            return "Paused";
        case FlowState::BrokenWait:
            return "BrokenWait";
        case FlowState::FallWait:
            return "FallWait";
        case FlowState::LevelEndWait:
            return "LevelEndWait";
        case FlowState::LevelSummary:
            return "LevelSummary";
        case FlowState::WinnerWait:
            return "WinnerWait";
        case FlowState::WinnerScreen:
            return "WinnerScreen";
        case FlowState::GameOver:
            return "GameOver";
    }
    // Reached only by a value that is none of the named states, such as a number cast to
    // FlowState.
    return "?";
}

void Main::show(Screen screen) {
    shownScreen = screen;
}

void Main::removed(Screen screen) {
    // Clears only its own screen: after show(Help), a late removed(Start) leaves Help as the shown
    // screen.
    if (shownScreen == screen) shownScreen = Screen::None;
}

double Main::leftMs(const runtime::Timer& wait, std::int64_t startedAt) const {
    // A stopped timer reads as 0 before startedAt is used, so an old start time does no harm.
    if (!wait.running()) return 0;
    const std::int64_t waited = context->ticks() - startedAt;
    // The cast keeps fractions of a millisecond. After 1000 ms the result is 2000; it is not held
    // at 0, so a timer still running at 3010 ms gives -10.
    return WAIT_MS - static_cast<double>(waited) / runtime::Context::TICKS_PER_MS;
}

Main::FlowView Main::flowView() const {
    FlowView view;
    // The waits are filled in before the first return, so a view carries them whatever state it
    // reports.
    view.lifeWaitLeftMs = leftMs(lifeWait, lifeWaitFrom);
    view.levelEndWaitLeftMs = leftMs(levelEndWait, levelEndWaitFrom);
    view.winnerWaitLeftMs = leftMs(winnerWait, winnerWaitFrom);
    if (!gameBaseObj) {
        view.state = FlowState::Loading;
        return view;
    }
    // A shown screen outranks both the waits and the pause.
    switch (shownScreen) {
        case Screen::Start:
            view.state = FlowState::StartScreen;
            return view;
        case Screen::Help:
            view.state = FlowState::HelpScreen;
            return view;
        case Screen::Balance:
            view.state = FlowState::LevelSummary;
            return view;
        case Screen::GameOver:
            view.state = FlowState::GameOver;
            return view;
        case Screen::Winner:
            view.state = FlowState::WinnerScreen;
            return view;
        case Screen::None:
            break;
    }
    // With no screen up, a running wait hides the pause: paused is read only when all three timers
    // are stopped.
    if (winnerWait.running())
        view.state = FlowState::WinnerWait;
    else if (levelEndWait.running())
        view.state = FlowState::LevelEndWait;
    else if (lifeWait.running())
        view.state = lifeWaitAfterFall ? FlowState::FallWait : FlowState::BrokenWait;
    else
        view.state = paused ? FlowState::Paused : FlowState::Playing;
    return view;
}

}  // namespace rolvanes::game
