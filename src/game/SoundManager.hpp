// The game's music and sound effects, played from the library's sound symbols. Class-wide only:
// the state outlives every run, so a player who switches the music off keeps it off.
//
// Three loops (menu music, in-game music, engine) each play their symbol 1000 times in a row and
// are stopped through the channel kept for them; starting a loop that still plays starts it
// afresh (never two copies). The eight effects play once and overlap freely. Sounds play
// through the current runtime context. The engine loop is one recording played faster and
// louder as the wheels turn faster, as a real engine's firings come quicker.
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
    // How hard the engine works, 0 idling to 1 flat out, given every frame: the engine loop's
    // volume and pitch follow it, smoothed over a few frames.
    static void EngineDrive(double drive);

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
    static inline double engineDrive = 0;
    static inline int engineVoice = 0;
};

}  // namespace rolvanes::game
