// The audio of a run that makes no sound (muted, headless, or no audio device): every sound is
// accepted and forgotten at once, so a session of any length holds no record of what it played.
#pragma once

#include "runtime/Sound.hpp"

namespace rolvanes::host {

class SilentAudioBackend : public runtime::AudioBackend {
  public:
    int play(const std::string&, const std::shared_ptr<const runtime::SoundData>&, double,
             int) override {
        // Voice ids stay distinct and above 0, as the runtime expects of a real voice.
        if (++nextVoice_ <= 0) nextVoice_ = 1;
        return nextVoice_;
    }
    void stop(int) override {}
    void setVolume(double) override {}

  private:
    int nextVoice_ = 0;
};

}  // namespace rolvanes::host
