// Writing music down: beats to samples, and melodies as short strings such as "E5:1 -:0.5 G#4:1.5"
// (note name and octave, or "-" for a rest, then the length in beats). A string that does not
// parse is a mistake in our own tunes, so it asserts in debug builds and is skipped otherwise.
#pragma once

#include <string_view>
#include <vector>

#include "art/sounds/Synth.hpp"

namespace rolvanes::art::sounds {

struct ScoreNote {
    double beat;    // where it starts
    double length;  // in beats
    int midi;       // -1 for a rest
};

std::vector<ScoreNote> parseMelody(std::string_view text, double startBeat = 0.0);

class Tempo {
  public:
    // `bpm` must divide 44100 * 60 into whole samples per beat, so a loop of whole bars is a
    // whole number of samples and its beats never drift.
    explicit Tempo(int bpm) : samplesPerBeat_(synth::kRate * 60 / bpm) {}

    int at(double beat) const { return static_cast<int>(beat * samplesPerBeat_ + 0.5); }
    double seconds(double beats) const { return beats * samplesPerBeat_ / synth::kRate; }
    int samples(double beats) const { return at(beats); }

  private:
    int samplesPerBeat_;
};

// Tunes repeat themselves: the same chord on the same beat length comes back bar after bar. A
// note is linear in its amplitude, so each distinct (voice, pitch, length) is rendered once at
// full level and mixed in wherever it recurs, which makes a tune several times cheaper to build.
class NoteCache {
  public:
    void play(synth::Track& t, int at, double holdSeconds, double hz, float amp,
              const synth::FmVoice& voice);

  private:
    struct Entry {
        const synth::FmVoice* voice;
        double hz;
        int hold;
        synth::Track sound;
    };
    std::vector<Entry> entries_;
};

// Plays a melody on a voice; `transpose` in semitones.
void playMelody(synth::Track& t, const Tempo& tempo, const std::vector<ScoreNote>& notes, float amp,
                const synth::FmVoice& voice, NoteCache& cache, double legato = 0.9,
                int transpose = 0);

}  // namespace rolvanes::art::sounds
