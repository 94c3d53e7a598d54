// The command line of `rolvanes`.
//
// Parsing never exits the process: it returns what to print and the exit code, so that main() stays
// a straight line and tests can check the messages. A bad option or value is one line naming it,
// and exit code 2; `--help` prints the option table and exits 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rolvanes::app {

struct Options {
    bool headless = false;
    std::optional<std::int64_t> frames;  // stop after this many frames
    std::optional<int> level;            // practice start level, 0..11
    std::optional<std::uint64_t> seed;   // random source seed; from the clock when absent
    std::string record;                  // replay file to write, empty for none
    std::string replay;                  // replay file to play back, empty for none
    std::string snapshot;                // PNG of the last frame, empty for none
    bool report = false;
    bool mute = false;
    bool fullscreen = false;
    bool keepAspect = false;     // bars instead of stretching the stage over the window
    bool stretch = false;        // stretched as the game asks, whatever the settings say
    bool touchControls = false;  // the on-screen control pad even without a touch screen
    bool debugLog = false;
    std::string renderer;  // auto, gpu or cpu: how the window's pictures are made ("": as set)
    bool stats = false;    // the window's picture figures on stderr at exit
    // --video: the run rendered headless into this .webm or .mp4 file; empty for none.
    std::string video;
    int videoWidth = 1280;  // --video-size, even, in pixels
    int videoHeight = 960;
    int videoFps = 60;  // --video-fps, 30 or 60
    // The settings file to read and write: "" for the player's own in the window, none headless.
    std::string settings;
    std::optional<int> exportLevel;  // write this built-in level as a level file and exit
    std::string levelFile;           // practice on the level in this file, empty for none
    bool watch = false;              // reload levelFile when it changes (window only)
};

struct ParsedOptions {
    std::optional<Options> options;  // set when the program should run
    int exitCode = 0;                // when not running: 0 after --help, 2 after a bad command line
    std::string message;             // help text (stdout) or the one-line error (stderr)
};

ParsedOptions parseOptions(int argc, const char* const* argv);

// "rolvanes VERSION", what --version prints (the version is the build's project version).
std::string versionLine();

}  // namespace rolvanes::app
