// One game instance's runtime: the virtual clock, the stage, the frame broadcast, the timers and
// clip timelines, the asset library, the audio backend and global volume, the text measurer,
// the debug log, the random source and the host services.
//
// Current context: game code calls getTimer(), makes Timers and clips and plays sounds without
// passing a context around, so one context is "current". Constructing a Context makes it
// current; destroying it makes the one that was current before it current again (contexts nest
// like scopes; tests simply make a fresh one each). Everything runs on one thread.
//
// The clock is exact: it counts ticks of 1/30000 s, 1000 ticks per frame at 30 frames per
// second, so timers never drift. getTimer() is the whole milliseconds since the start.
//
// Objects registered with a context (dispatchers with ENTER_FRAME listeners, timers, clips)
// unregister when they are destroyed; a context that dies first detaches them, after which they
// are inert (no frames, no ticks).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/Event.hpp"
#include "runtime/Library.hpp"
#include "runtime/Sound.hpp"
#include "runtime/TextField.hpp"
#include "runtime/Trace.hpp"

namespace runtime {

class EventDispatcher;
class HostServices;
class MovieClip;
class Stage;
class Timer;

// How much of the application is loaded; the desktop edition has everything at once.
struct LoaderInfo {
    std::int64_t bytesLoaded = 1;
    std::int64_t bytesTotal = 1;
};

class Context {
  public:
    static constexpr int FRAME_RATE = 30;
    static constexpr std::int64_t TICKS_PER_SECOND = 30000;
    static constexpr std::int64_t TICKS_PER_FRAME = TICKS_PER_SECOND / FRAME_RATE;
    static constexpr std::int64_t TICKS_PER_MS = TICKS_PER_SECOND / 1000;

    Context();
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The current context; std::logic_error when there is none.
    static Context& current();
    static Context* currentOrNull();

    // The clock.
    std::int64_t frameCount() const { return frame_; }  // frames advanced so far
    std::int64_t ticks() const { return ticks_; }
    int getTimer() const { return static_cast<int>(ticks_ / TICKS_PER_MS); }
    double timeMs() const { return static_cast<double>(ticks_) / TICKS_PER_MS; }

    // One frame: see Stage for the order of its phases. Not re-entrant: a listener that asks
    // for a frame inside a frame gets std::logic_error.
    void advanceFrame();
    void advanceFrames(int count);

    const std::shared_ptr<Stage>& stage() const { return stage_; }
    Library& library() { return library_; }
    DebugLog& log() { return log_; }

    // Audio. The default backend records (see RecordingAudioBackend); a host installs its own.
    void setAudioBackend(std::shared_ptr<AudioBackend> backend);
    const std::shared_ptr<AudioBackend>& audioBackend() const { return audio_; }
    // The recording backend when it is the one installed, else null.
    RecordingAudioBackend* recordingAudio() const;
    void setVolume(double volume);  // clamped to 0..1; passed on to the backend
    double volume() const { return volume_; }
    // The volume of the music or of the effects (the player's settings), kept like the global
    // one and passed on to every backend installed.
    void setGroupVolume(SoundGroup group, double volume);
    double groupVolume(SoundGroup group) const { return groupVolume_[static_cast<int>(group)]; }

    // Text measurement; the default estimates (see TextField).
    void setTextMeasurer(std::shared_ptr<const TextMeasurer> measurer);
    const TextMeasurer& textMeasurer() const { return *measurer_; }

    // The host's services; hostServices() throws HostServiceUnavailable when none are set.
    void setHostServices(std::shared_ptr<HostServices> services);
    HostServices& hostServices() const;
    bool hasHostServices() const { return host_ != nullptr; }

    LoaderInfo& loaderInfo() { return loaderInfo_; }

    // The dispatchers that receive the frame broadcast, in the order they receive it: the order
    // in which each got its first ENTER_FRAME listener. Each runs its listeners in the order they
    // were added.
    std::vector<const EventDispatcher*> frameListeners() const {
        std::vector<const EventDispatcher*> out;
        for (const EventDispatcher* d : frameListeners_.items) {
            if (d) out.push_back(d);
        }
        return out;
    }

    // The random source, uniform in [0, 1). Seeded (the host passes --seed) so runs replay.
    void seedRandom(std::uint64_t seed) { rng_ = seed; }
    // The source's state now: seeding a context with it continues the same sequence.
    std::uint64_t randomState() const { return rng_; }
    double random();

  private:
    friend class EventDispatcher;
    friend class MovieClip;
    friend class Timer;

    // Registries: append-only while a phase walks them (removals leave a null hole that is
    // squeezed out after the walk), so the walks never allocate or skip.
    template <class T>
    struct Registry {
        std::vector<T*> items;
        int walking = 0;
        bool holes = false;
        void add(T* item) { items.push_back(item); }
        void remove(T* item) {
            for (T*& slot : items) {
                if (slot != item) continue;
                slot = nullptr;
                holes = true;
                break;
            }
            squeeze();
        }
        void squeeze() {
            if (walking > 0 || !holes) return;
            std::erase(items, nullptr);
            holes = false;
        }
    };

    void registerFrameListener(EventDispatcher* d) { frameListeners_.add(d); }
    void unregisterFrameListener(EventDispatcher* d) { frameListeners_.remove(d); }
    void registerTimer(Timer* t) { timers_.add(t); }
    void unregisterTimer(Timer* t) { timers_.remove(t); }
    void registerClip(MovieClip* c) { clips_.add(c); }
    void unregisterClip(MovieClip* c) { clips_.remove(c); }
    std::uint64_t nextTimerOrder() { return ++timerOrder_; }

    void fireTimers();
    void broadcastEnterFrame();
    void runTimelines();

    std::int64_t frame_ = 0;
    std::int64_t ticks_ = 0;
    bool advancing_ = false;
    Context* previous_ = nullptr;
    Registry<EventDispatcher> frameListeners_;
    Registry<Timer> timers_;
    Registry<MovieClip> clips_;
    std::uint64_t timerOrder_ = 0;
    Event enterFrame_{Event::ENTER_FRAME};
    Library library_;
    DebugLog log_;
    std::shared_ptr<AudioBackend> audio_;
    double volume_ = 1;
    double groupVolume_[kSoundGroups] = {1, 1};
    std::shared_ptr<const TextMeasurer> measurer_;
    std::shared_ptr<HostServices> host_;
    LoaderInfo loaderInfo_;
    std::uint64_t rng_ = 0x9E3779B97F4A7C15ull;
    std::shared_ptr<Stage> stage_;  // last, so it goes first: its objects unregister above
};

// The current context's clock: whole milliseconds of virtual time since it started.
int getTimer();
// The current context's random source: uniform in [0, 1).
double random();
// Opens a web page through the current context's host services (throws without them).
void navigateToURL(const std::string& url, bool newWindow = true);

}  // namespace runtime
