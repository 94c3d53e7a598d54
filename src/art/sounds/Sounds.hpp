// Every sound of the game as 16-bit mono PCM at 44100 Hz, computed from code.
//
// The three loops (`startMusic`, `gameMusic`, `engineLoop`) are periodic: played end to start
// they join without a seam, and each begins at an upward zero crossing. The effects begin and end
// in silence. Each call computes its sound afresh (a few milliseconds); the asset library keeps
// one copy of each.
#pragma once

#include <cstdint>
#include <vector>

namespace rolvanes::art::sounds {

using Pcm = std::vector<std::int16_t>;

// The menu tune: relaxed, in a major key, 16 s.
Pcm startMusic();
// The driving tune: brisker, in a minor key, about 13.7 s.
Pcm gameMusic();
// The idling diesel of the tank, 1 s.
Pcm engineLoop();

Pcm starEffect();        // a bright rising chime
Pcm bombEffect();        // a blast with a low thump
Pcm jerricanEffect();    // fuel glugging in, then a cap clicking shut
Pcm startupEffect();     // the starter cranking and the engine catching
Pcm tankBrokenEffect();  // a metallic crash
Pcm patchEffect();       // the pieces rattling down after the crash
Pcm gameOverEffect();    // a slow falling phrase
Pcm winnerEffect();      // a fanfare

}  // namespace rolvanes::art::sounds
