// An animated clip: a Sprite that shows the frames of a ClipDef, numbered from 1.
//
// Playing: a playing clip moves on one frame per stage frame, after the frame's ENTER_FRAME,
// and loops from its last frame back to frame 1. Clips play whether they are on the display
// or not. A clip made with more than one frame starts playing (unless its symbol stops on
// frame 1, see FrameDef::stop); stop() holds it.
//
// Frame scripts: entering a frame (by playing on or by a goto) first lays out that frame's
// children, then runs the script attached to that frame, at once. A new clip is on frame 1
// with frame 1's children from construction; frame 1's script runs in the next timeline phase
// (at the end of the stage frame in which the clip was made, or of the next frame for a clip
// made between frames), so a subclass's constructor has time to attach it; unless a goto has
// moved the clip before. The clip does not move on in that phase: frame 1 is shown once. Going to
// the frame the clip is already on changes nothing and runs no script. A script may itself call
// play, stop or a goto.
//
// A frame's drawing becomes the clip's own graphics when the clip enters the frame, replacing
// whatever code drew there; code that draws should draw into a child instead.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/ClipDef.hpp"
#include "runtime/Sprite.hpp"

namespace runtime {

class Context;

class MovieClip : public Sprite {
  public:
    // A clip of one empty frame (a document object or code-built clip). Like every clip it
    // registers with the current runtime context (std::logic_error when there is none).
    MovieClip();
    // An instance of a symbol; the context runs its timeline.
    explicit MovieClip(std::shared_ptr<const ClipDef> def);
    ~MovieClip() override;

    int currentFrame() const { return currentFrame_; }
    int totalFrames() const;
    bool isPlaying() const { return playing_; }
    // The label of the current frame, or empty.
    const std::string& currentLabel() const;
    // The symbol name of the definition (empty for anonymous clips).
    const std::string& symbolName() const;
    const std::shared_ptr<const ClipDef>& def() const { return def_; }

    void play();
    void stop();
    // Frame numbers outside 1..totalFrames() are clamped into it.
    void gotoAndPlay(int frame);
    void gotoAndStop(int frame);
    // By frame label; std::invalid_argument naming the label when there is no such frame.
    void gotoAndPlay(std::string_view label);
    void gotoAndStop(std::string_view label);
    // One frame on (or back) and stop; at the last (first) frame only stops.
    void nextFrame();
    void prevFrame();

    // Attaches `script` to `frame` (1-based), replacing the one there; an empty function removes
    // it. std::out_of_range for a frame the clip does not have.
    void addFrameScript(int frame, std::function<void()> script);

  private:
    friend class Context;
    struct TimelineChild {
        int slot;
        const Placement* placement;  // the placement last applied (owned by def_)
        std::weak_ptr<DisplayObject> child;
    };
    void goTo(int frame);         // clamped; the current frame changes nothing
    void enterFrame(int frame);   // lay out and run the script
    void layoutFrame(int frame);  // children and drawing of `frame`
    void runScript(int frame);
    void tick();  // the context's clip phase: pending script or play on
    int findLabel(std::string_view label) const;

    std::shared_ptr<const ClipDef> def_;
    // Index = frame - 1. Shared so a script that replaces itself finishes running first.
    std::vector<std::shared_ptr<const std::function<void()>>> scripts_;
    std::vector<TimelineChild> timeline_;
    int currentFrame_ = 1;
    bool playing_ = false;
    bool scriptPending_ = true;  // frame 1's script has not run yet
    Context* context_ = nullptr;
};

}  // namespace runtime
