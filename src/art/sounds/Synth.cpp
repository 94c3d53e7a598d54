#include "art/sounds/Synth.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>

namespace rolvanes::art::synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;

// One extra entry so interpolation never needs to wrap.
const std::array<float, kTableSize + 1>& sineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i) {
            t[static_cast<size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
        }
        return t;
    }();
    return table;
}

// Phase kept in [0, 1): the hot loops step it and wrap it themselves, which is cheaper than floor.
inline float lookup(const std::array<float, kTableSize + 1>& t, double phase01) {
    double x = phase01 * kTableSize;
    int i = static_cast<int>(x);
    float f = static_cast<float>(x - i);
    if (i >= kTableSize) i -= kTableSize;  // a phase that rounded up to exactly 1
    float a = t[static_cast<size_t>(i)];
    return a + (t[static_cast<size_t>(i) + 1] - a) * f;
}

// Truncation instead of floor: floor is a library call on the baseline x86-64 target.
inline double wrap01(double p) {
    p -= static_cast<double>(static_cast<long long>(p));
    return p < 0.0 ? p + 1.0 : p;
}

// An ADSR envelope in closed form, evaluated at the corners of each control block.
class EnvelopeShape {
  public:
    EnvelopeShape(const Envelope& e, double hold)
        : attack_(std::max(1, seconds(e.attack))),
          holdEnd_(std::max(attack_, seconds(hold))),
          releaseLen_(std::max(1, seconds(e.release))),
          sustain_(e.sustain),
          decayLen_(std::max(1.0, e.decay * kRate)),
          releaseFrom_(levelHeld(holdEnd_)) {}

    int length() const { return holdEnd_ + releaseLen_; }

    double at(int n) const {
        if (n < attack_) return static_cast<double>(n) / attack_;
        if (n < holdEnd_) return levelHeld(n);
        return releaseFrom_ * std::max(0.0, 1.0 - static_cast<double>(n - holdEnd_) / releaseLen_);
    }

  private:
    double levelHeld(int n) const {
        return sustain_ + (1.0 - sustain_) * std::exp(-(n - attack_) / decayLen_);
    }

    int attack_;
    int holdEnd_;
    int releaseLen_;
    double sustain_;
    double decayLen_;
    double releaseFrom_;
};

// Brightness, pitch and vibrato change slowly, so they are worked out once per block of samples
// (a control rate of 2.7 kHz) and only the two oscillators and the envelope's ramp run per sample.
// This keeps every sound of the game well within its start-up budget.
constexpr int kBlock = 16;

// Phases are 32-bit fixed point (one cycle = 2^32), so they wrap by themselves and the loop
// carries only integer adds; the top bits index the table and the rest interpolate.
constexpr double kPhaseOne = 4294967296.0;

inline float lookupPhase(const float* t, std::uint32_t phase) {
    const std::uint32_t i = phase >> (32 - kTableBits);
    // The fraction goes into a float's mantissa by bits: an int-to-float conversion here would
    // merge into its register's last value and chain every sample to the one before.
    const float f = std::bit_cast<float>(0x3F800000u | ((phase << kTableBits) >> 9)) - 1.0f;
    return t[i] + (t[i + 1] - t[i]) * f;
}

inline std::uint32_t phaseOf(float cycles) {
    // Modulation may be negative; two's complement wrap-around does the right thing.
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(cycles * 1073741824.0f)) << 2;
}

