/*
 * Reads the tank's health, lives and position on every frame, counts the level clock down on every
 * timer tick, and turns button clicks and the pause key into events on the current interface.
 * Create builds the bar, puts it on its layer and starts the clock; the constructor finds the
 * children, fills in the first values and hooks up the listeners that Dispose later removes. A
 * pause click changes only the button, the cover and onOff. The clock itself stops and restarts
 * through Pause and CancelPause, which are called from outside.
 */
#include "game/Interface/StateBar.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "game/GameBase/IGameBase.hpp"
#include "game/GameEvents.hpp"
#include "game/Interface/Interface.hpp"
#include "game/Interface/ScreenChildren.hpp"
#include "game/Interface/TimeText.hpp"
#include "game/Tank/ITank.hpp"
#include "runtime/Event.hpp"
#include "runtime/Keyboard.hpp"
#include "runtime/Library.hpp"
#include "runtime/Stage.hpp"

namespace rolvanes::game {

namespace {
constexpr char symbol[] = "StateBar";
constexpr double STAGE_WIDTH = 640;
constexpr double MARKER_MARGIN = 32;  // the marker stays whole on the stage

}  // namespace

std::shared_ptr<StateBar> StateBar::Create() {
    auto bar = std::make_shared<StateBar>(runtime::Library::current().clipDef(symbol));
    bar->gameBaseObj->StateBarContainer()->addChild(bar);
    bar->timer.start();
    return bar;
}

StateBar::StateBar(std::shared_ptr<const runtime::ClipDef> def) : MovieClip(std::move(def)) {
    gameBaseObj = Interface::gameBaseObj();
    tankObj = Interface::tankObj();
    if (!gameBaseObj || !tankObj)
        throw std::logic_error("the status bar needs Interface::Initialize to have run first");
    stop();

    auto indicator =
        requireChild<runtime::DisplayObjectContainer>(*this, symbol, "healthIndicator");
    healthBar =
        requireChild<runtime::DisplayObject>(*indicator, "StateBar.healthIndicator", "healthBar");
    // Taken before showHealth first scales the bar: every later width is a share of this one, so
    // reading it afterwards would make a shrunken bar count as full.
    healthBarWidth = healthBar->width();
    playTimeTxt = requireChild<runtime::TextField>(*this, symbol, "playTimeTxt");
    lifeTxt = requireChild<runtime::TextField>(*this, symbol, "lifeTxt");
    pauseBut = requireChild<runtime::MovieClip>(*this, symbol, "pauseBut");
    soundBut = requireChild<runtime::MovieClip>(*this, symbol, "soundBut");
    pauseCover = requireChild<runtime::DisplayObject>(*this, symbol, "pauseCover");
    auto marker = requireChild<runtime::DisplayObjectContainer>(*this, symbol, "heightMarker");
    heightTxt = requireChild<runtime::TextField>(*marker, "StateBar.heightMarker", "heightTxt");
    heightMarker = marker;
    pauseCover->visible = false;
    heightMarker->visible = false;

    showLives();
    showHealth();
    showTime();

    for (runtime::MovieClip* button : {pauseBut.get(), soundBut.get()}) {
        button->gotoAndStop(1);
        button->stop();
        makeButton(*button);
    }
    // Listeners are added only after every child lookup has succeeded. A constructor that throws
    // runs no destructor, so Dispose would not be there to remove them.
    timer.addEventListener(runtime::TimerEvent::TIMER, this, &StateBar::onTimer);
    timer.addEventListener(runtime::TimerEvent::TIMER_COMPLETE, this, &StateBar::onTimerComplete);
    pauseBut->addEventListener(runtime::MouseEvent::CLICK, this, &StateBar::onPauseClick);
    soundBut->addEventListener(runtime::MouseEvent::CLICK, this, &StateBar::onSoundClick);
    addEventListener(runtime::Event::ENTER_FRAME, this, &StateBar::onEnterFrame);
    runtime::Stage& keys = gameBaseObj->StageObject();
    keys.addEventListener(runtime::KeyboardEvent::KEY_DOWN, this, &StateBar::onKeyDown);
    // Held weakly so that Dispose can unhook the key listener without going through gameBaseObj,
    // which may be gone by then.
    keyStage = keys.self();
}

StateBar::~StateBar() {
    Dispose();
}

void StateBar::Dispose() {
    if (disposed) return;
    // Set before the teardown, so the destructor's own call does nothing after an explicit
    // Dispose, and Reset and CancelPause can no longer start the clock.
    disposed = true;
    timer.stop();
    timer.removeAllEventListeners();
    pauseBut->removeEventListener(runtime::MouseEvent::CLICK, this, &StateBar::onPauseClick);
    soundBut->removeEventListener(runtime::MouseEvent::CLICK, this, &StateBar::onSoundClick);
    removeEventListener(runtime::Event::ENTER_FRAME, this, &StateBar::onEnterFrame);
    // A retired run's bar may outlive its world frame, not the stage it listens on.
    if (const auto keys = keyStage.lock())
        keys->removeEventListener(runtime::KeyboardEvent::KEY_DOWN, this, &StateBar::onKeyDown);
    // Stays last: if the layer held the last reference to the bar, no member is touched after
    // this.
    removeFromParent();
}

void StateBar::Reset() {
    if (disposed) return;
    playTime = LEVEL_SECONDS;
    showTime();
    timer.setRepeatCount(LEVEL_SECONDS);
    timer.reset();
    timer.start();
}

void StateBar::Pause() {
    timer.stop();
}

void StateBar::CancelPause() {
    // A clock that has run out would otherwise start a second round into negative time.
    if (disposed || timer.currentCount() >= timer.repeatCount()) return;
    timer.start();
}

void StateBar::showTime() {
    playTimeTxt->text = TimeText(playTime);
}

void StateBar::showLives() {
    const int lives = tankObj->LifeNumber();
    if (lives == livesShown) return;
    livesShown = lives;
    lifeTxt->text = std::to_string(lives);
}

void StateBar::showHealth() {
    // A tank that breaks apart can end below 0 health; the bar then shows empty, not inverted.
    const int health = tankObj->Health() < 0 ? 0 : tankObj->Health();
    // Health is a percentage of the drawn width: 45 health on a bar 200 wide gives 90.
    healthBar->setWidth(health / 100.0 * healthBarWidth);
}

void StateBar::onEnterFrame() {
    showHealth();
    showLives();
    showHeightMarker();
}

// Joins the bounds of the tank's visible children in stage coordinates, where y grows downwards,
// so a negative top means part of the tank is above the view. Without a body, a parent or a stage,
// the marker is hidden.
void StateBar::showHeightMarker() {
    const std::shared_ptr<runtime::DisplayObjectContainer> body = tankObj->BodyClip();
    const runtime::DisplayObjectContainer* tank = body ? body->parent() : nullptr;
    const runtime::Stage* view = stage();
    bool above = false;
    double top = 0, left = 0, right = 0;
    if (tank && view && body->stage()) {
        // Over what is drawn of it: the hidden pieces of a whole or a broken tank sit anywhere.
        bool any = false;
        for (int i = 0; i < tank->numChildren(); ++i) {
            const auto child = tank->getChildAt(i);
            if (!child->visible) continue;
            const runtime::Rectangle box = child->getBounds(view);
            // The first visible child sets the box instead of being merged with the starting
            // zeros. Otherwise a tank from 300 to 360 would get left 0, and the marker would sit
            // at 180 instead of 330.
            top = any ? std::min(top, box.top()) : box.top();
            left = any ? std::min(left, box.left()) : box.left();
            right = any ? std::max(right, box.right()) : box.right();
            any = true;
        }
        above = any && top < 0;
    }
    heightMarker->visible = above;
    if (!above) return;
    // Centred over the tank but kept within 32 to 608: a centre of 10 gives 32, and 635 gives 608.
    heightMarker->x = std::clamp((left + right) / 2, MARKER_MARGIN, STAGE_WIDTH - MARKER_MARGIN);
    // Rounded up, so the least rise already reads 1 m and a visible marker does not say 0 m; a top
    // of -45 gives 1.5, shown as 2 m.
    const int metres = static_cast<int>(std::ceil(-top / UNITS_PER_METRE));
    if (metres == metresShown) return;
    metresShown = metres;
    heightTxt->text = std::to_string(metres) + " m";
}

// Reset restores playTime and the timer's count together, so playTime stays 120 minus the ticks
// counted: after 45 ticks it is 75, shown as 01:15.
void StateBar::onTimer() {
    playTime -= 1;
    timeNumber += 1;
    showTime();
}

void StateBar::onTimerComplete() {
    dispatchOnInterface(GameEvent::timeOut);
}

void StateBar::onKeyDown(runtime::KeyboardEvent& event) {
    if (event.keyCode != 'P' && event.keyCode != runtime::Keyboard::PAUSE) return;
    if (pauseButtonReachable()) onPauseClick();
}

// As the host's gamepad Start does: the key stands for a click on the button, so it works only
// where such a click would reach the button.
bool StateBar::pauseButtonReachable() const {
    runtime::Stage* view = stage();
    if (!view || disposed) return false;
    // A hidden ancestor hides the button too, so the whole chain of parents is checked.
    for (const runtime::DisplayObject* o = pauseBut.get(); o; o = o->parent())
        if (!o->visible) return false;
    const runtime::Rectangle b = pauseBut->getBounds(view);
    const std::shared_ptr<runtime::DisplayObject> hit =
        view->clickTargetAt(b.x + b.width / 2, b.y + b.height / 2);
    // The button counts as reached when the target at its centre is the button itself or something
    // inside it. Any other target, or none, makes the key do nothing.
    for (const runtime::DisplayObject* t = hit.get(); t; t = t->parent())
        if (t == pauseBut.get()) return true;
    return false;
}

// Serves both the mouse and the key. Frame, flag and cover change before the event goes out, so a
// listener that asks Paused() during the dispatch gets the new state.
void StateBar::onPauseClick() {
    if (onOff) {
        pauseBut->gotoAndStop(2);
        onOff = false;
        pauseCover->visible = true;
        dispatchOnInterface(GameEvent::pause);
    } else {
        pauseBut->gotoAndStop(1);
        onOff = true;
        pauseCover->visible = false;
        dispatchOnInterface(GameEvent::cancelPause);
    }
}

void StateBar::onSoundClick() {
    if (soundOnOff) {
        soundBut->gotoAndStop(2);
        soundOnOff = false;
        dispatchOnInterface(GameEvent::soundOff);
    } else {
        soundBut->gotoAndStop(1);
        soundOnOff = true;
        dispatchOnInterface(GameEvent::soundOn);
    }
}

void StateBar::dispatchOnInterface(const char* type) {
    // The interface is looked up at each dispatch, so the event reaches whichever one is current
    // then; with none, it is dropped.
    if (auto* current = Interface::instance()) current->dispatchEvent(runtime::Event(type));
}

}  // namespace rolvanes::game
