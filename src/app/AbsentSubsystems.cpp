/*
 * Supplies an engine world without contents and a tank reduced to plain numbers that reports its
 * own death.
 */
#include "app/AbsentSubsystems.hpp"

#include "game/GameEvents.hpp"
#include "keltoengine/core/KeltoEngine.hpp"
#include "runtime/Event.hpp"

namespace rolvanes::app {

void AbsentSceneModel::Initialize(game::IGameBase&) {
    world_ = std::make_shared<keltoengine::KeltoEngine>();
}

void AbsentTank::Create(double x, double y) {
    x_ = x;
    y_ = y;
    health_ = 100;
}

void AbsentTank::Health(int value) {
    // Death is dispatched once: after Health(0), Health(50) is ignored until Create restores 100.
    if (health_ <= 0) return;
    health_ = value;
    if (health_ <= 0) {
        runtime::Event dead(game::GameEvent::dead);
        dispatchEvent(dead);
    }
}

}  // namespace rolvanes::app
