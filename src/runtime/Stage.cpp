/*
 * Queues input, delivers it in order, and finds the display object each event goes to. Delivery
 * turns every queued entry into a matching dispatch, and the key and mouse dispatches also work
 * when called directly. A mouse dispatch first records the pointer state, then hit-tests the tree
 * from the top, climbs to a clickable ancestor and falls back to the stage. The target of a press
 * is remembered weakly until the release, which decides whether a click follows.
 */
#include "runtime/Stage.hpp"

#include <stdexcept>
#include <string_view>

#include "runtime/Context.hpp"
#include "runtime/Sprite.hpp"

namespace runtime {
namespace {

// The topmost visible object whose own geometry holds the point, drawn order reversed.
// `toGlobal` maps the object's parent space to the stage.
DisplayObject* topmostHit(DisplayObject& o, const Matrix& parentToGlobal, Point global) {
    // Hiding a container takes its whole subtree out of the search, as its children are not
    // visited.
    if (!o.visible) return nullptr;
    // The object's own transform comes first, then its ancestors': an object at (10, 20) inside a
    // container at (100, 0) on the stage has its origin at (110, 20).
    const Matrix toGlobal = o.transform().then(parentToGlobal);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o)) {
        const auto& kids = c->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (DisplayObject* hit = topmostHit(**it, toGlobal, global)) return hit;
    }
    // An interactive object with mouseEnabled off lets clicks through to what lies below.
    auto* interactive = dynamic_cast<InteractiveObject*>(&o);
    // Tested after the children, so a container with mouseEnabled off can still yield a hit inside
    // it.
    if (interactive && !interactive->mouseEnabled) return nullptr;
    return o.hitsOwnGeometry(toGlobal.inverted().apply(global)) ? &o : nullptr;
}

}  // namespace

Stage::Stage(Context& context) : context_(&context) {}

Stage::~Stage() = default;

Context& Stage::context() const {
    if (!context_) throw std::logic_error("the stage has outlived its runtime context");
    return *context_;
}

void Stage::queueKeyDown(int keyCode) {
    queue_.push_back({InputKind::KeyDown, keyCode, 0, 0});
}

void Stage::queueKeyUp(int keyCode) {
    queue_.push_back({InputKind::KeyUp, keyCode, 0, 0});
}

void Stage::queueClick(double stageX, double stageY) {
    queue_.push_back({InputKind::Click, 0, stageX, stageY});
}

void Stage::queueActivate() {
    queue_.push_back({InputKind::Activate, 0, 0, 0});
}

void Stage::queueDeactivate() {
    queue_.push_back({InputKind::Deactivate, 0, 0, 0});
}

void Stage::queueMouseMove(double stageX, double stageY) {
    queue_.push_back({InputKind::MouseMove, 0, stageX, stageY});
}

void Stage::queueMouseDown(double stageX, double stageY) {
    queue_.push_back({InputKind::MouseDown, 0, stageX, stageY});
}

void Stage::queueMouseUp(double stageX, double stageY) {
    queue_.push_back({InputKind::MouseUp, 0, stageX, stageY});
}

void Stage::deliverInput() {
    // Input queued by the listeners themselves waits for the next frame.
    std::swap(queue_, delivering_);
    // Empties the batch even when a listener throws; the undelivered rest is then dropped, not
    // replayed next frame.
    struct Clear {
        std::vector<Input>& list;
        ~Clear() { list.clear(); }
    } clear{delivering_};
    for (const Input& in : delivering_) {
        switch (in.kind) {
            case InputKind::KeyDown:
                dispatchKey(KeyboardEvent::KEY_DOWN, in.keyCode);
                break;
            case InputKind::KeyUp:
                dispatchKey(KeyboardEvent::KEY_UP, in.keyCode);
                break;
            case InputKind::Click:
                dispatchClick(in.x, in.y);
                break;
            case InputKind::Activate:
                dispatchEvent(Event(Event::ACTIVATE));
                break;
            case InputKind::Deactivate:
                dispatchEvent(Event(Event::DEACTIVATE));
                break;
            case InputKind::MouseMove:
                dispatchMouseMove(in.x, in.y);
                break;
            case InputKind::MouseDown:
                dispatchMouseDown(in.x, in.y);
                break;
            case InputKind::MouseUp:
                dispatchMouseUp(in.x, in.y);
                break;
        }
    }
}

