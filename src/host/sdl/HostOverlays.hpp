// What the desktop host draws over the game, and what a pointer or key does to it: the "Quit?"
// confirmation, the high-score table and the on-screen control pad.
//
// Layout is in stage units, so the overlays scale with the stage in any window; they are drawn
// onto the picture after the stage and never enter the stage's display list, so they cannot
// change a run. The confirmation and the table are the library's HostQuitDialog and
// HostScoresTable (the game's panel and button art), instances of their own drawn by the renderer
// over the stage; where the library has no such symbols (a bare runtime in tests) they are painted
// plainly with cairo. The pad is painted with cairo, and so are the short notices for the player
// (a score that could not be saved, beneath the table; a browser that would not open, low on the
// stage). The confirmation and the table are modal: while one is up, pointer and keys go to it
// alone.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "render/Viewport.hpp"

typedef struct _cairo cairo_t;

namespace runtime {
class Library;
class MovieClip;
}  // namespace runtime

namespace rolvanes::render {
class Renderer;
}

namespace rolvanes::host {

class DesktopServices;
class SettingsScreen;

class HostOverlays {
  public:
    enum class Target { None, QuitYes, QuitNo, CloseTable, Pad };
    struct Hit {
        Target target = Target::None;
        int keyCode = -1;  // for Pad
    };

    // A pad key in stage units: centre and radius, and the key code it sends.
    struct PadKey {
        double x, y, r;
        int keyCode;
    };
    static const std::array<PadKey, 5>& padKeys();

    // Whether anything modal is up (pointer and keys then go to it alone).
    static bool modal(const DesktopServices& services);

    // Whether paint() would draw anything now.
    static bool shown(const DesktopServices& services);

    // What lies at a stage point, topmost first.
    static Hit hitAt(const DesktopServices& services, render::StagePoint p);

    // Which of Yes and No the keyboard would choose in the confirmation (No until moved).
    bool quitYesSelected() const { return yesSelected_; }
    void selectQuit(bool yes) { yesSelected_ = yes; }

    // Where the dialogs' art comes from (null: painted plainly); must outlive the overlays.
    void setLibrary(const runtime::Library* library) { library_ = library; }
    // The settings screen to draw while it is up, and where its "Settings" button shows (0 for
    // nowhere, 1 the start screen, 2 the pause screen); both must outlive the overlays.
    void setSettings(const SettingsScreen* screen, std::function<int()> buttonPlace) {
        settings_ = screen;
        settingsButton_ = std::move(buttonPlace);
    }

    // Draws whatever is up over the renderer's picture. `heldPadKeys` lights the pad keys held
    // down (in padKeys() order).
    void paint(render::Renderer& renderer, const DesktopServices& services,
               const std::array<bool, 5>& heldPadKeys) const;

    // The frame-time readout of F2: one line of small text on a dark strip in the top left
    // corner, in pixels whatever the scale.
    static void paintReadout(cairo_t* cr, const char* line);

  private:
    bool paintDialog(render::Renderer& renderer, const DesktopServices& services) const;
    void paintPad(cairo_t* cr, const std::array<bool, 5>& held) const;
    void paintQuit(cairo_t* cr) const;
    void paintTable(cairo_t* cr, const DesktopServices& services) const;
    void paintNotice(cairo_t* cr, const std::string& message, double top, int colour) const;

    bool yesSelected_ = false;
    const SettingsScreen* settings_ = nullptr;
    std::function<int()> settingsButton_;
    const runtime::Library* library_ = nullptr;
    // The dialogs, made from the library the first time they are shown.
    mutable std::shared_ptr<runtime::MovieClip> quitDialog_, scoresTable_;
};

}  // namespace rolvanes::host
