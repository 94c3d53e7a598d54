#include "art/sounds/SoundArt.hpp"

#include <future>

#include "art/sounds/Sounds.hpp"
#include "runtime/Sound.hpp"

namespace rolvanes::art {
namespace {

struct Recipe {
    std::string_view name;
    bool loops;
    sounds::Pcm (*make)();
    runtime::SoundGroup group = runtime::SoundGroup::Effects;
    // How each dies away when the game stops it: a tune slowly enough to cross-fade into the
    // next, the engine about as quickly as a real one winds down when the throttle is let go,
    // and an effect (stopped only when every voice is busy) just fast enough not to click.
    double fadeMs = 20;
};

constexpr double kMusicFadeMs = 250;
constexpr double kEngineFadeMs = 120;

// Each is made on a thread of its own: the tunes take longest, and the effects that are mastered
// under a peak ceiling are scaled and limited a few times over.
constexpr Recipe kRecipes[] = {
    {"StartSound", true, sounds::startMusic, runtime::SoundGroup::Music, kMusicFadeMs},
    {"GameSound", true, sounds::gameMusic, runtime::SoundGroup::Music, kMusicFadeMs},
    {"EngineSound", true, sounds::engineLoop, runtime::SoundGroup::Effects, kEngineFadeMs},
    {"StarSound", false, sounds::starEffect},
    {"BombSound", false, sounds::bombEffect},
    {"JerricanSound", false, sounds::jerricanEffect},
    {"StartupSound", false, sounds::startupEffect},
    {"TankBrokenSound", false, sounds::tankBrokenEffect},
    {"PatchSound", false, sounds::patchEffect},
    {"GameOverSound", false, sounds::gameOverEffect},
    {"WinnerSound", false, sounds::winnerEffect},
};

std::shared_ptr<const runtime::SoundData> wrap(sounds::Pcm pcm, const Recipe& recipe) {
    auto data = std::make_shared<runtime::SoundData>();
    data->channels = 1;
    data->samples = std::move(pcm);
    data->group = recipe.group;
    data->fadeMs = recipe.fadeMs;
    return data;
}

std::vector<SoundSymbol> synthesizeAll() {
    constexpr size_t n = std::size(kRecipes);
    std::vector<sounds::Pcm> made(n);
    std::vector<std::future<void>> work;
    work.reserve(n);
    for (size_t i = 0; i < n; ++i)
        work.push_back(
            std::async(std::launch::async, [&made, i] { made[i] = kRecipes[i].make(); }));
    for (auto& w : work) w.get();

    std::vector<SoundSymbol> symbols;
    symbols.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        symbols.push_back(
            {kRecipes[i].name, kRecipes[i].loops, wrap(std::move(made[i]), kRecipes[i])});
    }
    return symbols;
}

}  // namespace

const std::vector<SoundSymbol>& soundSymbols() {
    // Initialized once even when several threads call together; the others wait for it.
    static const std::vector<SoundSymbol> symbols = synthesizeAll();
    return symbols;
}

}  // namespace rolvanes::art
