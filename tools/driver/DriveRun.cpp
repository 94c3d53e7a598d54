/*
 * Plays a level headlessly by feeding the game a growing list of input events and reading its
 * state back. Clicks and key changes are appended to replay_ with the current frame count, and
 * frame() lets the host, which was given that list's address, run one frame further. Either
 * start() or load() comes before the first judgement, because both set the life count that check()
 * compares with.
 */
#include "DriveRun.hpp"

#include <functional>
#include <string>

#include "Driving.hpp"
#include "app/GameProgram.hpp"
#include "game/Main.hpp"
#include "game/Tank/ITank.hpp"
#include "host/headless/HeadlessHost.hpp"
#include "host/headless/MissingHostServices.hpp"
#include "render/CairoText.hpp"
#include "render/Renderer.hpp"
#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/Stage.hpp"

namespace rolvanes::driver {

namespace {

// The lives every practice run starts with.
constexpr int kStartLives = 10;
// Start-up takes a few frames before the start screen is up; give it plenty.
constexpr int kMaxStartFrames = 120;

// Depth first, from the last child to the first, testing each child before its own subtree. The
// root itself is never matched, and a root that is no container gives null.
std::shared_ptr<runtime::DisplayObject> findByName(
    const std::shared_ptr<runtime::DisplayObject>& root, std::string_view name) {
    auto* container = dynamic_cast<runtime::DisplayObjectContainer*>(root.get());
    if (!container) return nullptr;
    for (int i = container->numChildren() - 1; i >= 0; --i) {
        const auto& child = container->getChildAt(i);
        if (child->visible && child->name == name) return child;
        if (auto found = findByName(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

namespace {

// Null until useLevel() fills it. The constructor reads it once, so a level set later does not
// reach a run that already exists.
std::shared_ptr<const game::LevelDefinition>& fileLevel() {
    static std::shared_ptr<const game::LevelDefinition> level;
    return level;
}

}  // namespace

void DriveRun::useLevel(std::shared_ptr<const game::LevelDefinition> level) {
    fileLevel() = std::move(level);
}

DriveRun::DriveRun(int level, std::uint64_t seed) : level_(level) {
    // The same set-up as the executable's headless run, so a recorded run replays identically.
    context_.seedRandom(seed);
    context_.setTextMeasurer(std::make_shared<render::CairoTextMeasurer>());
    context_.setHostServices(std::make_shared<host::MissingHostServices>());
    host_ = std::make_unique<host::HeadlessHost>(context_);
    replay_.seed = seed;
    replay_.level = level;
    // The host gets the address, not a finished script: events pushed later reach it through the
    // same object.
    host_->setReplay(&replay_);
    app::ProgramSettings settings;
    settings.level = level;
    settings.seed = seed;
    settings.customLevel = fileLevel();
    program_ = std::make_unique<app::GameProgram>(context_, settings);
}

DriveRun::~DriveRun() {
    // Both go while replay_ is still alive. Left to the members' own order, replay_ would be
    // destroyed first, with the host still holding its address.
    program_.reset();
    host_.reset();
}

bool DriveRun::start() {
    for (int f = 0; f < kMaxStartFrames; ++f) {
        frame();
        if (program_->report()["screen"] != "StartInterface") continue;
        auto play = findByName(context_.stage(), "playBut");
        if (!play) continue;
        // Bounds are taken in the stage's coordinates, so the centre is a stage point: x 100 and
        // width 40 click at 120.
        const runtime::Rectangle box = play->getBounds(context_.stage().get());
        replay_.events.push_back({host_->framesRun(), host::ReplayEvent::Kind::Click, 0,
                                  box.x + box.width / 2, box.y + box.height / 2});
        startLives_ = kStartLives;
        // The run (and its tank) is built in the frame of the click or soon after.
        for (int g = 0; g < kMaxStartFrames; ++g) {
            frame();
            if (program_->main().tank()) return true;
        }
        return false;
    }
    return false;
}

void DriveRun::load(const host::Replay& script) {
    // Replaces the events and the recorded seed and level, but the program keeps those it was
    // constructed with.
    replay_ = script;
    host_->setReplay(&replay_);
    startLives_ = kStartLives;
}

void DriveRun::key(int code, bool down) {
    // The code indexes the array unchecked, so it must lie in 0 to 255.
    bool& state = keys_[static_cast<std::size_t>(code)];
    // Callers can restate every key each frame, and only real changes become events.
    if (state == down) return;
    state = down;
    // With presses at frames 40, 60 and 72, the first and last count as hops. The one at 60 is
    // still recorded but leaves lastHop_ at 40.
    if (code == KEY_SPACE && down && host_->framesRun() - lastHop_ >= kHopGapFrames)
        lastHop_ = host_->framesRun();
    replay_.events.push_back({host_->framesRun(),
                              down ? host::ReplayEvent::Kind::Down : host::ReplayEvent::Kind::Up,
                              code});
}

std::int64_t DriveRun::framesSinceHop() const {
    return host_->framesRun() - lastHop_;
}

void DriveRun::releaseAll() {
    for (int code : {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_SPACE}) key(code, false);
}

void DriveRun::frame() {
    host_->run(1);
}

std::int64_t DriveRun::framesRun() const {
    return host_->framesRun();
}

TankState DriveRun::tank() const {
    TankState s;
    const game::ITank* t = program_->main().tank();
    if (!t) return s;
    s.lives = t->LifeNumber();
    s.health = t->Health();
    auto body = t->BodyClip();
    // Lives and health are already filled in here, while present stays false and the position
    // zero.
    if (!body) return s;
    s.present = true;
    s.x = t->x();
    s.y = t->y();
    s.rotation = body->rotation;
    return s;
}

std::string DriveRun::snapshotWithOutlines(const std::string& path) {
    render::Renderer renderer(static_cast<int>(render::kStageWidth),
                              static_cast<int>(render::kStageHeight), render::ScaleMode::Stretch);
    renderer.render(*context_.stage());
    program_->paintOutlines(renderer.canvas().cairo(), renderer.viewport());
    return renderer.writePng(path);
}

DriveRun::Check DriveRun::check() const {
    const nlohmann::json events = program_->report()["events"];
    // An event that has not happened yet may have no entry, which counts as 0.
    auto count = [&](const char* name) { return events.value(name, 0LL); };
    Check c;
    c.passed = count(level_ == 11 ? "winner" : "overpass") > 0;
    c.lost = count("dead") > 0 || count("dropCliff") > 0 || count("timeOut") > 0;
    const TankState s = tank();
    // Catches a loss that no event has reported, such as 9 lives after starting with 10. Both
    // flags can be set at once, so callers must decide which wins.
    if (s.present && (s.lives < startLives_ || s.health <= 0)) c.lost = true;
    return c;
}

}  // namespace rolvanes::driver
