// The engine loop and the one-shot effects. Each effect is built from the same few parts as the
// music (FM voices, filtered noise) so the game sounds of one piece.
#include <cmath>

#include "art/sounds/Mastering.hpp"
#include "art/sounds/Sounds.hpp"
#include "art/sounds/Synth.hpp"

namespace rolvanes::art::sounds {
namespace {

using synth::FmVoice;
using synth::noteHz;
using synth::seconds;
using synth::Track;

constexpr FmVoice kChime{.ratio = 2.0,
                         .indexStart = 1.4,
                         .indexEnd = 0.15,
                         .indexDecay = 0.1,
                         .env = {.attack = 0.002, .decay = 0.25, .sustain = 0.0, .release = 0.3}};
constexpr FmVoice kMetal{.ratio = 1.414,
                         .indexStart = 3.0,
                         .indexEnd = 0.6,
                         .indexDecay = 0.08,
                         .env = {.attack = 0.001, .decay = 0.18, .sustain = 0.0, .release = 0.2}};
constexpr FmVoice kThump{.ratio = 1.0,
                         .indexStart = 0.6,
                         .indexEnd = 0.0,
                         .indexDecay = 0.05,
                         .env = {.attack = 0.002, .decay = 0.25, .sustain = 0.0, .release = 0.25}};
constexpr FmVoice kBrass{.ratio = 1.0,
                         .indexStart = 1.2,
                         .indexEnd = 2.4,
                         .indexDecay = 0.08,
                         .detuneCents = 5.0,
                         .vibratoHz = 5.5,
                         .vibratoCents = 10.0,
                         .vibratoDelay = 0.25,
                         .env = {.attack = 0.03, .decay = 0.3, .sustain = 0.8, .release = 0.15}};
constexpr FmVoice kSadHorn{.ratio = 1.0,
                           .indexStart = 0.8,
                           .indexEnd = 1.8,
                           .indexDecay = 0.2,
                           .vibratoHz = 4.5,
                           .vibratoCents = 22.0,
                           .vibratoDelay = 0.2,
                           .env = {.attack = 0.05, .decay = 0.4, .sustain = 0.7, .release = 0.25}};

// A deterministic jitter in [-1, 1) for the spacing and pitch of rattles.
class Jitter {
  public:
    explicit Jitter(std::uint32_t seed) : noise_(seed) {}
    double next() { return noise_.next(); }

