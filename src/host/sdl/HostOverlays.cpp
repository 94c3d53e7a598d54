/*
 * Lays out, hit-tests and paints the host's dialogs, control pad and notices. hitAt() and paint()
 * read the same boxes and pad keys and the same precedence from DesktopServices: the quit question
 * hides the table, and either one hides the pad. paint() first lets the renderer draw the settings
 * screen and the dialogs that have library art, then goes to cairo directly for the pad, the
 * notices and any dialog without art. The dialog clips are kept between paints and refilled from
 * the services each time, so the services remain the only source of what is up.
 */
#include "host/sdl/HostOverlays.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "host/sdl/DesktopServices.hpp"
#include "host/sdl/OverlayClips.hpp"
#include "host/sdl/SettingsScreen.hpp"
#include "render/Renderer.hpp"
#include "runtime/Keyboard.hpp"
#include "runtime/Library.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/TextField.hpp"

namespace rolvanes::host {

namespace {

// A rectangle whose edges all count as inside, so a point exactly on a button's border hits it.
struct Box {
    double x, y, w, h;
    bool contains(render::StagePoint p) const {
        return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
    }
};

// These boxes decide the hits whichever way a dialog is drawn, so the library's art has to keep
// its buttons in the same places. The quit panel spans x 170 to 470, centred on 320, with Yes at
// 200 to 310 and No at 330 to 440.
constexpr Box kQuitPanel{170, 150, 300, 170};
constexpr Box kQuitYes{200, 250, 110, 46};
constexpr Box kQuitNo{330, 250, 110, 46};
constexpr Box kTablePanel{150, 60, 340, 370};
constexpr Box kTableClose{265, 372, 110, 42};

// Splits 0xRRGGBB into cairo's 0 to 1 range: 0xffa726 becomes 1, 0.65, 0.15.
void rgb(cairo_t* cr, int c, double a = 1) {
    cairo_set_source_rgba(cr, ((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0,
                          (c & 0xff) / 255.0, a);
}

// Adds the outline clockwise from the top right corner; cairo joins the arcs with the straight
// sides. The new sub-path stops it from drawing a line from a point left by earlier text. The
// radius must not exceed half the shorter side, or the arcs cross.
void roundBox(cairo_t* cr, const Box& b, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, b.x + b.w - r, b.y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, b.x + b.w - r, b.y + b.h - r, r, 0, M_PI / 2);
    cairo_arc(cr, b.x + r, b.y + b.h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, b.x + r, b.y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void text(cairo_t* cr, const std::string& s, double cx, double baseline, double size, int colour,
          bool bold, bool centred = true) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    // Centres the ink rather than the advance: a width of 40 with a bearing of 2 around cx = 320
    // starts at 298, so the ink runs from 300 to 340. Uncentred, cx is the left starting point.
    double x = centred ? cx - (ext.width / 2 + ext.x_bearing) : cx;
    cairo_move_to(cr, x, baseline);
    rgb(cr, colour);
    cairo_show_text(cr, s.c_str());
}

void panel(cairo_t* cr, const Box& b) {
    roundBox(cr, b, 18);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, b.y, 0, b.y + b.h);
    cairo_pattern_add_color_stop_rgb(fill, 0, 0.17, 0.30, 0.50);
    cairo_pattern_add_color_stop_rgb(fill, 1, 0.09, 0.16, 0.29);
    cairo_set_source(cr, fill);
    // The path is preserved because the border is stroked along it. The pattern can be released
    // straight after, since the context holds its own reference.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_line_width(cr, 3);
    rgb(cr, 0xeceff1);
    cairo_stroke(cr);
}

void button(cairo_t* cr, const Box& b, const std::string& label, bool selected) {
    roundBox(cr, b, 14);
    rgb(cr, selected ? 0xffa726 : 0x546e7a);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, selected ? 3.5 : 2);
    rgb(cr, selected ? 0xffffff : 0xcfd8dc);
    cairo_stroke(cr);
    // The 8 units below the middle set the baseline so that 22-unit capitals look centred: Yes, at
    // y 250 and 46 high, gets 281.
    text(cr, label, b.x + b.w / 2, b.y + b.h / 2 + 8, 22, 0xffffff, true);
}

// Only builds the path, pointing right at angle 0; the caller fills it. Restoring the context
// undoes the transform but keeps the path. With y running down, a positive angle turns clockwise,
// so -90 degrees points up.
void arrow(cairo_t* cr, double cx, double cy, double size, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, size, 0);
    cairo_line_to(cr, -size * 0.6, -size * 0.8);
    cairo_line_to(cr, -size * 0.6, size * 0.8);
    cairo_close_path(cr);
    cairo_restore(cr);
}

}  // namespace

