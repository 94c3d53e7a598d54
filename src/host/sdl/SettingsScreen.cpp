/*
 * Runs the settings screen as a small state machine: focus_ is the control in hand, cell_ the
 * column within a key-binding row, and waiting_ says that the next press is to be bound. Keys,
 * gamepad buttons and clicks steer that state and share the same steps, which edit shown_ and
 * report through changed. paint copies the state onto named children of the art, and stateDigest
 * reduces it to one number. Clicks are tested against the boxes below, in stage units, so these
 * have to agree with the art.
 */
#include "host/sdl/SettingsScreen.hpp"

#include <algorithm>
#include <cmath>

#include "host/sdl/KeyBindings.hpp"
#include "host/sdl/OverlayClips.hpp"
#include "render/Renderer.hpp"
#include "runtime/Library.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/TextField.hpp"

namespace rolvanes::host {

namespace {

struct Box {
    double x, y, w, h;
    bool contains(render::StagePoint p) const {
        return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
    }
};

// As the art lays them out (art/SettingsArt.cpp).
constexpr double kLeftX = 40, kControlW = 250, kRowTop = 74, kRowStep = 48, kSliderW = 190;
// The binding grid: a row for each action, with two key cells and then the gamepad button's,
// numbered 0, 1 and 2 in cell_. Rows are 36 apart and 30 high, so a click in the gap hits no cell.
constexpr double kBindTop = 100, kBindStep = 36, kCellH = 30;
constexpr double kCellX[3] = {446, 506, 566};
constexpr double kCellW[3] = {56, 56, 46};
constexpr Box kRestore{150, 412, 180, 40};
constexpr Box kBack{350, 412, 140, 40};
// The "Settings" button: top right of the start screen (clear of its banner and buttons), under
// the words of the pause screen.
constexpr Box kOpenOnStart{522, 10, 110, 36};
constexpr Box kOpenOnPause{265, 300, 110, 36};
// click counts 10 steps across a slider and multiplies by this, so the two must go on making 100
// if either changes.
constexpr int kVolumeStep = 10;

// The hit area of a control in the left column: control 2 has y = 74 + 2 * 48 + 21 = 191. Sliders
// are narrower than the switches, and click divides by this width to get a volume.
Box controlBox(int control) {
    return {kLeftX, kRowTop + control * kRowStep + 21,
            control <= SettingsScreen::Effects ? kSliderW : kControlW, 22};
}

Box cellBox(int action, int cell) {
    return {kCellX[cell], kBindTop + action * kBindStep, kCellW[cell], kCellH};
}

const char* padLabel(PadMode mode) {
    switch (mode) {
        case PadMode::On:
            return "On";
        case PadMode::Off:
            return "Off";
        case PadMode::Automatic:
            break;
    }
    return "Automatic";
}

}  // namespace

// Turns SDL's name for a button, the form kept in the bindings, into the label shown. A name not
// in the table comes back as it is, and so does the empty name of an action without a button,
// which leaves its cell blank.
std::string buttonLabel(const std::string& n) {
    static const std::pair<const char*, const char*> kNames[] = {{"a", "A"},
                                                                 {"b", "B"},
                                                                 {"x", "X"},
                                                                 {"y", "Y"},
                                                                 {"back", "Back"},
                                                                 {"start", "Start"},
                                                                 {"guide", "Guide"},
                                                                 {"leftstick", "LS"},
                                                                 {"rightstick", "RS"},
                                                                 {"leftshoulder", "LB"},
                                                                 {"rightshoulder", "RB"},
                                                                 {"dpup", "Pad \u2191"},
                                                                 {"dpdown", "Pad \u2193"},
                                                                 {"dpleft", "Pad \u2190"},
                                                                 {"dpright", "Pad \u2192"}};
    for (const auto& [sdl, shown] : kNames)
        if (n == sdl) return shown;
    return n;
}

// Works on a copy: edits go into shown_ and reach the caller through changed. Focus, wait and
// message from an earlier visit are dropped.
void SettingsScreen::open(const Settings& shown) {
    shown_ = shown;
    open_ = true;
    focus_ = Music;
    cell_ = 0;
    waiting_ = false;
    message_.clear();
}

void SettingsScreen::close() {
    open_ = false;
    waiting_ = false;
}

// Call this after shown_ holds the new value, as the listener is given the whole settings along
// with the control that changed. Without a listener the edit stays in shown_.
void SettingsScreen::changed(Control what) {
    if (changed_) changed_(shown_, what);
}

void SettingsScreen::move(int by) {
    // Adding kControls keeps the remainder from going negative, so one up from control 0 wraps to
    // the last.
    focus_ = (focus_ + by + kControls) % kControls;
    // The column survives a move between binding rows, so Down stays among the gamepad buttons.
    if (focus_ < Bind0 || focus_ >= Restore) cell_ = 0;
    message_.clear();
}

// Left / Right: a value one way or the other, or along a row of cells, or between the buttons.
void SettingsScreen::change(int by) {
    switch (focus_) {
        case Music:
        case Effects: {
            // 37 goes up to 40 or down to 30, and 40 to 50 or 30. At an end the clamp restores the
            // old value, as 110 becomes 100, and nothing is reported.
            int& v = focus_ == Music ? shown_.musicVolume : shown_.effectsVolume;
            // From a value off the steps (edited in the file), the first step lands on one.
            int next = by > 0 ? (v / kVolumeStep + 1) * kVolumeStep
                              : ((v + kVolumeStep - 1) / kVolumeStep - 1) * kVolumeStep;
            next = std::clamp(next, 0, 100);
            if (next == v) return;
            v = next;
            return changed(static_cast<Control>(focus_));
        }
        case Fullscreen:
            shown_.fullscreen = !shown_.fullscreen;
            return changed(Fullscreen);
        case Aspect:
            shown_.keepAspect = !shown_.keepAspect;
            return changed(Aspect);
        case Pad: {
            // Left from Automatic gives (0 - 1 + 3) % 3 = 2, which is Off. The search relies on
            // the current mode being in this list, so a mode added to PadMode belongs here too,
            // with the 3 raised to match.
            static constexpr PadMode kOrder[] = {PadMode::Automatic, PadMode::On, PadMode::Off};
            int i = 0;
            while (kOrder[i] != shown_.controlPad) ++i;
            shown_.controlPad = kOrder[(i + by + 3) % 3];
            return changed(Pad);
        }
        case FocusPause:
            shown_.pauseOnFocusLoss = !shown_.pauseOnFocusLoss;
            return changed(FocusPause);
        case Restore:
        case Back:
            focus_ = focus_ == Restore ? Back : Restore;
            return;
        // What remains are the binding rows, where the cell stops at either end instead of
        // wrapping.
        default:
            cell_ = std::clamp(cell_ + by, 0, 2);
            message_.clear();
            return;
    }
}

// Back and Restore come first because their numbers lie beyond the binding rows, and the test for
// those rows has no upper bound. Volumes and switches fall through to change, so Enter acts on
// them as Right does.
void SettingsScreen::activate() {
    if (focus_ == Back) return close();
    if (focus_ == Restore) {
        // Replaces all the settings, bindings included, but reports once, so a listener must take
        // Restore to mean that anything may have changed.
        shown_ = Settings{};
        message_ = "Every setting is back to its default";
        return changed(Restore);
    }
    if (focus_ >= Bind0) {
        waiting_ = true;
        message_ = cell_ == 2 ? "Press a gamepad button (Escape: keep it as it is)"
                              : "Press a key (Escape: keep it as it is)";
        return;
    }
    change(1);
}

void SettingsScreen::clearCell() {
    // Both callers check that the focus is on a binding row; elsewhere this index would be out of
    // range.
    ActionBinding& b = shown_.bindings[static_cast<std::size_t>(focus_ - Bind0)];
    if (cell_ == 2) {
        b.button.clear();
    } else {
        // The neighbouring key cell. A key can be cleared only while that one is filled, so an
        // action is not left without a key.
        std::string& other = b.keys[static_cast<std::size_t>(1 - cell_)];
        if (other.empty()) {
            message_ = "Each action keeps one key at least";
            return;
        }
        b.keys[static_cast<std::size_t>(cell_)].clear();
        // Keeps the first cell filled: clearing A from {A, B} leaves an empty first cell, and the
        // swap makes it {B, empty}.
        if (b.keys[0].empty()) std::swap(b.keys[0], b.keys[1]);
    }
    changed(static_cast<Control>(focus_));
}

void SettingsScreen::bindKey(SDL_Keycode key, Uint16 mod) {
    // The wait ends whatever comes of the press, so after a refusal the cell has to be activated
    // again for another try.
    waiting_ = false;
    if (key == SDLK_ESCAPE) {
        message_.clear();
        return;
    }
    if (cell_ == 2) {
        message_ = "This one takes a gamepad button";
        return;
    }
    auto action = static_cast<Action>(focus_ - Bind0);
    if (std::string why = refuseKey(shown_.bindings, action, key, mod); !why.empty()) {
        message_ = why;
        return;
    }
    ActionBinding& b = shown_.bindings[static_cast<std::size_t>(focus_ - Bind0)];
    std::string name = SDL_GetKeyName(key);
    // With keys {A, B} and A pressed for the second cell, the first is emptied, the second becomes
    // A and the swap below moves it forward, leaving {A, empty}.
    std::string& other = b.keys[static_cast<std::size_t>(1 - cell_)];
    if (other == name) other.clear();  // the same key twice is once
    b.keys[static_cast<std::size_t>(cell_)] = name;
    if (b.keys[0].empty()) std::swap(b.keys[0], b.keys[1]);
    message_ = std::string(actionLabel(action)) + ": " + name;
    changed(static_cast<Control>(focus_));
}

void SettingsScreen::bindButton(int button) {
    waiting_ = false;
    if (cell_ != 2) {
        message_ = "This one takes a key";
        return;
    }
    auto action = static_cast<Action>(focus_ - Bind0);
    if (std::string why = refuseButton(shown_.bindings, action, button); !why.empty()) {
        message_ = why;
        return;
    }
    // SDL's own name is what gets stored; buttonLabel's wording is for display only.
    const char* name =
        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    shown_.bindings[static_cast<std::size_t>(focus_ - Bind0)].button = name;
    message_ = std::string(actionLabel(action)) + ": " + buttonLabel(name);
    changed(static_cast<Control>(focus_));
}

void SettingsScreen::key(SDL_Keycode key, Uint16 mod) {
    if (!open_) return;
    // Comes before the switch so that arrows, Enter and Delete reach bindKey as candidates, and
    // Escape ends the wait instead of closing the screen.
    if (waiting_) return bindKey(key, mod);
    switch (key) {
        case SDLK_UP:
            return move(-1);
        case SDLK_DOWN:
        case SDLK_TAB:
            return move(1);
        case SDLK_LEFT:
            return change(-1);
        case SDLK_RIGHT:
            return change(1);
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            return activate();
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return close();
        case SDLK_DELETE:
        case SDLK_BACKSPACE:
            if (focus_ >= Bind0 && focus_ < Restore) clearCell();
            return;
        default:
            return;
    }
}

void SettingsScreen::gamepadButton(int button) {
    if (!open_) return;
    // In the button column B is a candidate like the others, so it does not cancel there; Escape
    // or a click does.
    if (waiting_) {
        if (cell_ == 2) return bindButton(button);
        // A key cell waits for a key; B lets it be.
        if (button == SDL_CONTROLLER_BUTTON_B) waiting_ = false, message_.clear();
        return;
    }
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return key(SDLK_UP, 0);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return key(SDLK_DOWN, 0);
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return key(SDLK_LEFT, 0);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return key(SDLK_RIGHT, 0);
        case SDL_CONTROLLER_BUTTON_A:
            return activate();
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            return close();
        case SDL_CONTROLLER_BUTTON_X:
            if (focus_ >= Bind0 && focus_ < Restore) clearCell();
            return;
        default:
            return;
    }
}

