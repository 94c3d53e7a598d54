/*
 * Stands in for the surroundings of the game's shell, so that its flow can be tested without real
 * art, host or tank. The fakes write their calls as text to a journal, or to a list of calls in
 * the host's case, and a test checks the order there; their fire methods send events back to
 * whoever listens. The fixture registers placeholder clips and sounds first, and clears the shared
 * interface instance before and after each test.
 */
#include "ShellFixture.hpp"

#include "game/GameBase/IGameBase.hpp"
#include "game/MyInterface.hpp"
#include "game/SoundManager.hpp"
#include "runtime/ClipDef.hpp"
#include "runtime/Library.hpp"

namespace shelltest {

using rolvanes::game::MyInterface;
using rolvanes::game::SoundManager;

// Matches the whole recorded text, arguments included, so a name without its arguments does not
// find a call that had some.
int FakeHost::count(const std::string& name) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

void FakeHost::call(const std::string& name) {
    // The service is the text up to the first space: "save 3" gives "save", and a name without a
    // space is taken whole.
    const std::string service = name.substr(0, name.find(' '));
    // Throws before the call is recorded, so calls lists only those that succeeded.
    if (missing || failing.count(service)) throw runtime::HostServiceUnavailable(service);
    calls.push_back(name);
}

FakeTank::~FakeTank() {
    if (body) body->removeFromParent();
    journal.push_back("tank.~");
}

// Keeps a plain pointer to the frame, which must outlive the tank. Create reads through it, so
// this has to be called first.
void FakeTank::Initialize(rolvanes::game::IGameBase& frame, rolvanes::game::ISceneModel&) {
    gameBase = &frame;
    journal.push_back("tank.Initialize");
}

void FakeTank::Create(double x, double y) {
    // Coordinates are cut to whole numbers in the journal, 12.9 becoming 12, while the body keeps
    // the exact values.
    journal.push_back("tank.Create " + std::to_string(static_cast<int>(x)) + "," +
                      std::to_string(static_cast<int>(y)));
    health = 100;
    body = std::make_shared<runtime::Sprite>();
    body->x = x;
    body->y = y;
    gameBase->GameSceneLayer1()->addChild(body);
}

void FakeTank::Destroy() {
    journal.push_back("tank.Destroy");
    if (body) body->removeFromParent();
}

void FakeTank::Health(int value) {
    // A dead tank ignores further changes, so "dead" fires once per life: from 100, Health(0)
    // fires it and a following Health(-5) or Health(50) does nothing until Create sets 100 again.
    if (health <= 0) return;
    health = value;
    if (health <= 0) {
        ++deadCount;
        fire("dead");
    }
}

void FakeTank::fire(const char* event) {
    dispatchEvent(runtime::Event(event));
}

void FakeSceneDisplay::fire(const char* event) {
    dispatchEvent(runtime::Event(event));
}

FakeInterface::FakeInterface(Journal& j) : journal(j) {
    clock.addEventListener(runtime::TimerEvent::TIMER, this, &FakeInterface::tick);
    clock.addEventListener(runtime::TimerEvent::TIMER_COMPLETE, this, &FakeInterface::complete);
}

void FakeInterface::CreateStateBar() {
    journal.push_back("ui.CreateStateBar");
    clock.start();
}

// Rewinds the clock before starting it, whereas CancelPause only starts it again after a Pause.
void FakeInterface::Reset() {
    journal.push_back("ui.Reset");
    clock.reset();
    clock.start();
}

void FakeInterface::Pause() {
    journal.push_back("ui.Pause");
    clock.stop();
}

void FakeInterface::CancelPause() {
    journal.push_back("ui.CancelPause");
    clock.start();
}

void FakeInterface::fire(const char* event) {
    dispatchEvent(runtime::Event(event));
}

void FakeInterface::show(const std::string& screen) {
    journal.push_back("ui.Create" + screen);
    screens.push_back(screen);
}

void FakeInterface::hide(const std::string& screen) {
    journal.push_back("ui.Remove" + screen);
    // Removes every entry of that name; hiding a screen that is not shown is still journalled but
    // leaves the list as it was.
    std::erase(screens, screen);
}

void registerStandInArt(runtime::Library& library) {
    runtime::ClipBuilder scene("GameScene");
    // The containers are built by functions, so each new scene gets fresh empty sprites instead of
    // sharing them with an earlier one.
    scene.frame()
        .place(runtime::Placement::custom([] {
                   return std::make_shared<runtime::Sprite>();
               }).named("sceneryContainer"))
        .place(runtime::Placement::custom([] {
                   return std::make_shared<runtime::Sprite>();
               }).named("tankContainer"))
        .place(runtime::Placement::custom([] {
                   return std::make_shared<runtime::Sprite>();
               }).named("propertyContainer"));
    library.registerClip(scene.build());

    runtime::ClipBuilder loading("Loading");
    loading.frame()
        .place(runtime::Placement::text({}).named("percentTxt"))
        .place(runtime::Placement::custom([] {
                   return std::make_shared<runtime::Sprite>();
               }).named("loadingBar"));
    library.registerClip(loading.build());

    // One short sound serves all eleven names, as tests tell sounds apart by symbol and not by
    // content.
    auto beep = std::make_shared<runtime::SoundData>();
    beep->samples.assign(441, 1000);
    for (const char* name :
         {"StartSound", "GameSound", "EngineSound", "StarSound", "BombSound", "JerricanSound",
          "StartupSound", "TankBrokenSound", "PatchSound", "GameOverSound", "WinnerSound"})
        library.registerSound(name, beep);
}

ShellTest::ShellTest() {
    registerStandInArt(ctx.library());
    MyInterface::destroyInstance();
    // A static switch that keeps its value from one test to the next, so it is turned on again
    // here.
    SoundManager::GameSoundOnOff = true;
}

ShellTest::~ShellTest() {
    MyInterface::destroyInstance();
}

// Plays minus stops for one symbol: two plays and one stop give 1. Only Stop records lower the
// count.
int ShellTest::playing(const std::string& symbol) {
    int voices = 0;
    for (const runtime::AudioRecord& r : audio().records()) {
        if (r.symbol != symbol) continue;
        if (r.kind == runtime::AudioRecord::Kind::Play) ++voices;
        if (r.kind == runtime::AudioRecord::Kind::Stop) --voices;
    }
    return voices;
}

FakeHost& ShellTest::useHost(bool missing) {
    MyInterface::destroyInstance();  // a bridge to the host before would talk to a dead host
    host = std::make_shared<FakeHost>();
    // Set before the context receives the host, so that no service is reachable even for a moment.
    host->missing = missing;
    ctx.setHostServices(host);
    return *host;
}

}  // namespace shelltest
