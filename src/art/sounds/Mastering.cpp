#include "art/sounds/Mastering.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/AudioShaping.hpp"

namespace rolvanes::art::sounds {
namespace {

using synth::kRate;
using synth::Track;

constexpr double kPi = 3.141592653589793;

// One biquad section, direct form I.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The two stages of the K-weighting: a high shelf of +4 dB above about 1.7 kHz (the head), and
// a high-pass at about 38 Hz (how little the lowest bass counts), for any sample rate.
Biquad shelf(double rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(kPi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad highPass38(double rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(kPi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// The K-weighted squares of a track; a loop is filtered over a first lap so that its start is
// heard as it repeats.
std::vector<double> weightedSquares(const Track& t) {
    Biquad a = shelf(kRate), b = highPass38(kRate);
    const int n = t.length();
    if (t.looping())
        for (int i = 0; i < n; ++i) b.run(a.run(t[i]));
    std::vector<double> sq(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double y = b.run(a.run(t[i]));
        sq[static_cast<std::size_t>(i)] = y * y;
    }
    return sq;
}

double lufsOf(double meanSquare) {
    return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : -200.0;
}

// Blocks of 400 ms every 100 ms (wrapping round a loop); a sound shorter than a block is one block.
std::vector<double> blockPowers(const std::vector<double>& sq, bool looping) {
    const int n = static_cast<int>(sq.size());
    const int block = std::min(n, kRate * 4 / 10), hop = kRate / 10;
    std::vector<double> powers;
    const int last = looping ? n - 1 : n - block;
    for (int at = 0; at <= last; at += hop) {
        double sum = 0;
        for (int i = 0; i < block; ++i) sum += sq[static_cast<std::size_t>((at + i) % n)];
        powers.push_back(sum / block);
    }
    return powers;
}

float peakOf(const Track& t) {
    float p = 0;
    for (int i = 0; i < t.length(); ++i) p = std::max(p, std::fabs(t[i]));
    return p;
}

void scale(Track& t, double gain) {
    for (int i = 0; i < t.length(); ++i) t[i] = static_cast<float>(t[i] * gain);
}

// Holds the peaks of a one-shot under `ceiling` (full scale 1), keeping it in time.
void limitPeaks(Track& t, float ceiling) {
    runtime::Limiter limiter(kRate, ceiling, 1.5, 60.0);
    const int n = t.length(), late = limiter.latency();
    std::vector<float> stereo(static_cast<std::size_t>(2 * (n + late)), 0.0f);
    for (int i = 0; i < n; ++i) stereo[2 * i] = stereo[2 * i + 1] = t[i];
    limiter.process(stereo.data(), n + late);
    for (int i = 0; i < n; ++i) t[i] = stereo[2 * (i + late)];
}

}  // namespace

double loudness(const Track& t, bool loudest400ms) {
    if (t.length() == 0) return -200.0;
    const std::vector<double> powers = blockPowers(weightedSquares(t), t.looping());
    if (loudest400ms) return lufsOf(*std::max_element(powers.begin(), powers.end()));
    // Gated: blocks below -70 LUFS, then those 10 LU under the mean of the rest, do not count.
    auto gatedMean = [&](double floorLufs) {
        double sum = 0;
        int count = 0;
        for (double p : powers)
            if (lufsOf(p) > floorLufs) sum += p, ++count;
        return count ? sum / count : 0.0;
    };
    return lufsOf(gatedMean(lufsOf(gatedMean(-70.0)) - 10.0));
}

std::vector<std::int16_t> finish(Track& t, const Master& master) {
    const int n = t.length();
    if (!t.looping()) {
        const int fade = std::min(n, synth::seconds(0.008));
        for (int i = 0; i < fade; ++i) {
            float g = static_cast<float>(i) / fade;
            t[i] *= g;
            t[n - 1 - i] *= g;
        }
    }
    if (peakOf(t) > 0) {
        const Track dry = t;
        const float ceiling = static_cast<float>(std::pow(10.0, master.peakDb / 20.0));
        double gain = std::pow(10.0, (master.lufs - loudness(t, master.loudest400ms)) / 20.0);
        // Limiting takes some loudness away, so the gain is found again on what came out.
        for (int pass = 0; pass < 12; ++pass) {
            t = dry;
            scale(t, gain);
            if (master.peakDb >= 0 || peakOf(t) <= ceiling) break;
            limitPeaks(t, ceiling);
            const double short_ = master.lufs - loudness(t, master.loudest400ms);
            if (std::fabs(short_) < 0.1) break;
            gain *= std::pow(10.0, short_ / 20.0);
        }
    }

    int start = 0;
    if (t.looping()) {
        // The quietest upward zero crossing within the 3 ms before the first sample.
        float best = 1e9f;
        for (int i = n - std::min(n - 1, synth::seconds(0.003)); i <= n; ++i) {
            const int here = i % n;
            const float before = t[(here + n - 1) % n], now = t[here];
            if (before < 0.0f && now >= 0.0f && now - before < best) {
                best = now - before;
                start = here;
            }
        }
    }
    std::vector<std::int16_t> out(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float v = std::clamp(t[(start + i) % n] * 32767.0f, -32767.0f, 32767.0f);
        out[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(v));
    }
    return out;
}

}  // namespace rolvanes::art::sounds