void SettingsScreen::click(render::StagePoint p) {
    if (!open_) return;
    // A click drops a wait wherever it lands; one on a binding cell starts a new wait through
    // activate.
    waiting_ = false;
    for (int c = Music; c < Bind0; ++c) {
        Box b = controlBox(c);
        if (!b.contains(p)) continue;
        focus_ = c;
        message_.clear();
        // With the slider starting at x = 40 and 190 wide, a click at 100 gives 60 / 190 * 10 =
        // 3.16, rounded to 3, so the volume becomes 30.
        if (c <= Effects) {
            // The slider takes the step nearest the pointer.
            int v = static_cast<int>(std::lround((p.x - b.x) / b.w * 10)) * kVolumeStep;
            int& volume = c == Music ? shown_.musicVolume : shown_.effectsVolume;
            v = std::clamp(v, 0, 100);
            if (v != volume) {
                volume = v;
                changed(static_cast<Control>(c));
            }
            return;
        }
        // The left third goes back through the values, the rest forwards.
        return change(p.x < b.x + b.w / 3 ? -1 : 1);
    }
    for (int a = 0; a < kActions; ++a)
        for (int c = 0; c < 3; ++c)
            if (cellBox(a, c).contains(p)) {
                focus_ = Bind0 + a;
                cell_ = c;
                return activate();
            }
    if (kRestore.contains(p)) {
        focus_ = Restore;
        return activate();
    }
    if (kBack.contains(p)) {
        focus_ = Back;
        return activate();
    }
}

