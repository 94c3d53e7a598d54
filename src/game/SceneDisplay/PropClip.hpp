// What the three props (Star, Bomb, Jerrican) have in common: a library clip of at least 20
// frames that rests on frame 1, plays frames 2 to 20 as its pickup animation once picked up, and
// on frame 20 takes itself off the display. Each kind names the event that its pickup reports.
//
// A prop's position (scene units, the prop layer's space) is set once when it is made and never
// changes.
#pragma once

#include <memory>
#include <string_view>

#include "runtime/MovieClip.hpp"

namespace rolvanes::game {

class PropClip : public runtime::MovieClip {
  public:
    static constexpr int REST_FRAME = 1;
    static constexpr int GONE_FRAME = 20;

    // Throws std::out_of_range when the symbol has fewer than 20 frames.
    explicit PropClip(std::shared_ptr<const runtime::ClipDef> def);
    ~PropClip() override;

    // "getStar", "getBomb" or "getJerrican".
    virtual const char* pickupEvent() const = 0;

    // Plays the pickup animation from the current frame on, to its end on frame 20.
    void PickUp();
    bool PickedUp() const { return pickedUp; }

  protected:
    // The definition of `symbol` in the current context's library.
    static std::shared_ptr<const runtime::ClipDef> symbolDef(std::string_view symbol);

  private:
    void restFrame();

    bool pickedUp = false;
};

}  // namespace rolvanes::game
