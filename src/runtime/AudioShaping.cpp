#include "runtime/AudioShaping.hpp"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {
constexpr double kPi = 3.141592653589793;
}  // namespace

void Glide::setTime(double timeSamples) {
    step_ = timeSamples <= 1 ? 1.0 : 1.0 - std::exp(-1.0 / timeSamples);
}

void Fade::fadeIn(int lengthSamples) {
    step_ = 1.0 / std::max(1, lengthSamples);
}

void Fade::fadeOut(int lengthSamples) {
    step_ = -1.0 / std::max(1, lengthSamples);
}

float Fade::gain() const {
    return static_cast<float>(0.5 - 0.5 * std::cos(kPi * phase_));
}

float Fade::next() {
    const float g = gain();
    if (step_ != 0) {
        phase_ += step_;
        if (phase_ >= 1) phase_ = 1, step_ = 0;
        if (phase_ <= 0) phase_ = 0;
    }
    return g;
}

Limiter::Limiter(int rate, float ceiling, double lookaheadMs, double releaseMs)
    : ceiling_(ceiling),
      delay_(std::max(1, static_cast<int>(lookaheadMs * rate / 1000.0 + 0.5))),
      release_(1.0 - std::exp(-1000.0 / (releaseMs * rate))),
      ring_(static_cast<std::size_t>(2 * delay_), 0.0f),
      minVal_(static_cast<std::size_t>(delay_ + 1)),
      minAt_(static_cast<std::size_t>(delay_ + 1)),
      boxRing_(static_cast<std::size_t>(delay_), 1.0),
      boxSum_(delay_) {}

// For the sample that leaves now (it came in `delay_` frames ago) every gain averaged in the box
// is the smallest required over a window that contains that sample, so the average is no more
// than what that sample requires.
void Limiter::process(float* stereo, int frames) {
    const int window = delay_ + 1;
    for (int f = 0; f < frames; ++f, ++n_) {
        float* s = stereo + 2 * f;
        const float peak = std::max(std::fabs(s[0]), std::fabs(s[1]));
        const float need = peak > ceiling_ ? ceiling_ / peak : 1.0f;

        // The smallest required gain of the last `window` samples.
        if (minSize_ > 0 && minAt_[static_cast<std::size_t>(minHead_)] <= n_ - window) {
            minHead_ = (minHead_ + 1) % window;
            --minSize_;
        }
        while (minSize_ > 0) {
            const int back = (minHead_ + minSize_ - 1) % window;
            if (minVal_[static_cast<std::size_t>(back)] < need) break;
            --minSize_;
        }
        const int at = (minHead_ + minSize_) % window;
        minVal_[static_cast<std::size_t>(at)] = need;
        minAt_[static_cast<std::size_t>(at)] = n_;
        ++minSize_;
        const double windowMin = minVal_[static_cast<std::size_t>(minHead_)];

        held_ = std::min(windowMin, held_ + (1.0 - held_) * release_);
        boxSum_ += held_ - boxRing_[static_cast<std::size_t>(boxPos_)];
        boxRing_[static_cast<std::size_t>(boxPos_)] = held_;
        boxPos_ = (boxPos_ + 1) % delay_;
        const float gain = static_cast<float>(std::min(1.0, boxSum_ / delay_));

        float* delayed = ring_.data() + 2 * ringPos_;
        const float outL = delayed[0] * gain, outR = delayed[1] * gain;
        delayed[0] = s[0];
        delayed[1] = s[1];
        ringPos_ = (ringPos_ + 1) % delay_;
        // Rounding of the running average aside, the gain already holds the ceiling.
        s[0] = std::clamp(outL, -ceiling_, ceiling_);
        s[1] = std::clamp(outR, -ceiling_, ceiling_);
        lastGain_ = gain;
    }
}

}  // namespace runtime
