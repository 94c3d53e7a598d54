#include "host/FrameInterpolator.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/Graphics.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/TextField.hpp"

namespace rolvanes::host {

namespace {

void mix(std::uint64_t& h, std::uint64_t v) {
    // One round of a 64-bit multiply-xorshift: cheap, and every input bit reaches the digest.
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 32;
}

void mix(std::uint64_t& h, double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    mix(h, bits);
}

double wrapDegrees(double d) {
    d = std::fmod(d, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

}  // namespace

void FrameInterpolator::reset() {
    older_.clear();
    newer_.clear();
    moving_ = false;
}

void FrameInterpolator::capture(const runtime::DisplayObject& root) {
    std::swap(older_, newer_);
    newer_.clear();
    digest_ = 0;
    walk(root);
    std::sort(newer_.begin(), newer_.end(),
              [](const Entry& a, const Entry& b) { return std::less<>()(a.key, b.key); });
    moving_ = false;
    for (const Entry& e : newer_) {
        const Entry* o = older(e.key);
        if (!o) continue;
        const Transform &a = o->t, &b = e.t;
        bool changed = a.x != b.x || a.y != b.y || a.rotation != b.rotation ||
                       a.scaleX != b.scaleX || a.scaleY != b.scaleY;
        if (changed && smooth(a, b)) {
            moving_ = true;
            break;
        }
    }
}

void FrameInterpolator::walk(const runtime::DisplayObject& object) {
    mix(digest_, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&object)));
    mix(digest_, static_cast<std::uint64_t>(object.visible));
    if (!object.visible) return;  // nothing under it is drawn
    mix(digest_, object.x);
    mix(digest_, object.y);
    mix(digest_, object.rotation);
    mix(digest_, object.scaleX);
    mix(digest_, object.scaleY);
    mix(digest_, object.alpha);
    if (const runtime::Drawing* d = object.drawing()) {
        mix(digest_, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(d)));
        mix(digest_, static_cast<std::uint64_t>(d->commands().size()));
        runtime::Rectangle b = d->bounds();
        mix(digest_, b.x);
        mix(digest_, b.y);
        mix(digest_, b.width);
        mix(digest_, b.height);
    }
    if (auto* clip = dynamic_cast<const runtime::MovieClip*>(&object))
        mix(digest_, static_cast<std::uint64_t>(clip->currentFrame()));
    if (auto* field = dynamic_cast<const runtime::TextField*>(&object))
        mix(digest_, static_cast<std::uint64_t>(std::hash<std::string>()(field->text)));
    // weak_from_this of an object not held by a shared_ptr (a stack-made test tree) is empty;
    // such an object is simply never interpolated.
    newer_.push_back(
        {&object,
         std::const_pointer_cast<runtime::DisplayObject>(object.weak_from_this().lock()),
         {object.x, object.y, object.rotation, object.scaleX, object.scaleY}});
    if (auto* container = dynamic_cast<const runtime::DisplayObjectContainer*>(&object)) {
        for (const auto& child : container->children())
            if (child) walk(*child);
    }
}

const FrameInterpolator::Entry* FrameInterpolator::older(const runtime::DisplayObject* key) const {
    auto it = std::lower_bound(
        older_.begin(), older_.end(), key,
        [](const Entry& e, const runtime::DisplayObject* k) { return std::less<>()(e.key, k); });
    if (it == older_.end() || it->key != key) return nullptr;
    // The address may have been reused by a new object since; then the old one is gone.
    if (it->object.expired()) return nullptr;
    return &*it;
}

bool FrameInterpolator::smooth(const Transform& a, const Transform& b) {
    if (std::fabs(b.x - a.x) > kMaxStep || std::fabs(b.y - a.y) > kMaxStep) return false;
    if (std::fabs(wrapDegrees(b.rotation - a.rotation)) > kMaxTurn) return false;
    auto scaleJump = [](double p, double q) {
        double m = std::max(std::fabs(p), std::fabs(q));
        return m > 0 && std::fabs(q - p) > kMaxScaleChange * m;
    };
    return !scaleJump(a.scaleX, b.scaleX) && !scaleJump(a.scaleY, b.scaleY);
}

void FrameInterpolator::apply(double t) {
    applied_.clear();
    if (!moving_) return;
    t = std::clamp(t, 0.0, 1.0);
    for (const Entry& e : newer_) {
        const Entry* o = older(e.key);
        if (!o) continue;
        const Transform &a = o->t, &b = e.t;
        if (!smooth(a, b)) continue;
        std::shared_ptr<runtime::DisplayObject> object = e.object.lock();
        if (!object) continue;
        Transform now{object->x, object->y, object->rotation, object->scaleX, object->scaleY};
        applied_.push_back({object.get(), now});
        object->x = a.x + (b.x - a.x) * t;
        object->y = a.y + (b.y - a.y) * t;
        object->rotation = a.rotation + wrapDegrees(b.rotation - a.rotation) * t;
        object->scaleX = a.scaleX + (b.scaleX - a.scaleX) * t;
        object->scaleY = a.scaleY + (b.scaleY - a.scaleY) * t;
    }
}

void FrameInterpolator::restore() {
    // Newest first, though no object appears twice.
    for (auto it = applied_.rbegin(); it != applied_.rend(); ++it) {
        it->object->x = it->original.x;
        it->object->y = it->original.y;
        it->object->rotation = it->original.rotation;
        it->object->scaleX = it->original.scaleX;
        it->object->scaleY = it->original.scaleY;
    }
    applied_.clear();
}

}  // namespace rolvanes::host
