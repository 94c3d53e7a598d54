#include "game/SoundManager.hpp"

#include "runtime/Library.hpp"

namespace rolvanes::game {

namespace {
// Long enough to outlast any session; the loops then end by themselves.
constexpr int LOOP_PLAYS = 1000;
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
