// The props of the current level: made from the level's placement list, shown only near the
// tank, and tested against the tank's body on every frame. A prop that the body touches is
// reported as "getStar", "getBomb" or "getJerrican" on SceneDisplay::instance(), plays its pickup
// animation and is dropped from the level's props, so it reports once. Destroy and Create bring
// every prop of the level back, also those already picked up.
//
// Per frame, in this order:
//   intelligentShow — a prop less than 350 from the tank's x (horizontally only) is put on
//     display, on top of the ones shown before it this frame; any other is taken off;
//   checkHit — each prop shown this frame whose stage bounds overlap those of the tank's body
//     clip is picked up (several in one frame each report once).
//
// Lives in scene layer 2 of the world frame. A steady frame allocates nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "game/SceneDisplay/PropCatalogue.hpp"
#include "runtime/Sprite.hpp"

namespace rolvanes::game {

class IGameBase;
class ITank;
class PropClip;

class PropSystem final : public runtime::Sprite {
  public:
    static constexpr double REACH = 350;  // horizontal distance from the tank, exclusive

    // A prop system in scene layer 2 of the world frame. Throws std::logic_error before
    // SceneDisplay::Initialize.
    static std::shared_ptr<PropSystem> Make();

    // Use Make(); public only for std::make_shared.
    PropSystem();
    ~PropSystem() override;

    // The props of level PassNumber, resting and off display, and the per-frame work started.
    // Props of an earlier list still on display are taken off first.
    void Create();
    // The same with the given list in place of the level's (for tools and tests).
    void Create(std::span<const PropPlacement> placements);
    // Every prop not picked up off the display; per-frame work stops. Props in their pickup
    // animation finish it and take themselves off.
    void Destroy();

    // Appends props to `props` at their places (what the level lists call).
    void AddProps(std::span<const PropPlacement> placements);

    // The props not picked up, in list order.
    std::vector<std::shared_ptr<PropClip>> props;
    // The props in reach this frame.
    std::vector<std::shared_ptr<PropClip>> screenProps;

  private:
    void startList();
    void startFrames();
    void createProp();
    void onEnterFrame();
    void intelligentShow();
    void checkHit();

    IGameBase* gameBaseObj;
    ITank* tankObj;
    // Moves on at every Create and Destroy, so a pickup listener that renews the props ends
    // the walk over the old ones.
    std::uint64_t generation = 0;
};

}  // namespace rolvanes::game
