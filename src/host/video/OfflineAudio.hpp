// The run's sound, mixed as it is played but never sent to a device: the same mixer the window
// feeds from its audio callback (volumes, glides, fades, limiter), driven instead by whoever
// renders the run, one game frame of samples after each frame. A sound the game starts during
// frame k is therefore heard from the first sample of frame k's slice, exactly in step with the
// picture of that frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/AudioMixer.hpp"
#include "runtime/Sound.hpp"

namespace rolvanes::host {

class OfflineAudioBackend : public runtime::AudioBackend {
  public:
    // Mixes at `rate` samples per second (stereo).
    explicit OfflineAudioBackend(int rate) : mixer_(rate) {}

    int play(const std::string&, const std::shared_ptr<const runtime::SoundData>& data,
             double startMs, int plays) override {
        return mixer_.play(data, startMs, plays);
    }
    void stop(int voice) override { mixer_.stop(voice); }
    void setVolume(double volume) override { mixer_.setVolume(volume); }
    void setVoiceTransform(int voice, const runtime::SoundTransform& t) override {
        mixer_.setVoiceTransform(voice, t);
    }
    void setGroupVolume(runtime::SoundGroup group, double volume) override {
        mixer_.setGroupVolume(group, volume);
    }

    // The next `frames` stereo frames (interleaved, full scale ±1), valid until the next call.
    const float* mix(int frames) {
        buffer_.assign(static_cast<std::size_t>(2 * frames), 0.0f);
        mixer_.mix(buffer_.data(), frames);
        return buffer_.data();
    }
    int rate() const { return mixer_.outputRate(); }

  private:
    runtime::AudioMixer mixer_;
    std::vector<float> buffer_;
};

}  // namespace rolvanes::host
