// The engine loop and the one-shot effects. Each effect is built from the same few parts as the
// music (FM voices, filtered noise) so the game sounds of one piece.
#include <cmath>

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
        FmVoice pop{.ratio = 1.0,
                    .indexStart = 1.5,
                    .indexEnd = 0.2,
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
    // The tracks' clatter: nine links a second running over the sprockets.
    for (int i = 0; i < 9; ++i) {
        synth::NoiseHit tick{.length = 0.025,
                             .attack = 0.0005,
                             .decay = 0.006,
                             .cutFrom = 5000.0,
                             .cutTo = 5000.0,
                             .highPass = true,
                             .seed = 1200u + static_cast<unsigned>(i)};
        synth::playNoise(t, i * (length / 9), 0.25f, tick);
    }
    // A steady gear whine, 180 cycles in the second.
    for (int i = 0; i < length; ++i) {
        t[i] += 0.05f * synth::sine(180.0 * i / length) + 0.03f * synth::sine(90.0 * i / length);
    }
    synth::highPass(t, 40.0);
    // Under the music and the effects: it plays for as long as a drive key is held.
    return synth::finish(t, 0.45f);
}

Pcm makeStar() {
    Track t(seconds(0.9), false);
    const int notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i) {
        synth::playNote(t, seconds(0.055 * i), 0.08, noteHz(notes[i]), 0.3f, kChime);
    }
    synth::playNote(t, seconds(0.22), 0.3, noteHz(103), 0.12f, kChime);  // a glint on top
    synth::echo(t, seconds(0.09), 0.35f, 0.4f);
    return synth::finish(t, 0.8f);
}

Pcm makeBomb() {
    Track t(seconds(1.5), false);
    synth::NoiseHit blast{.length = 1.45,
                          .attack = 0.002,
                          .decay = 0.32,
                          .cutFrom = 7000.0,
                          .cutTo = 150.0,
                          .seed = 4242};
    synth::playNoise(t, 0, 1.0f, blast);
    synth::playGlide(t, 0, 0.45, 130.0, 32.0, 0.9f, kThump);
    Jitter jitter(5);
    for (int i = 0; i < 8; ++i) {
        double at = 0.05 + 0.06 * i + 0.03 * jitter.next();
        synth::NoiseHit crackle{.length = 0.05,
                                .attack = 0.001,
                                .decay = 0.012,
                                .cutFrom = 4000.0,
                                .cutTo = 1500.0,
                                .seed = 600u + static_cast<unsigned>(i)};
        synth::playNoise(t, seconds(at), 0.35f * static_cast<float>(1.0 - i / 10.0), crackle);
    }
    return synth::finish(t, 0.85f);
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
    return synth::finish(t, 0.8f);
}

Pcm makeStartup() {
    Track t(seconds(1.5), false);
    // The starter motor: four slow, strained turns.
    for (int i = 0; i < 4; ++i) {
        double at = 0.13 * i;
        synth::playGlide(t, seconds(at), 0.07, 95.0, 60.0, 0.45f, kThump);
        synth::NoiseHit grind{.length = 0.09,
                              .attack = 0.005,
                              .decay = 0.04,
                              .cutFrom = 2500.0,
                              .cutTo = 900.0,
                              .seed = 70u + static_cast<unsigned>(i)};
        synth::playNoise(t, seconds(at), 0.35f, grind);
    }
    // Then it catches: firings that come faster and faster, over a rising hum.
    double at = 0.55, gap = 0.075;
    int k = 0;
    while (at < 1.4) {
        float amp = static_cast<float>(0.55 + 0.3 * std::min(1.0, (at - 0.55) / 0.4));
        synth::playGlide(t, seconds(at), 0.015, 120.0, 75.0, amp * 0.55f, kThump);
        synth::NoiseHit puff{.length = 0.035,
                             .attack = 0.001,
                             .decay = 0.01,
                             .cutFrom = 1600.0,
                             .cutTo = 600.0,
                             .seed = 100u + static_cast<unsigned>(k++)};
        synth::playNoise(t, seconds(at), amp * 0.45f, puff);
        at += gap;
        gap = std::max(0.022, gap * 0.86);
    }
    const FmVoice hum{.ratio = 1.0,
                      .indexStart = 1.0,
                      .indexEnd = 1.0,
                      .indexDecay = 1.0,
                      .env = {.attack = 0.3, .decay = 1.0, .sustain = 1.0, .release = 0.12}};
    synth::playGlide(t, seconds(0.55), 0.8, 55.0, 95.0, 0.18f, hum);
    synth::highPass(t, 35.0);
    return synth::finish(t, 0.8f);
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
    return synth::finish(t, 0.85f);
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
    return synth::finish(t, 0.7f);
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
    return synth::finish(t, 0.8f);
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
    synth::NoiseHit cymbal{.length = 2.0,
                           .attack = 0.001,
                           .decay = 0.6,
                           .cutFrom = 7000.0,
                           .cutTo = 5000.0,
                           .highPass = true,
                           .seed = 8080};
    synth::playNoise(t, seconds(1.2), 0.3f, cymbal);
    synth::echo(t, seconds(0.18), 0.2f, 0.25f);
    return synth::finish(t, 0.85f);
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
