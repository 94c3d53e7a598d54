// What the desktop host draws over the game, and what a pointer or key does to it: the "Quit?"
// confirmation, the high-score table and the on-screen control pad.
//
// Layout is in stage units, so the overlays scale with the stage in any window; they are drawn
// with cairo straight onto the frame after the stage, and never enter the display list, so they
// cannot change a run. The confirmation and the table are modal: while one is up, pointer and
// keys go to it alone.
#pragma once

#include <array>
#include <string>

#include "render/Viewport.hpp"

typedef struct _cairo cairo_t;

namespace rolvanes::host {

class DesktopServices;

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

    // What lies at a stage point, topmost first.
    static Hit hitAt(const DesktopServices& services, render::StagePoint p);

    // Which of Yes and No the keyboard would choose in the confirmation (No until moved).
    bool quitYesSelected() const { return yesSelected_; }
    void selectQuit(bool yes) { yesSelected_ = yes; }

    // Draws whatever is up. `heldPadKeys` lights the pad keys held down (by key code).
    void paint(cairo_t* cr, const render::Viewport& viewport, int pixelWidth, int pixelHeight,
               const DesktopServices& services, const std::array<bool, 5>& heldPadKeys) const;

  private:
    void paintPad(cairo_t* cr, const std::array<bool, 5>& held) const;
    void paintQuit(cairo_t* cr) const;
    void paintTable(cairo_t* cr, const DesktopServices& services) const;
    void paintNotice(cairo_t* cr, const std::string& message, double top, int colour) const;

    bool yesSelected_ = false;
};

}  // namespace rolvanes::host
