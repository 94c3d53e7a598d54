// The level select: the twelve levels as tiles, each with its number, a lock until a run has
// reached it, and for a passed level its best score, best time and medal. Choosing a reached
// tile starts a practice run there; "Watch best" plays back the selected level's best pass; the
// ghost toggle switches the ghost of the best pass on and off for every run.
//
// Input: the mouse clicks tiles and buttons; the arrows move the selection over the reached
// tiles; Enter or Space (a gamepad's A) plays the selected level, W watches it. Escape is the
// host's Back key, which Main answers: it closes the screen. Tab (a gamepad's shoulder buttons)
// and the "Custom"/"Levels" button switch between the twelve and the Custom page: the levels of
// the player's levels folder, each with its title, theme colour, own bests and medal, or a
// warning sign and the first error of a file that did not load (its tile starts nothing).
//
// Lifetime: Main makes one when the start screen's "Levels" button is pressed and keeps it for
// the run; choose() may discard the run, so each handler ends with its choice.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/Progress/CustomLevel.hpp"

#include "runtime/PlayerProgress.hpp"

namespace runtime {
class DisplayObject;
class DisplayObjectContainer;
class KeyboardEvent;
class MovieClip;
class Stage;
}  // namespace runtime

namespace rolvanes::game {

class LevelSelect {
  public:
    struct Choices {
        std::function<void(int level)> play;
        std::function<void(int level)> watch;  // empty: the screen offers no watching
        std::function<void()> back;            // after the screen has closed itself
        std::function<void(int index)> playCustom;  // a good tile of the Custom page
    };
    // Tiles on the Custom page, at most; the host reads no more files than this.
    static constexpr int CUSTOM_TILES = 12;

    LevelSelect(runtime::PlayerProgress& store, runtime::DisplayObjectContainer& parent,
                runtime::Stage& stage, Choices choices,
                std::vector<CustomLevel> custom = {});
    ~LevelSelect();
    LevelSelect(const LevelSelect&) = delete;
    LevelSelect& operator=(const LevelSelect&) = delete;

    // Puts the screen up, filled in from the store as it is now; takes it down.
    void open();
    void close();
    bool isOpen() const;
    // The "Back" button (and Main's answer to Escape): closes the screen and goes back.
    void back();

    int selected() const { return selection; }
    void select(int level);
    // Whether a run has arrived at `level`, so that its tile opens.
    bool reached(int level) const;
    // Whether the best pass of `level` can be watched.
    bool watchable(int level) const;

    const runtime::MovieClip& screen() const { return customPage ? *customClip : *clip; }
    // The Custom page (or the twelve); the selection starts on the page's first tile.
    void showCustomPage(bool on);
    bool onCustomPage() const { return customPage; }
    // Files of the levels folder that the page has no tile for, told on the page.
    void setCustomLeftOut(int files) { customLeftOut = files; }

  private:
    void fill();
    void showSelection();
    void play(int level);
    void watch(int level);
    void toggleGhost();
    void onKeyDown(runtime::KeyboardEvent& event);
    void wireCustomPage();
    void fillCustom();
    void showCustomSelection();
    void playCustom(int index);
    void customKey(int keyCode);

    runtime::PlayerProgress& store;
    runtime::DisplayObjectContainer& parent;
    std::weak_ptr<runtime::DisplayObject> stage;
    Choices choices;
    std::shared_ptr<runtime::MovieClip> clip;
    int selection = 0;
    bool listening = false;
    std::vector<CustomLevel> custom;
    std::shared_ptr<runtime::MovieClip> customClip;
    bool customPage = false;
    int customSelection = 0;
    int customLeftOut = 0;
};

}  // namespace rolvanes::game
