// The runtime's sounds through the audio device, mixed by the game's own mixer.
//
// SDL_mixer opens the device and calls back after each of its mixes (Mix_SetPostMix); there the
// runtime's AudioMixer adds every voice, with its volume, pitch and fades, and limits the sum,
// at whatever rate and channel count the device was opened with. SDL_mixer's own channels stay
// unused. Calls from the game and the device's callback take turns on one lock.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/AudioMixer.hpp"
#include "runtime/Sound.hpp"

namespace rolvanes::host {

class SdlAudioBackend : public runtime::AudioBackend {
  public:
    // Opens the audio device; returns null with the reason in `error` when there is none.
    static std::shared_ptr<SdlAudioBackend> open(std::string& error);
    static constexpr int kChannels = runtime::AudioMixer::kVoices;
    ~SdlAudioBackend() override;

    int play(const std::string& symbol, const std::shared_ptr<const runtime::SoundData>& data,
             double startMs, int plays) override;
    void stop(int voice) override;
    void setVolume(double volume) override;
    void setVoiceTransform(int voice, const runtime::SoundTransform& t) override;
    void setGroupVolume(runtime::SoundGroup group, double volume) override;
    // Holds every voice where it is, or lets them all go on (the host's own waits).
    void pauseAll(bool paused);

    // Voices not yet stopped / still to be heard (fading ones too).
    int playingVoices() const;
    int soundingVoices() const;
    // Frames the device has been given since the backend opened.
    long long framesMixed() const { return framesMixed_.load(); }
    int frequency() const { return frequency_; }

  private:
    SdlAudioBackend(int frequency, int channels);
    static void postMix(void* self, Uint8* stream, int length);
    void mixInto(std::int16_t* stream, int frames);

    int frequency_;
    int channels_;
    mutable std::mutex lock_;
    runtime::AudioMixer mixer_;
    std::vector<float> buffer_;  // one piece of the device's buffer, as stereo floats
    std::atomic<long long> framesMixed_{0};
};

}  // namespace rolvanes::host
