// An event source: listeners per event name, run synchronously in the order they were added.
//
// A listener is known by a ListenerKey, so that the same handler can be recognised again:
//   - member form:  addEventListener(type, this, &Tank::onKeyDown)    key = object + member
//   - keyed lambda: addEventListener(type, this, [this](Event& e) {...}) key = owner (+ tag)
// Adding a key that is already listening to that type does nothing (the handler stays where it
// was in the order), so two lambdas of one owner for one type need two tags: {this, 1},
// {this, 2}. Removing a key that is not listening does nothing.
//
// Dispatch is safe against anything a listener does: removing itself or others (a removed
// listener that has not run yet does not run), adding listeners (they run from the next
// dispatch on), dispatching other events, or destroying the dispatcher itself (the walk stops).
// The walk allocates nothing.
//
// Any dispatcher that has an ENTER_FRAME listener receives the frame broadcast of the runtime
// context it was registered with, whether it is on the display list or not (see Context).
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/Event.hpp"

namespace runtime {

class Context;

// Identity of a listener: an owner pointer plus either the bytes of a member-function pointer or
// a caller-chosen tag. Two keys are the same listener when both parts are equal.
struct ListenerKey {
    const void* owner = nullptr;
    std::array<unsigned char, 16> method{};
    bool tagged = false;  // a tag never equals a member pointer's bytes by accident

    ListenerKey() = default;
    // Implicit on purpose, so a lambda listener can be keyed by `this` directly; `tag` tells
    // apart several lambdas of one owner.
    ListenerKey(const void* owner, std::uint64_t tag = 0) : owner(owner), tagged(true) {
        std::memcpy(method.data(), &tag, sizeof tag);
    }
    template <class C, class M>
    static ListenerKey member(const C* object, M C::*fn) {
        static_assert(sizeof fn <= 16, "member pointer larger than a ListenerKey holds");
        ListenerKey k;
        k.owner = object;
        std::memcpy(k.method.data(), &fn, sizeof fn);
        return k;
    }
    bool operator==(const ListenerKey&) const = default;
};

class EventDispatcher {
  public:
    using Handler = std::function<void(Event&)>;

    EventDispatcher() = default;
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Keyed lambda (or any callable) form.
    void addEventListener(std::string_view type, ListenerKey key, Handler handler);
    void removeEventListener(std::string_view type, ListenerKey key);

    // Member-function form: `handler` may take the event (`Event&` or a derived event class such
    // as `KeyboardEvent&`) or nothing. A handler that asks for a derived class is handed only
    // events of that class; dispatching another class to it throws std::invalid_argument.
    template <class T, class C, class E>
    requires std::is_base_of_v<C, T> && std::is_base_of_v<Event, E>
    void addEventListener(std::string_view type, T* object, void (C::*handler)(E&)) {
        C* self = object;
        addEventListener(type, ListenerKey::member(self, handler),
                         [self, handler, name = std::string(type)](Event& e) {
                             if constexpr (std::is_same_v<E, Event>) {
                                 (self->*handler)(e);
                             } else {
                                 E* typed = dynamic_cast<E*>(&e);
                                 if (!typed)
                                     throw std::invalid_argument("listener for '" + name +
                                                                 "' expects another event class");
                                 (self->*handler)(*typed);
                             }
                         });
    }
    template <class T, class C>
    requires std::is_base_of_v<C, T>
    void addEventListener(std::string_view type, T* object, void (C::*handler)()) {
        C* self = object;
        addEventListener(type, ListenerKey::member(self, handler),
                         [self, handler](Event&) { (self->*handler)(); });
    }
    template <class T, class C, class E>
    requires std::is_base_of_v<C, T>
    void removeEventListener(std::string_view type, T* object, void (C::*handler)(E&)) {
        const C* self = object;
        removeEventListener(type, ListenerKey::member(self, handler));
    }
    template <class T, class C>
    requires std::is_base_of_v<C, T>
    void removeEventListener(std::string_view type, T* object, void (C::*handler)()) {
        const C* self = object;
        removeEventListener(type, ListenerKey::member(self, handler));
    }

    bool hasEventListener(std::string_view type) const;
    bool hasEventListener(std::string_view type, ListenerKey key) const;
    template <class T, class C, class M>
    requires std::is_base_of_v<C, T>
    bool hasEventListener(std::string_view type, T* object, M C::*handler) const {
        const C* self = object;
        return hasEventListener(type, ListenerKey::member(self, handler));
    }
    // Drops every listener of every type (an object being torn down).
    void removeAllEventListeners();

    // Runs the listeners of event.type() on this object; a bubbling event then climbs the
    // display list (see DisplayObject). Sets the event's target and currentTarget while it runs.
    // Returns false when the default action was prevented.
    bool dispatchEvent(Event& event);
    bool dispatchEvent(Event&& event) { return dispatchEvent(event); }

  protected:
    // The next object a bubbling event climbs to; display objects answer with their parent.
    virtual EventDispatcher* bubbleParent() const { return nullptr; }
    // Holds the object alive while a bubbling event visits it (display objects in shared_ptr).
    virtual std::shared_ptr<const void> keepAlive() const { return nullptr; }
    // Runs only this object's listeners (no climb). False when the dispatcher was destroyed by
    // one of its listeners, in which case the caller must not touch it again.
    bool runListeners(Event& event);

  private:
    friend class Context;
    struct Listener {
        std::string type;
        ListenerKey key;
        std::shared_ptr<const Handler> handler;  // shared so a running handler outlives removal
        bool live = true;
    };
    // One per running dispatch of this object, chained on the stack; the destructor marks them
    // all so the walks end without touching freed memory.
    struct DispatchFrame {
        DispatchFrame* outer;
        bool destroyed = false;
    };
    void compact();
    void updateFrameRegistration(bool wantsFrames);
    // dispatchEvent without the climb, for the context's broadcasts: false when a listener
    // destroyed this dispatcher.
    bool dispatchTracked(Event& event);

    std::vector<Listener> listeners_;
    DispatchFrame* dispatching_ = nullptr;
    bool hasDead_ = false;
    Context* frameContext_ = nullptr;  // the context whose frame broadcast we are registered in
};

}  // namespace runtime
