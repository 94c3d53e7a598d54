/*
 * Keeps named callbacks in one list in registration order and calls those matching a name
 * synchronously. The pair of name and key identifies an entry for adding and removing.
 */
#include "keltoengine/core/EventSource.hpp"

#include <algorithm>
#include <utility>

namespace keltoengine {

void EventSource::addEventListener(std::string_view type, const void* key, Listener listener) {
    // On a repeated pair the first listener stays and the new one is dropped, not swapped in.
    for (const Entry& e : listeners_) {
        if (e.key == key && e.type == type) return;
    }
    listeners_.push_back(Entry{std::string(type), key, std::move(listener)});
}

void EventSource::removeEventListener(std::string_view type, const void* key) {
    const auto it = std::find_if(listeners_.begin(), listeners_.end(),
                                 [&](const Entry& e) { return e.key == key && e.type == type; });
    if (it != listeners_.end()) listeners_.erase(it);
}

bool EventSource::hasEventListener(std::string_view type) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const Entry& e) { return e.type == type; });
}

void EventSource::dispatchEvent(std::string_view type) {
    if (listeners_.empty()) return;
    // A snapshot: listeners may add or remove listeners, or unload the object, while it runs.
    std::vector<Listener> due;
    // Callbacks are copied, so one removed during this dispatch still runs, and one added waits
    // for the next.
    for (const Entry& e : listeners_) {
        if (e.type == type) due.push_back(e.listener);
    }
    for (const Listener& listener : due) listener();
}

}  // namespace keltoengine
