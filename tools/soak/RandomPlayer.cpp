#include "RandomPlayer.hpp"

#include "app/GameProgram.hpp"
#include "game/Interface/Interface.hpp"
#include "game/Main.hpp"
#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/Sprite.hpp"
#include "runtime/Stage.hpp"

namespace rolvanes::soak {

namespace {

constexpr std::array<int, 5> kKeys = {37, 38, 39, 40, 32};  // left, up, right, down, space

// Per key: the chance per frame of a press while it is up and of a release while it is down.
// The up arrow is held most of the time, so the tank gets somewhere; the rest come and go.
struct KeyHabit {
    double press, release;
};
constexpr std::array<KeyHabit, 5> kHabits = {
    {{0.004, 0.05}, {0.08, 0.004}, {0.01, 0.08}, {0.01, 0.08}, {0.02, 0.3}}};

constexpr double kScreenButtonChance = 0.03;  // per frame while a screen is up
constexpr double kPauseChance = 0.002;        // per frame in play: pause, or resume
constexpr double kBarButtonChance = 0.001;    // per frame in play: any button, the sound's too
constexpr double kAnywhereChance = 0.002;     // per frame
// Now and then the player lets go of everything for longer than a level's two minutes, so the
// clock runs out too.
constexpr double kIdleChance = 1.0 / 20000;  // per frame
constexpr std::int64_t kIdleFrames = 121 * 30;

}  // namespace

RandomPlayer::RandomPlayer(std::uint64_t seed) : random_(seed) {
    buttons_.reserve(64);
    recorded_.events.reserve(1 << 14);
}

void RandomPlayer::key(std::int64_t frame, runtime::Stage& stage, int code, bool down) {
    if (down)
        stage.queueKeyDown(code);
    else
        stage.queueKeyUp(code);
    recorded_.events.push_back(
        {frame, down ? host::ReplayEvent::Kind::Down : host::ReplayEvent::Kind::Up, code, 0, 0});
}

void RandomPlayer::click(std::int64_t frame, runtime::Stage& stage, double x, double y) {
    stage.queueClick(x, y);
    recorded_.events.push_back({frame, host::ReplayEvent::Kind::Click, 0, x, y});
}

void RandomPlayer::collectButtons(const runtime::DisplayObject& object) {
    if (!object.visible || object.alpha <= 0) return;
    // The screens' buttons are named "...But" (playBut, replayBut, pauseBut ...); links and the
    // art's own buttons show the hand.
    auto* sprite = dynamic_cast<const runtime::Sprite*>(&object);
    const std::string& name = object.name;
    bool named = name.size() > 3 && name.compare(name.size() - 3, 3, "But") == 0;
    if (sprite && (sprite->buttonMode || named)) buttons_.push_back(sprite);
    if (auto* container = dynamic_cast<const runtime::DisplayObjectContainer*>(&object))
        for (int i = 0; i < container->numChildren(); ++i)
            if (const auto& child = container->getChildAt(i)) collectButtons(*child);
}

const runtime::DisplayObject* RandomPlayer::findVisible(const runtime::DisplayObject& object,
                                                        const char* name) const {
    if (!object.visible) return nullptr;
    if (object.name == name) return &object;
    if (auto* container = dynamic_cast<const runtime::DisplayObjectContainer*>(&object))
        for (int i = 0; i < container->numChildren(); ++i)
            if (const auto& child = container->getChildAt(i))
                if (auto* found = findVisible(*child, name)) return found;
    return nullptr;
}

void RandomPlayer::play(std::int64_t frame, runtime::Stage& stage, const app::GameProgram& game) {
    if (frame < idleUntil_) return;
    if (chance(kIdleChance)) {
        for (std::size_t k = 0; k < kKeys.size(); ++k)
            if (held_[k]) key(frame, stage, kKeys[k], held_[k] = false);
        idleUntil_ = frame + kIdleFrames;
        return;
    }
    for (std::size_t k = 0; k < kKeys.size(); ++k) {
        if (chance(held_[k] ? kHabits[k].release : kHabits[k].press)) {
            held_[k] = !held_[k];
            key(frame, stage, kKeys[k], held_[k]);
        }
    }

    auto centreOf = [&stage](const runtime::DisplayObject& o) {
        runtime::Rectangle b = o.getBounds(&stage);
        return std::pair{b.x + b.width / 2, b.y + b.height / 2};
    };
    auto* ui = dynamic_cast<const game::Interface*>(game.main().interface());
    bool screenUp = ui && !ui->ScreenOnTop().empty();
    if ((screenUp && chance(kScreenButtonChance)) || (!screenUp && chance(kBarButtonChance))) {
        buttons_.clear();
        collectButtons(stage);
        if (!buttons_.empty()) {
            auto [x, y] = centreOf(*buttons_[random_() % buttons_.size()]);
            click(frame, stage, x, y);
        }
    } else if (!screenUp && chance(kPauseChance)) {
        if (const runtime::DisplayObject* pause = findVisible(stage, "pauseBut")) {
            auto [x, y] = centreOf(*pause);
            click(frame, stage, x, y);
        }
    }
    if (chance(kAnywhereChance)) click(frame, stage, unit_(random_) * 640, unit_(random_) * 480);
}

}  // namespace rolvanes::soak
