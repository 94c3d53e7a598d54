// The loudest moments the game's events can stack up, as one timeline over the game music and the
// engine at full drive: two stars 80 ms apart, the tank breaking (its crash and the pieces falling
// start on the same frame), a fuel can and a bomb together. The mix tests and art_sound_dump's
// listening copy play the same one.
#pragma once

#include <string_view>

namespace rolvanes::soundcheck {

struct OverlapCue {
    double atMs;
    std::string_view symbol;
    int plays;  // 1000 for a loop, as the game plays them
};

inline constexpr OverlapCue kWorstOverlaps[] = {
    {0, "GameSound", 1000},     {0, "EngineSound", 1000},     {400, "StarSound", 1},
    {480, "StarSound", 1},      {1600, "TankBrokenSound", 1}, {1600, "PatchSound", 1},
    {3400, "JerricanSound", 1}, {3400, "BombSound", 1},
};
inline constexpr double kWorstOverlapsMs = 5000;
// Past what play can stack, so that the limiter has work to do: three bombs, three stars and a
// crash on one frame, played at the end of the timeline and heard for as long again.
inline constexpr std::string_view kPileUp[] = {"BombSound",      "BombSound", "BombSound",
                                               "StarSound",      "StarSound", "StarSound",
                                               "TankBrokenSound"};
inline constexpr double kPileUpMs = 800;
// The engine as it sounds when the tank drives flat out.
inline constexpr double kFullDriveVolume = 1.0;
inline constexpr double kFullDrivePitch = 1.5;

}  // namespace rolvanes::soundcheck
