/*
 * Starts, controls and records sound voices. Playing a sound asks the current context's backend
 * for a voice and wraps its id in a channel, which then passes stops and transform changes to that
 * same backend. The recording backend stands in for a real one: it logs plays, stops and global
 * volume changes, and keeps a separate list of the voices still active. The mixer functions hold
 * no state and forward to the current context.
 */
#include "runtime/Sound.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/Context.hpp"

namespace runtime {

int RecordingAudioBackend::play(const std::string& symbol, const std::shared_ptr<const SoundData>&,
                                double startMs, int plays) {
    // Ids count up from 1 and are not reused, so 0 stays free to mean no voice.
    const int voice = nextVoice_++;
    AudioRecord r;
    r.kind = AudioRecord::Kind::Play;
    r.symbol = symbol;
    r.voice = voice;
    r.plays = plays;
    r.startMs = startMs;
    r.volume = volume_;
    records_.push_back(std::move(r));
    active_.push_back({voice, {}});
    return voice;
}

void RecordingAudioBackend::stop(int voice) {
    auto it = std::find_if(active_.begin(), active_.end(),
                           [&](const Active& a) { return a.voice == voice; });
    // A voice already stopped, or never started, leaves no Stop record.
    if (it == active_.end()) return;
    active_.erase(it);
    AudioRecord r;
    r.kind = AudioRecord::Kind::Stop;
    r.voice = voice;
    // Only the id is passed in, so the symbol comes from the voice's Play record; if clear() has
    // dropped that record, the symbol stays empty.
    for (const AudioRecord& p : records_)
        if (p.kind == AudioRecord::Kind::Play && p.voice == voice) r.symbol = p.symbol;
    r.volume = volume_;
    records_.push_back(std::move(r));
}

void RecordingAudioBackend::setVolume(double volume) {
    volume_ = volume;
    AudioRecord r;
    r.kind = AudioRecord::Kind::Volume;
    r.volume = volume;
    records_.push_back(std::move(r));
}

void RecordingAudioBackend::setVoiceTransform(int voice, const SoundTransform& t) {
    for (Active& a : active_)
        if (a.voice == voice) a.transform = t;
}

void RecordingAudioBackend::setGroupVolume(SoundGroup group, double volume) {
    groupVolume_[static_cast<int>(group)] = volume;
}

SoundTransform RecordingAudioBackend::voiceTransform(int voice) const {
    for (const Active& a : active_)
        if (a.voice == voice) return a.transform;
    return {};
}

int RecordingAudioBackend::playCount(const std::string& symbol) const {
    return static_cast<int>(std::count_if(records_.begin(), records_.end(), [&](const auto& r) {
        return r.kind == AudioRecord::Kind::Play && r.symbol == symbol;
    }));
}

int RecordingAudioBackend::activeVoices() const {
    return static_cast<int>(active_.size());
}

SoundChannel::SoundChannel(std::weak_ptr<AudioBackend> backend, std::string symbol, int voice)
    : backend_(std::move(backend)), symbol_(std::move(symbol)), voice_(voice) {}

void SoundChannel::stop() {
    if (voice_ == 0) return;
    if (auto backend = backend_.lock()) backend->stop(voice_);
    // Cleared even when the backend is gone, so stopped() becomes true either way.
    voice_ = 0;
}

void SoundChannel::setSoundTransform(const SoundTransform& t) {
    // std::clamp would let NaN through, so a non-finite value becomes 1 first: an infinite pitch
    // gives 1, not 4, while a pitch of 10 gives 4.
    auto finiteOr = [](double v, double fallback) { return std::isfinite(v) ? v : fallback; };
    transform_.volume = std::clamp(finiteOr(t.volume, 1), 0.0, 1.0);
    transform_.pitch = std::clamp(finiteOr(t.pitch, 1), 0.25, 4.0);
    if (voice_ == 0) return;
    if (auto backend = backend_.lock()) backend->setVoiceTransform(voice_, transform_);
}

Sound::Sound(std::string symbol, std::shared_ptr<const SoundData> data)
    : symbol_(std::move(symbol)), data_(std::move(data)) {}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops) const {
    // Fetched before the data check, so a missing context throws even for a sound without data.
    Context& ctx = Context::current();
    if (!data_) return std::make_shared<SoundChannel>();
    const double start = std::isfinite(startMs) ? std::max(0.0, startMs) : 0.0;
    const std::shared_ptr<AudioBackend>& backend = ctx.audioBackend();
    // A negative loop count also plays once.
    const int voice = backend->play(symbol_, data_, start, std::max(1, loops));
    if (voice <= 0) return std::make_shared<SoundChannel>();
    return std::make_shared<SoundChannel>(backend, symbol_, voice);
}

double Sound::length() const {
    return data_ ? data_->lengthMs() : 0;
}

void SoundMixer::setVolume(double volume) {
    Context::current().setVolume(volume);
}

double SoundMixer::volume() {
    return Context::current().volume();
}

void SoundMixer::setGroupVolume(SoundGroup group, double volume) {
    Context::current().setGroupVolume(group, volume);
}

double SoundMixer::groupVolume(SoundGroup group) {
    return Context::current().groupVolume(group);
}

}  // namespace runtime
