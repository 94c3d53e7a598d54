// The game's own figures, each printed as one line `bench=NAME value=V unit=U [note=...]`:
//
//   headless_fps_level0 .. 11   frames per second while driving through the level: game logic and
//                               physics, nothing drawn (the level's proof replay when there is
//                               one, else the up arrow held with a hop now and then)
//   render_ms_640x480, _1920x1080   median time to render one frame of a level in play
//   startup_ms                  the executable, from process start to its first frame done
//   peak_rss_mb                 peak resident memory of the executable's headless playthrough
//
//   game_bench [--quick] [--render-only] [--render-shots DIR]
//                               (--quick: fewer frames and repeats, for a smoke run;
//                                --render-only: just the two render figures, for profiling;
//                                --render-shots DIR: no figures, but PNGs of the start screen and
//                                of several levels in play at both sizes, drawn as the render
//                                figures draw them, to compare the picture before and after a
//                                change to the renderer)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GameSession.hpp"
#include "host/Replay.hpp"
#include "render/Renderer.hpp"
#include "runtime/Stage.hpp"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

bool quick = false;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? NAN : v[v.size() / 2];
}

void print(const char* name, double value, const char* unit, const std::string& note = {}) {
    std::printf("bench=%s value=%.3f unit=%s%s%s\n", name, value, unit,
                note.empty() ? "" : " note=", note.c_str());
    std::fflush(stdout);
}

using Session = rolvanes::bench::GameSession;

rolvanes::host::Replay drivingReplay(int level, std::string& note) {
    return rolvanes::bench::drivingReplay(ROLVANES_SOURCE_DIR, level, note);
}

void headlessFps() {
    const std::int64_t frames = quick ? 600 : 3600;
    for (int level = 0; level < 12; ++level) {
        std::string note;
        rolvanes::host::Replay replay = drivingReplay(level, note);
        Session s(level, replay.seed.value_or(42));
        s.host.setReplay(&replay);
        // The loading frames and the start screen are no part of a level.
        if (!s.runIntoPlay()) {
            print(("headless_fps_level" + std::to_string(level)).c_str(), NAN, "fps",
                  "level-not-reached");
            continue;
        }
        auto t = Clock::now();
        std::int64_t ran = s.host.run(frames);
        double seconds = msSince(t) / 1000.0;
        print(("headless_fps_level" + std::to_string(level)).c_str(), ran / seconds, "fps",
              note + ",frames=" + std::to_string(ran));
    }
}

void renderMs(int width, int height) {
    std::string note;
    rolvanes::host::Replay replay = drivingReplay(0, note);
    Session s(0, replay.seed.value_or(42));
    s.host.setReplay(&replay);
    // Into play and a second of driving, so that the scene scrolls; the 200 frames timed end
    // before the replay's tank reaches the level's end and leaves the picture.
    s.runIntoPlay();
    s.host.run(30);
    rolvanes::render::Renderer renderer(width, height);
    renderer.render(*s.context.stage());  // the first picture builds the caches
    std::vector<double> times;
    const int frames = quick ? 30 : 200;
    for (int i = 0; i < frames; ++i) {
        s.host.run(1);
        auto t = Clock::now();
        renderer.render(*s.context.stage());
        times.push_back(msSince(t));
    }
    std::string name = "render_ms_" + std::to_string(width) + "x" + std::to_string(height);
    print(name.c_str(), median(times), "ms", s.inPlay() ? "level0-in-play" : "not-in-play");
}

// Both sizes are drawn every frame from the same game, cache and all, so that a shot shows what
// the timed frames show after the same history.
void renderShots(const fs::path& dir) {
    fs::create_directories(dir);
    auto shoot = [&](Session& s, const std::string& name, int warmFrames) {
        rolvanes::render::Renderer small(640, 480), large(1920, 1080);
        for (int i = 0; i < warmFrames; ++i) {
            s.host.run(1);
            small.render(*s.context.stage());
            large.render(*s.context.stage());
        }
        for (auto* r : {&small, &large}) {
            std::string file = (dir / (name + "_" + std::to_string(r->canvas().width()) + "x" +
                                       std::to_string(r->canvas().height()) + ".png"))
                                   .string();
            std::string error = r->writePng(file);
            std::printf("%s %s\n", file.c_str(), error.empty() ? "written" : error.c_str());
        }
    };
    {
        Session s(0, 42);
        s.host.run(20);
        shoot(s, "start_screen", 10);
    }
    for (int level : {0, 2, 4, 5, 7, 9, 11}) {
        std::string note;
        rolvanes::host::Replay replay = drivingReplay(level, note);
        Session s(level, replay.seed.value_or(42));
        s.host.setReplay(&replay);
        s.host.run(150);
        shoot(s, "level" + std::to_string(level) + (s.inPlay() ? "" : "_screen"), 60);
    }
}

// Runs the executable with `args`; returns the wall time in ms and the child's peak resident KB.
std::pair<double, long> runExecutable(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string exe = ROLVANES_EXECUTABLE;
    argv.push_back(exe.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    auto t = Clock::now();
    pid_t pid = ::fork();
    if (pid == 0) {
        int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, 1);
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    double ms = msSince(t);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {NAN, 0};
    return {ms, usage.ru_maxrss};
}

void startupMs() {
    std::vector<double> times;
    for (int i = 0; i < (quick ? 3 : 15); ++i)
        times.push_back(runExecutable({"--headless", "--frames", "1", "--seed", "1"}).first);
    print("startup_ms", median(times), "ms", "headless,first-frame-and-exit");
}

// Every level in turn on the executable, each from its own start, the largest peak of them.
void peakRss() {
    long peakKb = 0;
    std::string note = "executable,every-level";
    fs::path dir = fs::temp_directory_path() / ("rolvanes-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (int level = 0; level < 12; ++level) {
        std::string how;
        rolvanes::host::Replay replay = drivingReplay(level, how);
        replay.level = level;
        fs::path file = dir / ("level" + std::to_string(level) + ".replay");
        std::ofstream(file) << rolvanes::host::formatReplay(replay);
        auto [ms, kb] = runExecutable(
            {"--headless", "--replay", file.string(), "--frames", quick ? "600" : "4000"});
        if (std::isnan(ms)) note += ",level" + std::to_string(level) + "-failed";
        peakKb = std::max(peakKb, kb);
    }
    fs::remove_all(dir);
    print("peak_rss_mb", peakKb / 1024.0, "MB", note);
}

}  // namespace

int main(int argc, char** argv) {
    bool renderOnly = false;
    for (int i = 1; i < argc; ++i) {
        quick |= std::strcmp(argv[i], "--quick") == 0;
        renderOnly |= std::strcmp(argv[i], "--render-only") == 0;
        if (std::strcmp(argv[i], "--render-shots") == 0 && i + 1 < argc) {
            renderShots(argv[i + 1]);
            return 0;
        }
    }
    if (!renderOnly) {
        startupMs();
        headlessFps();
    }
    renderMs(640, 480);
    renderMs(1920, 1080);
    if (!renderOnly) peakRss();
    return 0;
}