std::string SettingsScreen::hint() const {
    // The result of the last action hides problem_, which hides the help for the focused control.
    // Moving the focus clears message_, so a hidden problem shows again then.
    if (!message_.empty()) return message_;
    if (!problem_.empty()) return problem_;
    switch (focus_) {
        case Aspect:
            return "On a 16:9 monitor a stretched 4:3 stage turns the sun and the wheels into "
                   "ellipses";
        case FocusPause:
            return "Switching to another window in the middle of a level pauses the game";
        case Pad:
            return "Arrows and HOP on the screen; Automatic shows them on a touch screen";
        default:
            break;
    }
    if (focus_ >= Bind0 && focus_ < Restore)
        return "Enter: change  Delete: clear  (two keys and a gamepad button each)";
    return "Arrows move, Left and Right change, Enter chooses, Escape goes back";
}

bool SettingsScreen::onOpenButton(render::StagePoint p, bool startScreen) {
    return (startScreen ? kOpenOnStart : kOpenOnPause).contains(p);
}

void SettingsScreen::paintOpenButton(render::Renderer& renderer, const runtime::Library* library,
                                     bool startScreen) const {
    // Made on first use and kept for both screens, which is why its place is set at each paint.
    // Without the art nothing is drawn, and the next call tries again.
    if (!openArt_) openArt_ = instance(library, "HostSettingsButton");
    if (!openArt_) return;
    runtime::MovieClip* button = openArt_.get();
    const Box& b = startScreen ? kOpenOnStart : kOpenOnPause;
    button->x = b.x;
    button->y = b.y;
    renderer.renderOver(*button);
}

