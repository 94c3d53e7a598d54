/*
 * Keeps an ordered list of owned children in step with each child's parent pointer, and tells
 * listeners when a child joins or leaves. Adding moves the child out of its old parent, inserts it
 * and then sends events; removing sends events first and unlinks afterwards. Listeners run in the
 * middle of both operations and may change the tree, so the code checks parent_ again after them.
 * Reordering within the same container goes through setChildIndex and sends no events.
 */
#include "runtime/DisplayObjectContainer.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "runtime/Stage.hpp"

namespace runtime {
namespace {

// Needs a non-null object; callers that may hold null test for it first.
std::string describe(const DisplayObject* o) {
    return o->name.empty() ? std::string("an unnamed object") : "'" + o->name + "'";
}

// Tells every object of a subtree that it joined or left the stage. Only objects that listen
// get an event, so streaming pieces on and off the display costs no allocation.
void notifySubtree(const std::shared_ptr<DisplayObject>& o, const char* type) {
    // The object hears the event before its descendants do.
    if (o->hasEventListener(type)) {
        Event e(type);
        o->dispatchEvent(e);
    }
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(o.get())) {
        // Goes by index, reading the size again each time, and copies the handle: a listener may
        // change the list, which would invalidate an iterator or release the child during its own
        // notification.
        for (std::size_t i = 0; i < c->children().size(); ++i) {
            const std::shared_ptr<DisplayObject> child = c->children()[i];
            notifySubtree(child, type);
        }
    }
}

void notifyChild(DisplayObject& child, const char* type) {
    if (!child.hasEventListener(type)) return;
    Event e(type);
    child.dispatchEvent(e);
}

}  // namespace

// Children with handles elsewhere outlive the container, so their back-references are cleared to
// keep them from dangling. No removal events are sent here.
DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& child : children_) child->parent_ = nullptr;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(
    std::shared_ptr<DisplayObject> child) {
    if (child && child->parent_ == this) {
        setChildIndex(child.get(), numChildren() - 1);
        return child;
    }
    return addChildAt(std::move(child), numChildren());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(
    std::shared_ptr<DisplayObject> child, int index) {
    if (!child) throw std::invalid_argument("addChild: the child is null");
    if (child->parent_ == this) {
        // numChildren() is a valid place to insert but one past the last place to move to, so it
        // is clamped: with 3 children, index 3 becomes 2. A negative index still throws in
        // setChildIndex.
        setChildIndex(child.get(), std::min(index, numChildren() - 1));
        return child;
    }
    // Asks whether this container lies in the child's subtree, the child itself included. Such an
    // insertion would make a loop of parent links, and walks such as root() would never end.
    if (auto* asContainer = dynamic_cast<DisplayObjectContainer*>(child.get());
        asContainer && asContainer->contains(this))
        throw std::invalid_argument("addChild: " + describe(child.get()) +
                                    " cannot be put inside itself or one of its children");
    // Checked before the child leaves its old parent, so a bad index changes nothing.
    if (index < 0 || index > numChildren())
        throw std::out_of_range("addChildAt: index " + std::to_string(index) + " is outside 0.." +
                                std::to_string(numChildren()));
    if (child->parent_) child->parent_->removeChild(child.get());
    // A listener of the removal may have changed this container meanwhile.
    index = std::min(index, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    notifyChild(*child, Event::ADDED);
    // An ADDED listener may have taken the child out again, in which case it gets no stage event
    // from here.
    if (child->parent_ == this && stage()) notifySubtree(child, Event::ADDED_TO_STAGE);
    return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child) {
    if (!child || child->parent_ != this)
        throw std::invalid_argument(
            "removeChild: " + (child ? describe(child) : std::string("null")) +
            " is not a child of " + describe(this));
    // Keeps the child alive through its listeners and the erase below, which may drop the list's
    // last handle to it.
    std::shared_ptr<DisplayObject> held = child->shared_from_this();
    // Sent while the child is still linked, so its listeners can still reach the parent and the
    // stage.
    notifyChild(*child, Event::REMOVED);
    if (child->parent_ == this && stage()) notifySubtree(held, Event::REMOVED_FROM_STAGE);
    // Listeners may have taken it out already; then there is nothing left to do.
    if (child->parent_ != this) return held;
    // Searched for only now, since listeners may have shifted the list. The parent_ check above
    // guarantees a match, because the list and parent_ are changed together.
    auto it = std::find(children_.begin(), children_.end(), held);
    children_.erase(it);
    child->parent_ = nullptr;
    return held;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    return removeChild(getChildAt(index).get());
}

// Runs until the list is empty, so children that a listener adds meanwhile are taken out too.
void DisplayObjectContainer::removeChildren() {
    while (!children_.empty()) removeChild(children_.back().get());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren())
        throw std::out_of_range("getChildAt: " + describe(this) + " has no child at index " +
                                std::to_string(index) + " (it has " +
                                std::to_string(numChildren()) + ")");
    return children_[index];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (const auto& child : children_)
        if (child->name == name) return child;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

// A non-null `child` must point to a live object even if it belongs elsewhere, since the error
// message reads its name.
void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    const int from = getChildIndex(child);
    if (from < 0)
        throw std::invalid_argument(
            "setChildIndex: " + (child ? describe(child) : std::string("null")) +
            " is not a child of " + describe(this));
    if (index < 0 || index >= numChildren())
        throw std::out_of_range("setChildIndex: index " + std::to_string(index) +
                                " is outside 0.." + std::to_string(numChildren() - 1));
    std::shared_ptr<DisplayObject> held = children_[from];
    // `index` is the final position, counted after the erase. Moving A to 2 in A, B, C leaves B, C
    // and then gives B, C, A.
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, std::move(held));
}

// Climbs from the object towards the root, so the cost is its depth and not the size of this
// subtree; null gives false.
bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o; o = o->parent())
        if (o == this) return true;
    return false;
}

void DisplayObjectContainer::accumulateBounds(const Matrix& toTarget, bool withStrokes,
                                              Rectangle& box, bool& any) const {
    // The container's own drawing goes in first, then each child's with its transform put before
    // toTarget. Children that draw nothing leave the box as it is.
    DisplayObject::accumulateBounds(toTarget, withStrokes, box, any);
    for (const auto& child : children_)
        child->accumulateBounds(child->transform().then(toTarget), withStrokes, box, any);
}

}  // namespace runtime
