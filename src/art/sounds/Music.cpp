// The two tunes. Each is eight bars of four beats, written on a small band: bass, chords on an
// electric piano or a soft pad, a lead, a bell or plucked arpeggio, and a soft drum kit. All buses
// loop circularly, so the tails of the last bar ring on into the first as they would when the
// tune repeats. Both are mastered below the effects, so a star or a bomb is heard over them.
#include <array>

#include "art/sounds/Mastering.hpp"
#include "art/sounds/Score.hpp"
#include "art/sounds/Sounds.hpp"

namespace rolvanes::art::sounds {
namespace {

using synth::FmVoice;
using synth::noteHz;
using synth::Track;

constexpr int kBars = 8;
constexpr int kBeatsPerBar = 4;

using Chord = std::array<int, 3>;

struct Harmony {
    std::array<Chord, kBars> chords;
    std::array<int, kBars> bass;
};

// A warm electric piano: FM at 1:1 with a quick fall of brightness.
constexpr FmVoice kPiano{.ratio = 1.0,
                         .indexStart = 1.8,
                         .indexEnd = 0.25,
                         .indexDecay = 0.18,
                         .env = {.attack = 0.004, .decay = 0.6, .sustain = 0.25, .release = 0.3}};
// A round bass: a touch of the second harmonic gives it presence on small speakers.
constexpr FmVoice kBass{.ratio = 1.0,
                        .indexStart = 1.4,
                        .indexEnd = 0.6,
                        .indexDecay = 0.12,
                        .env = {.attack = 0.006, .decay = 0.3, .sustain = 0.55, .release = 0.08}};
// A singing lead with delayed vibrato.
constexpr FmVoice kFlute{.ratio = 1.0,
                         .indexStart = 1.1,
                         .indexEnd = 0.35,
                         .indexDecay = 0.2,
                         .vibratoHz = 5.2,
                         .vibratoCents = 14.0,
                         .vibratoDelay = 0.18,
                         .env = {.attack = 0.03, .decay = 0.5, .sustain = 0.6, .release = 0.18}};
// A small glockenspiel: an inharmonic ratio rings like metal.
constexpr FmVoice kBell{.ratio = 3.5,
                        .indexStart = 1.6,
                        .indexEnd = 0.1,
                        .indexDecay = 0.12,
                        .env = {.attack = 0.002, .decay = 0.35, .sustain = 0.0, .release = 0.35}};
// A slow, soft chord bed.
constexpr FmVoice kPad{.ratio = 2.0,
                       .indexStart = 0.5,
                       .indexEnd = 0.5,
                       .indexDecay = 1.0,
                       .detuneCents = 9.0,
                       .env = {.attack = 0.35, .decay = 1.0, .sustain = 0.8, .release = 0.6}};
// A bright pluck for sixteenth-note arpeggios.
constexpr FmVoice kPluck{.ratio = 1.0,
                         .indexStart = 2.6,
                         .indexEnd = 0.2,
                         .indexDecay = 0.05,
                         .env = {.attack = 0.002, .decay = 0.12, .sustain = 0.0, .release = 0.12}};
// A reedy lead that cuts through a busier mix.
constexpr FmVoice kLead{.ratio = 1.0,
                        .indexStart = 2.2,
                        .indexEnd = 1.1,
                        .indexDecay = 0.15,
                        .detuneCents = 7.0,
                        .vibratoHz = 5.8,
                        .vibratoCents = 12.0,
                        .vibratoDelay = 0.15,
                        .env = {.attack = 0.012, .decay = 0.3, .sustain = 0.7, .release = 0.1}};

void playChord(Track& t, NoteCache& cache, const Tempo& tempo, const Chord& c, double beat,
               double beats, float amp, const FmVoice& v, int transpose = 0) {
    for (int n : c) {
        cache.play(t, tempo.at(beat), tempo.seconds(beats), noteHz(n + transpose), amp, v);
    }
}

// The drum kit, each drum rendered once and mixed in wherever it is struck. Two snares and four
// hats, struck in turn, keep the noise from sounding like one sample on repeat.
struct Kit {
    explicit Kit(float level) {
        synth::kick(kick, 0, level);
        for (unsigned i = 0; i < 2; ++i) synth::snare(snares[i], 0, level, 11u + i);
        for (unsigned i = 0; i < 4; ++i) synth::hat(hats[i], 0, level, 0.05, 101u + i);
        synth::hat(openHat, 0, level, 0.18, 199u);
    }
    Track kick{synth::seconds(0.32), false};
    Track snares[2] = {Track(synth::seconds(0.22), false), Track(synth::seconds(0.22), false)};
    Track hats[4] = {Track(synth::seconds(0.05), false), Track(synth::seconds(0.05), false),
                     Track(synth::seconds(0.05), false), Track(synth::seconds(0.05), false)};
    Track openHat{synth::seconds(0.18), false};
};

// ---- the menu tune: C major, 120 bpm, | C | G/B | Am | F | C | G | F | G | ----

constexpr Harmony kMenuHarmony{.chords = {{{55, 60, 64},
                                           {55, 59, 62},
                                           {57, 60, 64},
                                           {57, 60, 65},
                                           {55, 60, 64},
                                           {55, 59, 62},
                                           {57, 60, 65},
                                           {55, 59, 62}}},
                               .bass = {48, 47, 45, 41, 48, 43, 41, 43}};

constexpr const char* kMenuMelody =
    "E5:1 G5:1 C6:1.5 B5:0.5 "
    "D6:1 B5:1 G5:2 "
    "A5:1 C6:1 E6:1 D6:0.5 C6:0.5 "
    "A5:1.5 G5:0.5 F5:1 A5:1 "
    "G5:1 E5:1 G5:1 C6:1 "
    "D6:1.5 C6:0.5 B5:1 G5:1 "
    "A5:1 C6:1 F6:1 E6:0.5 D6:0.5 "
    "D6:2 B5:1 -:1";

void menuRhythm(Track& drums, const Tempo& tempo) {
    const Kit kit(0.7f);
    for (int bar = 0; bar < kBars; ++bar) {
        double b = bar * kBeatsPerBar;
        drums.addSample(tempo.at(b), kit.kick, 0.9f);
        drums.addSample(tempo.at(b + 2.0), kit.kick, 0.75f);
        if (bar % 2 == 1) drums.addSample(tempo.at(b + 3.5), kit.kick, 0.45f);
        drums.addSample(tempo.at(b + 1.0), kit.snares[0], 0.28f);
        drums.addSample(tempo.at(b + 3.0), kit.snares[1], 0.32f);
        for (int e = 0; e < 8; ++e) {
            float accent = e % 2 == 0 ? 0.16f : 0.10f;
            drums.addSample(tempo.at(b + e * 0.5), kit.hats[(bar + e) % 4], accent);
        }
    }
}

Pcm composeMenu() {
    const Tempo tempo(120);
    const int length = tempo.samples(kBars * kBeatsPerBar);
    // Only what goes through an echo needs a bus of its own; the rest is mixed straight in.
    Track mix(length, true), lead(length, true);
    Track& bells = lead;
    Track& keys = mix;
    Track& bass = mix;
    Track& drums = mix;
    NoteCache cache;

    for (int bar = 0; bar < kBars; ++bar) {
        const double b = bar * kBeatsPerBar;
        const Chord& c = kMenuHarmony.chords[static_cast<size_t>(bar)];
        playChord(keys, cache, tempo, c, b, 1.3, 0.18f, kPiano);
        playChord(keys, cache, tempo, c, b + 1.5, 0.8, 0.13f, kPiano);
        playChord(keys, cache, tempo, c, b + 2.5, 1.3, 0.14f, kPiano);

        const int root = kMenuHarmony.bass[static_cast<size_t>(bar)];
        const double pattern[][3] = {{0.0, 1.4, 0}, {1.5, 0.4, 0}, {2.0, 0.9, 7}, {3.0, 0.9, 12}};
        for (const auto& p : pattern) {
            cache.play(bass, tempo.at(b + p[0]), tempo.seconds(p[1]),
                       noteHz(root + static_cast<int>(p[2])), 0.45f, kBass);
        }

        // The bells answer the melody in the second half only, so the tune has somewhere to go.
        if (bar >= 4) {
            const int up[] = {c[0] + 12, c[1] + 12, c[2] + 12, c[1] + 12};
            for (int e = 0; e < 4; ++e) {
                cache.play(bells, tempo.at(b + 0.5 + e), tempo.seconds(0.3), noteHz(up[e]), 0.1f,
                           kBell);
            }
        }
    }
    playMelody(lead, tempo, parseMelody(kMenuMelody), 0.3f, kFlute, cache, 0.92);
    synth::echo(lead, tempo.samples(0.75), 0.32f, 0.45f);
    menuRhythm(drums, tempo);

    mix.mix(lead, 1.0f);
    synth::highPass(mix, 40.0);
    return finish(mix, kMusicMaster);
}

// ---- the driving tune: A minor, 140 bpm, | Am | F | C | G | Am | F | G | E | ----

constexpr Harmony kGameHarmony{.chords = {{{57, 60, 64},
                                           {57, 60, 65},
                                           {55, 60, 64},
                                           {55, 59, 62},
                                           {57, 60, 64},
                                           {57, 60, 65},
                                           {55, 59, 62},
                                           {56, 59, 64}}},
                               .bass = {45, 41, 48, 43, 45, 41, 43, 40}};

constexpr const char* kGameMelody =
    "A4:0.5 C5:0.5 E5:1 D5:0.5 C5:0.5 B4:0.5 C5:0.5 "
    "A4:1 -:0.5 F4:0.5 A4:0.5 C5:0.5 F5:1 "
    "E5:1 G5:0.5 E5:0.5 C5:1 D5:0.5 E5:0.5 "
    "D5:1.5 B4:0.5 G4:1 -:1 "
    "A4:0.5 C5:0.5 E5:0.5 A5:0.5 G5:1 E5:1 "
    "F5:1 E5:0.5 D5:0.5 C5:1 A4:1 "
    "B4:0.5 D5:0.5 G5:1 F5:0.5 E5:0.5 D5:1 "
    "E5:1 D5:0.5 B4:0.5 G#4:1 -:1";

void gameRhythm(Track& drums, const Tempo& tempo) {
    const Kit kit(0.75f);
    for (int bar = 0; bar < kBars; ++bar) {
        double b = bar * kBeatsPerBar;
        drums.addSample(tempo.at(b), kit.kick, 1.0f);
        drums.addSample(tempo.at(b + 1.5), kit.kick, 0.55f);
        drums.addSample(tempo.at(b + 2.0), kit.kick, 0.9f);
        if (bar % 4 == 3) drums.addSample(tempo.at(b + 3.5), kit.kick, 0.6f);
        drums.addSample(tempo.at(b + 1.0), kit.snares[0], 0.5f);
        drums.addSample(tempo.at(b + 3.0), kit.snares[1], 0.55f);
        if (bar == kBars - 1) {
            // A little fill into the top of the loop.
            drums.addSample(tempo.at(b + 3.5), kit.snares[0], 0.3f);
            drums.addSample(tempo.at(b + 3.75), kit.snares[1], 0.38f);
        }
        for (int e = 0; e < 8; ++e) {
            if (e == 7) {
                drums.addSample(tempo.at(b + e * 0.5), kit.openHat, 0.14f);
            } else {
                drums.addSample(tempo.at(b + e * 0.5), kit.hats[(bar + e) % 4],
                                e % 2 == 0 ? 0.17f : 0.11f);
            }
        }
    }
}

Pcm composeGame() {
    const Tempo tempo(140);
    const int length = tempo.samples(kBars * kBeatsPerBar);
    Track mix(length, true), lead(length, true), bass(length, true);
    Track& arp = lead;
    Track& pad = mix;
    Track& drums = mix;
    NoteCache cache;

    for (int bar = 0; bar < kBars; ++bar) {
        const double b = bar * kBeatsPerBar;
        const Chord& c = kGameHarmony.chords[static_cast<size_t>(bar)];
        playChord(pad, cache, tempo, c, b, 3.6, 0.11f, kPad, -12);

        const int root = kGameHarmony.bass[static_cast<size_t>(bar)];
        const int steps[8] = {0, 0, 12, 0, 0, 7, 12, 0};
        for (int e = 0; e < 8; ++e) {
            float amp = e % 2 == 0 ? 0.42f : 0.32f;
            cache.play(bass, tempo.at(b + e * 0.5), tempo.seconds(0.38), noteHz(root + steps[e]),
                       amp, kBass);
        }

        const int arpNotes[8] = {c[0], c[1], c[2], c[0] + 12, c[2] + 12, c[0] + 12, c[2], c[1]};
        for (int s = 0; s < 16; ++s) {
            float amp = s % 4 == 0 ? 0.1f : 0.065f;
            cache.play(arp, tempo.at(b + s * 0.25), tempo.seconds(0.15),
                       noteHz(arpNotes[s % 8] + 12), amp, kPluck);
        }
    }
    playMelody(lead, tempo, parseMelody(kGameMelody), 0.26f, kLead, cache, 0.85);
    synth::echo(lead, tempo.samples(0.75), 0.28f, 0.4f);
    gameRhythm(drums, tempo);

    // The bass an octave above where a big speaker would want it, and held off below 70 Hz,
    // where a laptop plays nothing and the engine is: heard as its second harmonic anyway.
    synth::highPass(bass, 70.0);
    synth::highPass(bass, 70.0);
    mix.mix(bass, 1.0f);
    mix.mix(lead, 1.0f);
    synth::highPass(mix, 55.0);
    return finish(mix, kMusicMaster);
}

}  // namespace

Pcm startMusic() {
    return composeMenu();
}
Pcm gameMusic() {
    return composeGame();
}

}  // namespace rolvanes::art::sounds
