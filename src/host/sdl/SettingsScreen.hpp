// The settings screen: the host's own screen, over a dimmed game, drawn from the library's
// HostSettingsScreen (the game's panel, buttons, fonts and palette).
//
// It is the host's, like the "Quit?" confirmation, because everything on it is the host's
// (volumes, keys, the window): it never enters the stage's display list, so it cannot change a run
// or a replay, and while it is up the game waits as it does for the confirmation. It opens from
// the host's "Settings" button, shown over the start screen and the pause screen (or S, or a
// gamepad's Y, there).
//
// Controls are in a fixed order: the two volume sliders, full screen, stretch or keep
// proportions, the control pad, pause on focus loss, one row per action with two keys and one
// gamepad button, "Restore defaults" and "Back". Up / Down move the focus, Left / Right change a
// value (or move along a row of bindings), Enter activates, Escape goes back; the d-pad, A and B do
// the same, and the pointer clicks. A binding cell waits for the next key or button; Delete or
// Backspace clears a cell. A key bound to another action is refused, and so are the window's own
// keys (F2, F3, F11, Alt+Enter) and Enter; the reason shows on the screen's message line.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "host/Settings.hpp"
#include "render/Viewport.hpp"

namespace runtime {
class Library;
class MovieClip;
}  // namespace runtime

namespace rolvanes::render {
class Renderer;
}

namespace rolvanes::host {

class SettingsScreen {
  public:
    // The controls, in focus order. Bind0 + action is an action's row.
    enum Control {
        Music,
        Effects,
        Fullscreen,
        Aspect,
        Pad,
        FocusPause,
        Bind0,
        Restore = Bind0 + kActions,
        Back,
        kControls
    };

    // A change the player made: the window applies it (and keeps it in the settings file).
    using Changed = std::function<void(const Settings& now, Control what)>;
    void setChanged(Changed changed) { changed_ = std::move(changed); }

    void open(const Settings& shown);
    // Where open() takes the settings from when the player opens the screen.
    void setSource(std::function<Settings()> source) { source_ = std::move(source); }
    void openWith() { open(source_ ? source_() : Settings{}); }
    void close();
    bool isOpen() const { return open_; }
    const Settings& shown() const { return shown_; }
    int focus() const { return focus_; }
    // The binding cell focused in a row (0, 1: keys, 2: button) and whether it waits.
    int cell() const { return cell_; }
    bool waiting() const { return waiting_; }
    const std::string& message() const { return message_; }
    // The window went in or out of full screen by its own key while the screen is up.
    void setFullscreenShown(bool on) { shown_.fullscreen = on; }
    // A line to show from outside (a settings file that could not be written).
    void setProblem(std::string problem) { problem_ = std::move(problem); }

    // Input while open; each returns whether the screen took it (it takes everything).
    void key(SDL_Keycode key, Uint16 mod);
    void gamepadButton(int button);
    void click(render::StagePoint p);

    // Where the host's "Settings" button sits over the start and pause screens.
    static bool onOpenButton(render::StagePoint p, bool startScreen);
    void paintOpenButton(render::Renderer& renderer, const runtime::Library* library,
                         bool startScreen) const;
    // Draws the screen over the picture; false where the library has no art for it.
    bool paint(render::Renderer& renderer, const runtime::Library* library) const;
    // Changes whenever what the screen shows changes (for the window's redraws).
    std::uint64_t stateDigest() const;

  private:
    void move(int by);
    void change(int by);
    void activate();
    void bindKey(SDL_Keycode key, Uint16 mod);
    void bindButton(int button);
    void clearCell();
    void changed(Control what);
    std::string hint() const;

    bool open_ = false;
    Settings shown_;
    int focus_ = Music;
    int cell_ = 0;
    bool waiting_ = false;
    std::string message_, problem_;
    Changed changed_;
    std::function<Settings()> source_;
    mutable std::shared_ptr<runtime::MovieClip> art_, openArt_;
};

// The names the screen shows for a key or a gamepad button ("Space", "A", "D-pad up").
std::string buttonLabel(const std::string& sdlName);

}  // namespace rolvanes::host
