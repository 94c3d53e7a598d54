// A run rendered to a video file, headless: the headless host steps the game frame by frame
// exactly as `--headless` does, and after each game frame the exporter draws fps / 30 pictures
// of it, blended from the frame before as the window blends them (the last at the frame itself),
// and the frame's slice of the sound, mixed offline by the game's own mixer. Drawing and mixing
// only read the run, so the run and its report come out the same with or without a video.
//
// The file is written beside OUT under a hidden temporary name and renamed to OUT only once it
// is complete: an export that fails or is cut short never leaves a half video under OUT's name.
// A stop asked for between two frames (`stopRequested`: the process's stop signals, Ctrl+C,
// SIGTERM or SIGHUP) ends it there and removes the unfinished file.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "host/video/VideoEncoder.hpp"

namespace runtime {
class Context;
}

namespace rolvanes::host {

class HeadlessHost;
class OfflineAudioBackend;

struct VideoSettings {
    std::string path;  // OUT, ending in .webm or .mp4
    int width = 1280;
    int height = 960;
    int fps = 60;  // 30 or 60
    // For tests: other encoders than the container's own (see VideoFormat).
    std::string videoEncoder, soundEncoder;
    // Asked between frames; true stops the export (none: it runs to the end).
    std::function<bool()> stopRequested;
};

struct VideoExportResult {
    std::int64_t frames = 0;  // game frames run
    std::string error;        // "" when OUT was written
};

// Runs `frames` game frames on `host` (whose context is `context`) into the video. `audio` is
// the context's audio backend, or null for a video without sound. `progress`, when not null,
// gets the progress bar.
VideoExportResult exportVideo(runtime::Context& context, HeadlessHost& host,
                              OfflineAudioBackend* audio, std::int64_t frames,
                              const VideoSettings& settings, std::ostream* progress);

}  // namespace rolvanes::host
