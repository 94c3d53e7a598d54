// The soak's own checks must see a blow-up wherever in the world it happens, and a short soak of
// the real game must hold (the full one runs with `make soak`).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Soak.hpp"
#include "SoakChecks.hpp"
#include "keltoengine/core/KeltoEngine.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/WheelEdgeParticle.hpp"
#include "keltoengine/particles/WheelParticle.hpp"

using rolvanes::soak::checkFinite;

TEST(SoakChecks, ABadNumberAnywhereInTheWorldIsFound) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* where;
        void (*spoil)(keltoengine::CircleParticle&, keltoengine::WheelParticle&, double);
        double value;
        const char* said;
    };
    const Case cases[] = {
        {"position", [](auto& c, auto&, double v) { c.pos->x = v; }, nan, "particle"},
        {"old position", [](auto& c, auto&, double v) { c.old.y = v; }, inf, "particle"},
        {"velocity", [](auto& c, auto&, double v) { c.velocity.x = v; }, -inf, "particle"},
        {"wheel rim", [](auto&, auto& w, double v) { w.rim->pos->y = v; }, nan, "rim of wheel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        keltoengine::KeltoEngine world;
        auto tank = world.newKeltoObject();
        auto circle = tank->newCircleParticle(10, 20, 5);
        auto wheel = tank->newWheelParticle(40, 20, 8);
        world.newCircleParticle(0, 0, 3);
        ASSERT_EQ(checkFinite(world), "");
        c.spoil(*circle, *wheel, c.value);
        std::string said = checkFinite(world);
        EXPECT_NE(said.find("assembly 0"), std::string::npos) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
}

TEST(Soak, AShortSoakOfTheGameHoldsAndPlaysBackTheSame) {
    rolvanes::soak::SoakSettings settings;
    settings.frames = 12 * 400;
    settings.seed = 3;
    auto r = rolvanes::soak::runSoak(settings);
    EXPECT_TRUE(r.ok()) << r.failure;
    EXPECT_EQ(r.frames, settings.frames);
    EXPECT_GT(r.events.value("startup", 0), 0) << r.events.dump();
}
