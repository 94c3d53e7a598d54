// Every level's proof replay exported as the player would export it (1280 × 960, 60 pictures a
// second), each file read back and checked, one figure line each:
//
//   video_speed_levelN   how many times faster than the run plays (its frames / 30 s over the
//                        time the export took; above 1 is faster than real time)
//   video_mb_levelN      the size of the file
//
// A file whose picture count is not the replay's frames × 2, whose length is not the run's, or
// that has no sound, is reported and makes the program exit 1.
//
//   video_bench [--mp4] [--size WxH] [--fps 30|60] [LEVEL...]   (default: every level, WebM)
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.hpp"
#include "app/GameProgram.hpp"
#include "app/Options.hpp"
#include "host/Replay.hpp"
#include "support/DecodedVideo.hpp"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::string extension = ".webm";
    int width = 1280, height = 960, fps = 60;
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--mp4") {
            extension = ".mp4";
        } else if (a == "--size" && i + 1 < argc) {
            std::sscanf(argv[++i], "%dx%d", &width, &height);
        } else if (a == "--fps" && i + 1 < argc) {
            fps = std::atoi(argv[++i]);
        } else {
            levels.push_back(std::atoi(argv[i]));
        }
    }
    if (levels.empty())
        for (int n = 0; n < 12; ++n) levels.push_back(n);

    const fs::path dir =
        fs::temp_directory_path() / ("rolvanes-video-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    int failures = 0;
    for (int n : levels) {
        const std::string replay =
            ROLVANES_SOURCE_DIR "/tests/levels/level" + std::to_string(n) + ".replay";
        auto loaded = rolvanes::host::loadReplay(replay);
        if (!loaded.replay) {
            std::fprintf(stderr, "video_bench: %s\n", loaded.error.c_str());
            return 1;
        }
        const std::int64_t frames = loaded.replay->framesNeeded();
        rolvanes::app::Options o;
        o.headless = true;
        o.replay = replay;
        o.video = (dir / ("level" + std::to_string(n) + extension)).string();
        o.videoWidth = width;
        o.videoHeight = height;
        o.videoFps = fps;
        std::ostringstream out, err;
        const auto start = std::chrono::steady_clock::now();
        const int code = rolvanes::app::runApp(o, rolvanes::app::makeGameProgram, out, err);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::string wrong;
        testsupport::DecodedVideo v;
        if (code != 0) {
            wrong = err.str();
        } else {
            v = testsupport::decodeVideo(o.video);
            const std::int64_t want = frames * (fps / 30);
            if (!v.error.empty())
                wrong = v.error;
            else if (v.pictures() != want)
                wrong = std::to_string(v.pictures()) + " pictures, not " + std::to_string(want);
            else if (std::fabs(v.duration - frames / 30.0) > 0.05)
                wrong = "lasts " + std::to_string(v.duration) + " s, not " +
                        std::to_string(frames / 30.0);
            else if (v.sound.empty())
                wrong = "no sound";
        }
        if (!wrong.empty()) {
            std::fprintf(stderr, "video_bench: level %d: %s\n", n, wrong.c_str());
            ++failures;
            continue;
        }
        std::printf(
            "bench=video_speed_level%d value=%.2f unit=x_realtime note=%lld_frames_in_%.1f_s\n", n,
            frames / 30.0 / seconds, static_cast<long long>(frames), seconds);
        std::printf("bench=video_mb_level%d value=%.2f unit=MB\n", n,
                    static_cast<double>(fs::file_size(o.video)) / 1e6);
        std::fflush(stdout);
        fs::remove(o.video);
    }
    fs::remove_all(dir);
    return failures == 0 ? 0 : 1;
}
