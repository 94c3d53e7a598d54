/*
 * Plays sounds by pointing SDL_mixer channels at sample data already converted to the device's
 * format. open() acquires the audio subsystem and then the device, and the destructor releases
 * them in reverse. play() gets the bytes from convert(), picks a channel, aims its chunk into them
 * and returns a voice number for stop(). Chunks borrow those bytes, so they must stay allocated
 * until the device is closed.
 */
#include "host/sdl/SdlAudio.hpp"

#include <algorithm>
#include <cstring>

#include "host/sdl/StderrCapture.hpp"
#include "runtime/Trace.hpp"

namespace rolvanes::host {

std::shared_ptr<SdlAudioBackend> SdlAudioBackend::open(std::string& error) {
    StderrCapture capture;
    auto fail = [&](std::string reason) {
        if (std::string said = capture.finish(); !said.empty()) reason += " (" + said + ")";
        error = std::move(reason);
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fail(std::string("no audio: ") + SDL_GetError());
    if (Mix_OpenAudio(runtime::SoundData::SAMPLE_RATE, AUDIO_S16SYS, 2, 1024) != 0) {
        // The message is fetched before the subsystem shuts down, which could replace it.
        std::string reason = std::string("no audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(std::move(reason));
    }
    if (std::string said = capture.finish(); !said.empty()) runtime::trace("audio: " + said);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may have granted another rate or channel count than requested, and convert() must
    // target what it really uses.
    Mix_QuerySpec(&frequency, &format, &channels);
    // The mixer's channel count must match the sizes of chunks_ and channelVoice_, which are
    // indexed by channel.
    Mix_AllocateChannels(kChannels);
    return std::shared_ptr<SdlAudioBackend>(new SdlAudioBackend(frequency, format, channels));
}

// chunks_ gets its full size here and never grows, so the chunk addresses given to the mixer stay
// valid.
SdlAudioBackend::SdlAudioBackend(int frequency, Uint16 format, int channels)
    : frequency_(frequency),
      format_(format),
      channels_(channels),
      chunks_(kChannels),
      channelVoice_(kChannels, 0) {}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    for (Converted& c : converted_) SDL_free(c.bytes);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const SdlAudioBackend::Converted* SdlAudioBackend::convert(
    const std::shared_ptr<const runtime::SoundData>& data) {
    // Matches by identity, not content. The stored shared_ptr keeps the source alive, so its
    // address cannot be reused by another sound.
    for (const Converted& c : converted_)
        if (c.source == data) return &c;
    if (!data || data->channels < 1 || data->channels > 2 || data->samples.empty()) return nullptr;

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(data->channels),
                          runtime::SoundData::SAMPLE_RATE, format_, static_cast<Uint8>(channels_),
                          frequency_) < 0)
        return nullptr;
    cvt.len = static_cast<int>(data->samples.size() * sizeof(std::int16_t));
    // Conversion happens in place, so the buffer needs room for the largest intermediate size, not
    // just the input.
    cvt.buf = static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(cvt.len) * cvt.len_mult));
    if (!cvt.buf) return nullptr;
    std::memcpy(cvt.buf, data->samples.data(), static_cast<std::size_t>(cvt.len));
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    Converted c;
    c.source = data;
    c.bytes = cvt.buf;
    c.length = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
    c.bytesPerFrame = static_cast<Uint32>(SDL_AUDIO_BITSIZE(format_) / 8 * channels_);
    converted_.push_back(c);
    // The pointer holds only until the next push_back; the bytes it refers to do not move.
    return &converted_.back();
}

int SdlAudioBackend::play(const std::string&, const std::shared_ptr<const runtime::SoundData>& data,
                          double startMs, int plays) {
    const Converted* sound = convert(data);
    if (!sound || sound->bytesPerFrame == 0) return 0;
    Uint32 offset = 0;
    if (startMs > 0) {
        double frames = startMs * frequency_ / 1000.0;
        // Capping before the cast keeps a huge start time within Uint32. Rounding down to a whole
        // frame keeps the channels aligned: 10.01 ms at 44100 Hz with 4-byte frames gives 1765,
        // then 1764.
        offset =
            static_cast<Uint32>(std::min<double>(frames * sound->bytesPerFrame, sound->length));
        offset -= offset % sound->bytesPerFrame;
    }
    if (offset >= sound->length) return 0;

    int channel = -1;
    for (int i = 0; i < kChannels && channel < 0; ++i)
        if (!Mix_Playing(i)) channel = i;
    if (channel < 0) {
        // Every channel busy: the sound that has played longest makes way.
        channel = Mix_GroupOldest(-1);
        if (channel < 0) return 0;
        Mix_HaltChannel(channel);
    }
    // The channel is silent now, so the mixer is not reading its chunk while it changes.
    Mix_Chunk& chunk = chunks_[static_cast<std::size_t>(channel)];
    // Marks the bytes as not owned by the chunk; converted_ owns them.
    chunk.allocated = 0;
    chunk.abuf = sound->bytes + offset;
    chunk.alen = sound->length - offset;
    chunk.volume = MIX_MAX_VOLUME;
    // The mixer counts repeats after the first pass: 3 plays give 2 loops, and 0 or less still
    // plays once. Repeats begin at the offset too.
    int loops = std::max(plays, 1) - 1;
    if (Mix_PlayChannel(channel, &chunk, loops) < 0) return 0;
    int voice = nextVoice_++;
    if (nextVoice_ <= 0) nextVoice_ = 1;
    channelVoice_[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

void SdlAudioBackend::stop(int voice) {
    if (voice <= 0) return;
    for (int i = 0; i < kChannels; ++i) {
        if (channelVoice_[static_cast<std::size_t>(i)] == voice) {
            channelVoice_[static_cast<std::size_t>(i)] = 0;
            // A finished sound keeps its number until its channel is reused, so the channel may
            // already be silent.
            if (Mix_Playing(i)) Mix_HaltChannel(i);
        }
    }
}

void SdlAudioBackend::setVolume(double volume) {
    // Adding 0.5 rounds to the nearest of the mixer's 128 steps: 0.7 gives 89.6, then 90.
    Mix_MasterVolume(static_cast<int>(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME + 0.5));
}

void SdlAudioBackend::pauseAll(bool paused) {
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace rolvanes::host
