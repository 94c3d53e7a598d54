// The game's music and sound effects, played from the library's sound symbols. Class-wide only:
// the state outlives every run, so a player who switches the music off keeps it off.
//
// Three loops (menu music, in-game music, engine) each play their symbol 1000 times in a row and
// are stopped through the channel kept for them; starting a loop that still plays starts it
// afresh (never two copies). The eight effects play once and overlap freely. Sounds play
// through the current runtime context.
#pragma once

#include <memory>

#include "runtime/Sound.hpp"

namespace rolvanes::game {

class SoundManager {
  public:
    SoundManager() = delete;

    // The player's choice of in-game music. SoundManager never reads it: Main does.
    static inline bool GameSoundOnOff = true;

    static void LoopStartSound();
    static void LoopGameSound();
    static void LoopEngineSound();
    // Stopping a loop that is not playing does nothing.
    static void StopLoopStartSound();
    static void StopLoopGameSound();
    static void StopLoopEngineSound();

    static void PlayStarSound();
    static void PlayBombSound();
    static void PlayJerricanSound();
    static void PlayStartupSound();
    static void PlayTankBrokenSound();
    static void PlayPatchSound();
    static void PlayGameOverSound();
    static void PlayWinnerSound();

  private:
    using Channel = std::shared_ptr<runtime::SoundChannel>;
    static void loop(const char* symbol, runtime::Sound& sound, Channel& channel);
    static void stopLoop(Channel& channel);
    static void playOnce(const char* symbol);

    static inline runtime::Sound startSound;
    static inline runtime::Sound gameSound;
    static inline runtime::Sound engineSound;
    static inline Channel startSoundChannel;
    static inline Channel gameSoundChannel;
    static inline Channel engineSoundChannel;
};

}  // namespace rolvanes::game
