// The tank's controls: the key service's three events, the drive, the tilt push and the hop.
#include "game/Tank/Tank.hpp"

#include <algorithm>
#include <cmath>

#include "game/Library/SuperKey.hpp"
#include "game/SoundManager.hpp"
#include "keltoengine/core/KeltoObject.hpp"
#include "keltoengine/particles/WheelParticle.hpp"
#include "runtime/Context.hpp"
#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/Keyboard.hpp"

namespace rolvanes::game {

namespace Keyboard = runtime::Keyboard;

namespace {
constexpr double FULL_DRIVE_SPIN = 10.0;  // rim pixels a step, driven flat out on the level
}  // namespace

// Once at every new press and once per frame while any key is held. A tank that has passed the
// level stays drivable until the next level rebuilds it.
void Tank::keyDownHandle() {
    if (isPause || isMar || isDrop) return;
    if (sk->IsDown(Keyboard::UP))
        drive(speed);
    else if (sk->IsDown(Keyboard::DOWN))
        drive(-speed);
    if (sk->IsDown(Keyboard::LEFT))
        AdjustTank(-TILT);
    else if (sk->IsDown(Keyboard::RIGHT))
        AdjustTank(TILT);
}

void Tank::drive(double amount) {
    for (const auto& wheel : wheels) wheel->rotateWheel(amount);
    IsStartup(true);
    if (!isDrive) {
        SoundManager::LoopEngineSound();
        isDrive = true;
    }
}

// Dispatched while the released key still reads as held, so the release of a drive key is seen
// here. The release of any other key while driving stops the sound too; the next "KeyDown"
// starts it again. No pause or break test: a sound left looping has no other way to end.
void Tank::keyUpHandle() {
    if (sk->IsDown(Keyboard::UP) || sk->IsDown(Keyboard::DOWN)) {
        SoundManager::StopLoopEngineSound();
        isDrive = false;
    }
}

// The rims' spin (pixels a step along the rim), the mean over the wheels, against the spin of a
// tank driven flat out on level ground (a wheel spinning free in the air revs past it). Read only:
// nothing of the run depends on it.
double Tank::wheelDrive() const {
    if (wheels.empty()) return 0;
    double spin = 0;
    for (const auto& wheel : wheels) {
        const keltoengine::WheelEdgeParticle& rim = *wheel->rim;
        spin += std::hypot(rim.pos->x - rim.old.x, rim.pos->y - rim.old.y);
    }
    spin /= static_cast<double>(wheels.size());
    return std::clamp(spin / FULL_DRIVE_SPIN, 0.0, 1.0);
}

// The event names no key, so any new press while space is held hops too. A falling tank may hop.
void Tank::singleKeyDownHandle() {
    if (isPause || isMar) return;
    if (sk->IsDown(Keyboard::SPACE)) ThrustGround();
}

void Tank::ThrustGround() {
    if (!tank) return;
    const double now = runtime::getTimer();
    if (now - lastJump > jumpWait) {
        // Two thrusts, as two separate kicks: every particle moves 18 units up at once and so
        // carries that much upward speed into the next step.
        tank->thrust(0, -HOP);
        tank->thrust(0, -HOP);
        lastJump = now;
    }
}

void Tank::AdjustTank(double force) {
    if (!tank) return;
    if (bodyClip->x > TILT_LIMIT_X) return;
    const double now = runtime::getTimer();
    if (now - lastJump2 > jumpWait2) {
        const keltoengine::MyVector centre = tank->getCenter();
        wheels.front()->rotationalForce(force, centre);
        wheels.back()->rotationalForce(force, centre);
        lastJump2 = now;
    }
}

}  // namespace rolvanes::game