  private:
    synth::Noise noise_;
};

// A crash cymbal: noise in a band from 3 kHz up to a top that closes as it rings (the metal's
// brightness dying first), with a few inharmonic partials shimmering in it. Flat white noise
// would be a hiss of steam, not a cymbal.
void crash(Track& t, int at, float amp) {
    synth::Noise noise(8080);
    synth::LowPass floor, top1, top2;
    const int n = seconds(2.0);
    const double decay = std::exp(-1.0 / (0.6 * synth::kRate));
    const double close = std::pow(6000.0 / 14000.0, 1.0 / n);
    double level = 1.0, cut = 14000.0;
    auto out = t.writer(at);
    for (int i = 0; i < n; ++i) {
        const float x = noise.next();
        const float band = x - floor.run(x, 3000.0);
        const float y = top2.run(top1.run(band, cut), cut);
        const double e = level * std::min(1.0, i / 40.0) * std::min(1.0, (n - i) / 400.0);
        out.put(amp * 1.6f * static_cast<float>(e) * y);
        level *= decay;
        cut *= close;
    }
    const FmVoice shimmer{.ratio = 1.41,
                          .indexStart = 1.5,
                          .indexEnd = 0.4,
                          .indexDecay = 0.3,
                          .env = {.attack = 0.001, .decay = 0.5, .sustain = 0.0, .release = 0.6}};
    for (double hz : {3127.0, 4513.0, 5871.0})
        synth::playNote(t, at, 0.6, hz, amp * 0.08f, shimmer);
}

Pcm makeEngine() {
    // One second exactly, with 45 firings and every tone a whole number of cycles long, so the
    // loop is periodic by construction.
    constexpr int kFirings = 45;
    const int length = synth::kRate;
    const int interval = length / kFirings;
    Track t(length, true);
    Jitter jitter(77);
    for (int i = 0; i < kFirings; ++i) {
        float amp = 0.8f + 0.2f * static_cast<float>(jitter.next());
        // Bright enough in its harmonics that a small speaker, which plays nothing at the
        // firing rate itself, still hears the beat of the firings.
        FmVoice pop{.ratio = 1.0,
                    .indexStart = 3.0,
                    .indexEnd = 0.6,
                    .indexDecay = 0.01,
                    .env = {.attack = 0.001, .decay = 0.012, .sustain = 0.0, .release = 0.02}};
        synth::playGlide(t, i * interval, 0.012, 110.0, 70.0, amp * 0.6f, pop);
        synth::NoiseHit puff{.length = 0.03,
                             .attack = 0.001,
                             .decay = 0.008,
                             .cutFrom = 1400.0,
                             .cutTo = 500.0,
                             .seed = 900u + static_cast<unsigned>(i)};
        synth::playNoise(t, i * interval, amp * 0.5f, puff);
    }
    // The tracks' clatter: nine links a second running over the sprockets. Kept below 4 kHz:
    // the loop is played up to half again as fast when the tank drives, and what sits higher
    // would fold back down as hiss.
    for (int i = 0; i < 9; ++i) {
        synth::NoiseHit tick{.length = 0.025,
                             .attack = 0.0005,
                             .decay = 0.006,
                             .cutFrom = 3500.0,
                             .cutTo = 2500.0,
                             .seed = 1200u + static_cast<unsigned>(i),
                             .steep = true};
        synth::playNoise(t, i * (length / 9), 0.35f, tick);
    }
    // A steady gear whine, 180 cycles in the second.
    for (int i = 0; i < length; ++i) {
        t[i] += 0.05f * synth::sine(180.0 * i / length) + 0.03f * synth::sine(90.0 * i / length);
    }
    // Out of the lowest octave, which a small speaker cannot play and the music's bass avoids.
    synth::highPass(t, 60.0);
    // Under the music and the effects: it plays for as long as a drive key is held.
    return finish(t, kEngineMaster);
}

Pcm makeStar() {
    Track t(seconds(0.9), false);
    const int notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i) {
        synth::playNote(t, seconds(0.055 * i), 0.08, noteHz(notes[i]), 0.3f, kChime);
    }
    synth::playNote(t, seconds(0.22), 0.3, noteHz(103), 0.12f, kChime);  // a glint on top
    synth::echo(t, seconds(0.09), 0.35f, 0.4f);
    return finish(t, kPickupMaster);
}

Pcm makeBomb() {
    Track t(seconds(1.5), false);
    // The crack of the blast, brief and bright, then its body: noise through two low-passes
    // that close from 1.6 kHz to 200 Hz, so the blast is a boom of a few hundred hertz and not
    // a hiss, over a falling tone and a low thump.
    synth::NoiseHit crack{.length = 0.04,
                          .attack = 0.001,
                          .decay = 0.012,
                          .cutFrom = 6000.0,
                          .cutTo = 2500.0,
                          .seed = 4243};
    synth::playNoise(t, 0, 0.35f, crack);
    synth::NoiseHit blast{.length = 1.45,
                          .attack = 0.003,
                          .decay = 0.34,
                          .cutFrom = 1600.0,
                          .cutTo = 200.0,
                          .seed = 4242,
                          .steep = true};
    synth::playNoise(t, 0, 2.2f, blast);
    const FmVoice boom{.ratio = 1.0,
                       .indexStart = 2.2,
                       .indexEnd = 0.3,
                       .indexDecay = 0.12,
                       .env = {.attack = 0.003, .decay = 0.3, .sustain = 0.0, .release = 0.3}};
    synth::playGlide(t, 0, 0.4, 240.0, 80.0, 0.45f, boom);
    synth::playGlide(t, 0, 0.35, 110.0, 45.0, 0.5f, kThump);
    Jitter jitter(5);
    for (int i = 0; i < 8; ++i) {
        double at = 0.05 + 0.06 * i + 0.03 * jitter.next();
        synth::NoiseHit crackle{.length = 0.05,
                                .attack = 0.001,
                                .decay = 0.012,
                                .cutFrom = 2500.0,
                                .cutTo = 900.0,
                                .seed = 600u + static_cast<unsigned>(i)};
        synth::playNoise(t, seconds(at), 0.3f * static_cast<float>(1.0 - i / 10.0), crackle);
    }
    synth::highPass(t, 40.0);
    return finish(t, kImpactMaster);
}

Pcm makeJerrican() {
    Track t(seconds(0.85), false);
    // Three bubbles of fuel going in: short rising sine swoops.
    const FmVoice bubble{.ratio = 1.0,
                         .indexStart = 0.2,
                         .indexEnd = 0.0,
                         .indexDecay = 0.03,
                         .env = {.attack = 0.003, .decay = 0.04, .sustain = 0.0, .release = 0.05}};
    const double starts[] = {0.0, 0.09, 0.17};
    const double pitches[] = {260.0, 330.0, 300.0};
    for (int i = 0; i < 3; ++i) {
        synth::playGlide(t, seconds(starts[i]), 0.05, pitches[i], pitches[i] * 2.6, 0.5f, bubble);
    }
    // The cap clicks shut, then a rising two-note chime: health is back.
    synth::playNote(t, seconds(0.29), 0.03, 2100.0, 0.18f, kMetal);
    synth::playNote(t, seconds(0.36), 0.12, noteHz(79), 0.28f, kChime);  // G5
    synth::playNote(t, seconds(0.47), 0.2, noteHz(86), 0.28f, kChime);   // D6
    return finish(t, kPickupMaster);
}

Pcm makeStartup() {
    Track t(seconds(1.5), false);
    // The starter: four strained turns, each a whine with grit in it. Everything here sits above
    // 200 Hz, where a laptop's speaker plays and the music's bed leaves room: a starter heard
    // only as a rumble is not heard at all.
    const FmVoice starter{
        .ratio = 2.0,
        .indexStart = 2.0,
        .indexEnd = 0.8,
        .indexDecay = 0.05,
        .env = {.attack = 0.006, .decay = 0.06, .sustain = 0.35, .release = 0.03}};
    for (int i = 0; i < 4; ++i) {
        double at = 0.12 * i;
        synth::playGlide(t, seconds(at), 0.08, 430.0 + 20.0 * i, 310.0, 0.3f, starter);
        synth::NoiseHit grind{.length = 0.09,
                              .attack = 0.004,
                              .decay = 0.035,
                              .cutFrom = 4000.0,
                              .cutTo = 1500.0,
                              .seed = 70u + static_cast<unsigned>(i)};
        synth::playNoise(t, seconds(at), 0.3f, grind);
    }
    // It catches: one sharp bark, the accent that says the engine is alive.
    const FmVoice bark{.ratio = 1.5,
                       .indexStart = 3.0,
                       .indexEnd = 0.5,
                       .indexDecay = 0.04,
                       .env = {.attack = 0.001, .decay = 0.08, .sustain = 0.0, .release = 0.08}};
    synth::playGlide(t, seconds(0.52), 0.07, 360.0, 180.0, 0.75f, bark);
    synth::NoiseHit burst{.length = 0.16,
                          .attack = 0.001,
                          .decay = 0.05,
                          .cutFrom = 6000.0,
                          .cutTo = 900.0,
                          .seed = 99};
    synth::playNoise(t, seconds(0.52), 0.55f, burst);
    // Then firings that come faster and faster, over a rising hum.
    const FmVoice pop{.ratio = 1.0,
                      .indexStart = 1.6,
                      .indexEnd = 0.4,
                      .indexDecay = 0.01,
                      .env = {.attack = 0.001, .decay = 0.015, .sustain = 0.0, .release = 0.02}};
    double at = 0.62, gap = 0.07;
    int k = 0;
    while (at < 1.4) {
        float amp = static_cast<float>(0.5 + 0.3 * std::min(1.0, (at - 0.62) / 0.4));
        synth::playGlide(t, seconds(at), 0.015, 260.0, 170.0, amp * 0.45f, pop);
        synth::NoiseHit puff{.length = 0.035,
                             .attack = 0.001,
                             .decay = 0.01,
                             .cutFrom = 3000.0,
                             .cutTo = 1000.0,
                             .seed = 100u + static_cast<unsigned>(k++)};
        synth::playNoise(t, seconds(at), amp * 0.4f, puff);
        at += gap;
        gap = std::max(0.022, gap * 0.86);
    }
    const FmVoice hum{.ratio = 1.0,
                      .indexStart = 1.2,
                      .indexEnd = 1.2,
                      .indexDecay = 1.0,
                      .env = {.attack = 0.3, .decay = 1.0, .sustain = 1.0, .release = 0.12}};
    synth::playGlide(t, seconds(0.62), 0.75, 120.0, 200.0, 0.12f, hum);
    synth::highPass(t, 200.0);
    synth::highPass(t, 200.0);
    return finish(t, kAccentMaster);
}

Pcm makeTankBroken() {
    Track t(seconds(1.7), false);
    synth::NoiseHit crash{.length = 1.0,
                          .attack = 0.001,
                          .decay = 0.18,
                          .cutFrom = 9000.0,
                          .cutTo = 900.0,
                          .seed = 31337};
    synth::playNoise(t, 0, 0.8f, crash);
    synth::playGlide(t, 0, 0.3, 95.0, 38.0, 0.8f, kThump);
    // Hull plates ringing: inharmonic partials that fade at different rates.
    const double partials[] = {410.0, 587.0, 893.0, 1277.0};
    for (int i = 0; i < 4; ++i) {
        FmVoice plate = kMetal;
        plate.env.decay = 0.6 - 0.1 * i;
        plate.env.release = 0.5;
        synth::playNote(t, seconds(0.004 * i), 0.5, partials[i], 0.22f, plate);
    }
    return finish(t, kImpactMaster);
}

Pcm makePatch() {
    Track t(seconds(1.4), false);
    // Loose parts bouncing: clinks that come closer together and quieter, like a dropped bolt.
    Jitter jitter(2024);
    double at = 0.12, gap = 0.22;
    float amp = 0.4f;
    for (int i = 0; i < 11 && at < 1.25; ++i) {
        double hz = 1800.0 + 1400.0 * (0.5 + 0.5 * jitter.next());
        FmVoice clink = kMetal;
        clink.env.decay = 0.06;
        clink.env.release = 0.08;
        synth::playNote(t, seconds(at), 0.02, hz, amp, clink);
        at += gap * (0.85 + 0.15 * jitter.next());
        gap *= 0.78;
        amp *= 0.85f;
    }
    // A heavier piece lands first.
    synth::playNote(t, seconds(0.1), 0.05, 620.0, 0.3f, kMetal);
    return finish(t, kAccentMaster);
}

Pcm makeGameOver() {
    Track t(seconds(3.0), false);
    // G4, F#4, F4, then a long E4 that wavers down: the classic falling "too bad".
    const int notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        synth::playNote(t, seconds(0.42 * i), 0.36, noteHz(notes[i]), 0.4f, kSadHorn);
    }
    synth::playGlide(t, seconds(1.26), 1.1, noteHz(64), noteHz(63.4), 0.42f, kSadHorn);
    // A low minor chord underneath the last note.
    const FmVoice pad{.ratio = 2.0,
                      .indexStart = 0.4,
                      .indexEnd = 0.4,
                      .indexDecay = 1.0,
                      .env = {.attack = 0.2, .decay = 1.0, .sustain = 0.7, .release = 0.5}};
    for (int n : {40, 47, 52, 55}) {
        synth::playNote(t, seconds(1.26), 1.0, noteHz(n), 0.12f, pad);
    }
    synth::echo(t, seconds(0.21), 0.25f, 0.3f);
    return finish(t, kJingleMaster);
}

