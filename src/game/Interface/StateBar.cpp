/*
 * Joins three sources of change: the one-second timer moves the two time counters, each rendered
 * frame copies health and lives from the tank, and clicks flip the button states. Timeouts and
 * clicks are only dispatched on the current interface, so a pause click leaves the timer running
 * until Pause is called back. The constructor wires everything but neither attaches the bar nor
 * starts the clock; Create does both afterwards.
 */
#include "game/Interface/StateBar.hpp"

#include <stdexcept>
#include <string>

#include "game/GameBase/IGameBase.hpp"
#include "game/GameEvents.hpp"
#include "game/Interface/Interface.hpp"
#include "game/Interface/ScreenChildren.hpp"
#include "game/Interface/TimeText.hpp"
#include "game/Tank/ITank.hpp"
#include "runtime/Event.hpp"
#include "runtime/Library.hpp"

namespace rolvanes::game {

namespace {
constexpr char symbol[] = "StateBar";
}

std::shared_ptr<StateBar> StateBar::Create() {
    auto bar = std::make_shared<StateBar>(runtime::Library::current().clipDef(symbol));
    // Attaching hands over a shared pointer to the bar, which does not exist yet while the
    // constructor runs.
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
    // Must be read before showHealth first rescales the bar: this drawn width stands for 100
    // health.
    healthBarWidth = healthBar->width();
    playTimeTxt = requireChild<runtime::TextField>(*this, symbol, "playTimeTxt");
    lifeTxt = requireChild<runtime::TextField>(*this, symbol, "lifeTxt");
    pauseBut = requireChild<runtime::MovieClip>(*this, symbol, "pauseBut");
    soundBut = requireChild<runtime::MovieClip>(*this, symbol, "soundBut");

    showLives();
    showHealth();
    showTime();

    for (runtime::MovieClip* button : {pauseBut.get(), soundBut.get()}) {
        button->gotoAndStop(1);
        button->stop();
        makeButton(*button);
    }
    timer.addEventListener(runtime::TimerEvent::TIMER, this, &StateBar::onTimer);
    timer.addEventListener(runtime::TimerEvent::TIMER_COMPLETE, this, &StateBar::onTimerComplete);
    pauseBut->addEventListener(runtime::MouseEvent::CLICK, this, &StateBar::onPauseClick);
    soundBut->addEventListener(runtime::MouseEvent::CLICK, this, &StateBar::onSoundClick);
    addEventListener(runtime::Event::ENTER_FRAME, this, &StateBar::onEnterFrame);
}

StateBar::~StateBar() {
    Dispose();
}

void StateBar::Dispose() {
    if (disposed) return;
    // Set at the start, so the destructor's call after an explicit Dispose returns at once.
    disposed = true;
    timer.stop();
    timer.removeAllEventListeners();
    pauseBut->removeEventListener(runtime::MouseEvent::CLICK, this, &StateBar::onPauseClick);
    soundBut->removeEventListener(runtime::MouseEvent::CLICK, this, &StateBar::onSoundClick);
    removeEventListener(runtime::Event::ENTER_FRAME, this, &StateBar::onEnterFrame);
    removeFromParent();
}

void StateBar::Reset() {
    if (disposed) return;
    playTime = LEVEL_SECONDS;
    showTime();
    timer.setRepeatCount(LEVEL_SECONDS);
    // Zeroes the tick count, so the timeout is a full round away again. After 70 ticks playTime is
    // 50 and timeNumber 70; Reset makes playTime 120, and 10 more ticks give 110 and 80.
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
    // livesShown starts at -1, so the constructor's call writes the text even for 0 lives.
    if (lives == livesShown) return;
    livesShown = lives;
    lifeTxt->text = std::to_string(lives);
}

void StateBar::showHealth() {
    // A tank that breaks apart can end below 0 health; the bar then shows empty, not inverted.
    const int health = tankObj->Health() < 0 ? 0 : tankObj->Health();
    // Dividing by 100.0 keeps the fraction, which integer division would lose: 45 health on a bar
    // drawn 80 wide gives 36.
    healthBar->setWidth(health / 100.0 * healthBarWidth);
}

void StateBar::onEnterFrame() {
    showHealth();
    showLives();
}

void StateBar::onTimer() {
    playTime -= 1;
    timeNumber += 1;
    showTime();
}

void StateBar::onTimerComplete() {
    dispatchOnInterface(GameEvent::timeOut);
}

void StateBar::onPauseClick() {
    // onOff is true while play runs. It flips before the dispatch, so a listener that reads
    // Paused() already gets the new state.
    if (onOff) {
        pauseBut->gotoAndStop(2);
        onOff = false;
        dispatchOnInterface(GameEvent::pause);
    } else {
        pauseBut->gotoAndStop(1);
        onOff = true;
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
    // Looked up at each event instead of being stored; with no interface alive the event is
    // dropped.
    if (auto* current = Interface::instance()) current->dispatchEvent(runtime::Event(type));
}

}  // namespace rolvanes::game
