// The game's mixer: fades, cross-fades, a loop that runs on through a stop and restart, voice
// volume and pitch, group volumes, voice stealing, pause, and the limiter on the sum.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "runtime/AudioMixer.hpp"

using namespace runtime;

namespace {

constexpr int kRate = SoundData::SAMPLE_RATE;

std::shared_ptr<SoundData> constant(int frames, std::int16_t value, SoundGroup group,
                                    double fadeMs = 20) {
    auto d = std::make_shared<SoundData>();
    d->samples.assign(static_cast<std::size_t>(frames), value);
    d->group = group;
    d->fadeMs = fadeMs;
    return d;
}

// A sine of `hz` whose period divides the length, so it loops without a seam.
std::shared_ptr<SoundData> sine(double hz, int frames, float amp, double fadeMs = 20) {
    auto d = std::make_shared<SoundData>();
    d->samples.resize(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        d->samples[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(amp * 32767 * std::sin(6.283185307179586 * hz * i / kRate));
    d->fadeMs = fadeMs;
    return d;
}

// The left channel of `frames` frames of the mixer's output.
std::vector<float> run(AudioMixer& m, int frames) {
    std::vector<float> stereo(static_cast<std::size_t>(2 * frames), 0.0f);
    m.mix(stereo.data(), frames);
    std::vector<float> left(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) left[static_cast<std::size_t>(i)] = stereo[2 * i];
    return left;
}

float largestStep(const std::vector<float>& s) {
    float worst = 0;
    for (std::size_t i = 1; i < s.size(); ++i) worst = std::max(worst, std::fabs(s[i] - s[i - 1]));
    return worst;
}

float peak(const std::vector<float>& s, std::size_t from = 0) {
    float p = 0;
    for (std::size_t i = from; i < s.size(); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

}  // namespace

TEST(AudioMixer, AStoppedLoopFadesOverItsOwnFadeAndIsGone) {
    AudioMixer m(kRate);
    const float level = 16384 / 32768.0f;
    int v = m.play(constant(kRate, 16384, SoundGroup::Effects, 100), 0, 1000);
    ASSERT_GT(v, 0);
    auto before = run(m, 1000);
    EXPECT_NEAR(before.back(), level, 1e-3);  // full at once: a loop starts on its first beat
    m.stop(v);
    m.stop(v);  // twice is harmless
    auto fading = run(m, kRate / 10 + 200);
    // No step bigger than a gentle ramp: a cut would drop the whole level in one sample.
    EXPECT_LT(largestStep(fading), level / 50);
    EXPECT_GT(fading[kRate / 20], 0.3f * level);  // half way, still audible
    EXPECT_EQ(fading.back(), 0.0f);
    EXPECT_EQ(m.soundingVoices(), 0);
}

TEST(AudioMixer, ALoopRestartedWhileFadingRunsOnWhereItWas) {
    AudioMixer m(kRate);
    auto tone = sine(441, kRate, 0.3f, 120);
    int v = m.play(tone, 0, 1000);
    auto a = run(m, 3000);
    m.stop(v);
    auto b = run(m, kRate / 30);  // a frame of the game later it is asked for again
    int w = m.play(tone, 0, 1000);
    EXPECT_NE(w, v);
    auto c = run(m, 6000);
    EXPECT_EQ(m.soundingVoices(), 1);
    std::vector<float> all = a;
    all.insert(all.end(), b.begin(), b.end());
    all.insert(all.end(), c.begin(), c.end());
    // A restart from the top would jump the phase; the sine's own steepest step is 0.019.
    EXPECT_LT(largestStep(all), 0.02f);
    EXPECT_GT(peak(b), 0.25f);  // the dip of a stop and restart is slight
    EXPECT_NEAR(peak(c, 4000), 0.3f, 0.01f);
    m.stop(v);  // the old id no longer reaches the voice
    EXPECT_EQ(m.playingVoices(), 1);
}

TEST(AudioMixer, ATuneRestartedWhileFadingStartsOverFromItsTop) {
    AudioMixer m(kRate);
    auto tune = sine(441, kRate, 0.3f, 250);
    tune->group = SoundGroup::Music;
    int v = m.play(tune, 0, 1000);
    run(m, 3000);
    m.stop(v);
    run(m, kRate / 30);
    // Switched off and on again: a new voice from the beginning beside the dying one.
    int w = m.play(tune, 0, 1000);
    EXPECT_NE(w, v);
    EXPECT_EQ(m.playingVoices(), 1);
    EXPECT_EQ(m.soundingVoices(), 2);
}

TEST(AudioMixer, MusicCrossFadesButTheFirstTuneStartsOnItsDownbeat) {
    AudioMixer m(kRate);
    auto menu = constant(kRate, 8000, SoundGroup::Music, 250);
    auto game = constant(kRate, 12000, SoundGroup::Music, 250);
    int v = m.play(menu, 0, 1000);
    const int late = m.limiter().latency();
    auto start = run(m, late + 1);
    EXPECT_EQ(start[static_cast<std::size_t>(late - 1)], 0.0f);
    EXPECT_NEAR(start.back(), 8000 / 32768.0f, 1e-4);
    run(m, 1000);
    m.stop(v);
    m.play(game, 0, 1000);
    auto x = run(m, kRate / 2);
    EXPECT_NEAR(x.front(), 8000 / 32768.0f, 1e-3);  // the old one still sounds,
    EXPECT_NEAR(x.back(), 12000 / 32768.0f, 1e-3);  // the new one has come in,
    EXPECT_LT(largestStep(x), 0.001f);              // smoothly.
    // Effects never fade in, even over a dying tune.
    m.stop(m.play(game, 0, 1000));
    auto effect = constant(kRate, 4000, SoundGroup::Effects);
    m.play(effect, 0, 1);
    EXPECT_EQ(m.playingVoices(), 2);
}

TEST(AudioMixer, VoiceVolumeAndPitchGlideGroupVolumesScaleTheirGroupOnly) {
    AudioMixer m(kRate);
    auto ramp = std::make_shared<SoundData>();
    for (int i = 0; i < kRate; ++i) ramp->samples.push_back(static_cast<std::int16_t>(i % 20000));
    int v = m.play(ramp, 0, 1000);
    m.setVoiceTransform(v, {0.5, 2.0});  // before it sounds: at once
    auto first = run(m, 200);
    // Half the volume and two source frames a frame.
    const int late = m.limiter().latency();
    EXPECT_NEAR(first[150] * 32768, 0.5 * 2 * (150 - late), 1.0);
    m.setVoiceTransform(v, {1.0, 1.0});
    auto glide = run(m, kRate / 5);
    EXPECT_LT(largestStep(glide), 0.02f);  // no jump of level (the ramp's own steps are 1/32768)
    const float after = glide.back() - glide[glide.size() - 2];
    EXPECT_NEAR(after * 32768, 1.0, 0.05);  // as recorded again

    auto music = constant(kRate, 10000, SoundGroup::Music);
    AudioMixer g(kRate);
    g.play(music, 0, 1000);
    g.play(constant(kRate, 10000, SoundGroup::Effects), 0, 1000);
    g.setGroupVolume(SoundGroup::Music, 0.0);
    auto out = run(g, kRate / 2);
    EXPECT_NEAR(out.back(), 10000 / 32768.0f, 1e-3);  // the effect alone
    g.setVolume(0.0);
    EXPECT_NEAR(run(g, kRate / 2).back(), 0.0f, 1e-4);
}

TEST(AudioMixer, EveryVoiceBusyTheOldestMakesWayAndPauseHolds) {
    AudioMixer m(kRate);
    auto tone = constant(kRate, 500, SoundGroup::Effects);
    int first = m.play(tone, 0, 1000);
    for (int i = 0; i < 3 * AudioMixer::kVoices; ++i) ASSERT_GT(m.play(tone, 0, 1000), 0) << i;
    EXPECT_EQ(m.playingVoices(), AudioMixer::kVoices);
    EXPECT_LE(m.soundingVoices(), 2 * AudioMixer::kVoices);
    m.stop(first);                          // long gone: harmless
    EXPECT_EQ(m.play(tone, 60'000, 1), 0);  // starts past its end
    EXPECT_EQ(m.play(std::make_shared<SoundData>(), 0, 1), 0);

    AudioMixer p(kRate);
    int once = p.play(constant(kRate / 10, 3000, SoundGroup::Effects), 0, 1);
    ASSERT_GT(once, 0);
    p.setPaused(true);
    auto held = run(p, kRate);                     // longer than the sound: it is held, not played
    held.erase(held.begin(), held.begin() + 200);  // past its own onset
    EXPECT_LT(largestStep(held), 3000 / 32768.0f / 20);
    EXPECT_EQ(held.back(), 0.0f);
    EXPECT_EQ(p.soundingVoices(), 1);
    p.setPaused(false);
    run(p, kRate / 5);
    EXPECT_EQ(p.soundingVoices(), 0);
}

TEST(AudioMixer, TheLimiterHoldsTheSumUnderItsCeilingAndLeavesQuietSoundAlone) {
    AudioMixer m(kRate);
    // Three loud tones together reach over twice full scale.
    for (double hz : {441.0, 551.25, 661.5}) m.play(sine(hz, kRate, 0.8f), 0, 1);
    auto loud = run(m, kRate / 2);
    EXPECT_LE(peak(loud), m.limiter().ceiling());
    EXPECT_GT(peak(loud), 0.8f * m.limiter().ceiling());
    EXPECT_LT(largestStep(loud), 0.1f);  // held down, not clipped (a clip steps by the whole peak)

    AudioMixer q(kRate);
    q.play(sine(441, kRate, 0.5f), 0, 1);
    auto quiet = run(q, kRate / 4);
    EXPECT_NEAR(peak(quiet), 0.5f, 0.001f);
    EXPECT_FLOAT_EQ(q.limiter().gain(), 1.0f);
}
