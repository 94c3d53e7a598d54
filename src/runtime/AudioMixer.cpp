/*
 * Mixes 16-bit sounds into a float stereo buffer, adding to what the caller put there. `play`
 * appends a voice and returns its id, or 0 if nothing can sound; `stop` only starts a fade, and
 * the voice stays in `voices_` until `mix` finds it finished and erases it. For each block `mix`
 * works out the gains shared by all voices of a group, lets `render` add every voice, then runs
 * the limiter. Volume, pitch and pause changes set targets that the sample loops glide towards.
 */
#include "runtime/AudioMixer.hpp"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

constexpr int kBlock = 64;
// Long enough that going silent for a pause does not click, short enough not to be heard late.
constexpr double kPauseMs = 6;

// NaN and infinities count as full volume, so they never reach the gain arithmetic.
double clamp01(double v) {
    return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 1.0;
}

}  // namespace

AudioMixer::AudioMixer(int outputRate)
    : rate_(outputRate > 0 ? outputRate : SoundData::SAMPLE_RATE),
      limiter_(rate_),
      bus_(static_cast<std::size_t>(kSoundGroups * kBlock)) {
    const double glide = kGlideMs * rate_ / 1000.0;
    for (Glide& g : group_) g = Glide(1, glide);
    master_ = Glide(1, glide);
    pause_ = Glide(1, kPauseMs * rate_ / 1000.0 / 3);
    // Room for every voice and as many again dying away, so play never allocates while the
    // device is mixing.
    voices_.reserve(2 * kVoices);
}

AudioMixer::Voice* AudioMixer::find(int id) {
    for (Voice& v : voices_)
        if (v.id == id && !v.stopped) return &v;
    return nullptr;
}

// At least one sample, so a sound with no fade time still gets a valid length.
int AudioMixer::fadeSamples(const SoundData& data) const {
    return std::max(1, static_cast<int>(data.fadeMs * rate_ / 1000.0));
}

int AudioMixer::nextId() {
    const int id = nextVoice_++;
    if (nextVoice_ <= 0) nextVoice_ = 1;
    return id;
}

// From here `find` no longer returns the voice, so its id is dead although it can still be heard.
void AudioMixer::stopVoice(Voice& v) {
    v.stopped = true;
    v.fade.fadeOut(fadeSamples(*v.data));
}

int AudioMixer::play(const std::shared_ptr<const SoundData>& data, double startMs, int plays) {
    if (!data || data->channels < 1 || data->channels > 2 || data->frames() == 0) return 0;
    const double start = std::isfinite(startMs) ? std::max(0.0, startMs) : 0.0;
    // Rounded down to a whole source frame: 500 ms is half of SAMPLE_RATE. A start at or past the
    // end plays nothing.
    const double startFrame = std::floor(start * SoundData::SAMPLE_RATE / 1000.0);
    if (startFrame >= static_cast<double>(data->frames())) return 0;
    plays = std::max(1, plays);

    const int playing = playingVoices();
    // Only an effect's loop (the engine) runs on through a stop and restart: a tune played again
    // starts over from its top, as switching the music off and on must.
    if (plays > 1 && data->group != SoundGroup::Music && playing < kVoices) {
        // The dying voice keeps its position and fades back in from there. It gets a new id, so
        // the stopped one cannot control it, and a new order, so it counts as the youngest.
        for (Voice& v : voices_) {
            if (v.stopped && v.data == data && !v.fade.silent()) {
                v.id = nextId();
                v.stopped = false;
                v.playsLeft = plays;
                v.fade.fadeIn(fadeSamples(*data));
                v.order = order_++;
                return v.id;
            }
        }
    }

    // The oldest voice is faded, not cut, so for a while the list holds more than kVoices entries.
    if (playing >= kVoices) {
        auto oldest = voices_.end();
        for (auto it = voices_.begin(); it != voices_.end(); ++it)
            if (!it->stopped && (oldest == voices_.end() || it->order < oldest->order)) oldest = it;
        if (oldest != voices_.end()) stopVoice(*oldest);
    }
    // Fades stand still while the mixer is held by a pause, so sounds started and stopped then can
    // pile up to this point.
    if (voices_.size() >= voices_.capacity()) {
        // Only voices dying away are left to give up: the quietest goes at once.
        auto quietest =
            std::min_element(voices_.begin(), voices_.end(), [](const Voice& a, const Voice& b) {
                // Playing voices rank as 2, so that a fading one is chosen before them.
                const float ga = a.stopped ? a.fade.gain() : 2.0f,
                            gb = b.stopped ? b.fade.gain() : 2.0f;
                return ga < gb;
            });
        voices_.erase(quietest);
    }

    bool crossFade = false;
    // A stopped tune still in the list is dying away, so the new one rises from silence over its
    // own fade time as the old one falls.
    if (data->group == SoundGroup::Music)
        for (const Voice& v : voices_)
            crossFade = crossFade || (v.stopped && v.data->group == SoundGroup::Music);

    const double glide = kGlideMs * rate_ / 1000.0;
    Voice v;
    v.id = nextId();
    v.data = data;
    v.pos = v.loopStart = startFrame;
    v.playsLeft = plays;
    v.volume = Glide(1, glide);
    v.pitch = Glide(1, glide);
    if (crossFade) {
        v.fade.silence();
        v.fade.fadeIn(fadeSamples(*data));
    }
    v.order = order_++;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void AudioMixer::stop(int voice) {
    if (Voice* v = find(voice)) stopVoice(*v);
}

void AudioMixer::setVoiceTransform(int voice, const SoundTransform& t) {
    Voice* v = find(voice);
    if (!v) return;
    const double volume = clamp01(t.volume);
    const double pitch = std::isfinite(t.pitch) ? std::clamp(t.pitch, 0.25, 4.0) : 1.0;
    // Before the first sample the values are set at once, so a sound meant to be quiet does not
    // start at full volume and slide down.
    if (v->sounded) {
        v->volume.target(volume);
        v->pitch.target(pitch);
    } else {
        v->volume.jump(volume);
        v->pitch.jump(pitch);
    }
}

void AudioMixer::setGroupVolume(SoundGroup group, double volume) {
    group_[static_cast<int>(group)].target(clamp01(volume));
}

void AudioMixer::setVolume(double volume) {
    master_.target(clamp01(volume));
}

// Pausing does not stop the voices at once: `mix` keeps playing them until the pause gain has all
// but reached zero. On resuming they move on from the held position while the gain rises.
void AudioMixer::setPaused(bool paused) {
    paused_ = paused;
    pause_.target(paused ? 0 : 1);
}

int AudioMixer::playingVoices() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.stopped; }));
}