bool Stage::dispatchKey(const char* type, int keyCode) {
    // The lock is held for the whole call, so a listener that lets go of the focused object cannot
    // destroy it during the dispatch.
    std::shared_ptr<DisplayObject> target = focus_.lock();
    if (!target || target->stage() != this) target = shared_from_this();
    KeyboardEvent event(type, keyCode);
    const bool allowed = target->dispatchEvent(event);
    // The type is a plain character pointer, so string_view is used to compare the text and not
    // the address. The default action runs after the listeners, and for key-down only.
    if (allowed && std::string_view(type) == KeyboardEvent::KEY_DOWN && defaultKeyAction)
        defaultKeyAction(keyCode);
    return allowed;
}

void Stage::dispatchClick(double stageX, double stageY) {
    // The target is looked up again for the release. If a MOUSE_DOWN listener removes the button,
    // the release finds what lay below it and no CLICK is sent.
    dispatchMouseDown(stageX, stageY);
    dispatchMouseUp(stageX, stageY);
}

// Unlike clickTargetAt, this never returns null: where nothing is clickable, the stage is the
// target.
std::shared_ptr<DisplayObject> Stage::targetAt(double stageX, double stageY) {
    std::shared_ptr<DisplayObject> target = clickTargetAt(stageX, stageY);
    return target ? target : shared_from_this();
}

void Stage::dispatchMouse(const char* type, const std::shared_ptr<DisplayObject>& target,
                          double stageX, double stageY) {
    // Worked out once for the target, before a listener can move it.
    const Point local = target->globalToLocal({stageX, stageY});
    MouseEvent event(type, stageX, stageY);
    event.localX = local.x;
    event.localY = local.y;
    target->dispatchEvent(event);
}

void Stage::dispatchMouseDown(double stageX, double stageY) {
    // Pointer state is set before the dispatch, so listeners that read mouseX() or mouseIsDown()
    // see this press.
    mouseX_ = stageX;
    mouseY_ = stageY;
    mouseDown_ = true;
    const std::shared_ptr<DisplayObject> target = targetAt(stageX, stageY);
    pressed_ = target;
    dispatchMouse(MouseEvent::MOUSE_DOWN, target, stageX, stageY);
}

void Stage::dispatchMouseUp(double stageX, double stageY) {
    mouseX_ = stageX;
    mouseY_ = stageY;
    mouseDown_ = false;
    const std::shared_ptr<DisplayObject> target = targetAt(stageX, stageY);
    // Null when there was no press or the pressed object has been destroyed; target is never null,
    // so neither case gives a CLICK. The stored press is cleared before listeners run, so a
    // listener may begin a new one without losing it here.
    const std::shared_ptr<DisplayObject> pressed = pressed_.lock();
    pressed_.reset();
    dispatchMouse(MouseEvent::MOUSE_UP, target, stageX, stageY);
    // A press that slid off its button before the release is no click.
    if (pressed == target) dispatchMouse(MouseEvent::CLICK, target, stageX, stageY);
}

void Stage::dispatchMouseMove(double stageX, double stageY) {
    mouseX_ = stageX;
    mouseY_ = stageY;
    dispatchMouse(MouseEvent::MOUSE_MOVE, targetAt(stageX, stageY), stageX, stageY);
}

std::shared_ptr<DisplayObject> Stage::clickTargetAt(double stageX, double stageY) {
    DisplayObject* hit = topmostHit(*this, Matrix{}, {stageX, stageY});
    if (!hit) return nullptr;
    // Climbs from the hit to the nearest mouse target, for instance from a Shape to the Sprite
    // that holds it. The second loop goes on up to the root without stopping, so when several
    // ancestors have mouseChildren off, the outermost one gets the click.
    DisplayObject* target = hit;
    while (target && !target->isMouseTarget()) target = target->parent();
    // A container that keeps its children from the mouse takes their clicks itself.
    for (DisplayObjectContainer* p = hit->parent(); p; p = p->parent())
        if (!p->mouseChildren) target = p;
    return target ? target->shared_from_this() : nullptr;
}

bool Stage::handCursorAt(double stageX, double stageY) {
    std::shared_ptr<DisplayObject> target = clickTargetAt(stageX, stageY);
    // Starts at the click target, not at the raw hit, so the hand shows only where a click has a
    // target. A plain sprite inside a button still gives true, because its ancestors are asked
    // too.
    for (DisplayObject* o = target.get(); o; o = o->parent()) {
        auto* sprite = dynamic_cast<Sprite*>(o);
        if (sprite && sprite->buttonMode && sprite->useHandCursor) return true;
    }
    return false;
}

void Stage::advanceFrame() {
    context().advanceFrame();
}

}  // namespace runtime
