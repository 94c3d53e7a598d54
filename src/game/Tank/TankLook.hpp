// How the tank is drawn: every piece placed from where the particles really are, once a frame
// after the physics step, instead of one rigid picture pinned on the body centre.
//
// The soft body squashes on every hard landing, so a hull pinned on the body centre sinks
// between its wheels. Here the hull and the belt take their frame from the six wheels (centre of
// the hubs, turned with the line from the rear to the front wheel), the belt is a path round the
// wheels as they stand, and the turret rises from the hull's deck up to the two upper body
// points, squeezed when they come closer: those points are what a tank on its back lies on, so
// the turret never reaches into the road. The aerial folds down behind the turret as the tank
// rolls over. Once the tank has broken apart, each hull piece and the turret follow the
// particles that carry them and a puff of smoke rises; the intact hull, belt and turret go.
//
// Everything is placed from a TankPose: the live tank's look fills it from the particles each
// frame (Bind), and a ghost's look is given one a frame from a recorded track (BindPosed, Show),
// which places the wheels and the carriers as well, since no physics moves them.
//
// Only display objects are written: nothing here is read back by the game, so the run is the
// same whatever is drawn. Units: scene units (the tank layer), y downwards.
//
// Lifetime: the tank owns one look and binds it to each life's clip; Unbind (or the next Bind)
// stops its per-frame work. A steady frame allocates nothing.
#pragma once

#include <array>
#include <memory>

#include "game/Tank/TankPose.hpp"

namespace keltoengine {
class CircleParticle;
}

namespace runtime {
class DisplayObject;
class MovieClip;
class Shape;
}  // namespace runtime

namespace rolvanes::game {

class Tank;

class TankLook {
  public:
    TankLook() = default;
    ~TankLook();
    TankLook(const TankLook&) = delete;
    TankLook& operator=(const TankLook&) = delete;

    // Finds the drawn pieces in the life's clip and places them at once. Throws
    // std::logic_error when the clip lacks one (a wiring mistake, not a game state).
    void Bind(const Tank& tank, const std::shared_ptr<runtime::MovieClip>& clip);
    // For a clip with no tank behind it: nothing is placed until the first Show. Throws as Bind.
    void BindPosed(const std::shared_ptr<runtime::MovieClip>& clip);
    void Unbind();
    // The tank has broken apart: from now on it is drawn as its loose pieces.
    void Wreck();
    // Places every piece from the particles.
    void Update();
    // Places every piece, the wheels and the carriers from `pose`; a pose that is broken apart
    // (or whole again, a new life's) turns the drawing into the wreck (or back).
    void Show(const TankPose& pose);
    // The bound tank's pose now, as this look draws it.
    void Capture(TankPose& out) const;

    // The belt runs this far outside the wheels' rims (the outline's half width comes on top).
    static constexpr double BELT_GAP = 0.25;
    // How long the wreck's smoke rises and fades, in frames.
    static constexpr int SMOKE_FRAMES = 45;

  private:
    struct Point {
        double x = 0, y = 0;
    };
    // The hull's frame: where the body centre would be, and the turn.
    struct Frame {
        Point origin;
        double degrees = 0, cos = 1, sin = 0;
        Point toLocal(Point p) const;
        Point toScene(Point local) const;
    };
    struct Piece {
        std::shared_ptr<runtime::DisplayObject> display;
        int a = 0, b = 0, c = 0;  // the particles that carry it (indices into the assembly)
        Point rest;               // their centre at rest, in the hull's frame
        double startDegrees = 0;  // the pieces' turn when the tank broke
        double startBearing = 0;  // the bearing from a to b then
    };

    void bindPieces(const std::shared_ptr<runtime::MovieClip>& clip);
    void showIntact();
    void startWreck();
    Frame wheelFrame() const;
    Point particle(int index) const;
    void placeIntact();
    void drawBelt(const Frame& frame);
    void placeWreck();

    const Tank* tankObj = nullptr;
    // Wheels 0 to 5, then bodyRear, bodyCentre, bodyFront and head; the tank keeps them alive.
    std::array<const keltoengine::CircleParticle*, TankPose::PARTICLES> particles{};
    // What the pieces are placed from: the particles' last capture, or the last pose shown.
    TankPose pose;
    std::shared_ptr<runtime::MovieClip> clipObj;
    bool posed = false;
    // Moved by the physics on the live tank, by Show on a posed one.
    std::array<std::shared_ptr<runtime::DisplayObject>, TankPose::WHEELS> wheels{};
    std::shared_ptr<runtime::DisplayObject> bodyCarrier, headCarrier;
    std::shared_ptr<runtime::Shape> belt;
    std::shared_ptr<runtime::DisplayObject> hull, turret, aerial, smoke;
    std::array<Piece, 4> pieces{};
    // The wheels' hubs in the hull's frame when the belt was last drawn: an unchanged belt is
    // not drawn again.
    std::array<Point, 6> beltHubs{};
    bool beltDrawn = false;
    bool wrecked = false;
    int smokeFrame = 0;
    Point smokeStart;
};

}  // namespace rolvanes::game
