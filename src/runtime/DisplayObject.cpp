/*
 * Turns a node's position, rotation and scale into matrices, and uses them to convert points,
 * measure bounds and test hits. Global results go through concatenatedTransform, which climbs the
 * parent links on every call; nothing is cached, so moving an ancestor shows up in the next query.
 * Size and bounds queries share one step, accumulateBounds, which grows a box and sets an `any`
 * flag; they differ in the matrix they start from and in their answer when nothing was drawn.
 */
#include "runtime/DisplayObject.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/Context.hpp"
#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/Stage.hpp"

namespace runtime {
namespace {

// Unites boxes the way bounds need it: a straight hairline (zero height) still counts.
void grow(Rectangle& acc, bool& any, const Rectangle& box) {
    // The first box is copied, because `acc` holds no drawing yet and uniting with it could
    // stretch the result. Later boxes are joined by their edges: x spans 10..20 and 40..50 give
    // left 10 and width 40.
    if (!any) {
        acc = box;
        any = true;
        return;
    }
    const double l = std::min(acc.x, box.x), t = std::min(acc.y, box.y);
    const double r = std::max(acc.right(), box.right()), b = std::max(acc.bottom(), box.bottom());
    acc = {l, t, r - l, b - t};
}

bool hitsSubtree(const DisplayObject& o, Point global) {
    if (o.hitsOwnGeometry(o.globalToLocal(global))) return true;
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o))
        for (const auto& child : c->children())
            if (hitsSubtree(*child, global)) return true;
    return false;
}

}  // namespace

DisplayObject::~DisplayObject() = default;

// Only a tree whose root is a Stage yields one, so objects in a detached tree get null.
Stage* DisplayObject::stage() const {
    return const_cast<Stage*>(dynamic_cast<const Stage*>(root()));
}

const DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// If the parent held the last handle, the object is destroyed when the returned handle is dropped
// here, so a caller must not touch it afterwards without a handle of its own.
void DisplayObject::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

Matrix DisplayObject::transform() const {
    return Matrix::compose(x, y, rotation, scaleX, scaleY);
}

// The object's own transform applies first, then each ancestor's, going outwards. For x = 5 inside
// an unrotated parent with x = 100 and scaleX = 2, the local origin lands at global x = 5 * 2 +
// 100 = 110.
Matrix DisplayObject::concatenatedTransform() const {
    Matrix m = transform();
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = m.then(p->transform());
    return m;
}

Point DisplayObject::localToGlobal(Point local) const {
    return concatenatedTransform().apply(local);
}

Point DisplayObject::globalToLocal(Point global) const {
    return concatenatedTransform().inverted().apply(global);
}

Point DisplayObject::mousePosition() const {
    const Stage* s = stage();
    if (!s) {
        Context* ctx = Context::currentOrNull();
        s = ctx ? ctx->stage().get() : nullptr;
    }
    if (!s) return {};
    return globalToLocal({s->mouseX(), s->mouseY()});
}

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    return boundsIn(targetSpace, true);
}

Rectangle DisplayObject::getRect(const DisplayObject* targetSpace) const {
    return boundsIn(targetSpace, false);
}

Rectangle DisplayObject::boundsIn(const DisplayObject* targetSpace, bool withStrokes) const {
    // Through global space, as globalToLocal goes: a target in another tree is measured as if
    // the two roots lay on each other, so a box and a converted point always agree.
    Matrix toTarget = concatenatedTransform();
    if (targetSpace) toTarget = toTarget.then(targetSpace->concatenatedTransform().inverted());
    Rectangle box;
    bool any = false;
    accumulateBounds(toTarget, withStrokes, box, any);
    // The translation part of the matrix is where the local origin lands in the target space.
    if (!any) return {toTarget.tx, toTarget.ty, 0, 0};
    return box;
}

void DisplayObject::accumulateBounds(const Matrix& toTarget, bool withStrokes, Rectangle& box,
                                     bool& any) const {
    const Rectangle own = ownBounds(withStrokes);
    if (own.width > 0 || own.height > 0) grow(box, any, toTarget.transformBox(own));
}

Rectangle DisplayObject::ownBounds(bool) const {
    return {};
}

double DisplayObject::width() const {
    Rectangle box;
    bool any = false;
    accumulateBounds(transform(), true, box, any);
    return any ? box.width : 0;
}

double DisplayObject::height() const {
    Rectangle box;
    bool any = false;
    accumulateBounds(transform(), true, box, any);
    return any ? box.height : 0;
}

// Measures with the identity matrix, so the current scale and rotation play no part and repeated
// calls don't compound. A local width of 50 set to 100 gives scaleX 2, or -2 if the object was
// flipped. A zero local width returns early, which also avoids dividing by zero.
void DisplayObject::setWidth(double w) {
    Rectangle box;
    bool any = false;
    accumulateBounds(Matrix{}, true, box, any);
    if (!any || box.width <= 0) return;
    scaleX = std::copysign(w / box.width, scaleX);
}

void DisplayObject::setHeight(double h) {
    Rectangle box;
    bool any = false;
    accumulateBounds(Matrix{}, true, box, any);
    if (!any || box.height <= 0) return;
    scaleY = std::copysign(h / box.height, scaleY);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return getBounds(nullptr).intersects(other.getBounds(nullptr));
}

bool DisplayObject::hitTestPoint(double globalX, double globalY, bool shapeFlag) const {
    if (shapeFlag) return hitsSubtree(*this, {globalX, globalY});
    // An object that draws nothing has no area to hit, not even at its origin.
    Rectangle box;
    bool any = false;
    accumulateBounds(concatenatedTransform(), true, box, any);
    return any && box.containsPoint({globalX, globalY});
}

bool DisplayObject::hitsOwnGeometry(Point) const {
    return false;
}

EventDispatcher* DisplayObject::bubbleParent() const {
    return parent_;
}

// Gives null for an object that no shared_ptr owns, where shared_from_this would throw.
std::shared_ptr<const void> DisplayObject::keepAlive() const {
    return weak_from_this().lock();
}

}  // namespace runtime
