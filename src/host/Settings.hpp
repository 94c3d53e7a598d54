// The player's settings and the file that keeps them, $XDG_CONFIG_HOME/rolvanes/settings.json.
//
// The file is a JSON object; keys this version does not know are kept when it is rewritten, so a
// newer version's settings survive a run of an older one. A value of the wrong type or out of
// range falls back to its default with a debug-log line naming the key; a file that is not a JSON
// object is set aside by PlayerFile and a fresh one written. Keys and gamepad buttons are kept by
// name (SDL's key and button names), so the file reads well and does not depend on the keyboard
// layout; whether a name is one is for the caller to say (the SDL host knows the names).
#pragma once

#include <array>
#include <functional>
#include <string>

#include "host/PlayerFile.hpp"

namespace rolvanes::host {

// What a player can bind. The game sees only its own key code for each.
enum class Action { Forward, Backward, NoseUp, NoseDown, Hop, Pause, Back };
constexpr int kActions = 7;

struct ActionBinding {
    std::array<std::string, 2> keys;  // "" where there is none
    std::string button;               // "" for none
    bool operator==(const ActionBinding&) const = default;
};

enum class PadMode { Automatic, On, Off };

// How the window's pictures are made: on the graphics card where SDL gives an accelerated
// renderer (Auto), on the graphics card through whatever renderer SDL gives (Gpu: its software
// renderer when there is no card), or by cairo into a canvas uploaded whole (Cpu).
enum class RendererChoice { Auto, Gpu, Cpu };

struct Settings {
    int musicVolume = 100;  // per cent, 0..100
    int effectsVolume = 100;
    bool fullscreen = false;
    bool keepAspect = false;
    PadMode controlPad = PadMode::Automatic;
    bool pauseOnFocusLoss = true;
    RendererChoice renderer = RendererChoice::Auto;
    std::array<ActionBinding, kActions> bindings = defaultBindings();

    static std::array<ActionBinding, kActions> defaultBindings();
    bool operator==(const Settings&) const = default;
};

// The file's name for an action ("forward" …) and the settings screen's ("Drive forwards" …).
const char* actionKey(Action action);
const char* actionLabel(Action action);
// The game key code an action presses.
int actionKeyCode(Action action);
const char* padModeName(PadMode mode);
// "auto", "gpu" or "cpu", as the file and the --renderer option name them; rendererFromName is
// false (and `out` untouched) for any other name.
const char* rendererName(RendererChoice choice);
bool rendererFromName(const std::string& name, RendererChoice& out);

struct NameChecks {
    std::function<bool(const std::string&)> isKey = [](const std::string&) { return true; };
    std::function<bool(const std::string&)> isButton = [](const std::string&) { return true; };
};

// Reads the settings out of a JSON object's text: false (and `out` untouched) when the text is
// not an object. Bad values fall back one by one, each with a debug-log line.
bool parseSettings(const std::string& text, const NameChecks& names, Settings& out);
// `settings` written over the object in `current` (its other keys kept; none or not an object:
// a fresh one).
std::string mergeSettings(const std::string* current, const Settings& settings);

class SettingsFile {
  public:
    // $XDG_CONFIG_HOME/rolvanes/settings.json (relative values ignored), or under ~/.config; ""
    // without a home.
    static std::string defaultPath();
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;

    // Reads the file at `path` ("" keeps the settings in memory only). A file that is missing or
    // was set aside is written afresh with what was read (the defaults).
    SettingsFile(std::string path, NameChecks names = {});

    const Settings& settings() const { return settings_; }
    // Changes the settings and writes them at once. A write that fails keeps the change for the
    // run; the first failure is logged, and lastError() says it in the player's words.
    void change(const Settings& settings);
    const std::string& lastError() const { return lastError_; }
    const std::string& path() const { return file_.path(); }

  private:
    void save();

    PlayerFile file_;
    NameChecks names_;
    Settings settings_;
    std::string lastError_;
    bool failureLogged_ = false;
};

}  // namespace rolvanes::host