// The order is part of the contract: the held flags given to paint() are matched to these keys by
// index.
const std::array<HostOverlays::PadKey, 5>& HostOverlays::padKeys() {
    namespace K = runtime::Keyboard;
    // Thumbs rest in the lower corners; the status bar along the top stays clear.
    static const std::array<PadKey, 5> keys = {{{92, 330, 34, K::UP},
                                                {40, 392, 34, K::LEFT},
                                                {144, 392, 34, K::RIGHT},
                                                {92, 446, 30, K::DOWN},
                                                {572, 406, 48, K::SPACE}}};
    return keys;
}

bool HostOverlays::modal(const DesktopServices& services) {
    return services.quitAsked() || services.leaderboardShown();
}

// A dialog that is up returns before the pad is looked at, so a tap beside its buttons gives no
// target instead of pressing a key beneath it.
HostOverlays::Hit HostOverlays::hitAt(const DesktopServices& services, render::StagePoint p) {
    if (services.quitAsked()) {
        if (kQuitYes.contains(p)) return {Target::QuitYes};
        if (kQuitNo.contains(p)) return {Target::QuitNo};
        return {};
    }
    if (services.leaderboardShown()) {
        // Anywhere outside the panel closes it too, as a player tapping away would expect.
        if (kTableClose.contains(p) || !kTablePanel.contains(p)) return {Target::CloseTable};
        return {};
    }
    if (services.controlPadShown()) {
        for (const PadKey& k : padKeys()) {
            // Compares squared distances, which needs no root: (100, 350) is 8 and 20 from the up
            // key, and 64 + 400 = 464 is within 34 * 34 = 1156. The circles do not overlap, so
            // their order does not affect the hit.
            double dx = p.x - k.x, dy = p.y - k.y;
            if (dx * dx + dy * dy <= k.r * k.r) return {Target::Pad, k.keyCode};
        }
    }
    return {};
}

// The dialog up, from the library's art; false where there is none to draw it with.
bool HostOverlays::paintDialog(render::Renderer& renderer, const DesktopServices& services) const {
    if (services.quitAsked()) {
        // Made once and kept. If the library gives nothing the pointer stays null, so the next
        // paint asks again.
        if (!quitDialog_) quitDialog_ = instance(library_, "HostQuitDialog");
        if (!quitDialog_) return false;
        setShown(*quitDialog_, "yesRing", yesSelected_);
        setShown(*quitDialog_, "noRing", !yesSelected_);
        renderer.renderOver(*quitDialog_);
        return true;
    }
    // Reached only with the table up, because paint() calls this just for a modal dialog and the
    // quit question has returned above.
    if (!scoresTable_) scoresTable_ = instance(library_, "HostScoresTable");
    if (!scoresTable_) return false;
    const auto& entries = services.leaderboard().entries();
    runtime::MovieClip& table = *scoresTable_;
    setShown(table, "emptyTxt", entries.empty());
    // Every one of the ten rows is written, even past the last entry, because the clip still holds
    // the texts of its previous showing.
    for (std::size_t i = 0; i < 10; ++i) {
        std::string n = std::to_string(i);
        bool row = i < entries.size();
        setText(table, "place" + n, row ? std::to_string(i + 1) + "." : "");
        setText(table, "score" + n, row ? std::to_string(entries[i].score) : "");
        setText(table, "date" + n, row ? entries[i].date : "");
        // A marked place outside 0 to 9 matches no row and leaves every mark hidden.
        setShown(table, "mark" + n, static_cast<int>(i) == services.markedPlace());
    }
    renderer.renderOver(table);
    return true;
}