Pcm makeWinner() {
    Track t(seconds(3.4), false);
    // Three pick-up notes, then the chord: C5 C5 C5 | G5 . E5 G5 | C6 (held).
    struct Step {
        double at, hold;
        int midi;
    };
    const Step tune[] = {{0.0, 0.12, 72}, {0.15, 0.12, 72}, {0.3, 0.12, 72}, {0.45, 0.4, 79},
                         {0.9, 0.14, 76}, {1.05, 0.14, 79}, {1.2, 1.4, 84}};
    for (const Step& s : tune) {
        synth::playNote(t, seconds(s.at), s.hold, noteHz(s.midi), 0.34f, kBrass);
    }
    for (int n : {60, 64, 67}) synth::playNote(t, seconds(1.2), 1.4, noteHz(n), 0.2f, kBrass);
    synth::playNote(t, seconds(1.2), 1.4, noteHz(48), 0.25f, kBrass);
    // Snare roll into the chord and a crash cymbal on it.
    for (int i = 0; i < 8; ++i) {
        synth::snare(t, seconds(0.6 + 0.075 * i), 0.12f + 0.03f * i,
                     500u + static_cast<unsigned>(i));
    }
    synth::kick(t, seconds(1.2), 0.8f);
    crash(t, seconds(1.2), 0.3f);
    synth::echo(t, seconds(0.18), 0.2f, 0.25f);
    return finish(t, kJingleMaster);
}

}  // namespace

Pcm engineLoop() {
    return makeEngine();
}
Pcm starEffect() {
    return makeStar();
}
Pcm bombEffect() {
    return makeBomb();
}
Pcm jerricanEffect() {
    return makeJerrican();
}
Pcm startupEffect() {
    return makeStartup();
}
Pcm tankBrokenEffect() {
    return makeTankBroken();
}
Pcm patchEffect() {
    return makePatch();
}
Pcm gameOverEffect() {
    return makeGameOver();
}
Pcm winnerEffect() {
    return makeWinner();
}

}  // namespace rolvanes::art::sounds
