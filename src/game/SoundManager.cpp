#include "game/SoundManager.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/Library.hpp"

namespace rolvanes::game {

namespace {
// Long enough to outlast any session; the loops then end by themselves.
constexpr int LOOP_PLAYS = 1000;

// The engine from idle to flat out: a little quieter and slower than recorded when idling, half
// again as fast when driving hard. Followed over about four frames, so a bump that jolts the
// wheels for a frame does not make the engine stutter.
constexpr double ENGINE_IDLE_VOLUME = 0.55;
constexpr double ENGINE_IDLE_PITCH = 0.85;
constexpr double ENGINE_FULL_PITCH = 1.5;
constexpr double ENGINE_FOLLOW = 0.25;
}  // namespace

void SoundManager::loop(const char* symbol, runtime::Sound& sound, Channel& channel) {
    // A copy still playing would be out of reach once its channel is replaced, and would play on
    // under the new one for a thousand rounds.
    stopLoop(channel);
    sound = runtime::Library::current().createSound(symbol);
    channel = sound.play(0, LOOP_PLAYS);
}

void SoundManager::stopLoop(Channel& channel) {
    if (channel) channel->stop();
}

void SoundManager::playOnce(const char* symbol) {
    runtime::Library::current().createSound(symbol).play(0, 1);
}

void SoundManager::LoopStartSound() {
    loop("StartSound", startSound, startSoundChannel);
}
void SoundManager::LoopGameSound() {
    loop("GameSound", gameSound, gameSoundChannel);
}
void SoundManager::LoopEngineSound() {
    loop("EngineSound", engineSound, engineSoundChannel);
}

void SoundManager::StopLoopStartSound() {
    stopLoop(startSoundChannel);
}
void SoundManager::StopLoopGameSound() {
    stopLoop(gameSoundChannel);
}
void SoundManager::StopLoopEngineSound() {
    stopLoop(engineSoundChannel);
}

void SoundManager::EngineDrive(double drive) {
    drive = std::isfinite(drive) ? std::clamp(drive, 0.0, 1.0) : 0.0;
    if (!engineSoundChannel || engineSoundChannel->stopped()) return;
    // A loop just started takes the drive as it is; from then on it follows.
    const bool fresh = engineSoundChannel->voice() != engineVoice;
    engineVoice = engineSoundChannel->voice();
    engineDrive = fresh ? drive : engineDrive + (drive - engineDrive) * ENGINE_FOLLOW;
    engineSoundChannel->setSoundTransform(
        {ENGINE_IDLE_VOLUME + (1 - ENGINE_IDLE_VOLUME) * engineDrive,
         ENGINE_IDLE_PITCH + (ENGINE_FULL_PITCH - ENGINE_IDLE_PITCH) * engineDrive});
}

void SoundManager::PlayStarSound() {
    playOnce("StarSound");
}
void SoundManager::PlayBombSound() {
    playOnce("BombSound");
}
void SoundManager::PlayJerricanSound() {
    playOnce("JerricanSound");
}
void SoundManager::PlayStartupSound() {
    playOnce("StartupSound");
}
void SoundManager::PlayTankBrokenSound() {
    playOnce("TankBrokenSound");
}
void SoundManager::PlayPatchSound() {
    playOnce("PatchSound");
}
void SoundManager::PlayGameOverSound() {
    playOnce("GameOverSound");
}
void SoundManager::PlayWinnerSound() {
    playOnce("WinnerSound");
}

}  // namespace rolvanes::game
