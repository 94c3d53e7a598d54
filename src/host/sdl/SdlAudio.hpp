// The runtime's sounds through SDL_mixer.
//
// Each SoundData is converted once to the device's format and kept (with the data it came from) for
// as long as the backend lives; playing it again only starts a mixer channel. Voice ids are handed
// out afresh for every play, and a channel remembers which voice it plays, so stopping a voice
// whose channel has since been reused for another sound does nothing.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/Sound.hpp"

namespace rolvanes::host {

class SdlAudioBackend : public runtime::AudioBackend {
  public:
    // Opens the audio device; returns null with the reason in `error` when there is none.
    static std::shared_ptr<SdlAudioBackend> open(std::string& error);
    // Voices that can sound at once: the music, the engine loop and a burst of pickups.
    static constexpr int kChannels = 24;
    ~SdlAudioBackend() override;

    int play(const std::string& symbol, const std::shared_ptr<const runtime::SoundData>& data,
             double startMs, int plays) override;
    void stop(int voice) override;
    void setVolume(double volume) override;
    // Holds every voice where it is, or lets them all go on (the host's own waits).
    void pauseAll(bool paused);

  private:
    SdlAudioBackend(int frequency, Uint16 format, int channels);
    struct Converted {
        std::shared_ptr<const runtime::SoundData> source;
        Uint8* bytes = nullptr;  // in the device format, owned (SDL_malloc'd)
        Uint32 length = 0;
        Uint32 bytesPerFrame = 0;
    };
    const Converted* convert(const std::shared_ptr<const runtime::SoundData>& data);

    int frequency_;
    Uint16 format_;
    int channels_;
    std::vector<Converted> converted_;
    std::vector<Mix_Chunk> chunks_;  // one per mixer channel, pointing into converted_ bytes
    std::vector<int> channelVoice_;  // the voice each mixer channel plays, 0 for none
    int nextVoice_ = 1;
};

}  // namespace rolvanes::host
