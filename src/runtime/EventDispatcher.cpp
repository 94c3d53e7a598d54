#include "runtime/EventDispatcher.hpp"

#include <algorithm>
#include <cstring>
#include <deque>

#include "runtime/Context.hpp"

namespace runtime {
namespace {

bool isEnterFrame(std::string_view type) {
    return type == Event::ENTER_FRAME;
}

}  // namespace

EventDispatcher::~EventDispatcher() {
    for (DispatchFrame* f = dispatching_; f; f = f->outer) f->destroyed = true;
    if (frameContext_) frameContext_->unregisterFrameListener(this);
}

void EventDispatcher::addEventListener(std::string_view type, ListenerKey key, Handler handler) {
    if (!handler)
        throw std::invalid_argument("listener for '" + std::string(type) + "' has no handler");
    if (hasEventListener(type, key)) return;
    // Register before storing, so that a missing context leaves no half-added listener.
    if (isEnterFrame(type)) updateFrameRegistration(true);
    listeners_.push_back(
        {std::string(type), key, std::make_shared<const Handler>(std::move(handler)), true});
}

void EventDispatcher::removeEventListener(std::string_view type, ListenerKey key) {
    for (Listener& l : listeners_) {
        if (!l.live || l.key != key || l.type != type) continue;
        l.live = false;
        hasDead_ = true;
        break;
    }
    if (!dispatching_ && hasDead_) compact();
    if (isEnterFrame(type)) updateFrameRegistration(false);
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const Listener& l) { return l.live && l.type == type; });
}

bool EventDispatcher::hasEventListener(std::string_view type, ListenerKey key) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const Listener& l) { return l.live && l.key == key && l.type == type; });
}

void EventDispatcher::removeAllEventListeners() {
    for (Listener& l : listeners_) l.live = false;
    hasDead_ = !listeners_.empty();
    if (!dispatching_ && hasDead_) compact();
    updateFrameRegistration(false);
}

void EventDispatcher::compact() {
    std::erase_if(listeners_, [](const Listener& l) { return !l.live; });
    hasDead_ = false;
}

void EventDispatcher::updateFrameRegistration(bool wantsFrames) {
    if (wantsFrames) {
        if (frameContext_) return;
        Context& ctx = Context::current();
        ctx.registerFrameListener(this);
        frameContext_ = &ctx;
    } else if (frameContext_ && !hasEventListener(Event::ENTER_FRAME)) {
        frameContext_->unregisterFrameListener(this);
        frameContext_ = nullptr;
    }
}

bool EventDispatcher::runListeners(Event& event) {
    DispatchFrame frame{dispatching_};
    dispatching_ = &frame;
    // Restores the chain even when a handler throws, unless the object is gone by then.
    struct Unwind {
        EventDispatcher* self;
        DispatchFrame& frame;
        ~Unwind() {
            if (frame.destroyed) return;
            self->dispatching_ = frame.outer;
            if (!self->dispatching_ && self->hasDead_) self->compact();
        }
    } unwind{this, frame};

    event.currentTarget_ = this;
    // Listeners added during the walk sit beyond `count` and wait for the next dispatch; removed
    // ones are only marked, so indices stay valid.
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Listener& l = listeners_[i];
        if (!l.live || l.type != event.type()) continue;
        const std::shared_ptr<const Handler> handler = l.handler;
        (*handler)(event);
        if (frame.destroyed) return false;
        if (event.immediateStopped_) break;
    }
    return true;
}

bool EventDispatcher::dispatchTracked(Event& event) {
    event.resetForDispatch();
    event.target_ = this;
    const bool alive = runListeners(event);
    event.currentTarget_ = nullptr;
    return alive;
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event.resetForDispatch();
    event.target_ = this;
    if (!event.bubbles() || !bubbleParent()) {
        runListeners(event);
        event.currentTarget_ = nullptr;
        return !event.isDefaultPrevented();
    }
    // The climb follows the ancestors as they were when the event started, each held alive,
    // whatever the listeners do to the tree meanwhile. The paths are pooled per nesting depth
    // (a deque keeps outer paths in place while inner ones are added), so clicks and keys do not
    // allocate once the pool has grown.
    thread_local std::deque<std::vector<std::pair<EventDispatcher*, std::shared_ptr<const void>>>>
        pool;
    thread_local std::size_t depth = 0;
    if (pool.size() <= depth) pool.emplace_back();
    auto& path = pool[depth];
    struct Release {
        std::vector<std::pair<EventDispatcher*, std::shared_ptr<const void>>>& path;
        std::size_t& depth;
        ~Release() {
            path.clear();
            --depth;
        }
    } release{path, ++depth};
    path.emplace_back(this, keepAlive());
    for (EventDispatcher* p = bubbleParent(); p; p = p->bubbleParent())
        path.emplace_back(p, p->keepAlive());
    for (auto& step : path) {
        step.first->runListeners(event);
        if (event.isPropagationStopped()) break;
    }
    event.currentTarget_ = nullptr;
    return !event.isDefaultPrevented();
}

}  // namespace runtime