bool HostOverlays::shown(const DesktopServices& services) {
    return modal(services) || services.controlPadShown() || !services.notice().empty();
}

void HostOverlays::paint(render::Renderer& renderer, const DesktopServices& services,
                         const std::array<bool, 5>& heldPadKeys) const {
    const bool dialog = modal(services);
    const bool pad = services.controlPadShown() && !dialog && !(settings_ && settings_->isOpen());
    const std::string notice = services.notice();
    // The settings screen and its button are the game's art, over everything but the dialogs
    // (which never show with them).
    if (settings_ && settings_->isOpen()) settings_->paint(renderer, library_);
    // The callback is tested first because calling an empty std::function throws.
    if (int place = settingsButton_ ? settingsButton_() : 0; place != 0 && settings_)
        settings_->paintOpenButton(renderer, library_, place == 1);
    if (!pad && !dialog && notice.empty()) return;
    // The order of the operands matters: without a dialog up, paintDialog() would fall through to
    // the table and draw it.
    const bool drawnWithArt = dialog && paintDialog(renderer, services);
    cairo_t* cr = renderer.canvas().cairo();
    const render::Viewport& v = renderer.viewport();
    int pixelWidth = renderer.canvas().width(), pixelHeight = renderer.canvas().height();
    // Everything below changes the renderer's own context, so its state is saved here and put back
    // at the end.
    cairo_save(cr);
    // Whatever the stage's drawing left behind, the overlays are placed from the pixel grid.
    cairo_identity_matrix(cr);
    cairo_reset_clip(cr);
    if (dialog && !drawnWithArt) {
        // Dims the whole window, bars included, so it has to come before the change to stage
        // units.
        cairo_rectangle(cr, 0, 0, pixelWidth, pixelHeight);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
        cairo_fill(cr);
    }
    // Translating before scaling keeps the offset in pixels: with an offset of 40 and a scale of
    // 2, stage x 100 lands on 40 + 200 = 240.
    cairo_translate(cr, v.offsetX, v.offsetY);
    cairo_scale(cr, v.scaleX, v.scaleY);
    if (pad) paintPad(cr, heldPadKeys);
    // The quit question wins when both are up, as in hitAt(), so the table and its save warning
    // wait until it is answered.
    const bool table = services.leaderboardShown() && !services.quitAsked();
    if (!drawnWithArt) {
        if (table) paintTable(cr, services);
        if (services.quitAsked()) paintQuit(cr);
    }
    // Beneath the table, so it is read together with the score it is about.
    if (std::string problem = table ? services.scoreNotSaved() : ""; !problem.empty())
        paintNotice(cr, problem, kTablePanel.y + kTablePanel.h + 6, 0xffab91);
    // Low on the stage, where no button of the game sits.
    if (!notice.empty()) paintNotice(cr, notice, 400, 0xffffff);
    cairo_restore(cr);
}

// The frame-time readout: a line of small text on a dark strip, in pixels, whatever the scale.
void HostOverlays::paintReadout(cairo_t* cr, const char* line) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_reset_clip(cr);
    cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 13);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, line, &ext);
    // Sized by the advance, so trailing spaces count too. The strip starts at 4 and the text at
    // 10, which leaves 6 pixels on either side.
    cairo_rectangle(cr, 4, 4, ext.x_advance + 12, 22);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.65);
    cairo_fill(cr);
    cairo_move_to(cr, 10, 20);
    cairo_set_source_rgb(cr, 0.85, 1, 0.85);
    cairo_show_text(cr, line);
    cairo_restore(cr);
}

