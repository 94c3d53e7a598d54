#include "host/video/VideoExport.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "host/FrameInterpolator.hpp"
#include "host/headless/HeadlessHost.hpp"
#include "host/video/EncoderThread.hpp"
#include "host/video/ExportProgress.hpp"
#include "host/video/OfflineAudio.hpp"
#include "render/Renderer.hpp"
#include "runtime/Context.hpp"
#include "runtime/Stage.hpp"

namespace rolvanes::host {

namespace {

constexpr int kGameFps = 30;

// Where the video goes: OUT, or what it links to (the link stays a link). Refused up front when
// it is there and not a regular file, rather than after the whole run has been rendered.
std::optional<std::string> targetOf(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    // A link may point at a file still to be made, which canonical() cannot resolve.
    fs::path target(path);
    std::error_code ec;
    for (int hops = 0; hops < 16 && fs::is_symlink(target, ec); ++hops) {
        fs::path to = fs::read_symlink(target, ec);
        if (ec) break;
        target = to.is_absolute() ? to : target.parent_path() / to;
    }
    struct stat st;
    if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = "cannot write " + path + ": it is there and not a regular file";
        return std::nullopt;
    }
    return target.string();
}

// A fresh hidden file beside `path` (so the final rename stays on one file system), created
// exclusively: nothing already there is followed or overwritten.
std::optional<std::string> makeTempBeside(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    fs::path target(path);
    fs::path dir = target.parent_path();
    std::string pattern =
        ((dir.empty() ? fs::path(".") : dir) / ("." + target.filename().string() + ".XXXXXX"))
            .string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // mkstemp makes it private; the finished video gets what any new file of the player's gets.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    ::close(fd);
    return std::string(name.data());
}

std::string syncFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        std::string why = std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return why;
    }
    ::close(fd);
    return "";
}

bool stopped(const VideoSettings& s) {
    return s.stopRequested && s.stopRequested();
}

// Runs the frames into an open encoder; "" or the reason it stopped.
std::string encodeRun(runtime::Context& context, HeadlessHost& host, OfflineAudioBackend* audio,
                      std::int64_t frames, const VideoSettings& s, VideoEncoder& videoEncoder,
                      std::ostream* progressOut, std::int64_t& ran) {
    EncoderThread encoder(videoEncoder);
    // The stage keeps its proportions at any video size, with bars where they differ.
    render::Renderer renderer(s.width, s.height, render::ScaleMode::Fit);
    FrameInterpolator interpolator;
    const int perFrame = s.fps / kGameFps;
    std::optional<ExportProgress> progress;
    if (progressOut) progress.emplace(*progressOut, frames * perFrame);
    const std::int64_t rate = audio ? audio->rate() : 0;
    std::string why;
    for (std::int64_t k = 0; k < frames && why.empty(); ++k) {
        if (stopped(s)) {
            why = "the export was stopped; " + s.path + " was not written";
            break;
        }
        host.run(1);
        ++ran;
        runtime::Stage& stage = *context.stage();
        interpolator.capture(stage);
        for (int i = 1; i <= perFrame && why.empty(); ++i) {
            interpolator.apply(static_cast<double>(i) / perFrame);
            renderer.render(stage);
            interpolator.restore();
            render::Canvas& canvas = renderer.canvas();
            canvas.flush();
            why = encoder.addPicture(canvas.data(), canvas.stride(), canvas.height());
        }
        if (audio && why.empty()) {
            // Frame k's sound is samples [k·rate/30, (k+1)·rate/30), whatever the rate.
            const auto n = static_cast<int>((k + 1) * rate / kGameFps - k * rate / kGameFps);
            why = encoder.addSound(audio->mix(n), n);
        }
        if (progress) progress->update((k + 1) * perFrame);
    }
    std::string left = encoder.drain();
    if (progress) progress->finish();
    return why.empty() ? left : why;
}

}  // namespace

VideoExportResult exportVideo(runtime::Context& context, HeadlessHost& host,
                              OfflineAudioBackend* audio, std::int64_t frames,
                              const VideoSettings& s, std::ostream* progressOut) {
    VideoExportResult result;
    std::optional<VideoContainer> container = containerOf(s.path);
    if (!container) {
        result.error = "cannot write " + s.path + ": a video file ends in .webm or .mp4";
        return result;
    }
    if (s.fps <= 0 || s.fps % kGameFps != 0) {
        result.error = "a video runs at 30 or 60 frames per second";
        return result;
    }
    std::optional<std::string> target = targetOf(s.path, result.error);
    if (!target) return result;
    std::optional<std::string> temp = makeTempBeside(*target, result.error);
    if (!temp) return result;

    VideoFormat format;
    format.container = *container;
    format.width = s.width;
    format.height = s.height;
    format.fps = s.fps;
    format.soundRate = audio ? audio->rate() : 0;
    format.videoEncoder = s.videoEncoder;
    format.soundEncoder = s.soundEncoder;
    std::string why;
    if (auto encoder = VideoEncoder::open(*temp, format, why)) {
        why = encodeRun(context, host, audio, frames, s, *encoder, progressOut, result.frames);
        if (why.empty()) why = encoder->finish();
    }
    if (why.empty()) {
        if (std::string e = syncFile(*temp); !e.empty()) why = "cannot write " + s.path + ": " + e;
    }
    if (why.empty() && stopped(s)) why = "the export was stopped; " + s.path + " was not written";
    if (why.empty() && std::rename(temp->c_str(), target->c_str()) != 0)
        why = "cannot write " + s.path + ": " + std::strerror(errno);
    if (!why.empty()) {
        std::remove(temp->c_str());
        // The encoder names the temporary file; the player only knows OUT.
        for (std::size_t at; (at = why.find(*temp)) != std::string::npos;)
            why.replace(at, temp->size(), s.path);
        result.error = why;
    }
    return result;
}

}  // namespace rolvanes::host
