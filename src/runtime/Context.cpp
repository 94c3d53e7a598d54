#include "runtime/Context.hpp"

#include <algorithm>
#include <stdexcept>

#include "runtime/EventDispatcher.hpp"
#include "runtime/HostServices.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Stage.hpp"
#include "runtime/Timer.hpp"

namespace runtime {
namespace {

thread_local Context* current_ = nullptr;

// Marks a registry as being walked for the length of a scope, exceptions included, so removals
// leave holes instead of shifting the entries under the walk.
template <class R>
struct Walk {
    R& registry;
    explicit Walk(R& r) : registry(r) { ++registry.walking; }
    ~Walk() {
        --registry.walking;
        registry.squeeze();
    }
};

}  // namespace

Context::Context()
    : audio_(std::make_shared<RecordingAudioBackend>()),
      measurer_(std::make_shared<EstimatingTextMeasurer>()) {
    previous_ = current_;
    current_ = this;
    stage_ = std::make_shared<Stage>(*this);
}

Context::~Context() {
    // The stage's objects unregister themselves while the registries are still here; whatever
    // is still registered afterwards is held elsewhere and becomes inert.
    if (stage_) stage_->context_ = nullptr;
    stage_.reset();
    for (EventDispatcher* d : frameListeners_.items)
        if (d) d->frameContext_ = nullptr;
    for (Timer* t : timers_.items)
        if (t) t->context_ = nullptr;
    for (MovieClip* c : clips_.items)
        if (c) c->context_ = nullptr;
    if (current_ == this) {
        current_ = previous_;
    } else {
        for (Context* c = current_; c; c = c->previous_)
            if (c->previous_ == this) c->previous_ = previous_;
    }
}

Context& Context::current() {
    if (!current_)
        throw std::logic_error(
            "no runtime context is current: create a runtime::Context before making timers, "
            "clips, frame listeners or sounds");
    return *current_;
}

Context* Context::currentOrNull() {
    return current_;
}

void Context::advanceFrame() {
    if (advancing_)
        throw std::logic_error("advanceFrame called from inside a frame (by one of its listeners)");
    advancing_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{advancing_};
    ++frame_;
    ticks_ += TICKS_PER_FRAME;
    stage_->deliverInput();
    fireTimers();
    broadcastEnterFrame();
    runTimelines();
}

void Context::advanceFrames(int count) {
    for (int i = 0; i < count; ++i) advanceFrame();
}

void Context::fireTimers() {
    Walk walk(timers_);
    for (;;) {
        Timer* next = nullptr;
        for (Timer* t : timers_.items) {
            if (!t || !t->running_ || t->dueTick_ > ticks_) continue;
            if (!next || t->dueTick_ < next->dueTick_ ||
                (t->dueTick_ == next->dueTick_ && t->startOrder_ < next->startOrder_))
                next = t;
        }
        if (!next) break;
        ++next->currentCount_;
        next->dueTick_ += next->delayTicks_;
        const bool last = next->repeatCount_ > 0 && next->currentCount_ >= next->repeatCount_;
        // The timer is still running while its last TIMER goes out; it stops after it.
        TimerEvent tick(TimerEvent::TIMER);
        if (!next->dispatchTracked(tick)) continue;
        // A listener that reset the count on the last tick, or raised the repeat count, has
        // called off the end; one that only stopped the timer has not.
        if (last && next->repeatCount_ > 0 && next->currentCount_ >= next->repeatCount_) {
            next->running_ = false;
            TimerEvent complete(TimerEvent::TIMER_COMPLETE);
            next->dispatchTracked(complete);
        }
    }
}

void Context::broadcastEnterFrame() {
    Walk walk(frameListeners_);
    // Dispatchers that start listening during the broadcast are reached from the next frame.
    const std::size_t count = frameListeners_.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        EventDispatcher* d = frameListeners_.items[i];
        if (d) d->dispatchTracked(enterFrame_);
    }
}

void Context::runTimelines() {
    Walk walk(clips_);
    // Clips made during this phase are reached in it too: their frame-1 scripts run now.
    for (std::size_t i = 0; i < clips_.items.size(); ++i) {
        MovieClip* c = clips_.items[i];
        if (c && (c->scriptPending_ || c->playing_)) c->tick();
    }
}

void Context::setAudioBackend(std::shared_ptr<AudioBackend> backend) {
    audio_ = backend ? std::move(backend) : std::make_shared<RecordingAudioBackend>();
    audio_->setVolume(volume_);
    for (int g = 0; g < kSoundGroups; ++g)
        if (groupVolume_[g] != 1)
            audio_->setGroupVolume(static_cast<SoundGroup>(g), groupVolume_[g]);
}

RecordingAudioBackend* Context::recordingAudio() const {
    return dynamic_cast<RecordingAudioBackend*>(audio_.get());
}

void Context::setVolume(double volume) {
    volume_ = std::clamp(volume, 0.0, 1.0);
    if (!(volume_ == volume_)) volume_ = 0;  // NaN mutes rather than poisoning the mixer
    audio_->setVolume(volume_);
}

void Context::setGroupVolume(SoundGroup group, double volume) {
    double& v = groupVolume_[static_cast<int>(group)];
    v = volume == volume ? std::clamp(volume, 0.0, 1.0) : 0.0;
    audio_->setGroupVolume(group, v);
}

void Context::setTextMeasurer(std::shared_ptr<const TextMeasurer> measurer) {
    measurer_ = measurer ? std::move(measurer) : std::make_shared<EstimatingTextMeasurer>();
}

void Context::setHostServices(std::shared_ptr<HostServices> services) {
    host_ = std::move(services);
}

HostServices& Context::hostServices() const {
    if (!host_) throw HostServiceUnavailable("no host services");
    return *host_;
}

double Context::random() {
    // splitmix64: small, fast and the same on every platform, so seeded runs replay exactly.
    std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

int getTimer() {
    return Context::current().getTimer();
}

double random() {
    return Context::current().random();
}

void navigateToURL(const std::string& url, bool newWindow) {
    Context::current().hostServices().openURL(url, newWindow);
}

}  // namespace runtime
