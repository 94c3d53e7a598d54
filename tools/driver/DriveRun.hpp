// One run of the real game, in this process and headless, exactly as the executable plays a
// replay: the same context set-up, the same host, the same program. Every key the driver presses
// goes into `replay` at the frame it is delivered, so what the driver did can be played back by
// the executable as it stands.
//
// A run owns its runtime context, and the context is current while the run lives: make one run
// at a time in a process (the driver forks to try things in parallel).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "host/Replay.hpp"
#include "runtime/Context.hpp"

namespace rolvanes::host {
class HeadlessHost;
}
namespace rolvanes::app {
class GameProgram;
}
namespace rolvanes::game {
class ITank;
struct LevelDefinition;
}  // namespace rolvanes::game

namespace rolvanes::driver {

inline constexpr int KEY_LEFT = 37, KEY_UP = 38, KEY_RIGHT = 39, KEY_DOWN = 40, KEY_SPACE = 32;

// What the driver reads of the game after a frame.
struct TankState {
    bool present = false;  // a tank with a body exists
    double x = 0, y = 0;
    double rotation = 0;  // body, degrees, positive when the nose is down
    int health = 0;
    int lives = 0;
};

class DriveRun {
  public:
    DriveRun(int level, std::uint64_t seed);
    // Every run made afterwards in this process (and its forks) plays `level` from a file in
    // the place of the built-in level of its theme.
    static void useLevel(std::shared_ptr<const game::LevelDefinition> level);
    ~DriveRun();
    DriveRun(const DriveRun&) = delete;
    DriveRun& operator=(const DriveRun&) = delete;

    // Runs the loading frames, clicks the start screen's Play button where the screen shows it,
    // and runs on until the level's tank is there. False when that never happens.
    bool start();

    // Plays `script`'s events instead of the driver's own (call before the first frame).
    void load(const host::Replay& script);

    // Holds or releases a key from the next frame on; a key already in that state is left be.
    void key(int code, bool down);
    bool held(int code) const { return keys_[static_cast<std::size_t>(code)]; }
    // Frames since the last press of space that the game took as a hop (one sooner than the
    // hop wait after the one before is refused and does not start the wait again).
    std::int64_t framesSinceHop() const;
    void releaseAll();
    void frame();

    std::int64_t framesRun() const;
    TankState tank() const;

    // The frame as the executable's snapshot draws it, 640 x 480, with the physics outlines
    // (what is solid) over the picture (what is drawn), so that the two can be compared. Empty
    // string on success, else a one-line reason.
    std::string snapshotWithOutlines(const std::string& path);

    struct Check {
        // The level end the run is after: "winner" on the last level, "overpass" on the others.
        bool passed = false;
        // A life is gone or going: the tank broke, fell, ran out of time, or lives went down.
        bool lost = false;
    };
    // One look at the game's event counts; cheap enough for every frame.
    Check check() const;

    int level() const { return level_; }
    const host::Replay& replay() const { return replay_; }

  private:
    int level_;
    int startLives_ = 0;
    runtime::Context context_;
    std::unique_ptr<host::HeadlessHost> host_;
    std::unique_ptr<app::GameProgram> program_;
    host::Replay replay_;
    std::array<bool, 256> keys_{};
    // The game's hop clock starts at 0 with the application, like this frame count.
    std::int64_t lastHop_ = 0;
};

}  // namespace rolvanes::driver