bool SettingsScreen::paint(render::Renderer& renderer, const runtime::Library* library) const {
    if (!art_) art_ = instance(library, "HostSettingsScreen");
    if (!art_) return false;
    runtime::MovieClip& s = *art_;
    if (auto fill = s.getChildByName("musicFill")) fill->scaleX = shown_.musicVolume / 100.0;
    if (auto fill = s.getChildByName("effectsFill")) fill->scaleX = shown_.effectsVolume / 100.0;
    setText(s, "musicTxt", std::to_string(shown_.musicVolume) + " %");
    setText(s, "effectsTxt", std::to_string(shown_.effectsVolume) + " %");
    setText(s, "fullscreenTxt", shown_.fullscreen ? "On" : "Off");
    setText(s, "aspectTxt", shown_.keepAspect ? "Keep proportions" : "Stretch");
    setText(s, "padTxt", padLabel(shown_.controlPad));
    setText(s, "focusTxt", shown_.pauseOnFocusLoss ? "On" : "Off");
    for (int a = 0; a < kActions; ++a) {
        const ActionBinding& b = shown_.bindings[static_cast<std::size_t>(a)];
        std::string n = std::to_string(a);
        // The waiting cell shows an ellipsis while shown_ keeps the old binding, so cancelling
        // needs nothing put back.
        bool waitsHere = waiting_ && focus_ == Bind0 + a;
        setText(s, "keyA_" + n, waitsHere && cell_ == 0 ? "…" : b.keys[0]);
        setText(s, "keyB_" + n, waitsHere && cell_ == 1 ? "…" : b.keys[1]);
        setText(s, "button_" + n, waitsHere && cell_ == 2 ? "…" : buttonLabel(b.button));
        for (int c = 0; c < 3; ++c)
            setShown(s, "ring_" + std::to_string(Bind0 + a) + "_" + std::to_string(c),
                     focus_ == Bind0 + a && cell_ == c);
    }
    // The rings of the binding rows also carry a cell number and were set above.
    for (int c = Music; c < kControls; ++c)
        if (c < Bind0 || c >= Restore) setShown(s, "ring_" + std::to_string(c), focus_ == c);
    setText(s, "messageTxt", hint());
    renderer.renderOver(s);
    return true;
}

// Mixes in the state that paint draws from, so a change on the screen gives a different number,
// barring a collision. A setting newly shown by paint has to be added here as well.
std::uint64_t SettingsScreen::stateDigest() const {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    mix(open_);
    mix(static_cast<std::uint64_t>(focus_));
    mix(static_cast<std::uint64_t>(cell_));
    mix(waiting_);
    for (char c : hint()) mix(static_cast<unsigned char>(c));
    mix(static_cast<std::uint64_t>(shown_.musicVolume));
    mix(static_cast<std::uint64_t>(shown_.effectsVolume));
    // One bit for each switch: full screen on, proportions not kept and pausing on give 1 + 0 + 4
    // = 5.
    mix(shown_.fullscreen | shown_.keepAspect << 1 | shown_.pauseOnFocusLoss << 2);
    mix(static_cast<std::uint64_t>(shown_.controlPad));
    for (const ActionBinding& b : shown_.bindings)
        for (const std::string& k : {b.keys[0], b.keys[1], b.button})
            for (char c : k) mix(static_cast<unsigned char>(c));
    return h;
}

}  // namespace rolvanes::host
