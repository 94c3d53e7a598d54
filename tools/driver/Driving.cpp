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

// Falling freely: the body's downward speed grows by about gravity's one unit per frame, and
// it is already this fast (a slope or a bump does not give that).
constexpr double kFallSpeed = 6;
constexpr double kFreeFall = 0.3;  // how far a frame's gain may be from gravity's

// The body's height over the last frames, to tell a free fall from driving down a slope.
struct FallWatch {
    double y[3] = {0, 0, 0};
    int seen = 0;

    void note(double bodyY) {
        y[0] = y[1];
        y[1] = y[2];
        y[2] = bodyY;
        ++seen;
    }
    bool falling() const {
        if (seen < 3) return false;
        const double v1 = y[1] - y[0], v2 = y[2] - y[1];
        return v2 > kFallSpeed && std::abs(v2 - v1 - 1) < kFreeFall;
    }
};

void steerLevel(DriveRun& run, bool hop) {
    const TankState s = run.tank();
    run.key(KEY_DOWN, false);
    run.key(KEY_UP, true);
    // A press is held for two frames, as a move holds it, so that it is seen as a press.
    run.key(KEY_SPACE, hop || (run.held(KEY_SPACE) && run.framesSinceHop() < 2));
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
    FallWatch fall;
    for (int f = 0; f < horizon; ++f) {
        const double x = run.tank().x;
        fall.note(run.tank().y);
        if (f >= standFrom && f < standTo)
            standStill(run, x - lastX);
        else
            steerLevel(run, patience.hopWhenFalling && fall.falling() &&
                                run.framesSinceHop() >= kHopGapFrames);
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
