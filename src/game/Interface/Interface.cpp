/*
 * Ties one run's screens and status bar together and keeps the class-wide pointers through which
 * they find the current interface, world frame and tank. Screen calls are forwarded to
 * GameInterface, which exists after Initialize; clock calls go to the StateBar, which exists after
 * CreateStateBar. Constructing a new interface retires the previous one, and a destructor clears
 * just the pointers that still belong to its own object, so old and new runs may overlap.
 */
#include "game/Interface/Interface.hpp"

#include <stdexcept>

#include "game/Interface/GameInterface.hpp"
#include "game/Interface/StateBar.hpp"

namespace rolvanes::game {

namespace {
Interface* currentInterface = nullptr;
IGameBase* sharedGameBase = nullptr;
ITank* sharedTank = nullptr;
// Tracked apart from currentInterface because construction and Initialize are separate steps:
// between them the new interface is already current while the slots still hold the older run's
// objects.
const Interface* slotsOwner = nullptr;  // the interface whose Initialize filled the two slots
}  // namespace

Interface::Interface() {
    // Main may keep the run it replaces alive for a moment; its clock and its Enter key must not
    // reach the new run through instance() meanwhile.
    if (currentInterface) currentInterface->retire();
    currentInterface = this;
}

// The parts are stopped but not released. The destructor later disposes the same bar again, so
// Dispose has to tolerate a second call.
void Interface::retire() {
    if (stateBarObj) stateBarObj->Dispose();
    if (gameInterfaceObj) gameInterfaceObj->stopKeys();
}

Interface::~Interface() {
    // The bar first: its clock must not tick into a half-destroyed interface.
    if (stateBarObj) stateBarObj->Dispose();
    stateBarObj.reset();
    gameInterfaceObj.reset();
    // A newer run may already have taken the slots; leave its objects alone.
    if (currentInterface == this) currentInterface = nullptr;
    if (slotsOwner == this) {
        sharedGameBase = nullptr;
        sharedTank = nullptr;
        slotsOwner = nullptr;
    }
}

Interface* Interface::instance() {
    return currentInterface;
}
IGameBase* Interface::gameBaseObj() {
    return sharedGameBase;
}
ITank* Interface::tankObj() {
    return sharedTank;
}

void Interface::Initialize(IGameBase& gameBase, ITank& tank) {
    // The slots must be filled before GameInterface is made, because its constructor reads them
    // and throws if either is null.
    sharedGameBase = &gameBase;
    sharedTank = &tank;
    slotsOwner = this;
    gameInterfaceObj = std::make_unique<GameInterface>();
}

void Interface::CreateStartInterface() {
    screens().createStartInterface();
}
void Interface::RemoveStartInterface() {
    screens().removeStartInterface();
}
void Interface::CreateHelpInterface() {
    screens().createHelpInterface();
}
void Interface::RemoveHelpInterface() {
    screens().removeHelpInterface();
}
void Interface::CreateBalanceInterface() {
    screens().createBalanceInterface();
}
void Interface::RemoveBalanceInterface() {
    screens().removeBalanceInterface();
}
void Interface::CreateGameOverInterface() {
    screens().createGameOverInterface();
}
void Interface::RemoveGameOverInterface() {
    screens().removeGameOverInterface();
}
void Interface::Offers(bool submitScore, bool levelSelect) {
    screens().offers(submitScore, levelSelect);
}

void Interface::CreateWinnerInterface() {
    screens().createWinnerInterface();
}
void Interface::RemoveWinnerInterface() {
    screens().removeWinnerInterface();
}

std::string Interface::ScreenOnTop() const {
    return gameInterfaceObj ? gameInterfaceObj->screenOnTop() : "";
}

// Screen calls made before Initialize fail here with an exception, while ScreenOnTop checks for
// itself and answers "".
GameInterface& Interface::screens() {
    if (!gameInterfaceObj)
        throw std::logic_error("Interface::Initialize must run before a screen is shown");
    return *gameInterfaceObj;
}

// The old bar is disposed before its replacement is made, so two clocks never run side by side.
// Its elapsed time is read first and handed on: after 45 seconds the new bar starts with a full
// clock but still reports 45. The first bar gets 0.
void Interface::CreateStateBar() {
    int elapsed = 0;
    if (stateBarObj) {
        elapsed = stateBarObj->TimeNumber();
        stateBarObj->Dispose();
    }
    stateBarObj = StateBar::Create();
    stateBarObj->TimeNumber(elapsed);
}

void Interface::Reset() {
    if (stateBarObj) stateBarObj->Reset();
}

void Interface::Pause() {
    if (stateBarObj) stateBarObj->Pause();
}

void Interface::CancelPause() {
    if (stateBarObj) stateBarObj->CancelPause();
}

int Interface::TimeNumber() const {
    return stateBarObj ? stateBarObj->TimeNumber() : 0;
}

// Without a bar the value is dropped, not remembered, so it has to be set after CreateStateBar to
// have an effect.
void Interface::TimeNumber(int value) {
    if (stateBarObj) stateBarObj->TimeNumber(value);
}

}  // namespace rolvanes::game
