// Pictures and sound into a video file, through FFmpeg's libraries (no ffmpeg process).
//
// The container follows the file's extension: .webm holds VP9 and Opus, .mp4 holds H.264 and AAC
// (with its index at the front, so a browser can start playing before it has the whole file).
// Pictures come as cairo's ARGB32 rows at the video's size; sound as interleaved stereo floats at
// the encoder's rate. Timestamps are counted here: picture n is shown at n / fps, and the sound
// runs on from 0 without gaps, so the caller keeps the two in step by handing over one game
// frame of each at a time.
//
// The quality settings (constant quality, no bitrate target, for the game's flat colours):
//   VP9   crf 36, realtime speed 8, row-multithreaded      Opus  128 kbit/s
//   H.264 crf 23, preset veryfast, high profile            AAC   160 kbit/s
// A key frame every two seconds, so a player can seek.
//
// Nothing of FFmpeg shows in this header.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace rolvanes::host {

enum class VideoContainer { WebM, Mp4 };

// By the path's extension, in any case; nothing for any other.
std::optional<VideoContainer> containerOf(const std::string& path);

struct VideoFormat {
    VideoContainer container = VideoContainer::WebM;
    int width = 1280;  // even, at least 16
    int height = 960;
    int fps = 60;
    int soundRate = 48000;  // samples per second of the sound track; 0 for none
    // The encoders by FFmpeg's names; empty for the container's own (see above).
    std::string videoEncoder;
    std::string soundEncoder;
};

class VideoEncoder {
  public:
    // Opens `path` (truncated) and its encoders; null with a one-line reason in `error`.
    static std::unique_ptr<VideoEncoder> open(const std::string& path, const VideoFormat& format,
                                              std::string& error);
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // The next picture: `height` rows of `width` native-endian 0xAARRGGBB words, `stride` bytes
    // apart (alpha is ignored; the stage is opaque). "" or a one-line reason.
    std::string addPicture(const unsigned char* argb, int stride);
    // The next `frames` frames of stereo sound (full scale ±1). "" or a one-line reason.
    std::string addSound(const float* stereo, int frames);
    // Sends what the encoders still hold and closes the file. "" or a one-line reason.
    std::string finish();

    struct State;

  private:
    explicit VideoEncoder(std::unique_ptr<State> state);
    std::unique_ptr<State> s_;
};

}  // namespace rolvanes::host
