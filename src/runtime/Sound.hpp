// Sound: library sounds played through an audio backend the host supplies.
//
// Samples are 16-bit signed PCM at 44100 Hz, mono or stereo interleaved, immutable and shared
// (SoundData). A Sound names a library symbol and its data; play() starts a voice on the
// current context's backend and returns its channel. Dropping a channel does not stop the
// sound; stop() does. A channel has a volume and a pitch of its own (its SoundTransform); each
// sound belongs to a group (music or effects) with a volume of its own in the backend; the
// global volume (SoundMixer) scales everything that plays.
//
// Without a host backend the context records what was played (RecordingAudioBackend), which is
// what headless runs and tests use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace runtime {

// Which of the player's volumes a sound follows.
enum class SoundGroup { Effects, Music };
constexpr int kSoundGroups = 2;

struct SoundData {
    static constexpr int SAMPLE_RATE = 44100;
    int channels = 1;                   // 1 mono, 2 stereo (interleaved left, right)
    std::vector<std::int16_t> samples;  // channels × frames values
    SoundGroup group = SoundGroup::Effects;
    // How long the sound takes to die away when it is stopped (a cut would click). A music that
    // starts while another is still dying away fades in over its own fade, so tunes cross-fade.
    double fadeMs = 20;

    std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
    double lengthMs() const { return frames() * 1000.0 / SAMPLE_RATE; }
};

// How one channel sounds: `volume` 0 (silent) to 1 (as mastered); `pitch` the playback rate,
// 1 as recorded, 2 an octave up (faster and shorter).
struct SoundTransform {
    double volume = 1;
    double pitch = 1;
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Starts a voice of `data` at `startMs` into it, played `plays` times in a row (at least 1;
    // each play again from `startMs`). Returns a voice id above 0, or 0 when it cannot play.
    virtual int play(const std::string& symbol, const std::shared_ptr<const SoundData>& data,
                     double startMs, int plays) = 0;
    // Stops a voice; a voice that has ended or never was is ignored.
    virtual void stop(int voice) = 0;
    // The global volume, 0 (silent) to 1 (full).
    virtual void setVolume(double volume) = 0;
    // One voice's volume and pitch; a backend glides to them, so a change once a frame sounds
    // smooth. A voice that has ended or never was is ignored, as is everything by a backend
    // that plays nothing.
    virtual void setVoiceTransform(int /*voice*/, const SoundTransform& /*t*/) {}
    // The volume of every sound of a group, 0 to 1 (the player's music and effects volumes).
    virtual void setGroupVolume(SoundGroup /*group*/, double /*volume*/) {}
};

struct AudioRecord {
    enum class Kind { Play, Stop, Volume };
    Kind kind = Kind::Play;
    std::string symbol;  // Play and Stop
    int voice = 0;
    int plays = 0;       // Play
    double startMs = 0;  // Play
    double volume = 1;   // Volume
};

// Plays nothing; remembers every call, for tests and headless runs.
class RecordingAudioBackend : public AudioBackend {
  public:
    int play(const std::string& symbol, const std::shared_ptr<const SoundData>& data,
             double startMs, int plays) override;
    void stop(int voice) override;
    void setVolume(double volume) override;
    // Kept as the voice's present state, not logged: the engine changes them every frame.
    void setVoiceTransform(int voice, const SoundTransform& t) override;
    void setGroupVolume(SoundGroup group, double volume) override;

    const std::vector<AudioRecord>& records() const { return records_; }
    // How many times a symbol was started.
    int playCount(const std::string& symbol) const;
    // Voices started and not stopped (voices never end by themselves here).
    int activeVoices() const;
    double volume() const { return volume_; }
    // The last transform given to a voice still playing (the default for any other).
    SoundTransform voiceTransform(int voice) const;
    double groupVolume(SoundGroup group) const { return groupVolume_[static_cast<int>(group)]; }
    void clear() { records_.clear(); }

  private:
    struct Active {
        int voice;
        SoundTransform transform;
    };
    std::vector<AudioRecord> records_;
    std::vector<Active> active_;
    double groupVolume_[kSoundGroups] = {1, 1};
    int nextVoice_ = 1;
    double volume_ = 1;
};

class SoundChannel {
  public:
    SoundChannel() = default;  // a channel that plays nothing
    SoundChannel(std::weak_ptr<AudioBackend> backend, std::string symbol, int voice);

    // Stops the sound; later calls do nothing.
    void stop();
    // The channel's own volume and pitch (clamped to 0..1 and 1/4..4), sent to the backend.
    void setSoundTransform(const SoundTransform& t);
    const SoundTransform& soundTransform() const { return transform_; }
    bool stopped() const { return voice_ == 0; }
    const std::string& symbol() const { return symbol_; }
    int voice() const { return voice_; }

  private:
    std::weak_ptr<AudioBackend> backend_;
    std::string symbol_;
    int voice_ = 0;
    SoundTransform transform_;
};

class Sound {
  public:
    Sound() = default;
    Sound(std::string symbol, std::shared_ptr<const SoundData> data);

    // Plays from `startMs` into the sound, `loops` times in a row: the repeat count, so
    // play(0, 1000) plays it 1000 times; 0 and 1 both play it once. Never null: without an
    // audio device the channel simply plays nothing. std::logic_error without a current context.
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0) const;

    const std::string& symbol() const { return symbol_; }
    double length() const;  // ms
    const std::shared_ptr<const SoundData>& data() const { return data_; }

  private:
    std::string symbol_;
    std::shared_ptr<const SoundData> data_;
};

// The global sound settings of the current context.
class SoundMixer {
  public:
    static void setVolume(double volume);  // clamped to 0..1
    static double volume();
    static SoundTransform soundTransform() { return {volume(), 1}; }
    static void setSoundTransform(const SoundTransform& t) { setVolume(t.volume); }
    // The music's or the effects' own volume, clamped to 0..1.
    static void setGroupVolume(SoundGroup group, double volume);
    static double groupVolume(SoundGroup group);
};

}  // namespace runtime
