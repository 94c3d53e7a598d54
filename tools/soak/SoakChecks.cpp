#include "SoakChecks.hpp"

#include <array>
#include <cmath>
#include <string_view>

#include "app/GameProgram.hpp"
#include "game/GameBase/IGameBase.hpp"
#include "game/Interface/Interface.hpp"
#include "game/Main.hpp"
#include "game/Tank/ITank.hpp"
#include "keltoengine/core/KeltoObject.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/GuideParticle.hpp"
#include "keltoengine/particles/PolygonParticle.hpp"
#include "keltoengine/particles/WheelEdgeParticle.hpp"
#include "keltoengine/particles/WheelParticle.hpp"

namespace rolvanes::soak {

namespace {

bool finite(const keltoengine::MyVector& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

std::string describe(const char* kind, std::size_t index, const keltoengine::Particle& p) {
    auto show = [](const keltoengine::MyVector& v) {
        return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
    };
    return std::string(kind) + " " + std::to_string(index) + ": pos " + show(*p.pos) + " old " +
           show(p.old) + " velocity " + show(p.velocity);
}

bool sound(const keltoengine::Particle& p) {
    return p.pos && finite(*p.pos) && finite(p.old) && finite(p.velocity);
}

template <class List>
std::string checkList(const char* kind, const List& list) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] && !sound(*list[i])) return describe(kind, i, *list[i]);
    return {};
}

}  // namespace

std::string checkFinite(const keltoengine::KeltoObject& world) {
    for (std::size_t i = 0; i < world.particles.size(); ++i) {
        const auto& p = world.particles[i];
        if (!p) continue;
        if (!sound(*p)) return describe("particle", i, *p);
        if (auto* wheel = dynamic_cast<const keltoengine::WheelParticle*>(p.get());
            wheel && wheel->rim && !sound(*wheel->rim))
            return describe("rim of wheel", i, *wheel->rim);
    }
    if (std::string bad = checkList("guide", world.guides); !bad.empty()) return bad;
    if (std::string bad = checkList("polygon", world.polygons); !bad.empty()) return bad;
    for (std::size_t i = 0; i < world.keltoObjects.size(); ++i) {
        if (!world.keltoObjects[i]) continue;
        if (std::string bad = checkFinite(*world.keltoObjects[i]); !bad.empty())
            return "assembly " + std::to_string(i) + ", " + bad;
    }
    return {};
}

std::string checkFlow(const app::GameProgram& game) {
    static constexpr std::array<std::string_view, 6> kScreens = {"",
                                                                 "StartInterface",
                                                                 "HelpInterface",
                                                                 "BalanceInterface",
                                                                 "GameOverInterface",
                                                                 "WinnerInterface"};
    const game::Main& main = game.main();
    const game::IGameBase* base = main.gameBase();
    if (!base) return {};  // still loading: no run yet
    if (base->PassNumber() < 0 || base->PassNumber() > 11)
        return "PassNumber " + std::to_string(base->PassNumber()) + " is no level";
    if (const auto* ui = dynamic_cast<const game::Interface*>(main.interface())) {
        std::string screen = ui->ScreenOnTop();
        bool known = false;
        for (auto s : kScreens) known |= screen == s;
        if (!known) return "the screen on top is \"" + screen + "\", none of the game's";
        if (ui->TimeNumber() < 0) return "TimeNumber " + std::to_string(ui->TimeNumber());
    } else {
        return "the run has no interface";
    }
    const game::ITank* tank = main.tank();
    if (!tank) return "the run has no tank";
    if (tank->LifeNumber() < 0 || tank->LifeNumber() > game::Main::NEW_GAME_LIVES)
        return "LifeNumber " + std::to_string(tank->LifeNumber());
    // One upside-down hit of 2 can take a health of 1 to -1; after that health no longer changes.
    if (tank->Health() < -1 || tank->Health() > 100)
        return "Health " + std::to_string(tank->Health());
    if (tank->StarNumber() < 0) return "StarNumber " + std::to_string(tank->StarNumber());
    if (tank->BodyClip() && (!std::isfinite(tank->x()) || !std::isfinite(tank->y())))
        return "the tank is at (" + std::to_string(tank->x()) + ", " + std::to_string(tank->y()) +
               ")";
    return {};
}

}  // namespace rolvanes::soak
