// A small loudness meter for the tests: K-weighted mean square in LUFS (mono), over the loudest
// 400 ms or gated over the whole, and a band filter for where a sound's energy lies. Written
// apart from the art's own mastering, so that a fault there shows here.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace rolvanes::soundcheck {

class Biquad {
  public:
    // The cookbook's second-order Butterworth sections (q = 1/sqrt 2) and the K-weighting stages.
    static Biquad lowPass(double hz, double rate = 44100) { return pass(hz, rate, false); }
    static Biquad highPass(double hz, double rate = 44100) { return pass(hz, rate, true); }
    static Biquad kShelf(double rate = 44100) {
        const double k = std::tan(M_PI * 1681.974450955533 / rate), q = 0.7071752369554196;
        const double vh = std::pow(10.0, 3.999843853973347 / 20),
                     vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1 + k / q + k * k;
        return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0,
                (vh - vb * k / q + k * k) / a0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    }
    static Biquad kHighPass(double rate = 44100) {
        const double k = std::tan(M_PI * 38.13547087602444 / rate), q = 0.5003270373238773;
        const double a0 = 1 + k / q + k * k;
        return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    }
    double operator()(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }

  private:
    Biquad(double b0_, double b1_, double b2_, double a1_, double a2_)
        : b0(b0_), b1(b1_), b2(b2_), a1(a1_), a2(a2_) {}
    static Biquad pass(double hz, double rate, bool high) {
        const double w = 2 * M_PI * hz / rate, alpha = std::sin(w) / (2 * M_SQRT1_2),
                     c = std::cos(w);
        const double a0 = 1 + alpha, g = high ? (1 + c) / 2 : (1 - c) / 2;
        return {g / a0, (high ? -2 * g : 2 * g) / a0, g / a0, -2 * c / a0, (1 - alpha) / a0};
    }
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

inline std::vector<double> toUnit(const std::vector<std::int16_t>& pcm) {
    std::vector<double> x(pcm.size());
    for (std::size_t i = 0; i < pcm.size(); ++i) x[i] = pcm[i] / 32768.0;
    return x;
}

// A loop is measured on its second lap, so the filters have settled as they would on a repeat.
inline double loudnessLufs(const std::vector<double>& x, bool loudest400ms, bool loop = false) {
    Biquad shelf = Biquad::kShelf(), hp = Biquad::kHighPass();
    std::vector<double> sq;
    for (int lap = 0; lap < (loop ? 2 : 1); ++lap) {
        sq.clear();
        for (double v : x) {
            const double y = hp(shelf(v));
            sq.push_back(y * y);
        }
    }
    const std::size_t block = std::min<std::size_t>(sq.size(), 17640), hop = 4410;
    std::vector<double> blocks;
    for (std::size_t at = 0; at + block <= sq.size(); at += hop) {
        double s = 0;
        for (std::size_t i = at; i < at + block; ++i) s += sq[i];
        blocks.push_back(s / block);
    }
    auto lufs = [](double ms) { return -0.691 + 10 * std::log10(std::max(ms, 1e-20)); };
    if (loudest400ms) return lufs(*std::max_element(blocks.begin(), blocks.end()));
    double sum = 0, kept = 0;
    for (double b : blocks)
        if (lufs(b) > -70) sum += b, ++kept;
    const double gate = lufs(sum / kept) - 10;
    sum = kept = 0;
    for (double b : blocks)
        if (lufs(b) > gate) sum += b, ++kept;
    return lufs(sum / kept);
}

inline double peakDbfs(const std::vector<double>& x) {
    double p = 0;
    for (double v : x) p = std::max(p, std::fabs(v));
    return 20 * std::log10(std::max(p, 1e-20));
}

// The share of a signal's energy that passes a filter (4th order: the section twice).
inline double energyShare(const std::vector<double>& x, Biquad filter) {
    Biquad second = filter;
    double all = 0, kept = 0;
    for (double v : x) {
        const double y = second(filter(v));
        all += v * v, kept += y * y;
    }
    return all > 0 ? kept / all : 0;
}

}  // namespace rolvanes::soundcheck
