#include "Driving.hpp"

#include <algorithm>
#include <cmath>

#include "DriveRun.hpp"

namespace rolvanes::driver {

namespace {

// How far the body may lean before the look-ahead policy pushes it back, degrees.
constexpr double kLevelBand = 12;
// Below this the tank is one rough landing from breaking: the driver treats it as broken.
constexpr int kLeastHealth = 40;

void steerLevel(DriveRun& run) {
    const TankState s = run.tank();
    run.key(KEY_DOWN, false);
    run.key(KEY_UP, true);
    run.key(KEY_SPACE, false);
    run.key(KEY_LEFT, s.rotation > kLevelBand);
    run.key(KEY_RIGHT, s.rotation < -kLevelBand);
}

}  // namespace

SegmentResult playMove(DriveRun& run, int index) {
    const Move m = Move::of(index);
    SegmentResult r;
    for (int f = 0; f < kSegmentFrames; ++f) {
        run.key(KEY_UP, m.drive == 0);
        run.key(KEY_DOWN, m.drive == 2);
        run.key(KEY_LEFT, m.tilt == 1);
        run.key(KEY_RIGHT, m.tilt == 2);
        // Held for two frames so the press is seen as a press; released well before the next.
        run.key(KEY_SPACE, m.hop && f < 2);
        run.frame();
        const DriveRun::Check c = run.check();
        if (c.lost) r.lost = true;
        if (c.passed && !r.lost) r.passed = true;
        if (r.lost || r.passed) break;
    }
    return r;
}

// Sooner is better, and so is healthier: a pass on the last of the health is no proof.
double passMark(const DriveRun& run, int health0) {
    const int health = run.tank().health;
    if (health <= kLeastHealth) return kLostMark + run.tank().x;
    return kPassedMark - static_cast<double>(run.framesRun()) -
           40.0 * std::max(0, health0 - health);
}

// Brakes to a stand and stays there, level.
void standStill(DriveRun& run, double speed) {
    const TankState s = run.tank();
    run.key(KEY_UP, false);
    run.key(KEY_DOWN, speed > 0.3);
    run.key(KEY_SPACE, false);
    run.key(KEY_LEFT, s.rotation > kLevelBand);
    run.key(KEY_RIGHT, s.rotation < -kLevelBand);
}

double judgeMove(DriveRun& run, int move, Patience patience) {
    const int health0 = run.tank().health;
    const SegmentResult r = playMove(run, move);
    if (r.lost) return kLostMark + run.tank().x;
    if (r.passed) return passMark(run, health0);
    const bool patient = patience.waitFrames >= 0;
    const int standFrom = patience.driveFirst;
    const int standTo = standFrom + std::max(0, patience.waitFrames);
    const int horizon =
        patient ? kLongestDriveFirst + kLongestWait + kLookaheadFrames : kLookaheadFrames;
    double lastX = run.tank().x;
    for (int f = 0; f < horizon; ++f) {
        const double x = run.tank().x;
        if (f >= standFrom && f < standTo)
            standStill(run, x - lastX);
        else
            steerLevel(run);
        lastX = x;
        run.frame();
        const DriveRun::Check c = run.check();
        if (c.lost) return kLostMark + run.tank().x;
        if (c.passed) return passMark(run, health0);
    }
    const TankState s = run.tank();
    // Health is the margin that a replay keeps when the ground changes a little: spend it dearly.
    if (s.health <= kLeastHealth) return kLostMark + s.x;
    double mark = s.x - 40.0 * std::max(0, health0 - s.health);
    // On its back the tank wears down and cannot drive on: as good as lost, only slower.
    if (std::abs(s.rotation) > 100) mark -= 3000;
    return mark;
}

}  // namespace rolvanes::driver
