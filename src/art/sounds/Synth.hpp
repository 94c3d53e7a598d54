// The game's small synthesizer: everything heard in Rolvanes is computed here at start-up, so the
// game ships no recordings.
//
// Units: time in samples at 44100 Hz unless a name says seconds; frequencies in Hz; amplitudes as
// floats where 1.0 is full scale. A `Track` is a mono float mix bus. A looping track mixes
// circularly: a note that rings past the end of the loop wraps round to its start, so the loop is
// periodic and its seam is as smooth as any other instant of it.
//
// Everything is deterministic (the noise is a seeded xorshift), so the same sounds come out on
// every machine and every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rolvanes::art::synth {

constexpr int kRate = 44100;

inline int seconds(double s) {
    return static_cast<int>(s * kRate + 0.5);
}

// Equal temperament with A4 (note 69) at 440 Hz.
double noteHz(double midiNote);

// One period of a sine, sampled finely enough that linear interpolation is inaudible; phase is in
// cycles and may be any value (only the fractional part counts).
float sine(double phase);

// A mix bus. `add` wraps round when the track loops and drops samples past the end otherwise.
class Track {
  public:
    Track(int length, bool looping)
        : samples_(static_cast<std::size_t>(length), 0.0f), loop_(looping) {}

    int length() const { return static_cast<int>(samples_.size()); }
    bool looping() const { return loop_; }
    void add(int at, float v) {
        if (loop_) {
            at %= length();
            if (at < 0) at += length();
        } else if (at < 0 || at >= length()) {
            return;
        }
        samples_[static_cast<std::size_t>(at)] += v;
    }
    // Sequential writing from sample `at` on, for the inner loops of voices: one compare per
    // sample instead of a division.
    class Writer {
      public:
        void put(float v) {
            if (pos_ >= 0 && pos_ < len_) data_[pos_] += v;
            if (++pos_ == len_ && loop_) pos_ = 0;
        }

      private:
        friend class Track;
        Writer(float* data, int len, int pos, bool loop)
            : data_(data), len_(len), pos_(pos), loop_(loop) {}
        float* data_;
        int len_;
        int pos_;
        bool loop_;
    };
    Writer writer(int at) {
        if (loop_) {
            at %= length();
            if (at < 0) at += length();
        }
        return Writer(samples_.data(), length(), at, loop_);
    }

    float& operator[](int i) { return samples_[static_cast<std::size_t>(i)]; }
    float operator[](int i) const { return samples_[static_cast<std::size_t>(i)]; }
    // Mixes another bus in at a gain, sample for sample (both must have the same length).
    void mix(const Track& other, float gain);
    // Mixes a whole rendered sound in from sample `at` on (wrapping round on a loop).
    void addSample(int at, const Track& sample, float gain);

  private:
    std::vector<float> samples_;
    bool loop_;
};

// Attack-decay-sustain-release in seconds; `hold` is how long the key is down. The envelope is
// zero again `hold + release` after the start, which is how long a note renders for.
struct Envelope {
    double attack = 0.005;
    double decay = 0.2;
    double sustain = 0.6;
    double release = 0.2;

    double length(double hold) const { return hold + release; }
};

// Two-operator FM: a sine carrier whose phase is bent by a sine modulator at `ratio` times the
// carrier's frequency. The modulation index falls from `indexStart` to `indexEnd` with time
// constant `indexDecay` seconds, which is what makes a struck sound bright at first and mellow as
// it rings. `detune` adds a second carrier a few cents apart for warmth (0 for none).
struct FmVoice {
    double ratio = 1.0;
    double indexStart = 1.0;
    double indexEnd = 0.2;
    double indexDecay = 0.3;
    double detuneCents = 0.0;
    double vibratoHz = 0.0;
    double vibratoCents = 0.0;
    double vibratoDelay = 0.0;  // seconds before the vibrato fades in
    Envelope env;
};

// How many samples a note of `hold` seconds renders for, release included.
int noteLength(double hold, const FmVoice& v);

// Renders one note of `hold` seconds starting at sample `at`.
void playNote(Track& t, int at, double hold, double hz, float amp, const FmVoice& v);

// Pitch glides exponentially from `hzFrom` to `hzTo` over the note (for sirens, swoops, engines).
void playGlide(Track& t, int at, double hold, double hzFrom, double hzTo, float amp,
               const FmVoice& v);

// Deterministic white noise in [-1, 1).
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) * (2.0f / 4294967296.0f) - 1.0f;
    }

  private:
    std::uint32_t state_;
};

// One-pole low-pass; `cutoffHz` may change per sample for sweeps.
class LowPass {
  public:
    float run(float x, double cutoffHz);
    float value() const { return y_; }

  private:
    float y_ = 0.0f;
};

// Filtered noise burst: a low-pass whose cut-off falls exponentially from `cutFrom` to `cutTo`,
// under an exponential decay of `decaySeconds`, with a `attack` fade-in so it never clicks.
struct NoiseHit {
    double length = 0.3;
    double attack = 0.002;
    double decay = 0.1;
    double cutFrom = 8000.0;
    double cutTo = 800.0;
    bool highPass = false;  // keep only what the low-pass takes away (hats, sizzle)
    std::uint32_t seed = 1;
    bool steep = false;  // a second low-pass after the first, for a body without hiss
};
void playNoise(Track& t, int at, float amp, const NoiseHit& n);

// The soft drum kit of the music.
void kick(Track& t, int at, float amp);
void snare(Track& t, int at, float amp, std::uint32_t seed);
void hat(Track& t, int at, float amp, double length, std::uint32_t seed);

// A feedback echo, `delay` samples long. On a looping track it runs round the loop twice so the
// echo of the end is heard at the start, as it would be when the loop repeats.
void echo(Track& t, int delay, float feedback, float wet);

// Cuts what is below about `hz` (a gentle one-pole high-pass), to keep the mix out of mud.
void highPass(Track& t, double hz);

}  // namespace rolvanes::art::synth
