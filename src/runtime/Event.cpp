/*
 * Clears the cancel and stop flags and both targets before each dispatch, while the type and the
 * bubbling and cancelable settings persist.
 */
#include "runtime/Event.hpp"

namespace runtime {

Event::Event(std::string type, bool bubbles, bool cancelable)
    : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}

void Event::preventDefault() {
    if (cancelable_) defaultPrevented_ = true;
}

void Event::resetForDispatch() {
    defaultPrevented_ = propagationStopped_ = immediateStopped_ = false;
    target_ = currentTarget_ = nullptr;
}

}  // namespace runtime
