// The small signal pieces the mixer is made of: a value that glides to where it is sent, a fade,
// and the limiter on the final mix. Plain arithmetic on floats, sample by sample, with every
// buffer allocated up front, so they run as well in an audio device's callback as in a program
// that mixes a run's sound offline.
#pragma once

#include <vector>

namespace runtime {

// A value that follows its target with a one-pole glide (`timeSamples` is the time constant):
// per-frame changes of a voice's volume or pitch become smooth curves instead of steps.
class Glide {
  public:
    explicit Glide(double value = 1, double timeSamples = 1) : value_(value), target_(value) {
        setTime(timeSamples);
    }
    void setTime(double timeSamples);
    void target(double v) { target_ = v; }
    void jump(double v) { value_ = target_ = v; }
    double next() { return value_ += (target_ - value_) * step_; }
    double value() const { return value_; }
    double targetValue() const { return target_; }

  private:
    double value_;
    double target_;
    double step_ = 1;
};

// A gain between 0 and 1 on a raised-cosine curve, which starts and ends without a corner. A
// fade turned round half way goes back from where it is, so it never jumps.
class Fade {
  public:
    void full() { phase_ = 1, step_ = 0; }
    void silence() { phase_ = 0, step_ = 0; }
    void fadeIn(int lengthSamples);
    void fadeOut(int lengthSamples);
    float next();
    float gain() const;
    bool fadingOut() const { return step_ < 0; }
    // Faded out all the way: nothing more to hear.
    bool silent() const { return phase_ <= 0 && step_ <= 0; }

  private:
    double phase_ = 1;  // 0 silent, 1 full
    double step_ = 0;   // per sample
};

// A look-ahead peak limiter on interleaved stereo. The mix is delayed by `lookaheadMs`, and the
// gain that brings the loudest sample within that time down to the ceiling is reached on a
// straight ramp over the same time, so the gain turns down before a peak, never on it: no
// sample leaves above the ceiling, and no sudden step of gain distorts it. The gain recovers
// with `releaseMs`.
class Limiter {
  public:
    explicit Limiter(int rate, float ceiling = 0.891f, double lookaheadMs = 2.0,
                     double releaseMs = 120.0);
    void process(float* stereo, int frames);
    float ceiling() const { return ceiling_; }
    // How many frames late the mix comes out.
    int latency() const { return delay_; }
    // The gain applied to the last sample out, 1 when nothing is being held down.
    float gain() const { return lastGain_; }

  private:
    float ceiling_;
    int delay_;                // look-ahead, in frames
    double release_;           // per-sample step of the recovery
    std::vector<float> ring_;  // the delayed stereo frames
    int ringPos_ = 0;
    std::vector<float> minVal_;  // a monotonic queue: the window's smallest required gains
    std::vector<long long> minAt_;
    int minHead_ = 0, minSize_ = 0;
    std::vector<double> boxRing_;  // the last `delay_` held gains, averaged
    int boxPos_ = 0;
    double boxSum_;
    double held_ = 1;
    long long n_ = 0;
    float lastGain_ = 1;
};

}  // namespace runtime