template <bool kDetuned>
void renderBlocks(Track& t, int at, const EnvelopeShape& env, double hzFrom, double hzTo, float amp,
                  const FmVoice& v) {
    const float* table = sineTable().data();
    const int n = env.length();
    const double glideLog = std::log(hzTo / hzFrom) / n;
    const double indexLen = std::max(1.0, v.indexDecay * kRate);
    const double detune = std::pow(2.0, v.detuneCents / 1200.0);
    const double vibDepth = v.vibratoCents / 1200.0 * 0.6931471805599453;
    const double vibFadeLen = 0.3 * kRate;
    const int vibDelay = seconds(v.vibratoDelay);
    const float carriers = kDetuned ? 0.5f * amp : amp;

    // The detuned pair is a copy of the first a quarter cycle ahead, with a modulator of its own
    // at the same ratio. Sharing the first one's modulator would leave the carrier and modulator
    // a few cents apart, and at ratio 1 that beats down to a swing of a hertz or two: a
    // near-silent offset that wanders, eats headroom and thumps on small speakers.
    std::uint32_t pc = 0, pc2 = 1u << 30, pm = 0;
    std::uint32_t pm2 = static_cast<std::uint32_t>(std::fmod(0.25 * v.ratio, 1.0) * kPhaseOne);
    float buf[kBlock];
    auto out = t.writer(at);
    float e0 = static_cast<float>(env.at(0));
    for (int done = 0; done < n; done += kBlock) {
        const int m = std::min(kBlock, n - done);
        const float e1 = static_cast<float>(env.at(done + m));
        const float de = (e1 - e0) / static_cast<float>(m);
        double hz = hzFrom * std::exp(glideLog * done);
        if (v.vibratoHz > 0.0 && done > vibDelay) {
            double fade = std::min(1.0, (done - vibDelay) / vibFadeLen);
            hz *= 1.0 + vibDepth * fade * std::sin(kTwoPi * v.vibratoHz * done / kRate);
        }
        const auto inc = static_cast<std::uint32_t>(hz / kRate * kPhaseOne);
        const auto inc2 = static_cast<std::uint32_t>(hz * detune / kRate * kPhaseOne);
        const auto incMod =
            static_cast<std::uint32_t>(std::fmod(hz * v.ratio / kRate, 1.0) * kPhaseOne);
        const auto incMod2 =
            static_cast<std::uint32_t>(std::fmod(hz * detune * v.ratio / kRate, 1.0) * kPhaseOne);
        // The index is in radians of phase deviation; the table works in cycles.
        const float index = static_cast<float>(
            (v.indexEnd + (v.indexStart - v.indexEnd) * std::exp(-done / indexLen)) / kTwoPi);
        float e = e0;
        for (int j = 0; j < m; ++j) {
            const std::uint32_t mod = phaseOf(index * lookupPhase(table, pm));
            float s = lookupPhase(table, pc + mod);
            if constexpr (kDetuned) {
                s += lookupPhase(table, pc2 + phaseOf(index * lookupPhase(table, pm2)));
                pc2 += inc2;
                pm2 += incMod2;
            }
            buf[j] = s * e;
            e += de;
            pc += inc;
            pm += incMod;
        }
        for (int j = 0; j < m; ++j) out.put(carriers * buf[j]);
        e0 = e1;
    }
}

void render(Track& t, int at, double hold, double hzFrom, double hzTo, float amp,
            const FmVoice& v) {
    EnvelopeShape env(v.env, hold);
    if (v.detuneCents != 0.0) {
        renderBlocks<true>(t, at, env, hzFrom, hzTo, amp, v);
    } else {
        renderBlocks<false>(t, at, env, hzFrom, hzTo, amp, v);
    }
}

}  // namespace

