/*
 * Turns melody strings into timed notes and mixes them into a track through a cache of rendered
 * sounds. The parser keeps a running beat, so a note starts at the start beat plus the lengths
 * before it, rests included. Playback converts beats to samples through the tempo, then asks the
 * cache for each note, which renders only on a miss.
 */
#include "art/sounds/Score.hpp"

#include <cassert>
#include <charconv>

namespace rolvanes::art::sounds {
namespace {

// "C4" is MIDI 60.
int parsePitch(std::string_view p) {
    static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (p.empty() || p[0] < 'A' || p[0] > 'G') return -2;
    int semis = kSteps[p[0] - 'A'];
    size_t i = 1;
    if (i < p.size() && p[i] == '#')
        ++semis, ++i;
    else if (i < p.size() && p[i] == 'b')
        --semis, ++i;
    int octave = 0;
    auto [end, ec] = std::from_chars(p.data() + i, p.data() + p.size(), octave);
    // A missing octave or trailing characters give -2, kept apart from the -1 that marks a rest.
    if (ec != std::errc() || end != p.data() + p.size()) return -2;
    // Octaves start at C, so Bb5 is 11 - 1 = 10 semitones above C5, giving (5 + 1) * 12 + 10 = 82.
    return (octave + 1) * 12 + semis;
}

}  // namespace

std::vector<ScoreNote> parseMelody(std::string_view text, double startBeat) {
    std::vector<ScoreNote> notes;
    double beat = startBeat;
    size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == ' ') ++pos;
        size_t end = text.find(' ', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view token = text.substr(pos, end - pos);
        pos = end;
        if (token.empty()) continue;
        size_t colon = token.find(':');
        assert(colon != std::string_view::npos && "a melody note needs a length: \"E5:1\"");
        if (colon == std::string_view::npos) continue;
        std::string_view name = token.substr(0, colon);
        std::string_view len = token.substr(colon + 1);
        // Lengths are halves and quarters of beats; from_chars for doubles is not everywhere yet.
        double length = 0.0;
        size_t dot = len.find('.');
        int whole = 0, frac = 0;
        std::from_chars(len.data(), len.data() + (dot == std::string_view::npos ? len.size() : dot),
                        whole);
        length = whole;
        if (dot != std::string_view::npos) {
            std::string_view f = len.substr(dot + 1);
            std::from_chars(f.data(), f.data() + f.size(), frac);
            double div = 1.0;
            // One factor of ten per digit keeps leading zeros: in "0.05" frac is 5 and div 100.
            for (size_t k = 0; k < f.size(); ++k) div *= 10.0;
            length += frac / div;
        }
        int midi = name == "-" ? -1 : parsePitch(name);
        assert(midi != -2 && "a melody note is a name such as C4, F#3 or Bb5, or - for a rest");
        assert(length > 0.0 && "a melody note must last longer than nothing");
        if (midi != -2 && length > 0.0) notes.push_back({beat, length, midi});
        // A note with a bad pitch still takes up its time, so those after it stay on the beat.
        beat += length;
    }
    return notes;
}

void NoteCache::play(synth::Track& t, int at, double holdSeconds, double hz, float amp,
                     const synth::FmVoice& voice) {
    const int hold = synth::seconds(holdSeconds);
    for (const Entry& e : entries_) {
        // Voices match by address, so a voice must not change or move while the cache holds its
        // sounds.
        if (e.voice == &voice && e.hz == hz && e.hold == hold) {
            t.addSample(at, e.sound, amp);
            return;
        }
    }
    synth::Track sound(synth::noteLength(holdSeconds, voice), false);
    synth::playNote(sound, 0, holdSeconds, hz, 1.0f, voice);
    t.addSample(at, sound, amp);
    entries_.push_back({&voice, hz, hold, std::move(sound)});
}

void playMelody(synth::Track& t, const Tempo& tempo, const std::vector<ScoreNote>& notes, float amp,
                const synth::FmVoice& voice, NoteCache& cache, double legato, int transpose) {
    for (const ScoreNote& n : notes) {
        if (n.midi < 0) continue;
        // Legato shortens the hold but not the spacing: at 0.9 a one-beat note is held for 0.9
        // beat, then releases.
        cache.play(t, tempo.at(n.beat), tempo.seconds(n.length * legato),
                   synth::noteHz(n.midi + transpose), amp, voice);
    }
}

}  // namespace rolvanes::art::sounds
