/*
 * Opens the audio device and mixes the game's voices into its buffers. After open hooks postMix
 * in, SDL_mixer hands over each finished buffer, and mixInto turns it into stereo floats, lets
 * mixer_ add its voices and writes 16-bit samples back in place. The game's calls change the same
 * mixer_ from other threads, so both sides hold lock_. The frame count is atomic and can be read
 * without it.
 */
#include "host/sdl/SdlAudio.hpp"

#include <algorithm>
#include <cmath>

#include "host/sdl/StderrCapture.hpp"
#include "runtime/Trace.hpp"

namespace rolvanes::host {

namespace {
// The most frames mixed in one go, which fixes the size of buffer_: a request for 10000 frames is
// done as 4096, 4096 and 1808.
constexpr int kPieceFrames = 4096;
}  // namespace

std::shared_ptr<SdlAudioBackend> SdlAudioBackend::open(std::string& error) {
    StderrCapture capture;
    auto fail = [&](std::string reason) {
        if (std::string said = capture.finish(); !said.empty()) reason += " (" + said + ")";
        error = std::move(reason);
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fail(std::string("no audio: ") + SDL_GetError());
    if (Mix_OpenAudio(runtime::SoundData::SAMPLE_RATE, AUDIO_S16SYS, 2, 1024) != 0) {
        // The reason is read before SDL_QuitSubSystem, which could replace the error text.
        std::string reason = std::string("no audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(std::move(reason));
    }
    if (std::string said = capture.finish(); !said.empty()) runtime::trace("audio: " + said);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // The device may differ from what was asked for, and mixInto reads the stream as 16-bit
    // samples, so another format is turned down. The capture is already finished here, hence no
    // call to fail.
    if (format != AUDIO_S16SYS || channels < 1) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        error = "no audio device in 16-bit samples";
        return nullptr;
    }
    // The constructor is private, out of reach of std::make_shared. The hook gets a plain pointer
    // that keeps nothing alive, so the destructor has to remove it.
    auto backend = std::shared_ptr<SdlAudioBackend>(new SdlAudioBackend(frequency, channels));
    Mix_SetPostMix(&SdlAudioBackend::postMix, backend.get());
    return backend;
}

SdlAudioBackend::SdlAudioBackend(int frequency, int channels)
    : frequency_(frequency),
      channels_(channels),
      mixer_(frequency),
      buffer_(static_cast<std::size_t>(2 * kPieceFrames)) {}

SdlAudioBackend::~SdlAudioBackend() {
    // Unhooked first, so that no callback can reach mixer_ or buffer_ while they are being
    // destroyed.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::postMix(void* self, Uint8* stream, int length) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    // Bytes to frames: 4096 bytes in stereo are 2048 samples, or 1024 frames.
    const int frames = length / static_cast<int>(sizeof(std::int16_t)) / backend->channels_;
    backend->mixInto(reinterpret_cast<std::int16_t*>(stream), frames);
}

void SdlAudioBackend::mixInto(std::int16_t* stream, int frames) {
    std::lock_guard<std::mutex> hold(lock_);
    // A mono sample goes to both sides and is averaged back afterwards. With more than two
    // channels, those past the second keep what SDL_mixer wrote.
    const int ch = channels_;
    for (int done = 0; done < frames; done += kPieceFrames) {
        const int n = std::min(kPieceFrames, frames - done);
        std::int16_t* s = stream + static_cast<std::ptrdiff_t>(done) * ch;
        float* b = buffer_.data();
        // Whatever SDL_mixer mixed itself goes through the limiter too.
        for (int f = 0; f < n; ++f) {
            b[2 * f] = s[f * ch] / 32768.0f;
            b[2 * f + 1] = (ch > 1 ? s[f * ch + 1] : s[f * ch]) / 32768.0f;
        }
        mixer_.mix(b, n);
        auto toPcm = [](float v) {
            return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        };
        for (int f = 0; f < n; ++f) {
            if (ch == 1) {
                s[f] = toPcm(0.5f * (b[2 * f] + b[2 * f + 1]));
            } else {
                s[f * ch] = toPcm(b[2 * f]);
                s[f * ch + 1] = toPcm(b[2 * f + 1]);
            }
        }
    }
    framesMixed_ += frames;
}

int SdlAudioBackend::play(const std::string&, const std::shared_ptr<const runtime::SoundData>& data,
                          double startMs, int plays) {
    std::lock_guard<std::mutex> hold(lock_);
    return mixer_.play(data, startMs, plays);
}

void SdlAudioBackend::stop(int voice) {
    std::lock_guard<std::mutex> hold(lock_);
    mixer_.stop(voice);
}

void SdlAudioBackend::setVolume(double volume) {
    std::lock_guard<std::mutex> hold(lock_);
    mixer_.setVolume(volume);
}

void SdlAudioBackend::setVoiceTransform(int voice, const runtime::SoundTransform& t) {
    std::lock_guard<std::mutex> hold(lock_);
    mixer_.setVoiceTransform(voice, t);
}

void SdlAudioBackend::setGroupVolume(runtime::SoundGroup group, double volume) {
    std::lock_guard<std::mutex> hold(lock_);
    mixer_.setGroupVolume(group, volume);
}

void SdlAudioBackend::pauseAll(bool paused) {
    std::lock_guard<std::mutex> hold(lock_);
    mixer_.setPaused(paused);
}

int SdlAudioBackend::playingVoices() const {
    std::lock_guard<std::mutex> hold(lock_);
    return mixer_.playingVoices();
}

int SdlAudioBackend::soundingVoices() const {
    std::lock_guard<std::mutex> hold(lock_);
    return mixer_.soundingVoices();
}

}  // namespace rolvanes::host