void HostOverlays::paintPad(cairo_t* cr, const std::array<bool, 5>& held) const {
    const auto& keys = padKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const PadKey& k = keys[i];
        // Drops any current point left by earlier text, from which the arc would otherwise draw a
        // line.
        cairo_new_path(cr);
        cairo_arc(cr, k.x, k.y, k.r, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 1, held[i] ? 0.55 : 0.28);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2.5);
        cairo_set_source_rgba(cr, 0.1, 0.1, 0.1, 0.55);
        cairo_stroke(cr);
        // Set before the switch because the arrows are filled with it after the switch; text()
        // sets a colour of its own.
        cairo_set_source_rgba(cr, 0.1, 0.1, 0.1, held[i] ? 0.85 : 0.6);
        namespace K = runtime::Keyboard;
        switch (k.keyCode) {
            case K::UP:
                arrow(cr, k.x, k.y, k.r * 0.45, -M_PI / 2);
                break;
            case K::DOWN:
                arrow(cr, k.x, k.y, k.r * 0.45, M_PI / 2);
                break;
            case K::LEFT:
                arrow(cr, k.x, k.y, k.r * 0.45, M_PI);
                break;
            case K::RIGHT:
                arrow(cr, k.x, k.y, k.r * 0.45, 0);
                break;
            default:
                text(cr, "HOP", k.x, k.y + 7, 20, 0x263238, true);
                // Continues the loop over the keys, skipping the fill below, which is meant for an
                // arrow's path.
                continue;
        }
        cairo_fill(cr);
    }
}

void HostOverlays::paintQuit(cairo_t* cr) const {
    panel(cr, kQuitPanel);
    text(cr, "Quit?", kQuitPanel.x + kQuitPanel.w / 2, kQuitPanel.y + 64, 34, 0xffffff, true);
    button(cr, kQuitYes, "Yes", yesSelected_);
    button(cr, kQuitNo, "No", !yesSelected_);
}

void HostOverlays::paintTable(cairo_t* cr, const DesktopServices& services) const {
    panel(cr, kTablePanel);
    double cx = kTablePanel.x + kTablePanel.w / 2;
    text(cr, "High scores", cx, kTablePanel.y + 44, 28, 0xffffff, true);
    const auto& entries = services.leaderboard().entries();
    if (entries.empty()) text(cr, "No scores yet", cx, kTablePanel.y + 150, 20, 0xcfd8dc, false);
    // The first baseline is 60 + 82 = 142 and each row adds 27, so the third sits at 196.
    double y = kTablePanel.y + 82;
    for (std::size_t i = 0; i < entries.size(); ++i, y += 27) {
        if (static_cast<int>(i) == services.markedPlace()) {
            // Drawn before the row's text so that the text stays on top. It reaches from 20 above
            // the baseline to 6 below: 122 to 148 for the first row.
            roundBox(cr, {kTablePanel.x + 18, y - 20, kTablePanel.w - 36, 26}, 8);
            rgb(cr, 0xffa726, 0.35);
            cairo_fill(cr);
        }
        text(cr, std::to_string(i + 1) + ".", kTablePanel.x + 30, y, 18, 0xffcc80, true, false);
        text(cr, std::to_string(entries[i].score), kTablePanel.x + 78, y, 18, 0xffffff, true,
             false);
        text(cr, entries[i].date, kTablePanel.x + 200, y, 17, 0xcfd8dc, false, false);
    }
    // Shown as selected at all times, being the table's only button.
    button(cr, kTableClose, "Close", true);
}

// A word for the player over whatever is up, in a panel of its own, `top` in stage units.
void HostOverlays::paintNotice(cairo_t* cr, const std::string& message, double top,
                               int colour) const {
    constexpr double kSize = 17, kHeight = 38;
    // Must be the same face, weight and size that text() uses below, or the panel is measured for
    // different lettering.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, kSize);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, message.c_str(), &ext);
    // Leaves 22 units on either side of the text: an advance of 200 gives a panel 244 wide, from
    // 198 to 442. The cap of 620 keeps the panel between 10 and 630.
    double w = std::min(620.0, ext.x_advance + 44);
    panel(cr, {320 - w / 2, top, w, kHeight});
    // Half the height plus 6 puts the baseline just below the panel's middle: 425 for a panel
    // whose top is at 400.
    text(cr, message, 320, top + kHeight / 2 + 6, kSize, colour, true);
}

}  // namespace rolvanes::host
