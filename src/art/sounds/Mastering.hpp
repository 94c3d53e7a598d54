// How loud each sound comes out: every sound is scaled to a loudness (K-weighted, as a listener
// hears it), not to its peak, so that a star and a bomb sound equally present and both sit
// above the music. An effect is measured over its loudest 400 ms, a loop over its whole length
// (gated, as for programme loudness); an effect whose peaks would pass its ceiling at that
// loudness is held down by a look-ahead limiter and scaled again, a few times, until both hold.
#pragma once

#include <cstdint>
#include <vector>

#include "art/sounds/Synth.hpp"

namespace rolvanes::art::sounds {

struct Master {
    double lufs;        // loudness to reach
    double peakDb;      // ceiling for the peaks, dBFS (0 for none)
    bool loudest400ms;  // measured over the loudest 400 ms (effects) or the whole (loops)
};

// Pickups and accents around -16 LUFS with 8 dB of headroom over their peaks, so that two or
// three together still fit under full scale; the impacts a little louder than the pickups,
// because a bomb must not sound smaller than a star.
constexpr Master kPickupMaster{-16.0, -8.0, true};  // star, fuel can
constexpr Master kImpactMaster{-15.0, -8.0, true};  // bomb, broken tank
constexpr Master kAccentMaster{-16.0, -8.0, true};  // start-up, the pieces falling
constexpr Master kJingleMaster{-16.5, -8.0, true};  // game over, winner
// The music as a bed well under the effects, and the engine (at full drive) under the music.
constexpr Master kMusicMaster{-23.0, 0.0, false};
constexpr Master kEngineMaster{-27.0, 0.0, false};

// The loudness of a track in LUFS (mono, K-weighted). A looping track is measured as it repeats.
double loudness(const synth::Track& t, bool loudest400ms);

// The finished 16-bit mono PCM at the given loudness. One-shots are faded in and out over their
// first and last milliseconds; a loop is turned to begin at an upward zero crossing just before
// its first sample, which moves nothing audible (the loop is periodic), keeps the attack of its
// first beat whole, and lets a player start it without a click.
std::vector<std::int16_t> finish(synth::Track& t, const Master& master);

}  // namespace rolvanes::art::sounds