double noteHz(double midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

float sine(double phase) {
    return lookup(sineTable(), wrap01(phase));
}

void Track::mix(const Track& other, float gain) {
    assert(other.length() == length() && "tracks mixed together must be of the same length");
    for (int i = 0; i < length(); ++i) (*this)[i] += gain * other[i];
}

void Track::addSample(int at, const Track& sample, float gain) {
    const int n = sample.length();
    if (loop_) {
        at %= length();
        if (at < 0) at += length();
        for (int i = 0; i < n;) {
            const int run = std::min(n - i, length() - at);
            for (int k = 0; k < run; ++k) (*this)[at + k] += gain * sample[i + k];
            i += run;
            at = 0;
        }
        return;
    }
    const int from = std::max(0, -at), to = std::min(n, length() - at);
    for (int i = from; i < to; ++i) (*this)[at + i] += gain * sample[i];
}

int noteLength(double hold, const FmVoice& v) {
    return EnvelopeShape(v.env, hold).length();
}

void playNote(Track& t, int at, double hold, double hz, float amp, const FmVoice& v) {
    render(t, at, hold, hz, hz, amp, v);
}

void playGlide(Track& t, int at, double hold, double hzFrom, double hzTo, float amp,
               const FmVoice& v) {
    render(t, at, hold, hzFrom, hzTo, amp, v);
}

float LowPass::run(float x, double cutoffHz) {
    // The bilinear-free approximation of 1 - exp(-w) keeps exp out of per-sample sweeps.
    double w = kTwoPi * cutoffHz / kRate;
    float a = static_cast<float>(w / (1.0 + w));
    y_ += a * (x - y_);
    return y_;
}

void playNoise(Track& t, int at, float amp, const NoiseHit& h) {
    Noise noise(h.seed);
    LowPass lp, lp2;
    const int n = seconds(h.length);
    const int attack = std::max(1, seconds(h.attack));
    const double decay = std::exp(-1.0 / std::max(1.0, h.decay * kRate));
    const double sweep = std::pow(h.cutTo / h.cutFrom, 1.0 / n);
    const int tail = std::min(n, seconds(0.01));
    double level = 1.0, cut = h.cutFrom;
    auto out = t.writer(at);
    for (int i = 0; i < n; ++i) {
        float x = noise.next();
        float y = lp.run(x, cut);
        if (h.steep) y = lp2.run(y, cut);
        float s = h.highPass ? x - y : y;
        double e = level * std::min(1.0, static_cast<double>(i) / attack);
        if (i >= n - tail) e *= static_cast<double>(n - i) / tail;
        out.put(amp * static_cast<float>(e) * s);
        level *= decay;
        cut *= sweep;
    }
}

void kick(Track& t, int at, float amp) {
    const auto& table = sineTable();
    const int n = seconds(0.32);
    const double drop = std::exp(-1.0 / (0.035 * kRate));
    const double fall = std::exp(-1.0 / (0.11 * kRate));
    double bend = 1.0, level = 1.0, phase = 0.0;
    auto out = t.writer(at);
    for (int i = 0; i < n; ++i) {
        double hz = 48.0 + 110.0 * bend;
        double fadeIn = std::min(1.0, i / 40.0);
        double fadeOut = std::min(1.0, (n - i) / 400.0);
        out.put(amp * static_cast<float>(level * fadeIn * fadeOut) * lookup(table, phase));
        phase += hz / kRate;
        if (phase >= 1.0) phase -= 1.0;
        bend *= drop;
        level *= fall;
    }
}

void snare(Track& t, int at, float amp, std::uint32_t seed) {
    NoiseHit body{.length = 0.22,
                  .attack = 0.001,
                  .decay = 0.07,
                  .cutFrom = 7000.0,
                  .cutTo = 2500.0,
                  .highPass = false,
                  .seed = seed};
    playNoise(t, at, amp * 0.8f, body);
    FmVoice tone{.ratio = 1.0,
                 .indexStart = 0.5,
                 .indexEnd = 0.0,
                 .indexDecay = 0.02,
                 .env = {.attack = 0.001, .decay = 0.04, .sustain = 0.0, .release = 0.05}};
    playGlide(t, at, 0.05, 240.0, 170.0, amp * 0.6f, tone);
}

void hat(Track& t, int at, float amp, double length, std::uint32_t seed) {
    NoiseHit h{.length = length,
               .attack = 0.0005,
               .decay = length * 0.3,
               .cutFrom = 9000.0,
               .cutTo = 9000.0,
               .highPass = true,
               .seed = seed};
    playNoise(t, at, amp, h);
}

void echo(Track& t, int delay, float feedback, float wet) {
    const int n = t.length();
    if (delay <= 0 || delay >= n) return;
    std::vector<float> w(static_cast<size_t>(n), 0.0f);
    const int passes = t.looping() ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (int i = 0; i < n; ++i) {
            int j = i - delay;
            if (j < 0) {
                if (!t.looping()) continue;
                j += n;
            }
            w[static_cast<size_t>(i)] = feedback * (t[j] + w[static_cast<size_t>(j)]);
        }
    }
    for (int i = 0; i < n; ++i) t[i] += wet * w[static_cast<size_t>(i)];
}

void highPass(Track& t, double hz) {
    const int n = t.length();
    const double rc = 1.0 / (kTwoPi * hz);
    const float a = static_cast<float>(rc / (rc + 1.0 / kRate));
    float y = 0.0f, xPrev = t.looping() ? t[n - 1] : 0.0f;
    if (t.looping()) {
        // A silent warm-up lap so the filter's state at the seam is that of a repeating loop.
        float xp = xPrev;
        for (int i = 0; i < n; ++i) {
            y = a * (y + t[i] - xp);
            xp = t[i];
        }
    }
    for (int i = 0; i < n; ++i) {
        float x = t[i];
        y = a * (y + x - xPrev);
        xPrev = x;
        t[i] = y;
    }
}

}  // namespace rolvanes::art::synth
