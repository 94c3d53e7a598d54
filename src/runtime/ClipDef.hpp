// Symbol definitions: the immutable, shared description of an animated clip — its numbered
// frames, and on each frame a drawing and the children placed on it. One ClipDef serves every
// instance of the symbol; each MovieClip instance keeps only its own state (frame, transform,
// the child objects it made).
//
// Frames are numbered from 1 (frame 0 does not exist). A child is placed on a frame through a
// Placement in a *slot*: when the clip moves to another frame, a child whose slot is placed on
// both frames is kept (the same object), so code that has changed it (its text, its frame, its
// listeners) keeps those changes; a child whose slot is not on the new frame leaves the clip;
// a slot that appears anew makes a fresh child. The timeline sets a kept child's transform
// again only where the new frame places it differently (an animation key), and leaves it alone
// where the frame repeats the previous one.
//
// Building a definition touches no runtime context and no shared state (nor does recording a
// Graphics into a Drawing), so the art may build its symbols on worker threads at start-up.
// Everything else, a Placement's make() included, runs on the runtime's one thread: the current
// context is per thread, and clips, timers and sounds need it.
//
// Building a symbol (the art):
//   ClipBuilder b("StartInterface");
//   b.frame().draw(backgroundDrawing)
//            .place(Placement::symbol("PlayButton").named("playBut").at(320, 300))
//            .place(Placement::text({"Hello", {.size = 20}}).named("titleTxt").at(200, 40));
//   library.registerClip(b.build());
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Graphics.hpp"
#include "runtime/TextField.hpp"

namespace runtime {

class DisplayObject;
class MovieClip;
struct ClipDef;

struct Placement {
    // Same slot on two frames = same child. Left at -1, the builder gives each placement a slot
    // of its own (repeatFrame copies slots, so repeated frames keep their children).
    int slot = -1;
    std::string name{};
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, alpha = 1;
    bool visible = true;
    // Makes the child. Called once per clip instance per slot appearance.
    std::function<std::shared_ptr<DisplayObject>()> make{};

    // A nested instance of a library symbol, looked up by name when the child is made (so a
    // symbol that the game binds to a class of its own is made as that class).
    static Placement symbol(std::string symbolName);
    // A nested clip from a definition that is not in the library.
    static Placement clip(std::shared_ptr<const ClipDef> def);
    // A Shape showing a shared drawing.
    static Placement shape(std::shared_ptr<const Drawing> drawing);
    // A fresh TextField from a definition.
    static Placement text(TextFieldDef def);
    // Anything else.
    static Placement custom(std::function<std::shared_ptr<DisplayObject>()> make);

    Placement& named(std::string n) {
        name = std::move(n);
        return *this;
    }
    Placement& at(double px, double py) {
        x = px;
        y = py;
        return *this;
    }
    Placement& rotated(double degrees) {
        rotation = degrees;
        return *this;
    }
    Placement& scaled(double sx, double sy) {
        scaleX = sx;
        scaleY = sy;
        return *this;
    }
    Placement& faded(double a) {
        alpha = a;
        return *this;
    }
    Placement& hidden() {
        visible = false;
        return *this;
    }
    Placement& inSlot(int s) {
        slot = s;
        return *this;
    }

    // Same place on screen (slot, name, transform); `make` is not compared.
    bool sameLayout(const Placement& other) const;
};

struct FrameDef {
    std::string label{};                       // optional; gotoAndStop("label") finds it
    std::shared_ptr<const Drawing> drawing{};  // drawn beneath the children; may be null
    // The editor's stop action: a clip entering this frame (frame 1 also when it is made)
    // stops playing there, before the frame's script runs.
    bool stop = false;
    std::vector<Placement> placements{};  // bottom to top
};

struct ClipDef {
    std::string symbol{};            // the library name; may be empty for anonymous clips
    std::vector<FrameDef> frames{};  // frames[0] is frame 1; never empty once built
};

class ClipBuilder {
  public:
    explicit ClipBuilder(std::string symbol);

    // Starts the next frame, empty (the first call starts frame 1).
    ClipBuilder& frame();
    // Starts the next frame as a copy of the previous one (same drawing, same slots, so the
    // same children), to be changed from there.
    ClipBuilder& repeatFrame();
    // Adds `count` frames, each a copy of the previous one.
    ClipBuilder& holdFrames(int count);
    ClipBuilder& label(std::string name);
    // Marks the current frame as one the clip stops on (for every instance of the symbol).
    ClipBuilder& stopHere();
    ClipBuilder& draw(std::shared_ptr<const Drawing> drawing);
    // Adds a placement on top of the current frame's (or, when its slot is already on the
    // frame, replaces that one in place: an animation key of a repeated frame).
    ClipBuilder& place(Placement placement);
    // The current frame's placement in `slot`, to change it (std::out_of_range if absent).
    Placement& slot(int slot);
    // The slot the last placement went into.
    int lastSlot() const { return lastSlot_; }
    int frameCount() const { return static_cast<int>(def_.frames.size()); }

    // The finished definition. A symbol with no frame gets one empty frame.
    std::shared_ptr<const ClipDef> build() const;

  private:
    FrameDef& current();
    ClipDef def_;
    int nextSlot_ = 0;
    int lastSlot_ = -1;
};

}  // namespace runtime