// Adds up to `frames` frames of one voice and returns false once it has ended; the caller must
// then remove it. `bus` holds one gain per frame for the voice's group.
bool AudioMixer::render(Voice& v, float* stereo, int frames, const float* bus) {
    const SoundData& d = *v.data;
    const std::int16_t* s = d.samples.data();
    const double length = static_cast<double>(d.frames());
    const int last = static_cast<int>(d.frames()) - 1;
    // Source frames per output frame at pitch 1: a device at twice SAMPLE_RATE gives 0.5.
    const double rateRatio = static_cast<double>(SoundData::SAMPLE_RATE) / rate_;
    const bool stereoSource = d.channels == 2;
    constexpr float kScale = 1.0f / 32768.0f;
    v.sounded = true;
    for (int f = 0; f < frames; ++f) {
        const float gain = static_cast<float>(v.volume.next()) * v.fade.next() * bus[f] * kScale;
        // Position 10.25 mixes three quarters of frame 10 with a quarter of frame 11.
        const int i = static_cast<int>(v.pos);
        const float frac = static_cast<float>(v.pos - i);
        // The frame after the last is the loop's first when the voice plays again, else silence.
        const int j = i < last ? i + 1 : (v.playsLeft > 1 ? static_cast<int>(v.loopStart) : -1);
        if (stereoSource) {
            const float l0 = s[2 * i], r0 = s[2 * i + 1];
            const float l1 = j >= 0 ? s[2 * j] : 0.0f, r1 = j >= 0 ? s[2 * j + 1] : 0.0f;
            stereo[2 * f] += gain * (l0 + (l1 - l0) * frac);
            stereo[2 * f + 1] += gain * (r0 + (r1 - r0) * frac);
        } else {
            const float a = s[i], b = j >= 0 ? s[j] : 0.0f;
            const float m = gain * (a + (b - a) * frac);
            stereo[2 * f] += m;
            stereo[2 * f + 1] += m;
        }
        v.pos += v.pitch.next() * rateRatio;
        if (v.pos >= length) {
            if (v.playsLeft <= 1) return false;
            --v.playsLeft;
            // Carrying the overshoot keeps the loop in time: with length 100 and loopStart 20,
            // position 100.5 becomes 20.5.
            v.pos = v.loopStart + (v.pos - length);
            // A start close to the end can leave a loop shorter than one step: from loopStart 99,
            // position 101.5 gives 100.5, still past 100, so it goes back to 99.
            if (v.pos >= length) v.pos = v.loopStart;
        }
        if (v.stopped && v.fade.silent()) return false;
    }
    return true;
}

void AudioMixer::mix(float* stereo, int frames) {
    for (int done = 0; done < frames; done += kBlock) {
        const int n = std::min(kBlock, frames - done);
        float* out = stereo + 2 * done;
        // Tested once per block, so a hold begins on a block boundary. Volume glides stand still
        // with the voices.
        if (paused_ && pause_.value() < 1e-4) {
            // Held: every voice stays where it is, and only what was given passes.
            limiter_.process(out, n);
            continue;
        }
        // Each shared glide must advance exactly once per frame however many voices play, so the
        // products are stored first, one row of kBlock gains per group.
        for (int f = 0; f < n; ++f) {
            const double common = master_.next() * pause_.next();
            for (int g = 0; g < kSoundGroups; ++g)
                bus_[static_cast<std::size_t>(g * kBlock + f)] =
                    static_cast<float>(common * group_[g].next());
        }
        // Erasing moves the next voice into slot k, so k advances only when the voice stays.
        for (std::size_t k = 0; k < voices_.size();) {
            Voice& v = voices_[k];
            const float* bus = bus_.data() + static_cast<int>(v.data->group) * kBlock;
            if (render(v, out, n, bus))
                ++k;
            else
                voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(k));
        }
        limiter_.process(out, n);
    }
}

}  // namespace runtime
