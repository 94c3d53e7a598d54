// The game's own mixer: voices of SoundData summed to stereo at any output rate, each with its
// volume and pitch, its group's volume and the global volume, faded in and out, and the sum
// held under full scale by a limiter. An audio device's callback drives it as well as a program
// that renders a run's sound offline; it is not thread-safe (a device's backend locks round it).
//
// What a voice does:
// - play starts it at full gain, except a music that begins while another music is still dying
//   away, which fades in over its own fade (a cross-fade);
// - stop fades it out over its SoundData's `fadeMs`, then it is gone;
// - an effect's loop played again while its last voice is still fading out takes that voice back
//   where it is instead of starting over, so the engine stopped and restarted a frame later runs
//   on unbroken; a tune always starts over from its top;
// - volume and pitch glide to what they are set to, except that the first setting before the
//   voice has sounded applies at once;
// - with every voice busy, the one that has played longest fades out to make way.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/AudioShaping.hpp"
#include "runtime/Sound.hpp"

namespace runtime {

class AudioMixer {
  public:
    // Voices that can sound at once: the music, the engine loop and a burst of pickups.
    static constexpr int kVoices = 24;
    // How quickly volume and pitch follow their settings: about a frame of the game.
    static constexpr double kGlideMs = 40;

    explicit AudioMixer(int outputRate);

    // As AudioBackend::play: a voice id above 0, or 0 when there is nothing to play.
    int play(const std::shared_ptr<const SoundData>& data, double startMs, int plays);
    void stop(int voice);
    void setVoiceTransform(int voice, const SoundTransform& t);
    void setGroupVolume(SoundGroup group, double volume);
    void setVolume(double volume);
    // A paused mixer fades its output out in a few milliseconds and then holds every voice where
    // it is; going on fades back in.
    void setPaused(bool paused);

    // Mixes the next `frames` stereo frames onto `stereo` (interleaved, full scale ±1; what is
    // there already is mixed too) and limits the sum.
    void mix(float* stereo, int frames);

    int outputRate() const { return rate_; }
    // Voices still to be heard, fading ones included / not yet stopped.
    int soundingVoices() const { return static_cast<int>(voices_.size()); }
    int playingVoices() const;
    const Limiter& limiter() const { return limiter_; }

  private:
    struct Voice {
        int id = 0;
        std::shared_ptr<const SoundData> data;
        double pos = 0;  // in source frames
        double loopStart = 0;
        int playsLeft = 1;
        Glide volume;
        Glide pitch;
        Fade fade;
        bool stopped = false;
        bool sounded = false;
        std::uint64_t order = 0;  // when it started
    };
    Voice* find(int id);
    int fadeSamples(const SoundData& data) const;
    void stopVoice(Voice& v);
    // Adds `frames` frames of one voice; false when it has ended.
    bool render(Voice& v, float* stereo, int frames, const float* bus);
    int nextId();

    int rate_;
    std::vector<Voice> voices_;
    Glide group_[kSoundGroups];
    Glide master_;
    Glide pause_;
    bool paused_ = false;
    int nextVoice_ = 1;
    std::uint64_t order_ = 0;
    Limiter limiter_;
    std::vector<float> bus_;  // per-frame gain of each group, for one block
};

}  // namespace runtime
