// Smooth motion on displays faster than the game's 30 frames per second.
//
// After every simulation frame the host captures each display object's transform. When it draws
// between two frames it puts each object, for the duration of the drawing only, at the blend of its
// last two captured transforms, and afterwards writes back exactly the values it found, so drawing
// never changes the run. An object that is new (or whose transform jumped: a new life, a camera
// moved by MoveGameSceneTo, a flip) is drawn where it is, never slid across the screen.
//
// The capture also sums up what a picture depends on (transforms, visibility, drawings and their
// extents, texts, clip frames), so that the host can leave an unchanged picture on the screen
// instead of drawing it again: an idle menu then costs next to nothing.
//
// Storage is kept between frames; in a steady scene nothing is allocated.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace runtime {
class DisplayObject;
}

namespace rolvanes::host {

class FrameInterpolator {
  public:
    // Beyond these a change between two frames is a jump, not motion.
    static constexpr double kMaxStep = 64;           // parent units
    static constexpr double kMaxTurn = 45;           // degrees
    static constexpr double kMaxScaleChange = 0.25;  // relative

    // Records the tree under `root` as the newest frame; the one before becomes the older.
    void capture(const runtime::DisplayObject& root);
    // Forgets both frames (after the host drew nothing for a while, or a new scale mode).
    void reset();

    // Whether any object moved smoothly between the last two frames (worth drawing in between).
    bool moving() const { return moving_; }
    // A digest of what the newest frame looks like; equal digests draw the same picture.
    std::uint64_t digest() const { return digest_; }

    // Puts every object that moved smoothly at `t` of the way from the older frame to the newer
    // (0 the older, 1 the newer); restore() undoes it. Between the two nothing else may run.
    void apply(double t);
    void restore();

  private:
    struct Transform {
        double x, y, rotation, scaleX, scaleY;
    };
    struct Entry {
        const runtime::DisplayObject* key;
        std::weak_ptr<runtime::DisplayObject> object;
        Transform t;
    };
    struct Applied {
        runtime::DisplayObject* object;
        Transform original;
    };

    void walk(const runtime::DisplayObject& object);
    const Entry* older(const runtime::DisplayObject* key) const;
    static bool smooth(const Transform& a, const Transform& b);

    std::vector<Entry> older_, newer_;
    std::vector<Applied> applied_;
    std::uint64_t digest_ = 0;
    bool moving_ = false;
};

}  // namespace rolvanes::host
