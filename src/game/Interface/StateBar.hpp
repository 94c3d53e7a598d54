// The status bar shown during play: health bar, spare lives, the level clock counting down from
// two minutes, and the pause and sound buttons. It owns the level clock.
//
// The clock is a one-second timer of 120 repeats. Each tick takes a second off the remaining time
// and adds one to the elapsed time; after the 120th tick since the last start from zero,
// "timeOut" goes out on the current interface. The elapsed seconds (TimeNumber) survive Reset, so
// they count across the lives spent on one level; Main sets them to 0 for a new level.
//
// P and the Pause key do what a click on the pause button does, as long as that button is the one
// a click would reach (no screen over it). While paused the bar shows its pause cover, the scene
// dimmed under the word "Paused"; the button stays the way back.
//
// While any part of the tank is above the top of the view, a marker at the top edge above it
// says how high it is (in metres of 30 scene units).
//
// The buttons only report ("pause"/"cancelPause", "soundOff"/"soundOn" on the current interface);
// Main does the pausing and the music and calls back Pause and CancelPause. Their state belongs
// to the bar: a new bar starts with both on frame 1 (running, sound on).
//
// The bar is the library symbol "StateBar" with the children healthIndicator (holding healthBar,
// drawn at full-health width), playTimeTxt, lifeTxt, the two-frame clips pauseBut and soundBut,
// pauseCover and heightMarker (holding heightTxt).
//
// Ownership: made by Interface, shown in the world frame's status-bar layer. Dispose() ends its
// clock, frame work and clicks; the interface calls it before it lets go of the bar.
#pragma once

#include <memory>

#include "runtime/Event.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/TextField.hpp"
#include "runtime/Timer.hpp"

namespace rolvanes::game {

class IGameBase;
class ITank;

class StateBar final : public runtime::MovieClip {
  public:
    static constexpr int LEVEL_SECONDS = 120;
    static constexpr double TICK_MS = 1000;
    static constexpr double UNITS_PER_METRE = 30;

    // Makes the bar from the world frame and tank in Interface's class-wide slots, puts it on the
    // status-bar layer, shows lives, health and time, and starts the clock. Throws
    // std::logic_error before Interface::Initialize, or when the symbol lacks a child.
    static std::shared_ptr<StateBar> Create();

    // Use Create(); public only for std::make_shared.
    explicit StateBar(std::shared_ptr<const runtime::ClipDef> def);
    ~StateBar() override;

    // Full clock again (02:00, 120 repeats, count 0) and running, paused or not. The elapsed
    // seconds and both buttons stay as they are.
    void Reset();
    // Stops the clock. CancelPause starts it again: the ticks counted so far still count towards
    // the 120 and the next tick comes a full second after the restart. A clock that has run out
    // stays stopped until Reset.
    void Pause();
    void CancelPause();

    int TimeNumber() const { return timeNumber; }
    void TimeNumber(int value) { timeNumber = value; }

    // Stops the clock for good, drops every listener and leaves the display. Idempotent.
    void Dispose();

    // Read by tests and tools.
    int PlayTime() const { return playTime; }
    bool Paused() const { return !onOff; }
    bool SoundOn() const { return soundOnOff; }
    const runtime::Timer& Clock() const { return timer; }
    const runtime::DisplayObject& PauseCover() const { return *pauseCover; }
    const runtime::DisplayObject& HeightMarker() const { return *heightMarker; }
    const runtime::TextField& HeightText() const { return *heightTxt; }

  private:
    void showTime();
    void showLives();
    void showHealth();
    void onEnterFrame();
    void onTimer();
    void onTimerComplete();
    void onPauseClick();
    void onKeyDown(runtime::KeyboardEvent& event);
    bool pauseButtonReachable() const;
    void showHeightMarker();
    void onSoundClick();
    static void dispatchOnInterface(const char* type);

    IGameBase* gameBaseObj = nullptr;
    ITank* tankObj = nullptr;
    std::shared_ptr<runtime::DisplayObject> healthBar;
    double healthBarWidth = 0;
    std::shared_ptr<runtime::TextField> playTimeTxt;
    std::shared_ptr<runtime::TextField> lifeTxt;
    std::shared_ptr<runtime::MovieClip> pauseBut;
    std::shared_ptr<runtime::MovieClip> soundBut;
    std::shared_ptr<runtime::DisplayObject> pauseCover;
    std::shared_ptr<runtime::DisplayObject> heightMarker;
    std::shared_ptr<runtime::TextField> heightTxt;
    int metresShown = -1;
    std::weak_ptr<runtime::DisplayObject> keyStage;
    runtime::Timer timer{TICK_MS, LEVEL_SECONDS};
    int playTime = LEVEL_SECONDS;
    int timeNumber = 0;
    int livesShown = -1;  // the lives text is rewritten only when the count changes
    bool soundOnOff = true;
    bool onOff = true;
    bool disposed = false;
};

}  // namespace rolvanes::game
