/*
 * Exercises event dispatch from registration through to bubbling: the order and identity of
 * listeners, changes made while a dispatch is running, typed events, cancelling, and the climb
 * through parents. Several tests have listeners append labels to a log and then compare the whole
 * log, so a missing call, an extra call and a wrong order all show up. Member functions are
 * identified by object and method, lambdas by an owner pointer or by an owner and a number. The
 * bubbling tests create a Context before their sprites.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/Runtime.hpp"

using namespace runtime;

namespace {

// Acts as event source and as listener in one object. The handlers differ in signature on purpose:
// base event, derived event and no argument, so registration has to adapt each form to the same
// call.
struct Recorder : EventDispatcher {
    std::vector<std::string> log;
    void onA(Event&) { log.push_back("A"); }
    void onB(Event&) { log.push_back("B"); }
    void onKey(KeyboardEvent& e) { log.push_back("key" + std::to_string(e.keyCode)); }
    void onBare() { log.push_back("bare"); }
};

}  // namespace

TEST(EventDispatcher, RunsListenersInRegistrationOrderAndIgnoresDuplicates) {
    Recorder r;
    r.addEventListener("go", &r, &Recorder::onB);
    r.addEventListener("go", &r, &Recorder::onA);
    r.addEventListener("go", &r, &Recorder::onB);  // already there: keeps its first place
    // Lambdas cannot be compared with each other, so the pair of owner and number serves as the
    // identity. The next line reuses {&r, 7} and is dropped although its body differs, which is
    // why "L7 again" is not in the expected log.
    r.addEventListener("go", {&r, 7}, [&](Event&) { r.log.push_back("L7"); });
    r.addEventListener("go", {&r, 7}, [&](Event&) { r.log.push_back("L7 again"); });
    r.addEventListener("go", &r, &Recorder::onBare);
    r.addEventListener("other", &r, &Recorder::onA);
    r.dispatchEvent(Event("go"));
    EXPECT_EQ(r.log, (std::vector<std::string>{"B", "A", "L7", "bare"}));

    r.log.clear();
    r.removeEventListener("go", &r, &Recorder::onA);
    r.removeEventListener("go", &r, &Recorder::onA);       // absent: nothing happens
    r.removeEventListener("missing", &r, &Recorder::onB);  // absent type: nothing happens
    // Removal by key needs no copy of the lambda, only the same owner and number.
    r.removeEventListener("go", {&r, 7});
    r.dispatchEvent(Event("go"));
    EXPECT_EQ(r.log, (std::vector<std::string>{"B", "bare"}));
    // With a type alone the question is whether anything listens; with object and member it is
    // about that one registration.
    EXPECT_TRUE(r.hasEventListener("other"));
    EXPECT_TRUE(r.hasEventListener("go", &r, &Recorder::onB));
    EXPECT_FALSE(r.hasEventListener("go", &r, &Recorder::onA));
}

TEST(EventDispatcher, SameMemberOnAnotherObjectIsAnotherListener) {
    Recorder a, b, source;
    source.addEventListener("go", &a, &Recorder::onA);
    source.addEventListener("go", &b, &Recorder::onA);
    source.dispatchEvent(Event("go"));
    EXPECT_EQ(a.log.size(), 1u);
    EXPECT_EQ(b.log.size(), 1u);
    // Takes away only the registration made for a. The second dispatch therefore leaves a at 1 and
    // brings b to 2.
    source.removeEventListener("go", &a, &Recorder::onA);
    source.dispatchEvent(Event("go"));
    EXPECT_EQ(a.log.size(), 1u);
    EXPECT_EQ(b.log.size(), 2u);
}

TEST(EventDispatcher, RemovalDuringDispatchIsSafeAndTakesEffectAtOnce) {
    EventDispatcher d;
    std::vector<std::string> log;
    d.addEventListener("go", {&d, 1}, [&](Event&) {
        log.push_back("first");
        // The lambda goes on using its captures after removing itself, so the dispatcher has to
        // keep the callable alive until it returns.
        d.removeEventListener("go", {&d, 1});  // itself
        d.removeEventListener("go", {&d, 2});  // a later one, not yet run
    });
    d.addEventListener("go", {&d, 2}, [&](Event&) { log.push_back("second"); });
    d.addEventListener("go", {&d, 3}, [&](Event&) {
        log.push_back("third");
        // A listener added while its type is being dispatched waits for the next dispatch, so the
        // first log ends with "third". In the second dispatch this line runs again, but key 4 is
        // already taken, so "added" appears once.
        d.addEventListener("go", {&d, 4}, [&](Event&) { log.push_back("added"); });
    });
    d.dispatchEvent(Event("go"));
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
    log.clear();
    d.dispatchEvent(Event("go"));
    EXPECT_EQ(log, (std::vector<std::string>{"third", "added"}));
}

TEST(EventDispatcher, DispatcherDestroyedByItsOwnListenerEndsTheWalk) {
    auto owned = std::make_unique<EventDispatcher>();
    int later = 0;
    owned->addEventListener("go", {nullptr, 1}, [&](Event&) { owned.reset(); });
    owned->addEventListener("go", {nullptr, 2}, [&](Event&) { ++later; });
    // The listener empties owned while the call is still running, so the call goes through a plain
    // pointer. That pointer dangles once dispatchEvent returns and must not be used again.
    EventDispatcher* raw = owned.get();
    raw->dispatchEvent(Event("go"));
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(later, 0);
}

TEST(EventDispatcher, TypedMemberHandlerGetsTheDerivedEventAndRefusesOthers) {
    Recorder r;
    r.addEventListener(KeyboardEvent::KEY_DOWN, &r, &Recorder::onKey);
    r.dispatchEvent(KeyboardEvent(KeyboardEvent::KEY_DOWN, 38));
    EXPECT_EQ(r.log, (std::vector<std::string>{"key38"}));
    // The type string matches but the object is a plain Event, which onKey cannot take. The
    // mismatch is found when the event is dispatched, not when the listener is added.
    EXPECT_THROW(r.dispatchEvent(Event(KeyboardEvent::KEY_DOWN)), std::invalid_argument);
    // The failed dispatch leaves the dispatcher usable.
    r.dispatchEvent(KeyboardEvent(KeyboardEvent::KEY_DOWN, 40));
    EXPECT_EQ(r.log.back(), "key40");
}

TEST(EventDispatcher, PreventDefaultOnlyCancelsCancelableEvents) {
    EventDispatcher d;
    d.addEventListener("go", &d, [](Event& e) { e.preventDefault(); });
    // The arguments after the type are bubbles and cancelable. dispatchEvent returns false when a
    // listener prevented the default, so the same listener gives false here and true for the event
    // that cannot be cancelled.
    EXPECT_FALSE(d.dispatchEvent(Event("go", false, true)));
    EXPECT_TRUE(d.dispatchEvent(Event("go", false, false)));
    // A named event, unlike the temporaries above, can still be inspected after the dispatch.
    Event e("go", false, true);
    d.dispatchEvent(e);
    EXPECT_TRUE(e.isDefaultPrevented());
    EXPECT_EQ(e.target(), &d);
    EXPECT_EQ(e.currentTarget(), nullptr);  // only set while listeners run
}

TEST(EventDispatcher, BubblingEventsClimbTheDisplayListUntilStopped) {
    Context ctx;
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    auto leaf = std::make_shared<Sprite>();
    outer->addChild(inner);
    inner->addChild(leaf);
    std::vector<std::string> log;
    // Listeners are added from the outermost object inwards, so the expected leaf-first order can
    // only come from the climb and not from the order of registration.
    for (auto [obj, label] : {std::pair{outer.get(), "outer"}, std::pair{inner.get(), "inner"},
                              std::pair{leaf.get(), "leaf"}}) {
        obj->addEventListener("poke", obj, [&log, label, obj](Event& e) {
            EXPECT_EQ(e.currentTarget(), obj);
            log.push_back(label);
        });
    }
    leaf->dispatchEvent(Event("poke", true));
    EXPECT_EQ(log, (std::vector<std::string>{"leaf", "inner", "outer"}));

    log.clear();
    leaf->dispatchEvent(Event("poke", false));
    EXPECT_EQ(log, (std::vector<std::string>{"leaf"}));

    log.clear();
    // This is the second listener on inner, so inner has already logged when propagation stops;
    // outer is the one that misses the event.
    inner->addEventListener("poke", {inner.get(), 9}, [](Event& e) { e.stopPropagation(); });
    leaf->dispatchEvent(Event("poke", true));
    EXPECT_EQ(log, (std::vector<std::string>{"leaf", "inner"}));
}

TEST(EventDispatcher, BubblingSurvivesListenersThatDismantleTheTree) {
    Context ctx;
    auto root = std::make_shared<Sprite>();
    auto screen = std::make_shared<Sprite>();
    auto button = std::make_shared<Sprite>();
    root->addChild(screen);
    screen->addChild(button);
    std::vector<std::string> log;
    button->addEventListener("poke", button.get(), [&](Event&) {
        log.push_back("button");
        // From here on no chain of parents leads from the button to root, yet root must still be
        // called. The route therefore cannot be looked up one parent at a time after each
        // listener.
        root->removeChild(screen);  // the screen closes on its button's click
        screen.reset();
        button.reset();
    });
    root->addEventListener("poke", root.get(), [&](Event&) { log.push_back("root"); });
    // Holds the button through its own dispatch, because the handler resets the other owning
    // pointer.
    auto keep = button;
    keep->dispatchEvent(Event("poke", true));
    EXPECT_EQ(log, (std::vector<std::string>{"button", "root"}));
}
