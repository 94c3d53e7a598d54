/*
 * Shows a run's screens by putting library clips on one container sprite, and turns clicks and the
 * Enter key into game events or host requests. A create call first runs show, which makes or
 * reuses the clip, then writes any texts from the tank, the world frame and the clock, then
 * connects the buttons; the matching remove call takes the clip off and disconnects them, but
 * keeps the clip. Enter looks up the topmost screen and runs the same handler as a click on its
 * main button. Events go out on the current Interface, not on a stored owner. Initialize must have
 * filled the class-wide slots before construction, since the constructor copies them.
 */
#include "game/Interface/GameInterface.hpp"

#include <stdexcept>
#include <string>

#include "game/GameBase/IGameBase.hpp"
#include "game/GameEvents.hpp"
#include "game/Interface/BrandingClip.hpp"
#include "game/Interface/HostRequests.hpp"
#include "game/Interface/Interface.hpp"
#include "game/Interface/ScreenChildren.hpp"
#include "game/Interface/TimeText.hpp"
#include "game/Tank/ITank.hpp"
#include "runtime/Keyboard.hpp"
#include "runtime/Library.hpp"
#include "runtime/Stage.hpp"
#include "runtime/TextField.hpp"
#include "runtime/Trace.hpp"

namespace rolvanes::game {

namespace {

constexpr char startSymbol[] = "StartInterface";
constexpr char helpSymbol[] = "HelpInterface";
constexpr char balanceSymbol[] = "BalanceInterface";
constexpr char gameOverSymbol[] = "GameOverInterface";
constexpr char winnerSymbol[] = "WinnerInterface";

// U+00D7 MULTIPLICATION SIGN, in front of the star count.
constexpr char times[] = "\xC3\x97";

// The receiver is looked up at each dispatch, so an event reaches the newest interface. With no
// interface alive the event is silently dropped.
void dispatchOnInterface(const char* type) {
    if (auto* current = Interface::instance()) current->dispatchEvent(runtime::Event(type));
}

// What kind of object each display object is, for the start screen's debug line.
std::string describe(const runtime::DisplayObject* object) {
    if (!object) return "none";
    // The first cast that succeeds names the object, so the specific types are tried before the
    // general ones; a clip without a symbol name is reported as plain "MovieClip".
    if (dynamic_cast<const runtime::Stage*>(object)) return "Stage";
    if (auto* clip = dynamic_cast<const runtime::MovieClip*>(object))
        return clip->symbolName().empty() ? "MovieClip" : "MovieClip " + clip->symbolName();
    if (dynamic_cast<const runtime::Sprite*>(object)) return "Sprite";
    return "DisplayObject";
}

}  // namespace

GameInterface::GameInterface() {
    // Interface::Initialize fills both slots before it creates this object; a null in either one
    // therefore means the object was made some other way or too early.
    gameBaseObj = Interface::gameBaseObj();
    tankObj = Interface::tankObj();
    if (!gameBaseObj || !tankObj)
        throw std::logic_error("the screens need Interface::Initialize to have run first");
    // Before any screen is made, so the branding clips nested in the screens get their classes.
    BindBrandingClips(runtime::Library::current());
    container = std::make_shared<runtime::Sprite>();
    container->name = "interfaceScreens";
    gameBaseObj->InterfaceContainer()->addChild(container);
    runtime::Stage& stageObject = gameBaseObj->StageObject();
    // Held weakly, so that this object neither keeps the stage alive nor reaches for it after it
    // is gone.
    stage = stageObject.self();
    stageObject.addEventListener(runtime::KeyboardEvent::KEY_DOWN, this,
                                 &GameInterface::onStageKeyDown);
}

// The Enter listener goes first, so no key press can reach screens that are being taken down. Each
// remove call returns at once for a screen that was never made, so all five can be called whatever
// the run has shown.
GameInterface::~GameInterface() {
    stopKeys();
    removeStartInterface();
    removeHelpInterface();
    removeBalanceInterface();
    removeGameOverInterface();
    removeWinnerInterface();
    container->removeFromParent();
}

// Runs twice for a retired interface: once when the newer one takes over and again from the
// destructor. If the stage has already been destroyed, the lock gives null and nothing is left to
// remove.
void GameInterface::stopKeys() {
    if (auto stageObject = stage.lock())
        stageObject->removeEventListener(runtime::KeyboardEvent::KEY_DOWN, this,
                                         &GameInterface::onStageKeyDown);
}

// ---- the five screens -------------------------------------------------------------------------

void GameInterface::createStartInterface() {
    // Must come first: the trace and the button lookups below dereference startInterface, which is
    // null until show has made it.
    show(startInterface, startSymbol);
    runtime::trace("start screen: container", describe(container.get()), "stage",
                   describe(container->stage()), "parent", describe(startInterface->parent()),
                   "screen stage", describe(startInterface->stage()));
    listen(*startInterface, "playBut", &GameInterface::startInterface_playHandle);
    listen(*startInterface, "helpBut", &GameInterface::startInterface_helpHandle);
    listen(*startInterface, "highBut", &GameInterface::startInterface_highHandle);
    offer(*startInterface, "levelsBut", offerLevels, &GameInterface::startInterface_levelsHandle);
}

// The clip pointer is not reset, so a repeated remove passes the null check and simply hides and
// disconnects again. The levels button is disconnected whether or not it was offered.
void GameInterface::removeStartInterface() {
    if (!startInterface) return;
    hide(startInterface);
    unlisten(*startInterface, "playBut", &GameInterface::startInterface_playHandle);
    unlisten(*startInterface, "helpBut", &GameInterface::startInterface_helpHandle);
    unlisten(*startInterface, "highBut", &GameInterface::startInterface_highHandle);
    unlisten(*startInterface, "levelsBut", &GameInterface::startInterface_levelsHandle);
}

void GameInterface::createHelpInterface() {
    show(helpInterface, helpSymbol);
    listen(*helpInterface, "playBut", &GameInterface::helpInterface_playHandle);
}

void GameInterface::removeHelpInterface() {
    if (!helpInterface) return;
    hide(helpInterface);
    unlisten(*helpInterface, "playBut", &GameInterface::helpInterface_playHandle);
}

void GameInterface::createBalanceInterface() {
    HostRequests::levelSummaryShown();
    show(balanceInterface, balanceSymbol);
    // The texts are read when the summary is created and do not follow later changes. With 7 stars
    // this field reads "×7".
    setText(*balanceInterface, "starTxt", times + std::to_string(tankObj->StarNumber()));
    // The seconds come from the current interface's clock; without an interface the time is
    // formatted from 0.
    setText(*balanceInterface, "timeTxt",
            TimeText(Interface::instance() ? Interface::instance()->TimeNumber() : 0));
    setText(*balanceInterface, "healthTxt", std::to_string(tankObj->Health()));
    setText(*balanceInterface, "scoreTxt", std::to_string(gameBaseObj->OverAllScore()));
    listen(*balanceInterface, "startBut", &GameInterface::balanceInterface_startHandle);
}

void GameInterface::removeBalanceInterface() {
    if (!balanceInterface) return;
    hide(balanceInterface);
    unlisten(*balanceInterface, "startBut", &GameInterface::balanceInterface_startHandle);
}

void GameInterface::createGameOverInterface() {
    // The flag is shared by the game-over and winner screens, so each create call clears it;
    // otherwise a score committed on an earlier showing would stop the new one from being
    // committed.
    scoreSubmitted = false;
    show(gameOverInterface, gameOverSymbol);
    setText(*gameOverInterface, "scoreTxt", std::to_string(gameBaseObj->OverAllScore()));
    listen(*gameOverInterface, "returnBut", &GameInterface::gameOverInterface_returnHandle);
    offer(*gameOverInterface, "submitBut", offerSubmit, &GameInterface::submitHandle);
}

void GameInterface::removeGameOverInterface() {
    if (!gameOverInterface) return;
    hide(gameOverInterface);
    unlisten(*gameOverInterface, "returnBut", &GameInterface::gameOverInterface_returnHandle);
    unlisten(*gameOverInterface, "submitBut", &GameInterface::submitHandle);
}

void GameInterface::createWinnerInterface() {
    scoreSubmitted = false;
    show(winnerInterface, winnerSymbol);
    setText(*winnerInterface, "scoreTxt", std::to_string(gameBaseObj->OverAllScore()));
    listen(*winnerInterface, "replayBut", &GameInterface::winnerInterface_replayHandle);
    offer(*winnerInterface, "submitBut", offerSubmit, &GameInterface::submitHandle);
}

void GameInterface::removeWinnerInterface() {
    if (!winnerInterface) return;
    hide(winnerInterface);
    unlisten(*winnerInterface, "replayBut", &GameInterface::winnerInterface_replayHandle);
    unlisten(*winnerInterface, "submitBut", &GameInterface::submitHandle);
}

// ---- helpers ----------------------------------------------------------------------------------

void GameInterface::show(std::shared_ptr<runtime::MovieClip>& screen, const char* symbol) {
    // The screen is passed by reference to the member pointer, so the first call fills that member
    // and later calls find it set and skip the library.
    if (!screen) {
        screen = runtime::Library::current().createClip(symbol);
        // A screen is a still picture; its frames, if the artwork has several, must not cycle.
        screen->stop();
    }
    // Added on every call, not just the first, because hide takes the clip out of the container
    // and a screen shown again has to end up above the others.
    container->addChild(screen);
}

void GameInterface::hide(const std::shared_ptr<runtime::MovieClip>& screen) {
    screen->removeFromParent();
}

void GameInterface::listen(const runtime::MovieClip& screen, const char* button, Handler handler) {
    auto target = requireButton(screen, screen.symbolName(), button);
    target->addEventListener(runtime::MouseEvent::CLICK, this, handler);
}

// Unlike listen, this accepts a screen without the button: the remove calls also name the optional
// buttons, which the artwork may lack.
void GameInterface::unlisten(const runtime::MovieClip& screen, const char* button,
                             Handler handler) {
    if (auto target = screen.getChildByName(button))
        target->removeEventListener(runtime::MouseEvent::CLICK, this, handler);
}

// Only stores the two choices. A screen already showing keeps its buttons as they are until its
// create function runs again and calls offer.
void GameInterface::offers(bool submitScore, bool levelSelect) {
    offerSubmit = submitScore;
    offerLevels = levelSelect;
}

void GameInterface::offer(const runtime::MovieClip& screen, const char* button, bool offered,
                          Handler handler) {
    auto target = screen.getChildByName(button);
    // Artwork without the button offers nothing; one that has it shows it only when offered.
    if (!target) return;
    // Set both ways because the clip is reused: a button hidden on one showing has to reappear if
    // the next one offers it. For the same reason the unoffered case removes a listener that an
    // earlier showing may have left.
    target->visible = offered;
    if (offered)
        target->addEventListener(runtime::MouseEvent::CLICK, this, handler);
    else
        target->removeEventListener(runtime::MouseEvent::CLICK, this, handler);
}

void GameInterface::setText(const runtime::MovieClip& screen, const char* field,
                            const std::string& text) {
    requireChild<runtime::TextField>(screen, screen.symbolName(), field)->text = text;
}

// The last child is drawn on top, so with two screens in the container the one at index 1 is
// named. An empty container, or a top child that is not a movie clip, gives "".
std::string GameInterface::screenOnTop() const {
    if (container->numChildren() == 0) return "";
    auto clip = std::dynamic_pointer_cast<runtime::MovieClip>(
        container->getChildAt(container->numChildren() - 1));
    return clip ? clip->symbolName() : "";
}

// Walks down from the highest child index and returns the handler of the first child that is one
// of the five screens; other children are passed over. With start at index 0 and help at index 1,
// Enter presses help's play button. Screens not yet made are null pointers and match no child.
GameInterface::Handler GameInterface::mainButtonOfTopScreen() const {
    for (int i = container->numChildren() - 1; i >= 0; --i) {
        const runtime::DisplayObject* top = container->getChildAt(i).get();
        if (top == startInterface.get()) return &GameInterface::startInterface_playHandle;
        if (top == helpInterface.get()) return &GameInterface::helpInterface_playHandle;
        if (top == balanceInterface.get()) return &GameInterface::balanceInterface_startHandle;
        if (top == gameOverInterface.get()) return &GameInterface::gameOverInterface_returnHandle;
        if (top == winnerInterface.get()) return &GameInterface::winnerInterface_replayHandle;
    }
    return nullptr;
}

// ---- buttons ----------------------------------------------------------------------------------
// Each handler ends with its dispatch: Main's answer may discard this whole run (the winner's
// replay does), so nothing of this object may be touched afterwards.

void GameInterface::startInterface_playHandle() {
    dispatchOnInterface(GameEvent::startInterface_play);
}

void GameInterface::startInterface_helpHandle() {
    dispatchOnInterface(GameEvent::startInterface_help);
}

// Goes straight to the host without dispatching an event, so Main is not told and the start screen
// stays up.
void GameInterface::startInterface_highHandle() {
    HostRequests::showLeaderboard();
}

void GameInterface::startInterface_levelsHandle() {
    dispatchOnInterface(GameEvent::startInterface_levels);
}

void GameInterface::helpInterface_playHandle() {
    dispatchOnInterface(GameEvent::helpInterface_play);
}

void GameInterface::balanceInterface_startHandle() {
    dispatchOnInterface(GameEvent::balanceInterface_play);
}

void GameInterface::gameOverInterface_returnHandle() {
    dispatchOnInterface(GameEvent::gameOverInterface_menu);
}

// Sends startInterface_menu, whereas the game-over screen's return button sends
// gameOverInterface_menu, so Main can answer the two differently.
void GameInterface::winnerInterface_replayHandle() {
    dispatchOnInterface(GameEvent::startInterface_menu);
}

// Serves both end screens. The first click commits the score, and the flag records whether the
// host took it. After a success, further clicks show the leaderboard without committing again;
// after a failure the flag stays false, so the next click tries again with the score read afresh.
void GameInterface::submitHandle() {
    const int score = gameBaseObj->OverAllScore();
    runtime::trace("submit score", score);
    if (scoreSubmitted) {
        HostRequests::showLeaderboard();
        return;
    }
    scoreSubmitted = HostRequests::submitScore(score);
}

void GameInterface::onStageKeyDown(runtime::KeyboardEvent& event) {
    if (event.keyCode != runtime::Keyboard::ENTER) return;
    // During play there is no top screen, the handler is null and Enter does nothing. The call
    // comes last because the handler's event may lead Main to destroy this object.
    if (Handler pressed = mainButtonOfTopScreen()) (this->*pressed)();
}

}  // namespace rolvanes::game
